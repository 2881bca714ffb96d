#include "display/repeint.h"

#include "display/constructeurs.h"
#include "display/dessins.h"

namespace kv {

void PrepareDessinAffichage(Figure& f) {
  PrepareZonesDessinAffichage(f);
  CalculeDessinObjetAffichage(f, PremierDessin);
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) CalculeDessinObjetAffichage(f, i);
}

void RedessineBrutalAffichage(Figure& f) {
  OteTousLesDessins(f);
  PrepareDessinAffichage(f);
  if (f.HandleFenetre)
    DessineViaBitmapAffichage(f);
  else
    DessineFigureAffichage(f);
}

void DessineFigureAffichage(Figure&) {}
void DessineViaBitmapAffichage(Figure&) {}

}  // namespace kv
