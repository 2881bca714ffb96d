// Both libraries answer the version text through their own NUMERODEVERSION,
// even though they export it under the same name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
std::string VersionDe(const char* fichier) {
  void* h = dlopen(fichier, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(h, nullptr) << dlerror();
  if (!h) return {};
  auto f = reinterpret_cast<void (*)(uint8_t*)>(dlsym(h, "NUMERODEVERSION"));
  EXPECT_NE(f, nullptr);
  uint8_t t[256] = {};
  if (f) f(t);
  return std::string(reinterpret_cast<char*>(t + 1), t[0]);
}
}  // namespace

TEST(Versions, LesDeuxBibliothequesAnnoncent204) {
  EXPECT_EQ(VersionDe(KV_FICHIER_FORMULIX), "2.04");
  EXPECT_EQ(VersionDe(KV_FICHIER_KVEXPORT), "2.04");
}
