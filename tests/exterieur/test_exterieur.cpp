// Figure pointers that are no open figure, passed by an outside program to
// every export that takes a figure: nothing happens, and no box is shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Lit(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The exports of the headers whose arguments hold a figure pointer.
std::set<std::string> ExportsAvecFigure() {
  const std::string entete = Lit(KV_ENTETE_KVEXPORT) + Lit(KV_ENTETE_KVVERIFICATION);
  const std::regex declaration(R"(KV_EXPORT[^;(]*\b([A-Z0-9]+)\s*\(([^)]*)\))");
  std::set<std::string> noms;
  for (std::sregex_iterator k(entete.begin(), entete.end(), declaration), fin; k != fin; ++k)
    if ((*k)[2].str().find("Figure*") != std::string::npos) noms.insert((*k)[1].str());
  return noms;
}

TEST(ProgrammeExterieur, FiguresPerimeesSansEffet) {
  const fs::path journal =
      fs::temp_directory_path() / ("kv_perimees_" + std::to_string(::getpid()));
  fs::remove(journal);
  const std::string commande =
      "KV_BOITES='" + journal.string() + "' '" KV_FIGURES_PERIMEES "'";
  FILE* f = ::popen(commande.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::set<std::string> appelees;
  std::string derniere;
  char ligne[128];
  while (std::fgets(ligne, sizeof ligne, f)) {
    derniere = ligne;
    if (!derniere.empty() && derniere.back() == '\n') derniere.pop_back();
    appelees.insert(derniere);
  }
  EXPECT_EQ(::pclose(f), 0);
  EXPECT_EQ(derniere, "0");  // checks that failed
  const std::set<std::string> attendues = ExportsAvecFigure();
  EXPECT_GE(attendues.size(), 25u);
  for (const std::string& n : attendues) EXPECT_TRUE(appelees.count(n)) << n << " not called";
  EXPECT_EQ(Lit(journal), "");  // no box
  fs::remove(journal);
}

}  // namespace
