// The layout of a compiled formula's code bytes, read in one place:
//   byte 0            type of the result
//   byte 1            n, the number of objects the formula refers to
//   byte 2            m, the number of dummy variables
//   bytes 3 to n + 2  the objects, in letter order
//   then              the dummies' types (m bytes) and the nodes.
// The nodes hold operation codes and slot numbers, never object numbers: a
// change of object numbers rewrites the references only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/figure/figure.h"

namespace kv {

inline constexpr std::size_t OctetTypeResultat = 0;
inline constexpr std::size_t OctetNombreReferences = 1;
inline constexpr std::size_t OctetNombreMuettes = 2;
inline constexpr std::size_t PremierOctetReference = 3;
// A formula without node made of one dummy variable keeps its number here.
inline constexpr std::size_t OctetMuetteSeule = 3;

inline uint8_t TypeResultatFormule(const uint8_t* code) { return code[OctetTypeResultat]; }
inline uint8_t NombreMuettesFormule(const uint8_t* code) { return code[OctetNombreMuettes]; }

// The referenced objects of a code of 'longueur' bytes (none when it is too
// short to hold its head), cut where the code ends.
template <class Octet>
std::span<Octet> ReferencesFormule(Octet* code, std::size_t longueur) {
  if (code == nullptr || longueur < PremierOctetReference) return {};
  const std::size_t n =
      std::min<std::size_t>(code[OctetNombreReferences], longueur - PremierOctetReference);
  return {code + PremierOctetReference, n};
}

// Index of the first node: after the head, the references and the dummies.
inline std::size_t DebutNoeudsFormule(const uint8_t* code) {
  return PremierOctetReference + code[OctetNombreReferences] + code[OctetNombreMuettes];
}

// The referenced objects of formula d of the record, to read or rewrite.
inline std::span<uint8_t> ReferencesFormule(Figure& f, int d) {
  const DescripteurFormule& fd = f.Formules[d];
  if (fd.LongueurCode == 0) return {};
  return ReferencesFormule(f.CodesFormules + fd.PremierOctetCode, fd.LongueurCode);
}
inline std::span<const uint8_t> ReferencesFormule(const Figure& f, int d) {
  const DescripteurFormule& fd = f.Formules[d];
  if (fd.LongueurCode == 0) return {};
  return ReferencesFormule<const uint8_t>(f.CodesFormules + fd.PremierOctetCode, fd.LongueurCode);
}

}  // namespace kv
