/*
 * Converts a Reel to and from six bytes by moving the exponent and 39 mantissa bits, without
 * rounding, since the low 13 bits of the double are already zero.
 */
#include "common/reel.h"

#include <cstring>

namespace kv {

KvReel6 VersOctets(Reel x) noexcept {
  KvReel6 r{};
  const double v = x.d();
  if (v == 0.0) return r;
  const uint64_t b = std::bit_cast<uint64_t>(v);
  // Rebiases the exponent from 1023 to 129: 1.0 gives 129, and 2^-128 gives 1, leaving 0 for zero.
  const int e = int((b >> 52) & 0x7FF) - 1023 + 129;
  const uint64_t m = (b & 0x000FFFFFFFFFFFFFull) >> 13;  // 39 bits
  r.octets[0] = uint8_t(e);
  for (int i = 0; i < 4; ++i) r.octets[1 + i] = uint8_t(m >> (8 * i));
  r.octets[5] = uint8_t(((m >> 32) & 0x7F) | ((b >> 63) << 7));
  return r;
}

Reel DepuisOctets(const uint8_t* o) noexcept {
  if (o[0] == 0) return Reel();
  uint64_t m = 0;
  for (int i = 0; i < 4; ++i) m |= uint64_t(o[1 + i]) << (8 * i);
  m |= uint64_t(o[5] & 0x7F) << 32;
  const uint64_t signe = uint64_t(o[5] >> 7);
  const uint64_t e = uint64_t(int(o[0]) - 129 + 1023);
  return Reel::Brut(std::bit_cast<double>((signe << 63) | (e << 52) | (m << 13)));
}

Reel DepuisOctets(const KvReel6& o) noexcept { return DepuisOctets(o.octets); }

}  // namespace kv
