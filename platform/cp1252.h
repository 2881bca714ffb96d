// Windows-1252 <-> Unicode code points. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, so that every byte goes through a round trip unchanged.
#pragma once
#include <cstdint>

namespace kvp {

inline constexpr char32_t Cp1252Haut[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Code point of one Windows-1252 byte.
constexpr char32_t Cp1252VersUnicode(uint8_t octet) {
  return (octet >= 0x80 && octet <= 0x9F) ? Cp1252Haut[octet - 0x80] : char32_t(octet);
}

// Windows-1252 byte of a code point; false when the code point has none.
constexpr bool UnicodeVersCp1252(char32_t c, uint8_t& octet) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    octet = uint8_t(c);
    return true;
  }
  for (int i = 0; i < 32; ++i)
    if (Cp1252Haut[i] == c) {
      octet = uint8_t(0x80 + i);
      return true;
    }
  return false;
}

}  // namespace kvp
