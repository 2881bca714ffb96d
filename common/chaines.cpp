#include "chaines.h"

#include <algorithm>

namespace kv {

namespace {
const EntreeChaine* Cherche(unsigned numero) {
  const EntreeChaine* fin = TableChaines + NombreChaines;
  const EntreeChaine* it = std::lower_bound(
      TableChaines, fin, numero, [](const EntreeChaine& e, unsigned n) { return e.numero < n; });
  return (it != fin && it->numero == numero) ? it : nullptr;
}
}  // namespace

std::string ChaineRessource(unsigned numero) {
  const EntreeChaine* e = Cherche(numero);
  return e ? std::string(e->texte, e->longueur) : std::string();
}

bool ChaineExiste(unsigned numero) { return Cherche(numero) != nullptr; }

}  // namespace kv
