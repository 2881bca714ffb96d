/*
 * Measures and places the labels of points, moves apart those that overlap, and composes the text
 * of display objects. MesureEtiquette supplies the extent used both by the first placement in
 * PlaceNomPoint and by the collision pass in SepareNomsPoints, which rewrites XNom and YNom in the
 * existing records and then redraws. TexteAffichage joins object names from NomEnFormule to
 * formatted values or to an equation from TexteEquationDroite.
 */
#include "display/etiquettes.h"

#include <array>

#include "core/figure/codes.h"
#include "core/vue/services_dessin.h"
#include "display/primitives.h"
#include "core/figure/acces.h"
#include "core/expressions/figure_expressions.h"
#include "platform/fenetres.h"
#include "common/reel_texte.h"

namespace kv {

namespace {

int Arrondit(double x) { return int(Arrondi(Reel(x)).d()); }

std::string Limite80(std::string s) {
  if (s.size() > 80) s.resize(80);
  return s;
}

struct Boite {
  int g, h, d, b;
  // The comparisons are strict, so boxes that merely share an edge do not meet: 0..10 and 10..20
  // can stand side by side.
  bool Rencontre(const Boite& o) const { return g < o.d && o.g < d && h < o.b && o.h < b; }
};

}  // namespace

void MesureEtiquette(const Figure& f, const DessinPoint& d, int& largeur, int& hauteur, int& haut) {
  haut = 0;
  if (!d.EtiquetteTexte) {
    TailleNomSimple(d.Etiquette.vue(), largeur, hauteur);
    return;
  }
  MesureTexteFormules(d.Etiquette.vue(), haut, hauteur, largeur);
  if (f.AffichageEnGros) {
    // Enlargement applies to formula labels only, and a filled point gets the larger size: a
    // measured width of 16 becomes 52 with EstRempli and 28 without.
    if (EstRempli(d.Style)) {
      largeur = Arrondit(largeur * 26.0 / 8);
      hauteur = Arrondit(hauteur * 45.0 / 15);
      haut = Arrondit(haut * 45.0 / 15);
    } else {
      largeur = Arrondit(largeur * 14.0 / 8);
      hauteur = Arrondit(hauteur * 18.0 / 15);
      haut = Arrondit(haut * 18.0 / 15);
    }
  }
}

void PlaceNomPoint(const Figure& f, int, DessinPoint& d) {
  int w = 0, h = 0, a = 0;
  MesureEtiquette(f, d, w, h, a);
  const int x = d.X, y = d.Y;
  const uint16_t s = d.Style;
  int xn, yn;
  if (NomAuDessus(s)) {
    // Screen y grows downwards, so a label above subtracts its height. A diagonal position uses
    // gaps of 2 pixels, a straight one 4.
    yn = NomAGauche(s) || NomADroite(s) ? y - h - 2 : y - h - 4;
  } else if (NomEnDessous(s)) {
    // Since a is 0 or negative, subtracting it moves the first line down until the top of the
    // extent clears the point: with a = -3 the line starts at y + 5 and the extent at y + 2.
    yn = NomAGauche(s) || NomADroite(s) ? y - a + 2 : y - a + 4;
  } else {
    yn = y - h / 2;
  }
  const bool vertical = NomAuDessus(s) || NomEnDessous(s);
  if (NomAGauche(s))
    xn = vertical ? x - w - 2 : x - w - 4;
  else if (NomADroite(s))
    xn = vertical ? x + 2 : x + 4;
  else
    xn = x - w / 2;
  if (!vertical && !NomAGauche(s) && !NomADroite(s)) {
    // Automatic: away from the window's centre.
    xn = x > f.Largeur / 2 ? x + 2 : x - w - 2;
    // Both coordinates computed above are replaced here. In a window 800 wide, a point at x = 500
    // has its label start at 502; at x = 300 a label 20 wide starts at 278.
    yn = y > f.Hauteur / 2 ? y + 2 : y - h - 2;
  }
  d.XNom = int16_t(xn);
  d.YNom = int16_t(yn);
}

bool SepareNomsPoints(Figure& f) {
  if (!f.OptionsPresentes.Contient(CommandeSepareNoms)) return false;
  if (!f.NomsPointsAffiches || f.ModeTrace || f.ModeTraceALaDemande) return false;
  std::array<Boite, 256> places;
  int n = 0;
  const GardeFonteMesure fonte;
  // The letter "o" that DessineRepere writes at the origin takes the first place, so point labels
  // avoid it too.
  if (const Dessin* vara = DessinDe(f, 4); vara && vara->Nature == NatureDessin::Repere) {
    const auto& r = static_cast<const DessinRepere&>(*vara);
    int w = 0, h = 0;
    TailleNomSimple("o", w, h);
    const int g = r.X3 - w - 1, t = r.Y1 + 1;
    places[n++] = {g, t, g + w, t + h};
  }
  // A successful test also reserves the rectangle, so the caller must leave the label at exactly
  // the position it tried. Labels are settled in object order: an earlier one is not moved again
  // to make room for a later one.
  const auto libre = [&](int cx, int cy, int w, int h) {
    const Boite b{cx, cy, cx + w, cy + h};
    for (int k = 0; k < n; ++k)
      if (places[k].Rencontre(b)) return false;
    if (n < int(places.size())) places[n++] = b;
    return true;
  };
  bool resultat = false;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    Dessin* p = DessinDe(f, i);
    if (f.Objets[i].Genre != Genre::Point || !p || p->Nature != NatureDessin::Point ||
        !NomAffiche(f.Objets[i].Style))
      continue;
    auto& d = static_cast<DessinPoint&>(*p);
    // Set for each label examined, moved or not, so the figure is marked modified and redrawn as
    // soon as one point label is shown.
    resultat = true;
    f.Modifiee = 1;
    int w = 0, h = 0, a = 0;
    MesureEtiquette(f, d, w, h, a);
    if (libre(d.XNom, d.YNom, w, h)) continue;
    // The first attempt flips the label vertically about its point. With Y = 100 and h = 12, a
    // label at 86 tries 102, and one at 102 tries 86.
    const int cy = d.YNom < d.Y ? d.Y + 2 : d.Y - h - 2;
    if (libre(d.XNom, cy, w, h)) {
      d.YNom = int16_t(cy);
      continue;
    }
    // The second attempt flips horizontally and keeps the original y; the two flips are combined
    // only when both fail alone.
    const int cx = d.XNom < d.X ? d.X + 2 : d.X - w - 3;
    if (libre(cx, d.YNom, w, h)) {
      d.XNom = int16_t(cx);
      continue;
    }
    // Nowhere free: the label goes to both flips, and that rectangle is
    // the one taken.
    d.XNom = int16_t(cx);
    d.YNom = int16_t(cy);
    if (n < int(places.size())) places[n++] = {cx, cy, cx + w, cy + h};
  }
  if (resultat) {
    if (f.HandleFenetre)
      kvp::RepeintMaintenant(f.HandleFenetre);
    else
      DessineFigure(f);
  }
  return resultat;
}

// The name is wrapped in backslashes as a formula part. Vectors and objects 2 and 3 use their
// displayed name; an object named A gives "\A;s:A\".
std::string NomEnFormule(const Figure& f, int i) {
  if ((i > 0 && i <= f.NombreObjets && f.Objets[i].Genre == Genre::Vecteur) || i == 2 || i == 3)
    return Limite80("\\" + NomObjetAffiche(f, i) + "\\");
  const std::string nom = NomObjet(f, i);
  return Limite80("\\" + nom + ";s:" + nom + "\\");
}

std::string TexteEquationDroite(const Figure& f, int i) {
  // The line is aX + bY = c, with value 3 giving the number of decimals. In the two special forms
  // below c is printed undivided, so they describe the line when the remaining coefficient is 1.
  const Reel a = LitValeur4(f, i), b = LitValeur5(f, i), c = LitValeur6(f, i);
  const int d = int(Arrondi(LitValeur3(f, i)).d());
  const auto texte = [d](Reel x) { return ReelEnTexteDecimales(x, d); };
  if (a == Reel(0)) return Limite80("Y= " + texte(c));
  if (b == Reel(0)) return Limite80("X= " + texte(c));
  if (f.Objets[i].CodeConstruction == Code::AffichageEquation) {
    const auto coefficient = [&](Reel x) -> std::string {
      // The test is made on the formatted text, so a coefficient that rounds to exactly "1" or
      // "-1" also loses its digit.
      const std::string t = texte(x);
      if (t == "1") return "";
      if (t == "-1") return "-";
      return t + " ";
    };
    std::string A = coefficient(a), B = coefficient(b);
    // The sign of B serves as the operator between the terms: a = 2, b = -1, c = 3 gives "2 X -Y =
    // 3", and b = 1 gives "2 X +Y = 3".
    if (B.empty() || B[0] != '-') B = "+" + B;
    std::string s = A + "X " + B + "Y = " + texte(c);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    return Limite80(s);
  }
  // Neither a nor b is zero here, so dividing by b is possible. With a = 2, b = -1, c = 3 the
  // slope is 2 and the constant -3, which gives "Y = 2 X -3".
  std::string m = texte(Reel(0) - a / b) + " ";
  if (m == "1 ") m.clear();
  else if (m == "-1 ") m = "-";
  std::string p = texte(c / b);
  if (p == "0")
    p.clear();
  else
    p = " " + (p[0] == '-' ? p : "+" + p);
  return Limite80("Y = " + m + "X" + p);
}

bool TexteAffichage(Figure& f, int i, std::string& texte) {
  const DescripteurObjet& o = f.Objets[i];
  if (o.CodeConstruction == Code::AffichageTexte) {
    texte = TexteApresNom(f, i);
    // A text without "val(" is returned as it stands, without the 80-character limit. This branch
    // is the only one that can return false.
    if (texte.find("val(") == std::string::npos) return true;
    uint8_t echec = 0;
    RemplacePartiesVariables(f, texte, echec);
    return !echec;
  }
  const int d = int(Arrondi(LitValeur3(f, i)).d());
  const auto valeur = [&](int k) { return ReelEnTexteDecimales(LitValeur(f, i, k), d); };
  const auto avecRepere = [&](std::string& s) {
    if (!SansRepereUtilisateur(f)) s += "/" + NomEnFormule(f, Antecedent1(f, i));
  };
  const auto avecUnite = [&](std::string& s) {
    if (!SansUniteAccessible(f) && o.UniteLongueur) s += "/" + NomEnFormule(f, o.UniteLongueur);
  };
  std::string etiquette, v;
  switch (o.CodeConstruction) {
    case Code::AffichageScalaire:
      etiquette = NomEnFormule(f, Antecedent1(f, i));
      v = ReelEnTexteDecimales(LitValeur1(f, Antecedent1(f, i)), d);
      break;
    case Code::AffichageCoordonnees:
      etiquette = NomEnFormule(f, Antecedent2(f, i));
      avecRepere(etiquette);
      v = "(" + valeur(4) + "," + valeur(5) + ")";
      break;
    case Code::AffichageEquation:
    case Code::AffichageEquationReduite:
      etiquette = NomEnFormule(f, Antecedent2(f, i));
      // The third antecedent is optional: when it is nonzero its name follows the second's
      // directly, otherwise one name stands alone.
      if (Antecedent3(f, i)) etiquette += NomEnFormule(f, Antecedent3(f, i));
      avecRepere(etiquette);
      v = TexteEquationDroite(f, i);
      break;
    case Code::AffichageLongueur:
      etiquette = NomEnFormule(f, Antecedent1(f, i)) + NomEnFormule(f, Antecedent2(f, i));
      avecUnite(etiquette);
      v = valeur(4);
      break;
    case Code::AffichageAire:
      etiquette = NomEnFormule(f, Antecedent1(f, i)) + NomEnFormule(f, Antecedent2(f, i)) +
                  NomEnFormule(f, Antecedent3(f, i));
      avecUnite(etiquette);
      v = valeur(4);
      break;
    case Code::AffichageAngle:
      etiquette = NomEnFormule(f, Antecedent1(f, i)) + NomEnFormule(f, Antecedent2(f, i)) +
                  NomEnFormule(f, Antecedent3(f, i));
      v = valeur(4);
      // A single byte, the degree sign in Latin-1 and Windows-1252, not UTF-8.
      if (EnDegres(f, i)) v += '\xB0';
      break;
    default:
      break;
  }
  // An invalid display keeps its label, but the value composed above is thrown away for a star.
  if (o.NonValide) v = " *";
  texte = Limite80(etiquette + ":" + v);
  return true;
}

}  // namespace kv
