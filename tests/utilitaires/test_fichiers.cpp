/*
 * Checks file naming, existence tests and the writing of a text with its closing zero byte. Each
 * fixture test works in its own fresh folder, which also lets it count leftover files. The failure
 * cases share one rule: when a write does not succeed, the old file keeps its content and nothing
 * else stays behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/utilitaires.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

class Fichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    dossier_ = fs::temp_directory_path() / ("kv_fichiers_" + std::to_string(::getpid()));
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
  }
  void TearDown() override {
    std::error_code ec;
    // A test that stops early can leave the folder read-only, and its files could not be removed
    // then. The error code overloads keep the clean-up from throwing.
    fs::permissions(dossier_, fs::perms::owner_all, ec);
    fs::remove_all(dossier_, ec);
  }
  std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }
  static std::string Lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  size_t NombreDeFichiers() const {
    return size_t(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()));
  }
  fs::path dossier_;
};

TEST(NomCourtFichier, DernierComposantSansExtension) {
  // A backslash, a slash and the colon of a drive each end the folder part. The name then stops at
  // its first dot, so "a.b.c" gives "a".
  const std::pair<const char*, const char*> cas[] = {
      {"C:\\FIG\\ESSAI.KVF", "ESSAI"},
      {"/home/u/figures/essai.kvf", "essai"},
      {"A:ESSAI.KVF", "ESSAI"},
      {"dossier.v2/fig", "fig"},  // the "." of a folder does not cut the name
      {"a.b.c", "a"},
      {"sans", "sans"},
      {"fin/", ""},
  };
  for (const auto& [chemin, nom] : cas) EXPECT_EQ(NomCourtFichier(chemin), nom) << chemin;
  // The path is cut to 80 characters first.
  EXPECT_EQ(NomCourtFichier(std::string(78, 'd') + "/nom"), "n");
}

TEST_F(Fichiers, FichierExiste) {
  EXPECT_FALSE(FichierExiste(Chemin("absent.kvf")));
  EXPECT_FALSE(FichierExiste(""));
  std::ofstream(Chemin("la.kvf")) << "x";
  EXPECT_TRUE(FichierExiste(Chemin("la.kvf")));
}

TEST_F(Fichiers, CheminEnWindows1252) {
  // "é" in Windows-1252 names the file written in UTF-8 by the system.
  const std::string chemin = Chemin("d\xE9" "faut.kvf");
  ASSERT_EQ(EcritTexteFichier(chemin, "x"), EcritureFaite);
  EXPECT_TRUE(fs::exists(dossier_ / u8"défaut.kvf"));
  EXPECT_TRUE(FichierExiste(chemin));
}

TEST_F(Fichiers, EcritLeTexteEtSonZero) {
  const std::string chemin = Chemin("fig.kvf");
  ASSERT_EQ(EcritTexteFichier(chemin, "Figure Korveli\r\nFin de la figure"), EcritureFaite);
  // 16 bytes per line, the first with its line break, plus the zero make 33. The explicit length
  // keeps that zero in the expected string.
  EXPECT_EQ(Lit(chemin), std::string("Figure Korveli\r\nFin de la figure\0", 33));
  // Replacing a longer file leaves nothing of it, and no temporary file.
  ASSERT_EQ(EcritTexteFichier(chemin, "ab"), EcritureFaite);
  EXPECT_EQ(Lit(chemin), std::string("ab\0", 3));
  EXPECT_EQ(NombreDeFichiers(), 1u);
}

TEST_F(Fichiers, GardeLesDroitsDuFichierRemplace) {
  const std::string chemin = Chemin("droits.kvf");
  std::ofstream(chemin) << "ancien";
  ::chmod(chemin.c_str(), 0640);
  ASSERT_EQ(EcritTexteFichier(chemin, "neuf"), EcritureFaite);
  struct stat s;
  ASSERT_EQ(::stat(chemin.c_str(), &s), 0);
  // 0640 differs from the 0644 a new file gets under the usual umask 022, so default rights would
  // show up here.
  EXPECT_EQ(s.st_mode & 0777, 0640u);
}

TEST_F(Fichiers, RemplaceLaCibleDUnLienSymbolique) {
  const std::string vrai = Chemin("vrai.kvf");
  std::ofstream(vrai) << "ancien";
  fs::create_symlink(vrai, Chemin("lien.kvf"));
  ASSERT_EQ(EcritTexteFichier(Chemin("lien.kvf"), "neuf"), EcritureFaite);
  // Renaming a new file over the link would destroy the link and leave vrai.kvf unchanged; both
  // are checked.
  EXPECT_TRUE(fs::is_symlink(Chemin("lien.kvf")));
  EXPECT_EQ(Lit(vrai), std::string("neuf\0", 5));
}

TEST_F(Fichiers, EchecDEcritureLaisseLAncienFichier) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string chemin = Chemin("garde.kvf");
  std::ofstream(chemin) << "ancien texte";
  // The file itself stays writable; only creating or renaming entries in the folder is forbidden.
  // The refusal expected next thus comes from the folder.
  fs::permissions(dossier_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(EcritTexteFichier(chemin, "nouveau"), ErreurEcriture);
  fs::permissions(dossier_, fs::perms::owner_all);
  EXPECT_EQ(Lit(chemin), "ancien texte");
  EXPECT_EQ(NombreDeFichiers(), 1u);
}

TEST_F(Fichiers, DossierAbsent) {
  EXPECT_EQ(EcritTexteFichier(Chemin("absent/fig.kvf"), "x"), ErreurEcriture);
}

TEST_F(Fichiers, EcritureInterrompueDonne2EtLeCodeDuSysteme) {
  // A file-size limit makes the system stop the write short, as a full disk
  // does.
  const std::string chemin = Chemin("plein.kvf");
  std::ofstream(chemin) << "ancien";
  struct rlimit avant;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
  struct rlimit petite = avant;
  // Only the soft limit is lowered, so the process may raise it again. 16 bytes let the write of
  // 101 begin but not finish.
  petite.rlim_cur = 16;
  // By default this signal ends the process; ignored, it lets the write fail with EFBIG.
  const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
  kvp::EnregistreurBoites boites;
  const int resultat = EcritTexteFichier(chemin, std::string(100, 'x').c_str());
  ::setrlimit(RLIMIT_FSIZE, &avant);
  // Limit and signal are restored before the assertions, because a failed ASSERT returns at once
  // and would leave them in force for later tests.
  std::signal(SIGXFSZ, signalAvant);
  EXPECT_EQ(resultat, PlaceInsuffisante);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].titre, "");
  EXPECT_EQ(boites.Boites()[0].texte, std::to_string(EFBIG));
  EXPECT_EQ(Lit(chemin), "ancien");
  EXPECT_EQ(NombreDeFichiers(), 1u);
}

}  // namespace
