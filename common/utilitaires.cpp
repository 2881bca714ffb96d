/*
 * Edits byte strings, fills numbered messages, replaces files whole and changes menu options found
 * by their text. A message takes its values from a list separated by ';': one pass fills the
 * markers when the result is sure to be the same, else each value is replaced in turn. A value
 * that itself holds ';' goes through MasquePointsVirgules before it joins the list, and the
 * filling restores it. A file is written under a temporary name beside its target and renamed only
 * once complete.
 */
#include "common/utilitaires.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/alea.h"
#include "platform/texte.h"

namespace kv {

namespace {

void Coupe(std::string& s, size_t longueur = LongueurMaxChaine) {
  if (s.size() > longueur) s.resize(longueur);
}

// Every occurrence of 'ancien' replaced by 'nouveau', once each, from the left.
std::string RemplaceTout(std::string_view s, std::string_view ancien, std::string_view nouveau) {
  std::string r;
  if (ancien.empty()) {
    r = s;
  } else {
    // The search runs on the source, not on the result, so a replacement that contains 'ancien' is
    // not replaced again.
    size_t debut = 0;
    for (size_t p; (p = s.find(ancien, debut)) != std::string_view::npos; debut = p + ancien.size()) {
      r.append(s.substr(debut, p - debut));
      r.append(nouveau);
    }
    r.append(s.substr(debut));
  }
  Coupe(r);
  return r;
}

// Occurrences do not overlap: "aa" counts twice in "aaaa" and once in "aaa". An empty 'sous'
// counts 0, which also keeps the loop from standing still.
int CompteDans(std::string_view sous, std::string_view s) {
  if (sous.empty()) return 0;
  int n = 0;
  for (size_t p = s.find(sous); p != std::string_view::npos; p = s.find(sous, p + sous.size())) ++n;
  return n;
}

std::string Change(std::string_view s, char de, char vers) {
  std::string r(s);
  for (char& c : r)
    if (c == de) c = vers;
  return r;
}

bool EstLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

int BoiteMessage(std::string_view texte, std::string_view titre) {
  return kvp::MontreBoite(texte, titre, kvp::MB_OK | kvp::MB_TASKMODAL);
}

int BoiteMessageStyle(std::string_view texte, std::string_view titre, unsigned style) {
  return kvp::MontreBoite(texte, titre, style | kvp::MB_TASKMODAL);
}

std::string ChaineRessourceLignes(unsigned numero) {
  std::string e = ChaineRessource(numero);
  // The cut comes before the expansion, so the result may be longer than 250: each '$' becomes two
  // bytes.
  Coupe(e, 250);
  std::string r;
  for (char c : e) {
    if (c == '$') r += "\r\n";
    else r.push_back(c);
  }
  return r;
}

namespace {

// RemplaceParametres below in one pass, for the messages where that gives
// the same text: every "#" of the message starts a marker "#1" to "#9" that
// no digit follows, no value holds a "#" (so a value never makes or hides a
// marker), and no step's text passes LongueurMaxChaine (which each step of
// the replacement cuts). The text is appended to r; false, with r
// untouched, otherwise.
bool RemplaceEnUnePasse(std::string_view modele, std::string_view liste, std::string& r) {
  int marqueurs[11] = {};  // markers of the message, by digit
  for (size_t i = modele.find('#'); i != std::string_view::npos; i = modele.find('#', i + 1)) {
    if (i + 1 >= modele.size() || modele[i + 1] < '1' || modele[i + 1] > '9') return false;
    // In "#12" the step-by-step form would replace the "#1" part, so such a message is left to it.
    if (i + 2 < modele.size() && modele[i + 2] >= '0' && modele[i + 2] <= '9') return false;
    ++marqueurs[modele[i + 1] - '0'];
  }
  // Index 10 stays 0 so that the sum can start at d = 9. For "#1 #2 #2", depuis[1] is 3 and
  // depuis[2] is 2.
  int depuis[11] = {};  // markers of digit k or more
  for (int d = 9; d >= 1; --d) depuis[d] = depuis[d + 1] + marqueurs[d];
  if (liste.find('#') != std::string_view::npos) return false;
  std::string_view valeurs[10];
  int faits = 0;
  long longueur = long(modele.size());
  // Step k: with one marker left the rest of the list is its value, else the
  // first field. Past #9 a step replaces nothing.
  for (int k = 1; !liste.empty() && k <= 9; ++k) {
    // Stands for the count of "#" in RemplaceParametres, as the markers below k are already
    // replaced by then. With "#1 et #2" and "a;b;c", step 1 takes "a" and step 2 takes all of
    // "b;c".
    if (depuis[k] == 1) {
      valeurs[k] = liste;
      liste = {};
    } else {
      const size_t p = liste.find(';');
      valeurs[k] = liste.substr(0, p);
      liste = p == std::string_view::npos ? std::string_view() : liste.substr(p + 1);
    }
    faits = k;
    // A marker is two characters long: a value of 5 used twice adds 6. The limit is tested at each
    // step because a later, shorter value could hide an intermediate cut.
    longueur += marqueurs[k] * (long(valeurs[k].size()) - 2);
    if (longueur > long(LongueurMaxChaine)) return false;
  }
  r.reserve(r.size() + size_t(longueur));
  size_t debut = 0;
  for (size_t i = modele.find('#'); i != std::string_view::npos; i = modele.find('#', i + 2)) {
    const int d = modele[i + 1] - '0';
    // A marker with no value stays as text: 'debut' does not move, so a later append copies it.
    if (d > faits) continue;
    r.append(modele.substr(debut, i - debut));
    const size_t n = r.size();
    r.append(valeurs[d]);
    // Only the value just appended is restored; a byte 255 of the message itself is kept.
    std::replace(r.begin() + long(n), r.end(), char(255), ';');
    debut = i + 2;
  }
  r.append(modele.substr(debut));
  return true;
}

}  // namespace

std::string RemplaceParametres(unsigned numero, std::string liste) {
  std::string texte;
  if (RemplaceEnUnePasse(VueRessource(numero), liste, texte)) return texte;
  texte = ChaineRessource(numero);
  // The loop ends because each step shortens the list by at least its separator or empties it,
  // even when no marker is left to replace.
  for (int k = 1; !liste.empty(); ++k) {
    std::string valeur;
    if (CompteDans("#", texte) == 1) {
      valeur = std::move(liste);
      liste.clear();
    } else {
      valeur = PremierChamp(liste);
    }
    std::string repere = "#";
    repere += std::to_string(k);
    texte = RemplaceTout(texte, repere, RetablitPointsVirgules(valeur));
  }
  return texte;
}

std::string MessageParametre(unsigned numero, std::string liste, int retrait) {
  std::string r = "\r\n";
  r.append(size_t(retrait > 0 ? retrait : 0), ' ');
  // The single pass appends after the line break and indent and leaves r untouched on failure, so
  // the fallback can append at the same place.
  if (!RemplaceEnUnePasse(VueRessource(numero), liste, r)) r += RemplaceParametres(numero, std::move(liste));
  return r;
}

// Only a to z change; accented bytes keep their value.
std::string Majuscules(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

std::string SansBlancs(std::string_view s) { return SupprimeCaracteres(s, " "); }

std::string Elague(std::string_view s) {
  const size_t debut = s.find_first_not_of(' ');
  if (debut == std::string_view::npos) return std::string();
  return std::string(s.substr(debut, s.find_last_not_of(' ') - debut + 1));
}

std::string SupprimeCaracteres(std::string_view s, std::string_view caracteres) {
  std::string r;
  for (char c : s)
    if (caracteres.find(c) == std::string_view::npos) r.push_back(c);
  return r;
}

std::string Remplace(std::string_view s, std::string_view ancien, std::string_view nouveau) {
  // Only the first 10 characters of 'ancien' are searched for; the rest is ignored.
  return RemplaceTout(s, ancien.substr(0, 10), nouveau);
}

int CompteOccurrences(std::string_view sous, std::string_view s) { return CompteDans(sous, s); }

int CompteOccurrencesTexte(std::string_view sous, const char* texte, size_t fin) {
  if (!texte) return 0;
  // The count stops at the first zero byte or after 'fin' bytes, so the text need not be
  // terminated within them.
  return CompteDans(sous, std::string_view(texte, strnlen(texte, fin)));
}

// Removes the field and its separator from s: "a;b" returns "a" and leaves "b". Both "a" and "a;"
// leave s empty, so a final empty field is not seen by a loop that stops on an empty list.
std::string PremierChamp(std::string& s) {
  const size_t p = s.find(';');
  std::string champ;
  if (p == std::string::npos) {
    champ = std::move(s);
    s.clear();
  } else {
    champ = s.substr(0, p);
    s.erase(0, p + 1);
  }
  return champ;
}

// A name is a letter and up to three digits or quotes: "A1, B'" returns "A1" and leaves "B'".
// Without a leading letter the result is empty, and s loses only its spaces and commas.
std::string PremierNom(std::string& s) {
  s = SupprimeCaracteres(s, " ,");
  if (s.empty() || !EstLettre(s[0])) return std::string();
  size_t n = 1;
  while (n < s.size() && n < 4 && (s[n] == '"' || s[n] == '\'' || (s[n] >= '0' && s[n] <= '9')))
    ++n;
  std::string nom = s.substr(0, n);
  s.erase(0, n);
  return nom;
}

// Element i is bit i % 8 of byte i / 8, so 10 is bit 2 of byte 1. The result 255 means an empty
// set, which is why bit 255 is not tested.
uint8_t PremierElement(const EnsembleObjetsK& ensemble) {
  for (unsigned i = 0; i < 255; ++i)
    if (ensemble[i / 8] & (1u << (i % 8))) return uint8_t(i);
  return 255;
}

std::string MasquePointsVirgules(std::string_view s) { return Change(s, ';', char(255)); }
std::string RetablitPointsVirgules(std::string_view s) { return Change(s, char(255), ';'); }

std::filesystem::path CheminFichier(std::string_view chemin) {
  return std::filesystem::path(kvp::DepuisCp1252(chemin).toStdString());
}

bool FichierExiste(std::string_view chemin) {
  if (chemin.empty()) return false;
  // With an error code, a path that cannot be examined gives false instead of an exception.
  std::error_code ec;
  return std::filesystem::exists(CheminFichier(chemin), ec);
}

std::string NomCourtFichier(std::string_view chemin) {
  // The cut to 80 comes first, so a separator beyond it is not seen. The name then stops at its
  // first dot: "fig.v2.txt" gives "fig".
  std::string_view nom = chemin.substr(0, 80);
  const size_t separateur = nom.find_last_of("\\/:");
  if (separateur != std::string_view::npos) nom.remove_prefix(separateur + 1);
  return std::string(nom.substr(0, nom.find('.')));
}

int EcritTexteFichier(std::string_view chemin, std::string_view texte) {
  namespace fs = std::filesystem;
  if (chemin.empty()) return ErreurEcriture;
  // Every byte of the text, then the terminating zero.
  std::string contenu(texte);
  contenu.push_back('\0');
  const size_t longueur = contenu.size();
  fs::path cible = CheminFichier(chemin);
  std::error_code ec;
  // Through a symbolic link, the file it points to is replaced, not the link.
  if (fs::is_symlink(cible, ec))
    if (fs::path lien = fs::canonical(cible, ec); !ec) cible = std::move(lien);
  fs::path dossier = cible.parent_path();
  if (dossier.empty()) dossier = ".";

  // The previous file stays until the rename: the new text needs its own room.
  const fs::space_info place = fs::space(dossier, ec);
  // When the room cannot be read, writing goes on and the loop below detects a shortage.
  if (!ec && place.available < longueur) return PlaceInsuffisante;

  // The new file gets the permissions of the one it replaces, or the usual
  // ones for a new file.
  mode_t mode;
  struct stat ancien;
  if (::stat(cible.c_str(), &ancien) == 0) {
    mode = ancien.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    mode = 0666 & ~masque;
  }

  // The temporary file sits in the target's folder because a rename cannot cross file systems.
  std::string base = ".";
  base += cible.filename().string();
  base += ".XXXXXX";
  const std::string modele = (dossier / base).string();
  std::vector<char> nomTemporaire(modele.begin(), modele.end());
  nomTemporaire.push_back('\0');
  const int fd = ::mkostemp(nomTemporaire.data(), O_CLOEXEC);
  if (fd < 0) return ErreurEcriture;
  // Removes the temporary file but does not close it: callers close the descriptor first.
  auto abandonne = [&](int resultat) {
    ::unlink(nomTemporaire.data());
    return resultat;
  };

  size_t ecrits = 0;
  // A write may take only part of the bytes, so each turn resumes at 'ecrits'; an interrupted call
  // is simply repeated.
  while (ecrits < longueur) {
    const ssize_t n = ::write(fd, contenu.data() + ecrits, longueur - ecrits);
    if (n > 0) {
      ecrits += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write that stopped short (some bytes written, or the room or size
    // limit reached) is a lack of room; any other failure a write error.
    const int code = (n < 0) ? errno : ENOSPC;
    ::close(fd);
    const bool court = ecrits > 0 || code == ENOSPC || code == EDQUOT || code == EFBIG;
    if (!court) return abandonne(ErreurEcriture);
    BoiteMessage(std::to_string(code), "");
    return abandonne(PlaceInsuffisante);
  }
  // mkostemp creates the file for its owner only, hence the mode. The data is flushed before the
  // rename, so that the target's name does not come to designate a text not yet on disk.
  const bool ferme = ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // The close stands first in the test so that it runs even when the previous step failed.
  if (::close(fd) != 0 || !ferme) return abandonne(ErreurEcriture);
  if (::rename(nomTemporaire.data(), cible.c_str()) != 0) return abandonne(ErreurEcriture);
  return fs::exists(cible, ec) ? EcritureFaite : ErreurEcriture;
}

int PositionMenuParTexte(kvp::Menu menu, std::string_view texte) {
  const int n = kvp::NombreOptions(menu);
  for (int i = 0; i < n; ++i)
    if (!kvp::EstSeparateur(menu, i) && kvp::TexteOption(menu, i) == texte) return i;
  return -1;
}

kvp::Menu SousMenuDuTexte(kvp::Menu menu, std::string_view texte) {
  // The menu's own options come before its submenus, then each submenu is searched in depth; the
  // first match wins and 0 means none.
  if (PositionMenuParTexte(menu, texte) >= 0) return menu;
  const int n = kvp::NombreOptions(menu);
  for (int i = 0; i < n; ++i)
    if (const kvp::Menu sous = kvp::SousMenu(menu, i))
      if (const kvp::Menu trouve = SousMenuDuTexte(sous, texte)) return trouve;
  return 0;
}

namespace {
// Finds the menu holding the text, then its position there, and runs 'action' on both; an absent
// text does nothing.
template <typename Action>
void AgitSurOption(kvp::Menu menu, unsigned numero, Action action) {
  std::string texte = ChaineRessource(numero);
  Coupe(texte, 45);
  const kvp::Menu sous = SousMenuDuTexte(menu, texte);
  if (sous) action(sous, PositionMenuParTexte(sous, texte));
}
}  // namespace

void GriseOption(kvp::Menu menu, unsigned numero) {
  AgitSurOption(menu, numero, [](kvp::Menu m, int p) { kvp::GriseOption(m, p, true); });
}

void ActiveOption(kvp::Menu menu, unsigned numero) {
  AgitSurOption(menu, numero, [](kvp::Menu m, int p) { kvp::GriseOption(m, p, false); });
}

void CocheOption(kvp::Menu menu, unsigned numero) {
  AgitSurOption(menu, numero, [](kvp::Menu m, int p) { kvp::CocheOption(m, p, true); });
}

void DecocheOption(kvp::Menu menu, unsigned numero) {
  AgitSurOption(menu, numero, [](kvp::Menu m, int p) { kvp::CocheOption(m, p, false); });
}

uint32_t CouleurRGB(int index) {
  static constexpr uint8_t table[16][3] = {
      {0, 0, 0},       {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
      {255, 0, 0},     {255, 0, 255},   {192, 192, 192}, {128, 128, 128},
      {128, 128, 0},   {0, 128, 0},     {128, 0, 0},     {0, 0, 128},
      {0, 128, 128},   {128, 0, 128},   {255, 255, 0},   {255, 255, 255},
  };
  if (index < 0 || index > 15) return 0;
  const uint8_t* c = table[index];
  // Red goes in the low byte: index 1, {0, 0, 255}, gives 0xFF0000.
  return uint32_t(c[0]) | (uint32_t(c[1]) << 8) | (uint32_t(c[2]) << 16);
}

// Seeds again after the seeding at load: with a numeric KV_ALEA the sequence restarts from the
// same seed.
void InitUtilitaires() { InitialiseAlea(); }

}  // namespace kv
