// Predicates of the line, half-line and segment tests (see tests_droites.h).
#include "checking/tests_droites.h"

#include <algorithm>

#include "common/utilitaires.h"
#include "core/figure/acces.h"

namespace kv::verif {

namespace {


int NombreDroites(int nombre) { return std::min(nombre / 2, NombreMaxEmplacements / 2); }

uint8_t Premier(const Emplacements& s, int k) { return s[2 * k - 1]; }
uint8_t Second(const Emplacements& s, int k) { return s[2 * k]; }

Vec DirectionDe(const Figure& f, const Emplacements& s, int k) {
  Vec u;
  bool nul = false;
  DirectionUnitaire(f, Premier(s, k), Second(s, k), u.x, u.y, nul);
  return u;
}

// Compares the good lines from 'debut' up to the one before 'reference' with
// it (at least one comparison when 'auMoinsUne'); bad lines hold.
template <class Mauvaise, class Tient>
uint8_t CompareAvecReference(int debut, int reference, bool auMoinsUne, Mauvaise mauvaise, Tient tient) {
  uint8_t reponse = 1;
  for (int k = debut; k < reference || (auMoinsUne && k == debut); ++k) {
    reponse = mauvaise(k) ? 1 : (tient(k) ? 1 : 0);
    if (reponse == 0) break;
  }
  return reponse;
}

}  // namespace

namespace {

// Codes 21, 22 and their negations: every good line before the reference
// holds 'tient' with the reference's direction. The reference is the last
// line given ('referenceDerniere', which must be good) or the last good line
// (which must not be the first); otherwise the answer is 1, with 'boite'
// shown for a negated code.
template <class Tient>
ReponseTest CompareDirections(const Figure& f, const Emplacements& s, int nombre, bool negation,
                              bool referenceDerniere, const char* boite, Tient tient) {
  const Bilan b = BilanValiditeDroites(f, s, nombre);
  if (b.TousNonValides) return Douteuse;
  ReponseTest r{1, uint8_t(b.TousValides ? 0 : 1)};
  const int ref = referenceDerniere ? NombreDroites(nombre) : b.Dernier;
  if (referenceDerniere ? DroiteMauvaise(f, s, ref) : ref == 1) {
    if (negation) BoiteMessage(boite, "Cas douteux");
    return r;
  }
  const Vec u = DirectionDe(f, s, ref);
  r.Reponse = CompareAvecReference(
      b.Premier, ref, false, [&](int k) { return DroiteMauvaise(f, s, k); },
      [&](int k) { return tient(DirectionDe(f, s, k), u); });
  return Nie(r, negation);
}

// Codes 23 and 24: the lines or half-lines are compared only when all are
// good and there are at least two.
template <class Tient>
ReponseTest CompareConfondues(const Figure& f, const Emplacements& s, int nombre, Tient tient) {
  const Bilan b = BilanValiditeDroites(f, s, nombre);
  if (b.TousNonValides || b.Dernier == 1) return Douteuse;
  if (!b.TousValides) return {1, 0};  // nothing compared
  const int ref = b.Dernier;
  const Vec u = DirectionDe(f, s, ref);
  const uint8_t reponse = CompareAvecReference(
      b.Premier, ref, false, [&](int k) { return DroiteMauvaise(f, s, k); },
      [&](int k) { return tient(k, DirectionDe(f, s, k), ref, u); });
  return {reponse, 0};
}

}  // namespace

ReponseTest TestParalleles(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return CompareDirections(f, s, nombre, negation, false, "Une seule droite", ColineairesSelonSeuil);
}

ReponseTest TestPerpendiculaires(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return CompareDirections(f, s, nombre, negation, true, "La droite de r\xE9" "f\xE9rence est HS.",
                           OrthogonauxSelonSeuil);
}

ReponseTest TestDroitesConfondues(const Figure& f, const Emplacements& s, int nombre) {
  return CompareConfondues(f, s, nombre, [&](int k, Vec v, int ref, Vec u) {
    return ColineairesSelonSeuil(v, u) &&
           PointSurDroiteSelonSeuil(f, Premier(s, k), Premier(s, ref), Second(s, ref));
  });
}

ReponseTest TestDemiDroitesConfondues(const Figure& f, const Emplacements& s, int nombre) {
  return CompareConfondues(f, s, nombre, [&](int k, Vec v, int ref, Vec u) {
    return MemeSensSelonSeuil(v, u) && PointsConfondusSelonSeuil(f, Premier(s, k), Premier(s, ref));
  });
}

ReponseTest TestSegmentsConfondus(const Figure& f, const Emplacements& s, int nombre) {
  const int n = NombreDroites(nombre);
  Drapeaux mauvais{};
  for (int k = 1; k <= n; ++k) mauvais[k] = Invalide(f, Premier(s, k)) || Invalide(f, Second(s, k));
  const Bilan b = BilanValidite(mauvais, n);
  if (b.TousNonValides) return Douteuse;
  if (!b.TousValides) return {0, 1};  // nothing compared
  const int ref = b.Dernier;
  const uint8_t a2 = Premier(s, ref), b2 = Second(s, ref);
  const uint8_t reponse = CompareAvecReference(
      b.Premier, ref, true, [&](int k) { return mauvais[k]; },
      [&](int k) {
        const uint8_t a1 = Premier(s, k), b1 = Second(s, k);
        return (PointsConfondusSelonSeuil(f, a1, a2) && PointsConfondusSelonSeuil(f, b1, b2)) ||
               (PointsConfondusSelonSeuil(f, a1, b2) && PointsConfondusSelonSeuil(f, b1, a2));
      });
  return {reponse, 0};
}

}  // namespace kv::verif
