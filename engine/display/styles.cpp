#include "display/styles.h"

#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "display/messages.h"
#include "display/objet_clique.h"
#include "display/repeint.h"
#include "kvexport.h"

namespace kv {

namespace {

inline constexpr int Vara = 4;
inline constexpr uint8_t ModeClicStyles = 2;

// StyleCourant applied to object i; whether its Style word changed. A hidden
// curve shown again is sampled, since a hidden curve is not. Hiding or
// showing "Vara" by a click carries over to "o", "ox" and "oy".
bool AppliqueStyleCourant(Figure& f, int i, bool reperePredefini) {
  DescripteurObjet& o = f.Objets[i];
  const int commande = f.StyleCourant;
  if (o.Genre == Genre::Courbe && !EstDessine(o.Style) && commande == StyleMontrer) {
    AppliqueStyle(StyleMontrer, o.Style, o.StyleCourbe);
    CalculeObjet(f, uint8_t(i));
    return true;
  }
  const uint16_t avant = o.Style;
  AppliqueStyle(commande, o.Style, o.StyleCourbe);
  if (reperePredefini && i == Vara && (commande == StyleCacher || commande == StyleMontrer))
    for (int k = 1; k < Vara; ++k) AppliqueStyle(commande, f.Objets[k].Style, f.Objets[k].StyleCourbe);
  return o.Style != avant;
}

}  // namespace

void ChangeStyleClique(Figure& f, int x, int y) {
  f.ModeClic = ModeClicStyles;
  const int k = ObjetLePlusProche(f, x, y);
  if (k == 0 || EstProtege(f, k)) return;
  if (!AppliqueStyleCourant(f, k, true)) return;
  f.Modifiee = 1;
  REDESSINEBRUTAL(f);
}

void ModifieStyleObjet(Figure& f, int n) {
  if (n < 1 || n > f.NombreObjets || EstProtege(f, n)) return;
  if (!AppliqueStyleCourant(f, n, false)) return;
  f.Modifiee = 1;
  PrepareEtDessine(f);
}

}  // namespace kv

using kv::Figure;

extern "C" {

KV_EXPORT void CHANGESTYLECLIQUE(Figure* f, const MessageKV* m) {
  if (!f || !m || !kv::FigureOuverte(f)) return;
  try {
    kv::ChangeStyleClique(*f, kv::XSouris(m->LParam), kv::YSouris(m->LParam));
  } catch (...) {
  }
}

KV_EXPORT void MODIFIESTYLEOBJET(Figure* f, uint8_t n) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::ModifieStyleObjet(*f, n);
  } catch (...) {
  }
}

}  // extern "C"
