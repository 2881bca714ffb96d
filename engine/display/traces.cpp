/*
 * Keeps, for each traced object, a ring of its latest drawn states in window pixels, so that
 * earlier positions can be shown again. Each state recorded from a drawing record goes into the
 * ring for that object's number, which is made on first use and overwrites its oldest state once
 * full. The layout stored in a ring decides every cast, on writing, rescaling and freeing, so it
 * must match the type allocated. When the window changes size the stored pixels are mapped to the
 * new scale instead of being recorded again. The table belongs to the figure and has to exist
 * before anything is recorded.
 */
#include "display/traces.h"

#include <algorithm>
#include <cstring>

#include "core/figure/codes.h"
#include "core/figure/acces.h"

namespace kv {

// Chooses the layout from the object's kind, whereas DispositionDeNature does so from its drawing
// record. The two should agree for the same object, or the ring made from the kind is thrown away
// at the first state recorded.
DispositionAnneau DispositionDuGenre(int k) {
  switch (k) {
    case Genre::Point: return DispositionAnneau::Point;
    case Genre::Segment: case Genre::Droite: case Genre::DemiDroite: case Genre::Cercle:
    case Genre::Rectangle: case Genre::Cadre: case GenreAxe:
      return DispositionAnneau::Quatre;
    case Genre::Arc: return DispositionAnneau::Arc;
    case Genre::Polygone: case Genre::DemiPlan: return DispositionAnneau::Polygone;
    case Genre::Courbe: return DispositionAnneau::Courbe;
    default: return DispositionAnneau::Aucune;
  }
}

DispositionAnneau DispositionDeNature(NatureDessin n) {
  switch (n) {
    case NatureDessin::Point: return DispositionAnneau::Point;
    case NatureDessin::Ligne: case NatureDessin::Cercle: case NatureDessin::Rectangle:
    case NatureDessin::Axe:
      return DispositionAnneau::Quatre;
    case NatureDessin::Arc: return DispositionAnneau::Arc;
    case NatureDessin::Polygone: return DispositionAnneau::Polygone;
    case NatureDessin::Courbe: return DispositionAnneau::Courbe;
    // Frames of reference and display texts leave no trace: without a layout, EnregistreEtatTrace
    // returns before a ring is made.
    case NatureDessin::Repere: case NatureDessin::Affichage: break;
  }
  return DispositionAnneau::Aucune;
}

// States are numbered from 1 to this capacity, both ends included; index 0 is not used.
int CapaciteAnneau(DispositionAnneau d) {
  switch (d) {
    case DispositionAnneau::Point: return CapaciteAnneauPoint;
    case DispositionAnneau::Quatre: return CapaciteAnneauQuatre;
    case DispositionAnneau::Arc: return CapaciteAnneauArc;
    case DispositionAnneau::Polygone: return CapaciteAnneauPolygone;
    case DispositionAnneau::Courbe: return CapaciteAnneauCourbe;
    case DispositionAnneau::Aucune: break;
  }
  return 0;
}

namespace {

// Rings are allocated without zeroing their arrays: only the states below
// NombreEtats are ever read.
AnneauTrace* NouvelAnneau(DispositionAnneau d) {
  AnneauTrace* a = nullptr;
  switch (d) {
    case DispositionAnneau::Point: a = new AnneauPoint; break;
    case DispositionAnneau::Quatre: a = new AnneauQuatre; break;
    case DispositionAnneau::Arc: a = new AnneauArc; break;
    case DispositionAnneau::Polygone: a = new AnneauPolygone; break;
    case DispositionAnneau::Courbe: {
      auto* c = new AnneauCourbe;
      // A curve ring holds pointers, so these must start null: EcritEtat allocates a block where
      // it finds null, and DetruitAnneau deletes every slot, used or not.
      std::fill(std::begin(c->Courbes), std::end(c->Courbes), nullptr);
      a = c;
      break;
    }
    case DispositionAnneau::Aucune: return nullptr;
  }
  a->NombreEtats = 0;
  a->ProchainEtat = 1;
  a->Disposition = d;
  return a;
}

// Deletes through the type that was allocated, found from Disposition, then nulls the caller's
// pointer so that the slot can take a new ring.
void DetruitAnneau(AnneauTrace*& a) {
  if (!a) return;
  switch (a->Disposition) {
    case DispositionAnneau::Point: delete static_cast<AnneauPoint*>(a); break;
    case DispositionAnneau::Quatre: delete static_cast<AnneauQuatre*>(a); break;
    case DispositionAnneau::Arc: delete static_cast<AnneauArc*>(a); break;
    case DispositionAnneau::Polygone: delete static_cast<AnneauPolygone*>(a); break;
    case DispositionAnneau::Courbe: {
      auto* c = static_cast<AnneauCourbe*>(a);
      for (CourbeTracee* b : c->Courbes) delete b;
      delete c;
      break;
    }
    case DispositionAnneau::Aucune: break;
  }
  a = nullptr;
}

void EcritQuatre(AnneauQuatre& a, int k, int x1, int y1, int x2, int y2) {
  a.X1[k] = int16_t(x1);
  a.Y1[k] = int16_t(y1);
  a.X2[k] = int16_t(x2);
  a.Y2[k] = int16_t(y2);
}

// Writes the state of record d at index k of the ring (its layout fits d).
void EcritEtat(AnneauTrace& anneau, int k, const Dessin& d) {
  switch (d.Nature) {
    case NatureDessin::Point: {
      auto& a = static_cast<AnneauPoint&>(anneau);
      const auto& p = static_cast<const DessinPoint&>(d);
      a.X[k] = p.X;
      a.Y[k] = p.Y;
      return;
    }
    case NatureDessin::Ligne: {
      const auto& l = static_cast<const DessinLigne&>(d);
      EcritQuatre(static_cast<AnneauQuatre&>(anneau), k, l.X1, l.Y1, l.X2, l.Y2);
      return;
    }
    case NatureDessin::Axe: {
      const auto& l = static_cast<const DessinAxe&>(d);
      EcritQuatre(static_cast<AnneauQuatre&>(anneau), k, l.X1, l.Y1, l.X2, l.Y2);
      return;
    }
    case NatureDessin::Rectangle: {
      const auto& r = static_cast<const DessinRectangle&>(d);
      EcritQuatre(static_cast<AnneauQuatre&>(anneau), k, r.X1, r.Y1, r.X2, r.Y2);
      return;
    }
    case NatureDessin::Cercle: {
      // A circle is stored as its bounding box, which lets it share the four-value ring with lines
      // and rectangles.
      const RectEcran& b = static_cast<const DessinCercle&>(d).Boite;
      EcritQuatre(static_cast<AnneauQuatre&>(anneau), k, b.Gauche, b.Haut, b.Droite, b.Bas);
      return;
    }
    case NatureDessin::Arc: {
      auto& a = static_cast<AnneauArc&>(anneau);
      const auto& c = static_cast<const DessinArc&>(d);
      a.Gauche[k] = c.Boite.Gauche;
      a.Haut[k] = c.Boite.Haut;
      a.Droite[k] = c.Boite.Droite;
      a.Bas[k] = c.Boite.Bas;
      a.XDebut[k] = c.XDebut;
      a.YDebut[k] = c.YDebut;
      a.XFin[k] = c.XFin;
      a.YFin[k] = c.YFin;
      return;
    }
    case NatureDessin::Polygone: {
      auto& a = static_cast<AnneauPolygone&>(anneau);
      const auto& p = static_cast<const DessinPolygone&>(d);
      // Vertices beyond the ring's capacity are dropped, and the count stored is the one after
      // that cut, so later loops stay within the array.
      const int n = std::min<int>(p.NombreSommets, CapaciteSommets);
      a.NombreSommets[k] = uint8_t(n);
      std::copy_n(p.Sommets, n, a.Sommets[k]);
      return;
    }
    case NatureDessin::Courbe: {
      auto& a = static_cast<AnneauCourbe&>(anneau);
      const auto& c = static_cast<const DessinCourbe&>(d);
      // The block of the state overwritten is reused for the new one.
      if (!a.Courbes[k]) a.Courbes[k] = new CourbeTracee;
      const int n = std::min<int>(c.NombrePointsDessin, CapacitePointsCourbe);
      a.Courbes[k]->NombrePoints = uint16_t(n);
      std::copy_n(c.PointsDessin, n, a.Courbes[k]->Points);
      return;
    }
    case NatureDessin::Repere: case NatureDessin::Affichage: return;
  }
}

}  // namespace

// An existing table is freed first, so this also serves to empty the traces. The new table holds
// null pointers; EnregistreEtatTrace makes the rings as they are needed.
void CreeTableTraces(Figure& f) {
  LibereTableTracesAffichage(f);
  f.TableTraces = new TableTraces{};
}

void LibereTableTracesAffichage(Figure& f) {
  if (!f.TableTraces) return;
  for (AnneauTrace*& a : f.TableTraces->Anneaux) DetruitAnneau(a);
  delete f.TableTraces;
  f.TableTraces = nullptr;
}

void CreeAnneauTrace(const Figure& f, int i, AnneauTrace*& anneau) {
  // A graduated line is a line by its kind but takes the axis kind here, chosen by its
  // construction code.
  const int genre = f.Objets[i].Genre == Genre::Droite && f.Objets[i].CodeConstruction == Code::DroiteGraduee
                        ? GenreAxe
                        : f.Objets[i].Genre;
  anneau = NouvelAnneau(DispositionDuGenre(genre));
}

void LibereAnneauTrace(const Figure&, int, AnneauTrace*& anneau) { DetruitAnneau(anneau); }

void EnregistreEtatTrace(Figure& f, int i, const Dessin& d) {
  // Without a table nothing is traced. The upper limit keeps i within the numbers the ring table
  // is used for.
  if (!f.TableTraces || i < PremierObjetUtilisateur || i > 255) return;
  const DispositionAnneau disposition = DispositionDeNature(d.Nature);
  if (disposition == DispositionAnneau::Aucune) return;
  AnneauTrace*& anneau = f.TableTraces->Anneaux[i];
  // A ring kept for another kind of record (the object was renumbered or
  // redefined) is replaced, never written across.
  if (anneau && anneau->Disposition != disposition) DetruitAnneau(anneau);
  if (!anneau) anneau = NouvelAnneau(disposition);
  const int capacite = CapaciteAnneau(disposition);
  // The state is written before the count and the position advance. With a capacity of 3, the
  // third state brings ProchainEtat back to 1, the fourth replaces the first, and NombreEtats
  // stays at 3.
  EcritEtat(*anneau, anneau->ProchainEtat, d);
  if (anneau->NombreEtats < capacite) ++anneau->NombreEtats;
  anneau->ProchainEtat = anneau->ProchainEtat == capacite ? 1 : uint16_t(anneau->ProchainEtat + 1);
}

namespace {

// x := round(x r + b), clamped to the device range.
struct Reechelonnage {
  Reel r, bx, by;
  int16_t X(int16_t x) const { return Borne(Reel(x) * r + bx); }
  int16_t Y(int16_t y) const { return Borne(Reel(y) * r + by); }
  // Clamping comes before the conversion, since a large enlargement could give a value that
  // int16_t cannot hold.
  static int16_t Borne(Reel v) { return int16_t(std::clamp(Arrondi(v).d(), -30000.0, 30000.0)); }
  void Point(int16_t& x, int16_t& y) const {
    x = X(x);
    y = Y(y);
  }
};

void Reechelonne(AnneauTrace& anneau, const Reechelonnage& m) {
  // Indices 1 to NombreEtats cover all the stored states whether or not the ring has wrapped, and
  // their age does not matter here.
  const int n = anneau.NombreEtats;
  switch (anneau.Disposition) {
    case DispositionAnneau::Point: {
      auto& a = static_cast<AnneauPoint&>(anneau);
      for (int j = 1; j <= n; ++j) m.Point(a.X[j], a.Y[j]);
      return;
    }
    case DispositionAnneau::Quatre: {
      auto& a = static_cast<AnneauQuatre&>(anneau);
      for (int j = 1; j <= n; ++j) {
        m.Point(a.X1[j], a.Y1[j]);
        m.Point(a.X2[j], a.Y2[j]);
      }
      return;
    }
    case DispositionAnneau::Arc: {
      auto& a = static_cast<AnneauArc&>(anneau);
      for (int j = 1; j <= n; ++j) {
        m.Point(a.Gauche[j], a.Haut[j]);
        m.Point(a.Droite[j], a.Bas[j]);
        m.Point(a.XDebut[j], a.YDebut[j]);
        m.Point(a.XFin[j], a.YFin[j]);
      }
      return;
    }
    case DispositionAnneau::Polygone: {
      auto& a = static_cast<AnneauPolygone&>(anneau);
      // Each state has its own number of vertices, so the inner limit is read again for each one.
      for (int j = 1; j <= n; ++j)
        for (int k = 0; k < std::min<int>(a.NombreSommets[j], CapaciteSommets); ++k)
          m.Point(a.Sommets[j][k].X, a.Sommets[j][k].Y);
      return;
    }
    case DispositionAnneau::Courbe: {
      auto& a = static_cast<AnneauCourbe&>(anneau);
      for (int j = 1; j <= n; ++j)
        if (CourbeTracee* c = a.Courbes[j])
          for (int k = 0; k < std::min<int>(c->NombrePoints, CapacitePointsCourbe); ++k)
            m.Point(c->Points[k].X, c->Points[k].Y);  // the eighths are kept
      return;
    }
    case DispositionAnneau::Aucune: return;
  }
}

}  // namespace

// Called with the old unit and size still in AncienneUniteBase and AncienneTaille. The pixels are
// rewritten in place, so a second call with the same old values would scale them twice. An old
// unit of 0 gives no ratio and leaves the traces as they are.
void ReechelonneTraces(Figure& f) {
  if (!f.TableTraces || f.AncienneUniteBase == Reel(0)) return;
  Reechelonnage m;
  m.r = f.UniteBase / f.AncienneUniteBase;
  // Sends the centre of the old window to the centre of the new one. With a ratio of 1.5 and a
  // width going from 400 to 800, bx is 400 - 300 = 100, so the old centre 200 becomes 300 + 100 =
  // 400.
  m.bx = Reel(f.Largeur) / Reel(2) - m.r * Reel(f.AncienneTaille[0]) / Reel(2);
  m.by = Reel(f.Hauteur) / Reel(2) - m.r * Reel(f.AncienneTaille[1]) / Reel(2);
  for (int i = PremierObjetUtilisateur; i <= std::min<int>(f.NombreObjets, 255); ++i)
    if (AnneauTrace* a = f.TableTraces->Anneaux[i]) Reechelonne(*a, m);
}

}  // namespace kv
