// Helpers of the checking interface's tests: length-prefixed strings, the
// figure text to compare before and after, records from their NEW exports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvverification.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {

// A length-prefixed string of the exports.
struct ChaineEssai {
  uint8_t octets[256] = {0};
  explicit ChaineEssai(std::string_view s) {
    octets[0] = uint8_t(s.size());
    for (size_t k = 0; k < s.size() && k < 255; ++k) octets[k + 1] = uint8_t(s[k]);
  }
  operator const uint8_t*() const { return octets; }
};

inline void Pose(uint8_t* champ, std::string_view s) {
  champ[0] = uint8_t(s.size());
  for (size_t k = 0; k < s.size(); ++k) champ[k + 1] = uint8_t(s[k]);
}

inline std::string TexteDe(Figure* f) {
  auto tampon = std::make_unique<char[]>(60001);
  REMPLITTEXTEFIGURE(f, tampon.get());
  return tampon.get();
}

inline double D(KvReel6 r) { return DepuisOctets(r).d(); }

}  // namespace kv::test
