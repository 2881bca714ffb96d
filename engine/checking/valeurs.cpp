// Value queries (VALEURSCALAIRE, VALEUREXPRESSION, COORDONNESPOINT).
#include "checking/valeurs.h"

#include <string>

#include "checking/declarations.h"
#include "checking/recherche.h"
#include "common/chaines.h"
#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/noms.h"
#include "kvverification.h"

namespace kv::verif {

uint8_t ChercheParNom(Figure& f, std::string_view nom, int genre, int& objet) {
  objet = 0;
  // The cut comes before the validity check, so a long name is judged and searched by its first
  // characters alone.
  nom = nom.substr(0, LongueurNomCherche);
  if (!EstNomValide(genre, nom)) return NomIncorrect;
  RechercheObjets r{};
  r.Fig = f.Poignee;
  r.Genre = uint8_t(genre);
  VersChaineK(r.Noms, nom);
  ChercheObjets(f, r);
  // Codes of the search itself are passed on as they are, before the number of objects found is
  // considered.
  if (r.CodeErreurRecherche != 0) return r.CodeErreurRecherche;
  if (r.NombreTrouves == 0) return NomInconnu;
  objet = r.Trouves[0].NumeroObjet;
  // The object number is already set when ObjetNonValide is returned, so a caller must go by the
  // code and not by a nonzero number.
  return f.Objets[objet].NonValide == 1 ? ObjetNonValide : ValeurLue;
}

Reel ValeurScalaire(Figure& f, std::string_view nom, uint8_t& erreur) {
  int i = 0;
  erreur = ChercheParNom(f, nom, Genre::Nombre, i);
  return erreur == ValeurLue ? LitValeur1(f, i) : Reel();
}

Reel ValeurExpression(Figure& f, std::string_view expression, uint8_t& erreur) {
  // The copy must be made before the temporary number is created. It lives until the function
  // returns, so on each path the value is read before the figure is put back.
  CopieFigureTemporaire copie(f);
  char nom[5] = {'v', '"', 'v', '9', 0};
  NomTemporaireLibre(f, nom);
  const std::string phrase = std::string(nom) + "  = " + std::string(expression);
  const int i = ObjetTemporaire(f, phrase, nom, Code::ReelFormule, Code::ReelFormule);
  if (i == 0) {
    erreur = NomInconnu;
    return Reel();
  }
  if (f.Objets[i].NonValide) {
    erreur = ObjetNonValide;
    return Reel();
  }
  erreur = ValeurLue;
  return LitValeur1(f, i);
}

void CoordonneesPoint(Figure& f, std::string_view point, std::string_view repere, Reel& x, Reel& y,
                      uint8_t& erreur) {
  repere = repere.substr(0, LongueurNomCherche);
  int p = 0, r = 0;
  erreur = ChercheParNom(f, point, Genre::Point, p);
  if (erreur != ValeurLue) return;
  // An empty name or "Vara" leaves r at 0, which selects world coordinates below.
  if (!repere.empty() && repere != "Vara") {
    const uint8_t e = ChercheParNom(f, repere, Genre::Repere, r);
    if (e != ValeurLue) {
      // The offset tells which name failed: an unknown point gives 20, an unknown frame 100 + 20 =
      // 120.
      erreur = uint8_t(DecalageRepere + e);
      return;
    }
  }
  if (r == 0) {
    x = LitValeur1(f, p);
    y = LitValeur2(f, p);
  } else {
    CoordonneesPointDansRepere(f, uint8_t(p), uint8_t(r), x, y);
  }
}

}  // namespace kv::verif

namespace {

// The open figure, or nil with the error byte "figure not open".
kv::Figure* Ouverte(kv::Figure* f, uint8_t& erreur) {
  // A null pointer is refused before the look-up, and the error byte is written only on refusal.
  if (f && kv::FigureOuverte(f)) return f;
  erreur = kv::ErreurFigureNonOuverte;
  return nullptr;
}

void Ecrit(uint8_t* sortie, uint8_t valeur) {
  if (sortie) *sortie = valeur;
}

}  // namespace

extern "C" {

KV_EXPORT KvReel6 VALEURSCALAIRE(Figure* figure, const uint8_t* nom, uint8_t* erreur) {
  uint8_t e = 0;
  kv::Reel v;
  try {
    // When the figure is refused, v keeps its default value and e the code set by Ouverte. The
    // catch stops exceptions from crossing the C interface.
    if (kv::Figure* f = Ouverte(figure, e)) v = kv::verif::ValeurScalaire(*f, kv::VueChaineK(nom), e);
  } catch (...) {
    e = kv::verif::NomInconnu;
  }
  Ecrit(erreur, e);
  return kv::VersOctets(v);
}

KV_EXPORT KvReel6 VALEUREXPRESSION(Figure* figure, const uint8_t* expression, uint8_t* erreur) {
  uint8_t e = 0;
  kv::Reel v;
  try {
    if (kv::Figure* f = Ouverte(figure, e))
      v = kv::verif::ValeurExpression(*f, kv::VueChaineK(expression), e);
  } catch (...) {
    // Any exception is reported with the same code as a refused expression.
    e = kv::verif::NomInconnu;
  }
  Ecrit(erreur, e);
  return kv::VersOctets(v);
}

KV_EXPORT void COORDONNESPOINT(Figure* figure, const uint8_t* point, const uint8_t* repere, KvReel6* x,
                               KvReel6* y, uint8_t* erreur) {
  uint8_t e = 0;
  kv::Reel vx, vy;
  try {
    if (kv::Figure* f = Ouverte(figure, e))
      kv::verif::CoordonneesPoint(*f, kv::VueChaineK(point), kv::VueChaineK(repere), vx, vy, e);
  } catch (...) {
    e = kv::verif::NomInconnu;
  }
  Ecrit(erreur, e);
  // The coordinates are written only on success, so after an error the caller's x and y keep what
  // they held. The error byte is written in either case.
  if (e == 0) {
    if (x) *x = kv::VersOctets(vx);
    if (y) *y = kv::VersOctets(vy);
  }
}

}  // extern "C"
