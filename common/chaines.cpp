/*
 * Finds texts by number in the generated table and handles length-prefixed strings and lines.
 * Lookups share one binary search, which relies on the table being sorted by number.
 */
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
  // The length must fit in byte 0: 300 characters are stored as 255, and no terminator is written.
  const std::size_t n = std::min<std::size_t>(s.size(), 255);
  c[0] = uint8_t(n);
  if (n) std::memcpy(c + 1, s.data(), n);
}

std::size_t PlusLongueLigne(std::string_view t) {
  std::size_t plus = 0;
  // With "ab\r\n", p reaches 4, the size, and a last empty line is measured; the next p, 6, ends
  // the loop.
  for (std::size_t p = 0; p <= t.size();) {
    std::size_t fin = t.find("\r\n", p);
    if (fin == std::string_view::npos) fin = t.size();
    plus = std::max(plus, fin - p);
    p = fin + 2;
  }
  return plus;
}

}  // namespace kv
