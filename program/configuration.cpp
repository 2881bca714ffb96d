/*
 * Turns the bytes of a configuration text into options, and options back into bytes, without
 * opening a file itself. Reading and writing both cut the text at the raw section, then split what
 * precedes it into lines with the same helpers, so they agree on what a header or a key is. The
 * helpers pass views into the caller's text, which has to outlive them. Writing is a chain of
 * whole-text rewrites, each step taking the string the previous one returned: sections are deleted
 * first, then the keys are put in, and the raw section comes last.
 */
#include "program/configuration.h"

#include <array>
#include <vector>

#include "common/utilitaires.h"

namespace kvprog {

namespace {

// Found by an exact byte search, whereas the other section names are compared by MemeNom.
constexpr std::string_view EnTeteBrut = "[Nouvelle figure]";
constexpr std::string_view Crlf = "\r\n";

// The place in the table is the option number minus OptionPremiere: option 112 is entry 11,
// "Supprimer l'aide". Inserting a row shifts the options after it. A literal is split after \xE9
// where a letter such as f or c would be read as part of the escape.
struct Cle {
  std::string_view section;
  std::string_view cle;
};

// Options 101..119: their section and key, Windows-1252.
constexpr std::array<Cle, 19> Cles = {{
    {"Menu Fichier", "Nouvelle figure"},
    {"Menu Fichier", "Charger une figure"},
    {"Menu Fichier", "Fermer la figure"},
    {"Menu Fichier", "Enregistrer la figure"},
    {"Menu Fichier", "Enregistrer la figure sous"},
    {"Menu Fichier", "Imprimer"},
    {"Menu Fichier", "Configurer l'imprimante"},
    {"Menu Fichier", "Pr\xE9" "f\xE9" "rences"},
    {"Menu Fen\xEAtre", "barre d'outils"},
    {"Menu Fen\xEAtre", "Plein \xE9" "cran"},
    {"Menu Fen\xEAtre", "Fond noir"},
    {"Autres Choix", "Supprimer l'aide"},
    {"Autres Choix", "Ouvrir en trait \xE9" "pais"},
    {"Autres Choix", "Ouvrir sur fond noir"},
    {"Autres Choix", "Ouvrir sans Logo"},
    {"Autres Choix", "Ouvrir sans Barre d'outils"},
    {"Autres Choix", "Mono-Fen\xEAtre"},
    {"Autres Choix", "Sans message de sauvegarde"},
    {"Autres Choix", "Cr\xE9" "er les objets non valides"},
}};

// Sections the writer deletes first.
constexpr std::array<std::string_view, 3> SectionsEffacees = {"Fichier", "Fen\xEAtre", "Autres Choix"};

// Names compare ignoring case (ASCII and the accented letters of Windows-1252).
char Majuscule(char c) {
  // Where char is signed, an accented letter is negative and would fail the 0xE0 test.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return char(u - 32);
  // 0xE9 becomes 0xC9. 0xF7 and 0xFF are left out because 32 less gives 0xD7 and 0xDF, which are
  // not their capitals.
  if (u >= 0xE0 && u != 0xF7 && u != 0xFF) return char(u - 32);
  return c;
}

bool MemeNom(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Majuscule(a[i]) != Majuscule(b[i])) return false;
  return true;
}

std::string_view Elague(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

size_t ChercheSansCasse(std::string_view texte, std::string_view motif) {
  for (size_t i = 0; i + motif.size() <= texte.size(); ++i)
    if (MemeNom(texte.substr(i, motif.size()), motif)) return i;
  return std::string_view::npos;
}

// The part of the file that the profile code reads: up to the raw section.
std::string_view PartieProfil(std::string_view texte) {
  // Without this cut, a "key=value" line inside the figure text would be taken for a setting.
  const size_t brut = texte.find(EnTeteBrut);
  return brut == std::string_view::npos ? texte : texte.substr(0, brut);
}

// One line of the profile part, without its line break.
struct Ligne {
  std::string_view texte;
  // Offsets into the text given to Lignes. Each line starts where the previous one ends, so
  // copying debut to fin of every line gives the text back byte for byte.
  size_t debut, fin;  // fin: after the line break
};

std::vector<Ligne> Lignes(std::string_view texte) {
  std::vector<Ligne> lignes;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    // A last line without a line feed ends with the text: "a\r\nb" gives "a" from 0 to 3 and "b"
    // from 3 to 4.
    fin = fin == std::string_view::npos ? texte.size() : fin + 1;
    std::string_view l = texte.substr(debut, fin - debut);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
    lignes.push_back({l, debut, fin});
    debut = fin;
  }
  return lignes;
}

// The section a line opens, or nullopt.
std::optional<std::string_view> EnTete(std::string_view ligne) {
  const std::string_view l = Elague(ligne);
  if (l.size() < 2 || l.front() != '[') return std::nullopt;
  // What follows the bracket is ignored: "[ Fichier ] x" opens "Fichier".
  const size_t fin = l.find(']');
  if (fin == std::string_view::npos) return std::nullopt;
  return Elague(l.substr(1, fin - 1));
}

// The key of a "key=value" line, or nullopt.
std::optional<std::string_view> CleDe(std::string_view ligne, std::string_view* valeur = nullptr) {
  // The first equals sign separates, so a value may contain others.
  const size_t egal = ligne.find('=');
  if (egal == std::string_view::npos) return std::nullopt;
  if (valeur) *valeur = Elague(ligne.substr(egal + 1));
  return Elague(ligne.substr(0, egal));
}

// The profile part rewritten with one section deleted.
std::string SansSection(std::string_view texte, std::string_view section) {
  std::string resultat;
  bool dedans = false;
  for (const Ligne& l : Lignes(texte)) {
    // The flag changes before the copy, so the header goes with its section. Every section of that
    // name is dropped, not just the first.
    if (const auto s = EnTete(l.texte)) dedans = MemeNom(*s, section);
    if (!dedans) resultat.append(texte.substr(l.debut, l.fin - l.debut));
  }
  return resultat;
}

// The key written in its section (in place, else at the section's end, else
// in a new section at the end after one empty line).
std::string AvecCle(std::string_view texte, std::string_view section, std::string_view cle, std::string_view valeur) {
  const std::string ligne = std::string(cle) + "=" + std::string(valeur) + std::string(Crlf);
  bool dedans = false;
  size_t finSection = std::string_view::npos;
  for (const Ligne& l : Lignes(texte)) {
    if (const auto s = EnTete(l.texte)) {
      // Only the first section of that name is searched; the key is added there when it lacks it.
      if (dedans) break;
      dedans = MemeNom(*s, section);
      // Right after the header, for a section that has no lines yet.
      if (dedans) finSection = l.fin;
      continue;
    }
    if (!dedans) continue;
    if (const auto k = CleDe(l.texte); k && MemeNom(*k, cle))
      return std::string(texte.substr(0, l.debut)) + ligne + std::string(texte.substr(l.fin));
    // Blank lines don't move the insertion point, so a new key lands above the empty line that
    // separates two sections.
    if (!Elague(l.texte).empty()) finSection = l.fin;
  }
  if (finSection != std::string_view::npos) {
    std::string debut(texte.substr(0, finSection));
    // The last line of the text may have no line break; the key would otherwise be glued to it.
    if (!debut.empty() && debut.back() != '\n') debut += Crlf;
    return debut + ligne + std::string(texte.substr(finSection));
  }
  std::string resultat(texte);
  // Reduces a run of final line breaks to one, so that exactly one empty line comes before the new
  // header.
  while (resultat.ends_with(Crlf) && resultat.size() >= 4 &&
         std::string_view(resultat).substr(resultat.size() - 4) == "\r\n\r\n")
    resultat.resize(resultat.size() - 2);
  if (!resultat.empty()) {
    if (!resultat.ends_with('\n')) resultat += Crlf;
    if (!resultat.ends_with("\r\n\r\n")) resultat += Crlf;
  }
  return resultat + "[" + std::string(section) + "]" + std::string(Crlf) + ligne;
}

}  // namespace

Options OptionsParDefaut() {
  Options o;
  for (int e = 101; e <= 111; ++e) o.set(size_t(e));
  o.set(119);
  return o;
}

std::string ValeurProfil(std::string_view texte, std::string_view section, std::string_view cle) {
  bool dedans = false;
  for (const Ligne& l : Lignes(PartieProfil(texte))) {
    if (const auto s = EnTete(l.texte)) {
      dedans = MemeNom(*s, section);
      continue;
    }
    std::string_view valeur;
    // The first match wins, and its value is cut to 79 bytes. A key with nothing after the equals
    // sign gives an empty string, not "rien".
    if (dedans)
      if (const auto k = CleDe(l.texte, &valeur); k && MemeNom(*k, cle)) return std::string(valeur.substr(0, 79));
  }
  return "rien";
}

LectureConfiguration AnalyseConfiguration(std::string_view octets) {
  LectureConfiguration r;
  const std::string_view texte = octets;
  for (int e = OptionPremiere; e <= OptionDerniere; ++e) {
    const Cle& c = Cles[size_t(e - OptionPremiere)];
    // Any value containing "oui" in either case sets the option. A missing key reads as "rien", so
    // it leaves the option off, whatever OptionsParDefaut says.
    if (kv::Majuscules(ValeurProfil(texte, c.section, c.cle)).find("OUI") != std::string::npos) r.options.set(size_t(e));
  }
  const size_t brut = texte.find(EnTeteBrut);
  if (brut == std::string_view::npos) return r;
  // Set as soon as the header is found, even if the section is then refused for its length.
  r.options.set(OptionNouvelleFigure);
  // The text starts after the header's line break; with none, two
  // characters go, as the CR LF would.
  size_t debut = brut + EnTeteBrut.size();
  if (texte.substr(debut, 2) == Crlf)
    debut += 2;
  else if (debut < texte.size() && (texte[debut] == '\n' || texte[debut] == '\r'))
    debut += 1;
  else
    debut += 2;
  // When the header ends the file, the skip goes past the end and substr would throw.
  debut = std::min(debut, texte.size());
  const std::string_view section = texte.substr(debut);
  // Both limits are inclusive: a file of 61000 bytes still passes. The options already read are
  // returned in either case.
  if (octets.size() > TailleMaxConfiguration || section.size() > TailleMaxNouvelleFigure) {
    r.sectionTropLongue = true;
    return r;
  }
  r.nouvelleFigure = std::string(section);
  return r;
}

std::string ConstruitConfiguration(std::string_view ancien, const Options& options,
                                   const std::string* nouvelleFigure) {
  // The raw section and the empty line before it go first.
  std::string texte(PartieProfil(ancien));
  // The sizes differ exactly when a raw section was cut off.
  if (texte.size() != ancien.size()) {
    while (texte.ends_with(Crlf)) texte.resize(texte.size() - 2);
    if (!texte.empty()) texte += Crlf;
  }
  // Deletion must come before the keys are written, or the new "Autres Choix" keys would go too.
  // Unknown keys in that section are lost, while those of "Menu Fichier" stay.
  for (std::string_view s : SectionsEffacees) texte = SansSection(texte, s);
  for (int e = OptionPremiere; e <= OptionDerniere; ++e) {
    const Cle& c = Cles[size_t(e - OptionPremiere)];
    texte = AvecCle(texte, c.section, c.cle, options.test(size_t(e)) ? "oui" : "non");
  }
  // With nullptr the old raw section is simply gone from the result. It has to be last, since
  // reading takes everything after its header as figure text.
  if (nouvelleFigure) {
    if (!texte.empty() && !texte.ends_with("\r\n\r\n")) texte += texte.ends_with(Crlf) ? "\r\n" : "\r\n\r\n";
    texte += std::string(EnTeteBrut) + std::string(Crlf) + *nouvelleFigure;
  }
  return texte;
}

}  // namespace kvprog
