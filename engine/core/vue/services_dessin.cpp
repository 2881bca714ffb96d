/*
 * Holds the single table of display routines in a function-local static, so it is built with empty
 * routines on first use, even if registration comes during static initialisation.
 */
#include "core/vue/services_dessin.h"

namespace kv {

namespace {
void RienTable(TableDessins*&) {}
void Rien(Figure&) {}
void RienObjet(Figure&, int) {}

ServicesDessin& Services() {
  static ServicesDessin s{RienTable, RienTable, Rien, RienObjet, Rien, Rien,
                          Rien,      Rien,      Rien, Rien,      Rien};
  return s;
}
}  // namespace

void EnregistreServicesDessin(const ServicesDessin& s) { Services() = s; }
const ServicesDessin& ServicesDessinEnregistres() { return Services(); }

}  // namespace kv
