// String table of the deliverable that this unit is built into. Each
// deliverable links its own generated table (resources/), so a text is always
// read from the table of the deliverable that asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct EntreeChaine {
  uint16_t numero;
  uint8_t longueur;
  const char* texte;  // Windows-1252 bytes, not terminated at 'longueur'
};

// Defined by the generated table of the deliverable, sorted by number.
extern const EntreeChaine TableChaines[];
extern const std::size_t NombreChaines;

// The entry 'numero' (Windows-1252 bytes, at most 255), "" when absent.
std::string ChaineRessource(unsigned numero);
// The same without a copy: a view into the table, which lives as long as
// the deliverable.
std::string_view VueRessource(unsigned numero);
// True when the table holds the entry.
bool ChaineExiste(unsigned numero);

// A length-prefixed string of the exports (byte 0 the length) as bytes; a
// null pointer reads as empty.
inline std::string_view VueChaineK(const uint8_t* c) {
  return c ? std::string_view(reinterpret_cast<const char*>(c + 1), c[0]) : std::string_view();
}
// Writes 's' into a caller's 256-byte buffer, cut to 255 characters.
void VersChaineK(uint8_t* c, std::string_view s);

// Length of the longest line of a text whose lines are separated by CR LF.
std::size_t PlusLongueLigne(std::string_view t);

}  // namespace kv
