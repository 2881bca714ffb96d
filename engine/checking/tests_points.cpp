// Predicates of the point tests (see tests_points.h).
#include "checking/tests_points.h"

#include "common/utilitaires.h"
#include "core/expressions/noyau.h"
#include "core/figure/acces.h"

namespace kv::verif {

namespace {


// The first three are given by a pair of points and the last two by one object, which decides how
// many trailing slots belong to the reference.
enum class Reference { Droite, Segment, DemiDroite, Cercle, Arc };

bool PointSurCercleSelonSeuil(const Figure& f, uint8_t p, uint8_t c) {
  // Value 3 of the circle is its radius. Values 1 and 2 are its centre, so the circle itself can
  // stand as a point in the distance.
  return Abs(Distance(f, c, p) - LitValeur3(f, c)) < SeuilLongueurs(f);
}

bool PointSurArcSelonSeuil(const Figure& f, uint8_t p, uint8_t c) {
  if (!PointSurCercleSelonSeuil(f, p, c)) return false;
  // Dividing by the length gives AngleDegres a unit direction from the centre to the point. Values
  // 4 and 5 bound the arc's sector.
  const Reel dx = LitValeur1(f, p) - LitValeur1(f, c), dy = LitValeur2(f, p) - LitValeur2(f, c);
  const Reel d = Hypotenuse(dx, dy);
  return DansSecteurArc(AngleDegres(dx / d, dy / d), LitValeur4(f, c), LitValeur5(f, c));
}

// Points 1..m on the reference that follows them.
ReponseTest TestPointsSurReference(const Figure& f, const Emplacements& s, int nombre, bool negation,
                                   Reference ref) {
  const bool paire = ref == Reference::Droite || ref == Reference::Segment || ref == Reference::DemiDroite;
  // With nombre = 5, a pair leaves points 1 to 3 and the reference in slots 4 and 5, while a
  // circle or an arc leaves points 1 to 4 and the reference in slot 5.
  const int m = nombre - (paire ? 2 : 1);
  if (m < 0) return Douteuse;
  const Bilan b = BilanValidite(DrapeauxNonValides(f, s, m), m);
  if (b.TousNonValides) return Douteuse;
  ReponseTest r{1, uint8_t(b.TousValides ? 0 : 1)};

  // The 0 in r2 is not read for a circle or an arc, since those cases pass r1 alone.
  const uint8_t r1 = s[m + 1], r2 = paire ? s[m + 2] : 0;
  if (paire) {
    Reel ux, uy;
    bool nul = false;
    DirectionUnitaire(f, r1, r2, ux, uy, nul);
    // Two coincident points define no direction, so such a pair is refused like one with an
    // invalid end.
    if (Invalide(f, r1) || Invalide(f, r2) || nul) return Douteuse;
  } else if (Invalide(f, r1)) {
    return Douteuse;
  }

  // Invalid points between the bounds are passed over here, as the doubt they cause is already in
  // r.
  for (int k = b.Premier; k <= b.Dernier; ++k) {
    const uint8_t p = s[k];
    if (Invalide(f, p)) continue;
    bool sur = false;
    switch (ref) {
      case Reference::Droite: sur = PointSurDroiteSelonSeuil(f, p, r1, r2); break;
      case Reference::Segment: sur = PointSurSegment(f, p, r1, r2); break;
      case Reference::DemiDroite: sur = PointSurDemiDroite(f, p, r1, r2); break;
      case Reference::Cercle: sur = PointSurCercleSelonSeuil(f, p, r1); break;
      case Reference::Arc: sur = PointSurArcSelonSeuil(f, p, r1); break;
    }
    // One point off the reference settles the answer. The negated codes therefore ask whether at
    // least one point is off, not whether they all are.
    if (!sur) {
      r.Reponse = 0;
      break;
    }
  }
  return Nie(r, negation);
}

// The answer when fewer than three points are left: always collinear.
ReponseTest MoinsDeTroisPoints(ReponseTest r, bool negation) {
  // Only Reponse is replaced, so a doubt noted earlier by the caller is kept.
  r.Reponse = negation ? 0 : 1;
  return r;
}

}  // namespace

ReponseTest TestPointsSurDroite(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return TestPointsSurReference(f, s, nombre, negation, Reference::Droite);
}
ReponseTest TestPointsSurSegment(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return TestPointsSurReference(f, s, nombre, negation, Reference::Segment);
}
ReponseTest TestPointsSurDemiDroite(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return TestPointsSurReference(f, s, nombre, negation, Reference::DemiDroite);
}
ReponseTest TestPointsSurCercle(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return TestPointsSurReference(f, s, nombre, negation, Reference::Cercle);
}
ReponseTest TestPointsSurArc(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  return TestPointsSurReference(f, s, nombre, negation, Reference::Arc);
}

ReponseTest TestAlignes(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  const Bilan b = BilanValidite(DrapeauxNonValides(f, s, nombre), nombre);
  if (b.TousNonValides) return Douteuse;
  ReponseTest r{1, uint8_t(b.TousValides ? 0 : 1)};
  int premier = b.Premier;
  const int dernier = b.Dernier;
  // This is a gap between slots, not a count of valid points. With slots 1 and 3 valid and 2
  // invalid the gap is 2, the test goes on, and the loop below skips slot 2 and finds the points
  // collinear.
  if (dernier - premier < 2) return MoinsDeTroisPoints(r, negation);

  // The reference line joins the first and the last valid points; while they
  // coincide its start moves on to the next valid point. The points passed
  // over coincide with the last one, so they lie on any line through it.
  const auto confondus = [&](int a) {
    Reel ux, uy;
    bool nul = false;
    DirectionUnitaire(f, s[a], s[dernier], ux, uy, nul);
    return nul;
  };
  while (confondus(premier) && dernier - premier >= 2) {
    // The slot 'dernier' is valid, so this stops there at the latest.
    do ++premier;
    while (Invalide(f, s[premier]));
  }
  // Checked again because the start may have moved: if points 1 and 3 of three coincide, the start
  // becomes 2, the gap 1, and two points are left.
  if (dernier - premier < 2) return MoinsDeTroisPoints(r, negation);

  for (int k = premier + 1; k < dernier; ++k) {
    if (Invalide(f, s[k])) continue;
    if (!PointSurDroiteSelonSeuil(f, s[k], s[premier], s[dernier])) {
      r.Reponse = 0;
      break;
    }
  }
  return Nie(r, negation);
}

ReponseTest TestConfondus(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  const Bilan b = BilanValidite(DrapeauxNonValides(f, s, nombre), nombre);
  if (b.TousNonValides) return Douteuse;
  // Unlike TestAlignes, which skips invalid points, one invalid point ends this test. The result
  // does not go through Nie, so it is the same for both codes.
  if (!b.TousValides) return {0, 1};  // nothing compared
  if (b.Dernier == 1) {
    if (negation) BoiteMessage("Un seul point", "Cas douteux");
    return {1, 0};
  }
  ReponseTest r{1, 0};
  // Every point is compared with the last one, not with its neighbour, so small gaps cannot add
  // up. With a threshold of 1e-4, abscissas 0, 0.00008 and 0.00016 fail on the first comparison.
  for (int k = b.Premier; k < b.Dernier; ++k) {
    if (!PointsConfondusSelonSeuil(f, s[k], s[b.Dernier])) {
      r.Reponse = 0;
      break;
    }
  }
  return Nie(r, negation);
}

ReponseTest TestConfondusParPaires(const Figure& f, const Emplacements& s, int nombre) {
  // With nombre = 6, h is 3 and the pairs are (1, 4), (2, 5) and (3, 6).
  const int h = nombre / 2;
  ReponseTest r{1, 0};
  for (int k = 1; k <= h; ++k) {
    Emplacements paire{};
    paire[1] = s[k];
    paire[2] = s[k + h];
    const ReponseTest p = TestConfondus(f, paire, 2, false);
    // The doubt is noted before the answer is looked at, because a pair with one invalid point
    // comes back as 0 and doubtful and ends the loop.
    if (p.Douteux) r.Douteux = 1;
    if (p.Reponse == 0) {
      r.Reponse = 0;
      break;
    }
  }
  return r;
}

ReponseTest TestMilieu(const Figure& f, const Emplacements& s, int nombre, bool negation) {
  for (int k = 1; k <= nombre; ++k)
    if (Invalide(f, s[k])) return Douteuse;
  const Vec m = Milieu(f, s[2], s[3]);
  const Reel ecart = Hypotenuse(LitValeur1(f, s[1]) - m.x, LitValeur2(f, s[1]) - m.y);
  // The threshold is SeuilDistance for SeuilPosition, not the SeuilLongueurs used for circles and
  // images.
  const ReponseTest r{uint8_t(ecart < SeuilDistance(f, SeuilPosition) ? 1 : 0), 0};
  return Nie(r, negation);
}

ReponseTest TestImages(const Figure& f, const Emplacements& s, int nombre) {
  // With nombre = 7, the transformation is in slot 7, m is 6 and h is 3, so point 4 is compared
  // with the image of point 1.
  const int m = nombre - 1;
  if (m < 0) return Douteuse;
  const Bilan b = BilanValidite(DrapeauxNonValides(f, s, m), m);
  if (b.TousNonValides) return Douteuse;
  ReponseTest r{1, uint8_t(b.TousValides ? 0 : 1)};
  const uint8_t t = s[nombre];
  if (Invalide(f, t)) return Douteuse;
  const int h = m / 2;
  const Reel seuil = SeuilLongueurs(f);
  for (int k = 1; k <= h; ++k) {
    const uint8_t p = s[k], q = s[k + h];
    // A pair with an invalid end is left out without changing the answer, as its doubt was
    // recorded from the validity summary.
    if (Invalide(f, p) || Invalide(f, q)) continue;
    const Vec image = ImageParTransformation(f, p, t);
    if (!(Hypotenuse(LitValeur1(f, q) - image.x, LitValeur2(f, q) - image.y) < seuil)) {
      r.Reponse = 0;
      break;
    }
  }
  return r;
}

}  // namespace kv::verif
