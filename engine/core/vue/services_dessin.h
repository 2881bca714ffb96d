// What the core and the figure language need of the display: the drawing
// store, the drawing records and the painting entry points. The display
// registers its routines at library start; until then each does nothing.
#pragma once

#include "core/figure/figure.h"

namespace kv {

struct ServicesDessin {
  void (*CreeTableDessins)(TableDessins*& table);
  void (*LibereTableDessins)(TableDessins*& table);
  void (*LibereTableTraces)(Figure& f);
  void (*CalculeDessinObjet)(Figure& f, int i);
  void (*PrepareZonesDessin)(Figure& f);
  void (*PREPAREDESSIN)(Figure& f);
  void (*REDESSINEBRUTAL)(Figure& f);
  void (*DessineFigure)(Figure& f);
  void (*DessineViaBitmap)(Figure& f);
  void (*NouvelleTailleFenetre)(Figure& f);
  void (*RecadreEtRedessine)(Figure& f);
};
void EnregistreServicesDessin(const ServicesDessin& s);
const ServicesDessin& ServicesDessinEnregistres();

// A new drawing store (an old one is freed first), and its release.
inline void CreeTableDessins(TableDessins*& t) { ServicesDessinEnregistres().CreeTableDessins(t); }
inline void LibereTableDessins(TableDessins*& t) { ServicesDessinEnregistres().LibereTableDessins(t); }
// Frees the trace store and its rings; TableTraces becomes nil.
inline void LibereTableTraces(Figure& f) { ServicesDessinEnregistres().LibereTableTraces(f); }
// The drawing record of one object, rebuilt from its values and style.
inline void CalculeDessinObjet(Figure& f, int i) { ServicesDessinEnregistres().CalculeDessinObjet(f, i); }
// The display band, figure area, whole area and frame clip rectangles.
inline void PrepareZonesDessin(Figure& f) { ServicesDessinEnregistres().PrepareZonesDessin(f); }
// Zones, then the records of object 4 and of objects 9..n.
inline void PREPAREDESSIN(Figure& f) { ServicesDessinEnregistres().PREPAREDESSIN(f); }
// Drops every record, rebuilds them all and paints.
inline void REDESSINEBRUTAL(Figure& f) { ServicesDessinEnregistres().REDESSINEBRUTAL(f); }
// Paints from the records into ContexteDessin.
inline void DessineFigure(Figure& f) { ServicesDessinEnregistres().DessineFigure(f); }
// Paints off screen and copies to the window.
inline void DessineViaBitmap(Figure& f) { ServicesDessinEnregistres().DessineViaBitmap(f); }
// The answer to a new window size: mapping, window-dependent objects, redraw.
inline void NouvelleTailleFenetre(Figure& f) { ServicesDessinEnregistres().NouvelleTailleFenetre(f); }
// Mapping and window-dependent objects again, then a full redraw.
inline void RecadreEtRedessine(Figure& f) { ServicesDessinEnregistres().RecadreEtRedessine(f); }

}  // namespace kv
