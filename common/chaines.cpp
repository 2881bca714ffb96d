#include "common/chaines.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {
const EntreeChaine* Cherche(unsigned numero) {
  const EntreeChaine* fin = TableChaines + NombreChaines;
  const EntreeChaine* it = std::lower_bound(
      TableChaines, fin, numero, [](const EntreeChaine& e, unsigned n) { return e.numero < n; });
  return (it != fin && it->numero == numero) ? it : nullptr;
}
}  // namespace

std::string ChaineRessource(unsigned numero) { return std::string(VueRessource(numero)); }

std::string_view VueRessource(unsigned numero) {
  const EntreeChaine* e = Cherche(numero);
  return e ? std::string_view(e->texte, e->longueur) : std::string_view();
}

bool ChaineExiste(unsigned numero) { return Cherche(numero) != nullptr; }

void VersChaineK(uint8_t* c, std::string_view s) {
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  c[0] = uint8_t(n);
  if (n) std::memcpy(c + 1, s.data(), n);
}

}  // namespace kv
