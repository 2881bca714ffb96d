// Execution of figure text, line by line.
#include "language/execution.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/chaines.h"
#include "common/emprunt.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "common/utilitaires.h"

namespace kv {

uint8_t ExecutionInteractive = 1;
Figure* FigureEnAttente = nullptr;

std::string_view SansFinsDeLigneFinales(std::string_view t) {
  while (!t.empty() && (t.back() == '\r' || t.back() == '\n' || t.back() == ' ')) t.remove_suffix(1);
  return t;
}

namespace {

constexpr int ModeleCommentaire = 2193;
constexpr int ModeleDescriptionInterface = 2197;
constexpr int ModeleDebutSection = 2202;
constexpr int PremierDemarrage = 2215;  // start-up sentences 2215 to 2220
constexpr int DernierDemarrage = 2220;
constexpr unsigned TitrePhraseIncorrecte = 600;

std::array<GestionnairePhrase, NombreModeles>& Gestionnaires() {
  static std::array<GestionnairePhrase, NombreModeles> g{};
  return g;
}

ServicesPrototypes& Prototypes() {
  static ServicesPrototypes s;
  return s;
}

void BoitePhraseIncorrecte(std::string_view ligne) {
  BoiteMessage(ligne.substr(0, 255), ChaineRessource(TitrePhraseIncorrecte));
}

bool EstFinDeLigne(char c) { return c == '\r' || c == '\n'; }

// Skips blanks, tabulations and line ends from p, counting the line ends
// (CR LF, a lone CR or a lone LF each end one line).
void SauteBlancs(std::string_view t, std::size_t& p, int& ligne) {
  while (p < t.size()) {
    const char c = t[p];
    if (c == '\r') {
      ++ligne;
      ++p;
      if (p < t.size() && t[p] == '\n') ++p;
    } else if (c == '\n') {
      ++ligne;
      ++p;
    } else if (c == ' ' || c == '\t') {
      ++p;
    } else {
      break;
    }
  }
}

// The line from p to the next line end (p is left on it), trailing blanks off.
std::string_view LitLigne(std::string_view t, std::size_t& p) {
  const std::size_t d = p;
  for (const std::size_t n = t.size(); p < n; ++p) {
    const auto c = static_cast<unsigned char>(t[p]);
    if (c <= '\r' && EstFinDeLigne(char(c))) break;
  }
  std::size_t f = p;
  while (f > d && t[f - 1] == ' ') --f;
  return t.substr(d, f - d);
}

// Position just past the line end at or after p.
std::size_t ApresFinDeLigne(std::string_view t, std::size_t p) {
  while (p < t.size() && !EstFinDeLigne(t[p])) ++p;
  if (p < t.size() && t[p] == '\r') ++p;
  if (p < t.size() && t[p] == '\n') ++p;
  return p;
}

// Where the text stops: before the first line that is exactly "Fin de la
// figure" (leading blanks and tabulations, trailing blanks aside), with the
// line ends and blanks in front of it, and with an empty "Commentaire"
// heading just before it. The whole text without such a line.
std::size_t FinDuTexte(std::string_view t) {
  const std::string fin = ChaineRessource(2205);
  const std::string commentaire = ChaineRessource(ModeleCommentaire);
  auto recule = [&t](std::size_t e) { return SansFinsDeLigneFinales(t.substr(0, e)).size(); };
  // The end line holds the end text: only its occurrences are looked at.
  for (std::size_t o = t.find(fin); o != std::string_view::npos; o = t.find(fin, o + 1)) {
    std::size_t debutLigne = o;
    while (debutLigne > 0 && (t[debutLigne - 1] == ' ' || t[debutLigne - 1] == '\t')) --debutLigne;
    if (debutLigne > 0 && !EstFinDeLigne(t[debutLigne - 1])) continue;
    std::size_t q = o;
    if (LitLigne(t, q) == fin) {
      std::size_t e = recule(debutLigne);
      // An empty comment section goes with the end line.
      std::size_t d = e;
      while (d > 0 && !EstFinDeLigne(t[d - 1])) --d;
      std::size_t k = d;
      while (k < e && (t[k] == ' ' || t[k] == '\t')) ++k;
      if (t.substr(k, e - k) == commentaire) e = recule(d);
      return e;
    }
  }
  return t.size();
}

// Line 'numero' of the text, counting from the line at 'debut' numbered
// 'premier'; 'defaut' when that line is blank or past the end.
std::string_view LigneDuNumero(std::string_view t, std::size_t debut, int premier, int numero,
                               std::string_view defaut) {
  std::size_t p = debut;
  int n = premier;
  while (true) {
    SauteBlancs(t, p, n);
    if (p >= t.size() || n > numero) return defaut;
    const std::string_view ligne = LitLigne(t, p);
    if (n == numero) return ligne;
  }
}

void AjouteLigneDifferee(std::string& differe, std::string_view ligne) {
  differe += "\r\n";
  differe += ligne;
}

}  // namespace

void EnregistreGestionnaire(int modele, GestionnairePhrase g) {
  if (modele >= PremierModele && modele <= DernierModele) Gestionnaires()[modele - PremierModele] = g;
}

void EnregistrePrototypes(const ServicesPrototypes& s) { Prototypes() = s; }

void LibereTexteFigure(char*& champ) {
  delete[] champ;
  champ = nullptr;
}

void RemplaceTexteFigure(char*& champ, std::string_view texte) {
  char* nouveau = new char[texte.size() + 1];
  if (!texte.empty()) std::memcpy(nouveau, texte.data(), texte.size());
  nouveau[texte.size()] = '\0';
  delete[] champ;
  champ = nouveau;
}

void RemplaceTexteFigure(char*& champ, const char* texte) {
  if (!texte) {
    LibereTexteFigure(champ);
    return;
  }
  RemplaceTexteFigure(champ, std::string_view(texte));
}

bool ContientOctetDeControle(std::string_view texte) {
  return std::any_of(texte.begin(), texte.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; });
}

int ExecuteLigne(Figure& f, std::string_view ligne, bool redessine, uint8_t mode) {
  if (!ligne.empty() && ligne.front() == '%') return 0;
  if (ligne.size() > LongueurMaxLigne || ContientOctetDeControle(ligne)) return ResultatSyntaxeIncorrecte;
  // Lent for the call, so that its strings keep their room from line to line.
  const Emprunt<LigneAnalysee> enCours;
  LigneAnalysee& l = *enCours;
  l.Vide();
  l.ModeExecution = mode;
  l.Redessiner = redessine ? 1 : 0;

  std::string& s = l.Ligne;
  s.assign(ligne);
  auto estGuillemet = [](char c) { return c == '"' || c == '\''; };
  if (!s.empty() && estGuillemet(s.front())) {
    s.erase(0, 1);
    if (!s.empty() && estGuillemet(s.back())) s.pop_back();
  }
  for (std::size_t p; (p = s.find("''")) != std::string::npos;) s.replace(p, 2, "\"");
  PrepareLigneAnalysee(l);

  const ServicesPrototypes& proto = Prototypes();
  const Figure* proprietaire = f.FigureProprietaire ? f.FigureProprietaire : &f;
  if (proto.Correspond && proprietaire->TablePrototypes && proto.Correspond(f, l))
    return l.CodeResultat;  // an instance, made (0) or not (547)

  TrouveModele(l);
  if (l.CodeResultat != 0) return l.CodeResultat;
  const int n = l.NumeroModele;
  switch (n) {
    case ModeleCommentaire: return ResultatCommentaire;
    case ModeleDescriptionInterface: return ResultatDescriptionInterface;
    case ModeleDebutSection: return ResultatSectionPrototype;
    default: break;
  }
  if (n >= PremierDemarrage && n <= DernierDemarrage && ExecutionInteractive == 0)
    return ResultatDiffere;
  if (GestionnairePhrase g = Gestionnaires()[n - PremierModele]) g(f, l);
  return l.CodeResultat;
}

int ExecuteTexteFigure(Figure& f, std::string_view texte, uint8_t mode) {
  const std::string_view t = texte.substr(0, FinDuTexte(texte));
  std::string differe;
  int numero = 1;
  int resultat = 0;
  std::size_t p = 0;
  while (true) {
    SauteBlancs(t, p, numero);
    if (p >= t.size()) break;
    const std::size_t debut = p;
    const std::string_view ligne = LitLigne(t, p);
    if (ligne.size() > LongueurMaxLigne) {
      resultat = ResultatSyntaxeIncorrecte;
      BoitePhraseIncorrecte(ligne);
      break;
    }
    if (ligne.front() == '%') {
      AjouteLigneDifferee(differe, ligne);
      continue;
    }
    resultat = ExecuteLigne(f, ligne, false, mode);
    if (resultat == ResultatSectionPrototype) {
      const ServicesPrototypes& proto = Prototypes();
      std::size_t position = debut;
      if (!proto.LitSection) {
        resultat = ResultatSyntaxeIncorrecte;
        BoitePhraseIncorrecte(ligne);
        break;
      }
      const int premier = numero;
      bool ligneSignalee = false;
      resultat = proto.LitSection(f, t, position, numero, mode, ligneSignalee);
      if (resultat != 0) {
        // After the reader's own error box, the failing line, as for any line.
        if (!ligneSignalee) BoitePhraseIncorrecte(LigneDuNumero(t, debut, premier, numero, ligne));
        break;
      }
      p = position < p ? p : position;
      continue;
    }
    if (resultat == ResultatCommentaire || resultat == ResultatDescriptionInterface) {
      // Without its line ends and blanks at the end, as when the text
      // ends with "Fin de la figure".
      const std::size_t d = ApresFinDeLigne(t, p);
      RemplaceTexteFigure(f.CommentaireFigure, SansFinsDeLigneFinales(t.substr(d)));
      resultat = 0;
      break;
    }
    if (resultat == ResultatDiffere) {
      AjouteLigneDifferee(differe, ligne);
      resultat = 0;
      continue;
    }
    if (resultat != 0) {
      BoitePhraseIncorrecte(ligne);
      break;
    }
  }
  if (resultat != 0) return numero;
  if (!differe.empty()) RemplaceTexteFigure(f.ParagrapheDiffere, differe);
  return 0;
}

int16_t ExecuteTexte(Figure& f, const char* texte, uint8_t mode) noexcept {
  if (!texte) return 0;
  try {
    const int n = ExecuteTexteFigure(f, texte, mode);
    return int16_t(n > INT16_MAX ? INT16_MAX : n);
  } catch (...) {
    return 1;
  }
}

void AjouteLigneCommentaire(Figure& f, std::string_view ligne) {
  // The writer puts the "Commentaire" heading in front of the comment: the
  // comment itself holds only its lines.
  std::string c = f.CommentaireFigure ? std::string(f.CommentaireFigure) : std::string();
  c += ligne;
  c += "\r\n";
  RemplaceTexteFigure(f.CommentaireFigure, c);
}

}  // namespace kv

using kv::Figure;

extern "C" {

KV_EXPORT int16_t EXECUTELIGNEFIGURE(Figure* f, const uint8_t* ligne, uint8_t mode) {
  if (!kv::FigureOuverte(f)) return 0;
  try {
    const std::string_view l = kv::VueChaineK(ligne);
    const int r = kv::ExecuteLigne(*f, l, false, mode);
    if (r != 0 && r != kv::ResultatCommentaire && r != kv::ResultatDescriptionInterface)
      kv::BoitePhraseIncorrecte(l);
    return int16_t(r);
  } catch (...) {
    return kv::ResultatSyntaxeIncorrecte;
  }
}

KV_EXPORT int16_t EXECUTELIGNEFIGUREETREDESSINE(Figure* f, const uint8_t* ligne, uint8_t mode) {
  if (!kv::FigureOuverte(f)) return 0;
  try {
    const std::string_view l = kv::VueChaineK(ligne);
    const int r = kv::ExecuteLigne(*f, l, true, mode);
    if (r != 0 && r != kv::ResultatCommentaire) kv::BoitePhraseIncorrecte(l);
    return int16_t(r);
  } catch (...) {
    return kv::ResultatSyntaxeIncorrecte;
  }
}

KV_EXPORT int16_t EXECUTETEXTEFIGURE(Figure* f, const char* texte, uint8_t mode) {
  if (!kv::FigureOuverte(f)) return 0;
  return kv::ExecuteTexte(*f, texte, mode);
}

KV_EXPORT void EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE(void) {
  try {
    Figure* f = kv::FigureEnAttente;
    if (!f || !f->ParagrapheDiffere) return;
    // The paragraph stays in the figure: work on a copy, since a line may
    // replace it.
    const std::string paragraphe(f->ParagrapheDiffere);
    const std::string_view t = paragraphe;
    std::size_t p = 0;
    int numero = 1;
    while (true) {
      kv::SauteBlancs(t, p, numero);
      if (p >= t.size()) break;
      std::string_view ligne = kv::LitLigne(t, p);
      if (ligne.front() == '%') continue;
      const std::size_t pourcent = ligne.find('%');
      if (pourcent != std::string_view::npos) {
        ligne = ligne.substr(0, pourcent);
        while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\t'))
          ligne.remove_suffix(1);
      }
      if (ligne.empty()) continue;
      if (kv::ExecuteLigne(*f, ligne.substr(0, 255), false, 1) != 0) {
        kv::BoitePhraseIncorrecte(ligne);
        break;
      }
    }
    kv::FigureEnAttente = nullptr;
  } catch (...) {
    kv::FigureEnAttente = nullptr;
  }
}

KV_EXPORT void AJOUTELIGNECOMMENTAIRE(Figure* f, const uint8_t* ligne) {
  if (!kv::FigureOuverte(f)) return;
  try {
    kv::AjouteLigneCommentaire(*f, kv::VueChaineK(ligne));
  } catch (...) {
  }
}

}  // extern "C"
