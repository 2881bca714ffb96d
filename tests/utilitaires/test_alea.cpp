/*
 * Checks a 32-bit generator whose integer and real draws share one global seed. A draw steps the
 * seed first, then scales it: seed / 2^32 for a real, seed * n / 2^32 rounded down for an integer.
 * Tests therefore set the seed before they rely on a result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "common/alea.h"
#include "platform/horloge.h"

using namespace kv;

namespace {

TEST(Alea, SuiteFixeParGraine) {
  FixeGraineAlea(0);
  // graine := graine * 134775813 + 1: 1, then 134775814.
  EXPECT_EQ(AleaEntier(1000), 0);
  EXPECT_EQ(GraineAlea(), 1u);
  EXPECT_EQ(AleaEntier(1000), int32_t((134775814ull * 1000) >> 32));
  FixeGraineAlea(42);
  const Reel a = AleaReel();
  const int32_t b = AleaEntier(7);
  FixeGraineAlea(42);
  EXPECT_EQ(AleaReel(), a);
  EXPECT_EQ(AleaEntier(7), b);
}

TEST(Alea, BornesDesTirages) {
  FixeGraineAlea(123);
  std::set<int32_t> vus;
  for (int i = 0; i < 2000; ++i) {
    const int32_t k = AleaEntier(6);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 6);
    vus.insert(k);
    const Reel r = AleaReel();
    ASSERT_GE(r.d(), 0.0);
    ASSERT_LT(r.d(), 1.0);
    ASSERT_EQ(Reel(r.d()), r);  // exactly a six-byte value
  }
  EXPECT_EQ(vus.size(), 6u);
  EXPECT_EQ(AleaEntier(0), 0);
  EXPECT_EQ(AleaEntier(-3), 0);
  // The seed whose successor is 0xFFFFFFFF: the largest draws.
  FixeGraineAlea(1298181734u);
  EXPECT_EQ(AleaReel().d(), 1.0 - 0x1p-32);
  FixeGraineAlea(1298181734u);
  EXPECT_EQ(AleaEntier(6), 5);
}

TEST(Alea, GraineDeKvAleaOuDeLHorloge) {
  const char* avant = std::getenv("KV_ALEA");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string sauve = avant ? avant : "";
  kvp::RemplaceHorloge([] { return 3600.5; });
  ::setenv("KV_ALEA", "777", 1);
  InitialiseAlea();
  EXPECT_EQ(GraineAlea(), 777u);
  ::setenv("KV_ALEA", "pas un nombre", 1);
  InitialiseAlea();
  // An unreadable number falls back on the clock, counted in milliseconds: 3600.5 s gives 3600500.
  EXPECT_EQ(GraineAlea(), 3600500u);
  ::unsetenv("KV_ALEA");
  InitialiseAlea();
  EXPECT_EQ(GraineAlea(), 3600500u);
  ::setenv("KV_ALEA", "777", 1);
  GraineAleaHorloge();
  // KV_ALEA still holds 777 here, but this call goes straight to the clock.
  EXPECT_EQ(GraineAlea(), 3600500u);
  kvp::RemplaceHorloge({});
  EXPECT_GE(kvp::SecondesDuJour(), 0.0);
  EXPECT_LT(kvp::SecondesDuJour(), 86400.0);
  if (avant) ::setenv("KV_ALEA", sauve.c_str(), 1);
  else ::unsetenv("KV_ALEA");
}

}  // namespace
