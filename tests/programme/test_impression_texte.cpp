// The text printout: pages, lines cut after a blank or a hyphen, the title,
// the selection, and every character of any text printed once, in order.
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "platform/imprimante.h"
#include "program/impression_texte.h"

namespace {

using kvprog::TImpressionTexte;

// An A4 page at 100 pixels per inch.
struct Page {
  kvp::ContexteImprimanteSimulee contexte{827, 1169, 210, 297};
  void Prepare(TImpressionTexte& t) { t.FixeParametres(contexte, 827, 1169); }
};

// The pieces of the text (the title left out), each source line's pieces
// gathered: a line starts with the piece written at x = 0.
std::vector<std::string> Lignes(const TImpressionTexte& t) {
  std::vector<std::string> lignes;
  for (size_t k = 1; k < t.Morceaux().size(); ++k) {
    const auto& m = t.Morceaux()[k];
    if (m.x == 0 || lignes.empty())
      lignes.push_back(m.texte);
    else
      lignes.back() += m.texte;
  }
  return lignes;
}

std::string SansFinsDeLigne(std::string s) {
  std::erase(s, '\r');
  std::erase(s, '\n');
  return s;
}

TEST(ImpressionTexte, TitreLigneUnTexteLigneTroisEtLigneDe300Caracteres) {
  std::string mots;
  while (mots.size() < 300) mots += "abc ";
  mots.resize(300);
  const std::string texte = "Figure Korveli\r\n" + mots + "\r\nFin de la figure";
  TImpressionTexte t("essai.kvf", texte);
  Page p;
  p.Prepare(t);
  ASSERT_EQ(t.NombrePages(), 1);
  const auto& m = t.Morceaux();
  EXPECT_EQ(m[0].texte, "essai.kvf");
  EXPECT_EQ(m[0].ligne, 1);
  EXPECT_EQ(m[0].x, 30);
  EXPECT_EQ(m[1].ligne, 3);
  EXPECT_EQ(m[1].texte, "Figure Korveli");
  const auto lignes = Lignes(t);
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[1], mots.substr(0, 255));
  EXPECT_EQ(lignes[2], mots.substr(255));
  // The long line is wrapped: its pieces after the first are indented and
  // cut just after a blank.
  int pieces = 0;
  for (const auto& x : m)
    if (x.x == 30 && x.page == 1 && x.ligne > 1) ++pieces;
  EXPECT_GT(pieces, 0);
  EXPECT_EQ(m[2].texte.back(), ' ');
  t.ImprimePage(p.contexte, 1);
  p.contexte.Image().save(QString(KV_SORTIE) + "/texte_page1.png");
}

TEST(ImpressionTexte, UnTitreVideSImprimeEnBlanc) {
  TImpressionTexte t("", "texte");
  Page p;
  p.Prepare(t);
  EXPECT_EQ(t.Morceaux()[0].texte, " ");
}

TEST(ImpressionTexte, UnMotPlusLargeQueLaLigneEstCoupeEtLaSuiteAvance) {
  // A first word wider than the line, then blanks: each piece advances.
  const std::string texte = std::string(400, 'x') + " y z " + std::string(230, 'w') + "-v";
  TImpressionTexte t("t", texte);
  Page p;
  p.Prepare(t);
  std::string relu;
  for (size_t k = 1; k < t.Morceaux().size(); ++k) {
    EXPECT_FALSE(t.Morceaux()[k].texte.empty());
    relu += t.Morceaux()[k].texte;
  }
  EXPECT_EQ(relu, texte);
  EXPECT_EQ(t.Morceaux()[1].texte, std::string(size_t(t.CaracteresParLigne() - 4), 'x'));
}

TEST(ImpressionTexte, ToutesLesPagesEtLaSelectionSeuleVontALImprimante) {
  // Beyond 30 pages, and a selection above 20000 bytes: all of it.
  std::string texte;
  for (int i = 0; texte.size() < 70000; ++i) texte += "ligne " + std::to_string(i) + "\r\n";
  std::string selection;
  for (int i = 0; selection.size() < 25000; ++i) selection += "choisie " + std::to_string(i) + "\r\n";
  TImpressionTexte t("long", texte);
  Page p;
  p.Prepare(t);
  EXPECT_GT(t.NombrePages(), 30);
  EXPECT_EQ(Lignes(t).back(), "ligne " + std::to_string(Lignes(t).size() - 1));
  const QString pdf = QString(KV_SORTIE) + "/texte.pdf";
  {
    kvp::ContexteImprimante imprimante(pdf);
    ASSERT_TRUE(kvprog::ImprimeTexte(imprimante, t, false));
    EXPECT_EQ(imprimante.PagesImprimees(), t.NombrePages());
  }
  EXPECT_TRUE(QFile::exists(pdf));
  t.FixeSelection(selection);
  kvp::ContexteImprimante imprimante(QString(KV_SORTIE) + "/selection.pdf");
  ASSERT_TRUE(kvprog::ImprimeTexte(imprimante, t, true));
  EXPECT_EQ(imprimante.PagesImprimees(), t.NombrePages());
  std::string relu;
  for (const auto& l : Lignes(t)) relu += l;
  EXPECT_EQ(relu, SansFinsDeLigne(selection));
}

TEST(ImpressionTexte, TouteLaMiseEnPageRendChaqueCaractereDansLOrdre) {
  std::mt19937 alea(20261227);
  const auto entier = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
  Page p;
  for (int essai = 0; essai < 40; ++essai) {
    std::string texte;
    const int lignes = entier(1, 12);
    for (int l = 0; l < lignes; ++l) {
      const int longueur = entier(0, 300);
      std::string ligne;
      while (int(ligne.size()) < longueur) {
        switch (entier(0, 3)) {
          case 0: ligne.append(size_t(entier(1, 300)), char('a' + entier(0, 25))); break;
          case 1: ligne += ' '; break;
          case 2: ligne += '-'; break;
          default: ligne.append(size_t(entier(1, 12)), 'm'); ligne += ' '; break;
        }
      }
      ligne.resize(size_t(longueur));
      texte += ligne;
      if (l + 1 < lignes) texte += "\r\n";
    }
    TImpressionTexte t("essai", texte);
    p.Prepare(t);
    std::string relu;
    int page = 1, ligne = 0;
    for (size_t k = 0; k < t.Morceaux().size(); ++k) {
      const auto& m = t.Morceaux()[k];
      ASSERT_LE(m.ligne, t.LignesParPage()) << essai;
      ASSERT_GE(m.ligne, 1);
      // Pieces come in page order, each below the one before on its page.
      ASSERT_TRUE(m.page > page || (m.page == page && m.ligne > ligne)) << essai << " " << k;
      page = m.page;
      ligne = m.ligne;
      if (k > 0) relu += m.texte;
    }
    EXPECT_EQ(relu, SansFinsDeLigne(texte)) << essai;
  }
}

}  // namespace
