// The example figures shipped in exemples/ load without error and are what
// the engine writes back, so the program opens them as they stand.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "common/chaines.h"
#include "include/kvexport.h"

namespace {

std::string LitFichier(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Exemples, LeTriangleSeRelitTelQuel) {
  const std::filesystem::path source = std::filesystem::path(KV_SOURCES) / "exemples/triangle.kvf";
  uint8_t nom[256];
  kv::VersChaineK(nom, source.string());
  Figure* figure = CREEFIGUREKVSANSFENETRE(nom);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(kv::VueChaineK(nom), source.string());  // neither refused nor unreadable
  int32_t objets = 0;
  ASSERT_EQ(LITCHAMPFIGUREKV(figure, "NombreObjets", &objets), 1);
  EXPECT_EQ(objets, 8 + 16);  // the built-in objects, then the 16 of the file
  const auto copie = std::filesystem::path(KV_SORTIE) / "triangle.kvf";
  kv::VersChaineK(nom, copie.string());
  EXPECT_EQ(SAUVECONSTRUCTION(nom, figure), 0);
  DETRUITFIGUREKV(&figure);
  EXPECT_EQ(LitFichier(copie), LitFichier(source));
}

}  // namespace
