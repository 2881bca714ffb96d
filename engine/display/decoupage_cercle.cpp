#include "decoupage.h"

namespace kv {

void CoupeCercleRectangle(ArcsVisibles& a) noexcept {
  const RectEcran& R = a.Coupe;
  const RectEcran& B = a.Boite;
  a.Entier = 0;
  a.NombreMorceaux = 0;
  a.NombreSommets = 0;
  a.PremierRayonVisible = a.SecondRayonVisible = 0;
  a.Sature = 0;
  a.RienDeVisible = B.Droite <= R.Gauche || B.Gauche >= R.Droite || B.Bas <= R.Haut || B.Haut >= R.Bas;
  if (a.RienDeVisible) return;
  a.Entier = B.Gauche >= R.Gauche && B.Droite <= R.Droite && B.Haut >= R.Haut && B.Bas <= R.Bas;
  if (a.Entier) return;
  a.RienDeVisible = 1;
}

}  // namespace kv
