// Predicates of the circle, arc, transformation, number, function and frame
// tests (see tests_cercles.h).
#include "checking/tests_cercles.h"

#include "core/expressions/noyau.h"
#include "core/figure/acces.h"

namespace kv::verif {

namespace {

// Decides whether circles, arcs, transformations, frames, numbers or functions stand in a given
// relation at the current position of the figure. Tests of a group compare its members with the
// first through TousCommeLePremier, two-circle tests go through SelonCercles, and number tests
// read their items through NombreArgument. The answer pairs Reponse with Douteux, and objects that
// could not be computed are sorted out before values are compared. Nearness is judged strictly
// below a threshold, which depends on whether lengths, coefficients or graphs are compared.
constexpr uint8_t AucunObjet = 255;

// Value slots 1..n of b each within s of those of a.
bool ValeursProches(const Figure& f, uint8_t a, uint8_t b, int n, Reel s) {
  for (int k = 1; k <= n; ++k)
    if (!(Abs(LitValeur(f, b, k) - LitValeur(f, a, k)) < s)) return false;
  return true;
}

// Every object agrees with the first one, when all could be computed.
template <class Accord>
ReponseTest TousCommeLePremier(const Figure& f, const Emplacements& s, int nombre, Accord accord) {
  const Bilan b = BilanValidite(DrapeauxNonValides(f, s, nombre), nombre);
  // No comparison is possible without two distinct computed objects, so the answer is doubtful; a
  // mixed group is answered 0 with doubt on the next line.
  if (b.TousNonValides || b.Dernier == b.Premier) return Douteuse;
  if (!b.TousValides) return {0, 1};
  // Nearness is not transitive: with a threshold of 0.1, the values 0, 0.09 and -0.09 pass
  // although the last two differ by 0.18.
  for (int k = 2; k <= nombre; ++k)
    if (!accord(s[1], s[k])) return {0, 0};
  return {1, 0};
}

// The distance of the centres and the radii of the circles of slots 1 and 2.
struct DeuxCercles {
  Reel d, r1, r2;
};
DeuxCercles Cercles(const Figure& f, const Emplacements& s) {
  // Values 1 and 2 are the centre's coordinates and value 3 the radius.
  return {Hypotenuse(LitValeur1(f, s[2]) - LitValeur1(f, s[1]), LitValeur2(f, s[2]) - LitValeur2(f, s[1])),
          LitValeur3(f, s[1]), LitValeur3(f, s[2])};
}
template <class Tient>
ReponseTest SelonCercles(const Figure& f, const Emplacements& s, Tient tient) {
  if (Invalide(f, s[1]) || Invalide(f, s[2])) return Douteuse;
  return {uint8_t(tient(Cercles(f, s)) ? 1 : 0), 0};
}

// Item k of a number test: its value and whether it is a number object that
// could not be computed.
struct Nombre {
  Reel valeur;
  bool nonValide;
};
// k is the place of the item among the arguments, n its place among the numbers; they differ when
// other items come first. AucunObjet in place k means the number was given directly, and such a
// number always counts as computed.
Nombre NombreArgument(const Figure& f, const ArgumentsAnalyses& a, int k, int n) {
  const uint8_t o = a.NumerosArguments[std::size_t(k)];
  if (o == AucunObjet) return {a.NombresArguments[std::size_t(n)], false};
  return {LitValeur1(f, o), Invalide(f, o)};
}
Nombre NombreArgument(const Figure& f, const ArgumentsAnalyses& a, int k) {
  return NombreArgument(f, a, k, k);
}

}  // namespace

ReponseTest TestCerclesConfondus(const Figure& f, const Emplacements& s, int nombre) {
  const Reel seuil = SeuilLongueurs(f);
  return TousCommeLePremier(f, s, nombre, [&](uint8_t a, uint8_t b) { return ValeursProches(f, a, b, 3, seuil); });
}

ReponseTest TestArcsConfondus(const Figure& f, const Emplacements& s, int nombre) {
  const Reel seuil = SeuilLongueurs(f);
  // Five values must agree, against three for circles.
  return TousCommeLePremier(f, s, nombre, [&](uint8_t a, uint8_t b) { return ValeursProches(f, a, b, 5, seuil); });
}

ReponseTest TestTransformationsEgales(const Figure& f, const Emplacements& s, int nombre) {
  const Reel seuil = SeuilCoefficients();
  return TousCommeLePremier(f, s, nombre, [&](uint8_t a, uint8_t b) { return SixValeursProches(f, a, b, seuil); });
}

ReponseTest TestReperesEgaux(const Figure& f, const Emplacements& s, int nombre) {
  return TestTransformationsEgales(f, s, nombre);
}

ReponseTest TestCentreCommun(const Figure& f, const Emplacements& s, int nombre) {
  // The last slot is the supposed centre, the m slots before it are the circles.
  const int m = nombre - 1;
  const Bilan b = BilanValidite(DrapeauxNonValides(f, s, m), m);
  if (b.TousNonValides) return Douteuse;
  // Some uncomputed circles leave the answer at 1 with doubt; they are skipped below, and a
  // computed circle with another centre still turns it to 0.
  ReponseTest r{1, uint8_t(b.TousValides ? 0 : 1)};
  const uint8_t p = s[nombre];
  if (Invalide(f, p)) return Douteuse;
  const Reel seuil = SeuilLongueurs(f);
  for (int k = 1; k <= m; ++k) {
    if (Invalide(f, s[k])) continue;
    if (!ValeursProches(f, p, s[k], 2, seuil)) {
      r.Reponse = 0;
      break;
    }
  }
  return r;
}

ReponseTest TestTangentsInterieurement(const Figure& f, const Emplacements& s, int) {
  // Radii 5 and 2 touch internally when the centres are 3 apart.
  return SelonCercles(f, s, [&](DeuxCercles c) { return Abs(Abs(c.r1 - c.r2) - c.d) < SeuilLongueurs(f); });
}

ReponseTest TestTangentsExterieurement(const Figure& f, const Emplacements& s, int) {
  // Radii 5 and 2 touch externally when the centres are 7 apart.
  return SelonCercles(f, s, [&](DeuxCercles c) { return Abs(c.r1 + c.r2 - c.d) < SeuilLongueurs(f); });
}

ReponseTest TestCerclesSecants(const Figure& f, const Emplacements& s, int) {
  // No threshold here: radii 5 and 2 cross for a distance strictly between 3 and 7.
  return SelonCercles(f, s, [](DeuxCercles c) { return c.d < c.r1 + c.r2 && Abs(c.r1 - c.r2) < c.d; });
}

ReponseTest TestNombresEgaux(const Figure& f, const ArgumentsAnalyses& a) {
  const Nombre u1 = NombreArgument(f, a, 1), u2 = NombreArgument(f, a, 2);
  if (u1.nonValide && u2.nonValide) return Douteuse;
  // One number missing is a firm no, whereas two missing are doubtful.
  if (u1.nonValide || u2.nonValide) return {0, 0};
  return {uint8_t(Abs(u2.valeur - u1.valeur) < SeuilCoefficients() ? 1 : 0), 0};
}

ReponseTest TestNombresOrdonnes(const Figure& f, const ArgumentsAnalyses& a) {
  const Nombre u1 = NombreArgument(f, a, 1), u2 = NombreArgument(f, a, 2);
  if (u1.nonValide || u2.nonValide) return Douteuse;
  // Compared without tolerance; equal numbers are in order.
  return {uint8_t(u1.valeur <= u2.valeur ? 1 : 0), 0};
}

ReponseTest TestTroisNombresOrdonnes(const Figure& f, const ArgumentsAnalyses& a) {
  const Nombre u[3] = {NombreArgument(f, a, 1), NombreArgument(f, a, 2), NombreArgument(f, a, 3)};
  const int marques = int(u[0].nonValide) + int(u[1].nonValide) + int(u[2].nonValide);
  ReponseTest r{1, uint8_t(marques > 0 ? 1 : 0)};
  // With two or three numbers missing nothing can be compared, and the answer is 1 with doubt.
  // With one missing, the other two are compared: 1, missing, 3 gives 1 with doubt.
  if (marques >= 2) return r;
  bool tient;
  if (u[0].nonValide) tient = u[1].valeur <= u[2].valeur;
  else if (u[1].nonValide) tient = u[0].valeur <= u[2].valeur;
  else if (u[2].nonValide) tient = u[0].valeur <= u[1].valeur;
  else tient = u[0].valeur <= u[1].valeur && u[1].valeur <= u[2].valeur;
  r.Reponse = tient ? 1 : 0;
  return r;
}

ReponseTest TestFonctionsEgales(Figure& f, const ArgumentsAnalyses& a) {
  // Items 3 to 5 are the numbers 1 to 3.
  const Nombre debut = NombreArgument(f, a, 3, 1), fin = NombreArgument(f, a, 4, 2),
               n = NombreArgument(f, a, 5, 3);
  // The third number must lie from 0 to 500, bounds included, or the test is doubtful and no graph
  // is compared.
  if (debut.nonValide || fin.nonValide || n.nonValide || n.valeur < Reel() || n.valeur > Reel(500))
    return Douteuse;
  const uint8_t f1 = a.NumerosArguments[1], f2 = a.NumerosArguments[2];
  if (Invalide(f, f1) && Invalide(f, f2)) return Douteuse;
  if (Invalide(f, f1) || Invalide(f, f2)) return {0, 1};
  // A zero SeuilTest selects the default tolerance 0.1.
  const Reel seuil = SeuilTest == Reel() ? Reel(0.1) : SeuilTest;
  return {uint8_t(CompareGraphes(f, f1, f2, debut.valeur, fin.valeur, n.valeur, seuil) ? 1 : 0), 0};
}

}  // namespace kv::verif
