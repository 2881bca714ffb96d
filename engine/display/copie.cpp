/*
 * Copies a figure to the clipboard by replaying its drawing into a recording context, and checks
 * display texts against the scale of a printed page. Both jobs pass the scale through the globals
 * EchelleActive and FacteurEchelle rather than as arguments, so it must be in place before
 * anything is drawn or measured. The drawing zone is settled first, because the factor can depend
 * on its width. EchellePage leaves its scale set for the caller, and PbAvecAffichages puts the
 * neutral one back.
 */
#include "display/copie.h"

#include <algorithm>
#include <array>

#include "core/erreurs.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/transformation.h"
#include "display/dessins.h"
#include "display/echelle.h"
#include "display/peinture.h"
#include "formulix.h"
#include "kvexport.h"
#include "platform/bureau.h"
#include "platform/metafichier.h"
#include "platform/pressepapiers.h"

namespace kv {

namespace {

constexpr unsigned MessagePressePapiers = 699;
constexpr int LimiteHimetrique = 30000;

int Entier(Reel x) { return int(Arrondi(x).d()); }

// The letter and width of the copy: the double frame's while the image is
// limited, else the copy's own.
struct OptionsTaille {
  // Defaults stand when the option string is too short. Below, 'N' selects black and white, 'U' a
  // width per world unit, and other letters a total width.
  char couleur = 'C', lettre = 'F';
  int mm = 0;
};
OptionsTaille Options(const ChaineFixe<2>& o, int mm) {
  OptionsTaille r;
  if (o.size() > 0) r.couleur = o.vue()[0];
  if (o.size() > 1) r.lettre = o.vue()[1];
  r.mm = mm;
  return r;
}

// Both extents within the clipboard's range, proportions kept.
void BorneExtents(Reel& l, Reel& h) {
  // The larger magnitude sets one common factor, so signs and proportions survive: 40000 by 20000
  // gives k = 0.75, hence 30000 by 15000.
  const Reel plus = std::max(l < Reel(0) ? -l : l, h < Reel(0) ? -h : h);
  if (plus > Reel(LimiteHimetrique)) {
    const Reel k = Reel(LimiteHimetrique) / plus;
    l = l * k;
    h = h * k;
  }
}

}  // namespace

bool CopieFigure(Figure& f, bool ajustee, ImageCopiee* image) {
  if (!f.TableDessins) return false;
  if (!kvp::PressePapiersDisponible()) {
    AfficheErreur(f.HandleFenetre, MessagePressePapiers);
    return false;
  }
  // Hundredths of a millimetre per screen pixel: 25.4 at 100 pixels per inch.
  const Reel h = Reel(2540) / Reel(std::max(kvp::PixelsParPouceEcran(), 1));
  kvp::ContexteEnregistrement enregistrement(std::max<int>(f.Largeur, 1), std::max<int>(f.Hauteur, 1));
  f.ContexteDessin = enregistrement.Poignee();
  enregistrement.FixeModeProjection(kvp::ModeProjection::Anisotrope);
  f.Metafichier = 1;
  ZoneDessin(f);
  enregistrement.Selectionne(kvp::ObjetStock(kvp::Stock::PoliceDefautAppareil));
  const OptionsTaille o = f.ImageLimitee ? Options(f.OptionsDoubleCadre, f.LargeurDoubleCadre)
                                         : Options(f.OptionsCopie, f.LargeurCopie);
  // A copy adjusted to a width never set is the screen-size copy.
  const bool echelle = ajustee && o.mm > 0;
  if (echelle) {
    EchelleActive = 1;
    const Reel mm100 = Reel(o.mm) * Reel(100);
    // Wanted size over screen size. With h = 25.4, a 500-pixel zone measures 12700, so a width of
    // 254 mm gives a factor of 2.
    FacteurEchelle = o.lettre == 'U' ? mm100 / (f.EchelleEcran * h) : mm100 / (Reel(LargeurZone) * h);
  } else {
    FacteurEchelle = Reel(1);
  }
  PrepareZonesDessinAffichage(f);
  f.NoirEtBlanc = o.couleur == 'N';
  // The recording window is the zone in scaled units; extents stay at least 1 even for an empty
  // zone.
  const int ox = Entier(Reel(GaucheZone) * FacteurEchelle), oy = Entier(Reel(HautZone) * FacteurEchelle);
  const int ex = std::max(1, Entier(Reel(LargeurZone) * FacteurEchelle));
  const int ey = std::max(1, Entier(Reel(HauteurZone) * FacteurEchelle));
  enregistrement.FixeOrigineFenetre(ox, oy);
  enregistrement.FixeEtendueFenetre(ex, ey);
  DessineFigure(f);
  EchelleActive = 0;
  PrepareZonesDessinAffichage(f);
  f.Metafichier = 0;
  f.NoirEtBlanc = 0;
  f.ContexteDessin = 0;
  Reel l, t;
  if (!echelle) {
    l = Reel(LargeurZone) * h;
    t = Reel(HauteurZone) * h;
  } else if (o.lettre == 'U') {
    // Zone width in world units times the size of one unit: 500 pixels at 50 per unit with 10 mm
    // gives 10000, or 100 mm.
    l = Reel(LargeurZone) * Reel(o.mm) * Reel(100) / f.EchelleEcran;
    t = Reel(HauteurZone) * Reel(o.mm) * Reel(100) / f.EchelleEcran;
  } else {
    l = Reel(o.mm) * Reel(100);
    t = Reel(o.mm) * Reel(100) * Reel(HauteurZone) / Reel(LargeurZone);
  }
  BorneExtents(l, t);
  kvp::ImagePressePapiers copie;
  copie.metafichier = enregistrement.Ferme();
  copie.largeurHimetrique = Entier(l);
  copie.hauteurHimetrique = Entier(t);
  const bool copiee = kvp::CopieImage(copie);
  PrepareZonesDessinAffichage(f);
  // Filled even when the clipboard copy failed; only the return value tells the two apart.
  if (image) *image = {copie.largeurHimetrique, copie.hauteurHimetrique, ox, oy, ex, ey};
  if (!copiee) AfficheErreur(f.HandleFenetre, MessagePressePapiers);
  return copiee;
}

void EchellePage(uintptr_t dc, Figure& f) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  const int mm = c ? c->CapaciteAppareil(kvp::Capacite::LargeurMm) : 0;
  // A null context also ends here, since it gives mm = 0; c can be used freely below.
  if (mm <= 0) {
    FacteurEchelle = Reel(1);
    return;
  }
  EchelleActive = 1;
  const OptionsTaille o = f.ImageLimitee ? Options(f.OptionsDoubleCadre, f.LargeurDoubleCadre)
                                         : Options(f.OptionsImpression, f.LargeurImpression);
  // The page's own drawing-area width, as the printed page takes it.
  const uint8_t impression = f.Impression;
  // Print mode is on only while this width is measured; the second ZoneDessin runs with the
  // caller's mode and the new factor.
  f.Impression = 1;
  ZoneDessin(f);
  f.Impression = impression;
  FacteurEchelle = FacteurPage(f, o.lettre, o.mm, c->CapaciteAppareil(kvp::Capacite::LargeurPixels), mm,
                               LargeurZone);
  ZoneDessin(f);
}

void RectangleAffichage(RectEcran& r, int x, int y, int largeur) {
  int16_t xp = int16_t(x);
  EchelleCoordonnee(xp);
  // Height comes from the current font, which must be selected beforehand. The bottom row is
  // included: y = 100 with a 16-pixel cell ends at 115.
  r = {xp, int16_t(y), int16_t(xp + largeur), int16_t(y + int(HAUT()) - 1)};
}

uint8_t PbAvecAffichages(uintptr_t dc, Figure& f) {
  std::array<const DessinAffichage*, 256> liste;
  int n = 0;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre == Genre::Affichage && EstDessine(f.Objets[i].Style))
      if (const auto* d = static_cast<const DessinAffichage*>(DessinDe(f, i)))
        if (d->Nature == NatureDessin::Affichage) liste[size_t(n++)] = d;
  // A single text is not checked at all, not even against the separator line.
  if (n < 2) return 0;
  // Measured in the cell the displays are painted in.
  const uint8_t taille = GETFONTTAILLE(), type = GETFONTTYPE();
  if (f.AffichageEnGros)
    SETFONTTAILLEETTYPE(4, 2);
  else
    SETFONTTAILLEETTYPE(0, 0);
  // Read after the font change, otherwise it would be the height of the caller's cell.
  const int haut = HAUT();
  EchellePage(dc, f);
  // With a height of 100 and a cell of 16, Y = 84 passes and 85 is too low.
  const auto basse = [&](const DessinAffichage* d) { return d->Y > int(f.HauteurAffichages) - haut; };
  const auto rencontre = [](const RectEcran& a, const RectEcran& b) {
    // Strict comparisons: rectangles that merely share an edge row or column do not overlap.
    return std::max(a.Gauche, b.Gauche) < std::min(a.Droite, b.Droite) &&
           std::max(a.Haut, b.Haut) < std::min(a.Bas, b.Bas);
  };
  uint8_t r = 0;
  // The first problem found ends the search, so an overlap between the first two texts gives 1
  // even if a later text is too low.
  for (int a = 0; a + 1 < n && r == 0; ++a) {
    if (basse(liste[size_t(a)])) {
      r = 2;
      break;
    }
    RectEcran ra;
    RectangleAffichage(ra, liste[size_t(a)]->X, liste[size_t(a)]->Y, liste[size_t(a)]->LargeurTexte);
    for (int b = a + 1; b < n; ++b) {
      if (basse(liste[size_t(b)])) {
        r = 2;
        break;
      }
      RectEcran rb;
      RectangleAffichage(rb, liste[size_t(b)]->X, liste[size_t(b)]->Y, liste[size_t(b)]->LargeurTexte);
      if (rencontre(ra, rb)) {
        r = 1;
        break;
      }
    }
  }
  EchelleActive = 0;
  FacteurEchelle = Reel(1);
  SETFONTTAILLEETTYPE(taille, type);
  return r;
}

}  // namespace kv

extern "C" {

KV_EXPORT void COPIEFIGURE(kv::Figure* f, uint8_t ajustee) {
  if (!f || !kv::FigureOuverte(f)) return;
  // Exceptions must not cross the C boundary.
  try {
    kv::CopieFigure(*f, ajustee != 0);
  } catch (...) {
  }
}

KV_EXPORT uint8_t PBAVECAFFICHAGES(uintptr_t dc, kv::Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return 0;
  try {
    return kv::PbAvecAffichages(dc, *f);
  } catch (...) {
    // A failed check reads as "no problem" to the caller.
    return 0;
  }
}

}  // extern "C"
