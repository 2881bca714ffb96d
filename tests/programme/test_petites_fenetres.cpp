// The history and key-driving windows, and every tool of a figure window
// opened and closed many times, as a user drives them.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "tests/programme/figure_ouverte.h"
#include "program/fenetre_figure.h"
#include "program/historique.h"
#include "program/info_objet.h"
#include "program/messages.h"
#include "program/outils_figure.h"
#include "program/plus_moins.h"

namespace {

using kvessai::Attend;
using kvessai::Bouton;
using kvessai::W;
using Figure1 = kvessai::FigureOuverte;

// Turns a palette index into the colour Qt paints with. CouleurRGB keeps red in the low byte,
// green in the next and blue in the third, so a value of 0x0000FF becomes qRgb(255, 0, 0);
// swapping the shifts would exchange red and blue.
QRgb Rgb(int index) {
  const uint32_t c = kv::CouleurRGB(index);
  return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Counts exact matches with the alpha byte masked off on both sides. Pixels blended at the edge of
// a letter do not match, so callers compare with a low threshold or with zero, not with an exact
// size of text.
int Compte(const QImage& image, QRgb couleur) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF)) ++n;
  return n;
}

TEST(Historique, OkAvanceJusquAuDernierObjetQuiFerme) {
  Figure1 e({"A point libre", "B point libre", "I milieu du segment [AB]"});
  // The attribute is set by hand before the window opens, so that the second step, from A to B,
  // meets an object of forbidden access.
  e.figure->Objets[e.Objet("B")].Attributs |= kv::AttrAccesInterdit;
  kvp::EnvoieMessage(e.f->Poignee(), kvp::WM_COMMAND, 142, 0);
  Attend();
  kvprog::TFenetreHistorique* h = e.Outils().FenetreHistorique;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->windowTitle(), "Historique");
  EXPECT_NE(h->PhraseAffichee().find("point libre"), std::string::npos);
  EXPECT_EQ(h->CouleurPhrase(), 1);
  EXPECT_TRUE(Bouton(h, 2)->isVisible());
  h->grab().save(QString(KV_SORTIE) + "/historique.png");
  QTest::mouseClick(Bouton(h, 1), Qt::LeftButton);
  Attend();
  // The object of forbidden access: its sentence says so, in red.
  ASSERT_EQ(e.Outils().FenetreHistorique, h);
  EXPECT_NE(h->PhraseAffichee().find("interdit"), std::string::npos);
  EXPECT_EQ(h->CouleurPhrase(), 4);
  const QImage rouge = h->grab().toImage();
  EXPECT_GT(Compte(rouge, Rgb(4)), 20);
  // No pixel of the first colour may remain: the previous sentence has to be erased, not just
  // painted over by the new one.
  EXPECT_EQ(Compte(rouge, Rgb(1)), 0);
  QTest::mouseClick(Bouton(h, 1), Qt::LeftButton);
  Attend();
  ASSERT_TRUE(h->EstDernier());
  // Button 2 is offered only while there are objects left to step to; at the last one button 1
  // alone remains.
  EXPECT_FALSE(Bouton(h, 2)->isVisible());
  h->grab().save(QString(KV_SORTIE) + "/historique_dernier.png");
  // A step asked past the last one closes the window as Ok does there.
  kvp::PosteMessage(e.f->Poignee(), kvprog::MessageHistorique, 0, 1014);
  // The message is posted, so it is handled during this wait and not before it.
  Attend();
  EXPECT_EQ(e.Outils().FenetreHistorique, nullptr);
  EXPECT_EQ(e.figure->NombreObjets, e.Objet("I"));
}

TEST(Historique, OkAuDernierObjetRapporteLaFermeture) {
  Figure1 e({"A point libre"});
  kvp::EnvoieMessage(e.f->Poignee(), kvp::WM_COMMAND, 142, 0);
  Attend();
  kvprog::TFenetreHistorique* h = e.Outils().FenetreHistorique;
  ASSERT_NE(h, nullptr);
  // With a single line typed, the window opens already at its end, so the very first click on
  // button 1 closes it instead of stepping.
  ASSERT_TRUE(h->EstDernier());
  QTest::mouseClick(Bouton(h, 1), Qt::LeftButton);
  Attend();
  EXPECT_EQ(e.Outils().FenetreHistorique, nullptr);
}

TEST(PlusMoins, PlusGardeLaFenetreEtUneFlecheDeplaceEtFerme) {
  Figure1 e({"r réel libre de [0,10]", "Objet libre r, paramètre: 4", "Objet libre actif au clavier: r"});
  ASSERT_EQ(e.figure->ObjetPilote, e.Objet("r"));
  kvp::EnvoieMessage(e.f->Poignee(), kvprog::MessagePlusMoins, 0, 1014);
  Attend();
  kvprog::TFenetrePlusMoins* pm = e.Outils().FenetrePlusMoins;
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(pm->geometry().topLeft(), QPoint(10, 10));
  pm->grab().save(QString(KV_SORTIE) + "/plus_moins.png");
  const std::string pas = pm->TexteValeur();
  QTest::keyClick(pm, '+');
  Attend();
  ASSERT_EQ(e.Outils().FenetrePlusMoins, pm);
  EXPECT_NE(pm->TexteValeur(), pas);
  // Read after the '+' key, which changes the step, so that the difference found below comes from
  // the arrow key alone.
  const double avant = kv::LitValeur(*e.figure, e.Objet("r"), 1).d();
  // The frame is activated first because Qt gives the keyboard focus to a widget only while its
  // window is the active one.
  e.cadre.activateWindow();
  pm->setFocus();
  Attend();
  QTest::keyClick(pm, Qt::Key_Right);
  Attend();
  EXPECT_NE(kv::LitValeur(*e.figure, e.Objet("r"), 1).d(), avant);
  EXPECT_EQ(e.Outils().FenetrePlusMoins, nullptr);
}

TEST(PlusMoins, UnPasPosteSansObjetPiloteNeFaitRien) {
  Figure1 e({"A point libre"});
  e.figure->ObjetPilote = 0;
  kvp::PosteMessage(e.f->Poignee(), kvprog::MessagePlusMoins, 0, 1014);
  e.figure->ObjetPilote = 200;  // beyond the object count by the time it arrives
  kvp::PosteMessage(e.f->Poignee(), kvprog::MessagePlusMoins, 0, 1014);
  Attend();
  EXPECT_EQ(e.Outils().FenetrePlusMoins, nullptr);
  e.figure->ObjetPilote = 0;
}

// Every tool opened and closed many times on a full figure, then the
// figure window closed with all of them open. Each round rebuilds the
// frame's menu bar several times: 25 rounds keep the sanitizer run short.
TEST(Outils, OuvertsEtFermesPlusieursFoisPuisLaFenetreFermeeAvecTous) {
  Figure1 e({"r réel libre de [0,10]", "Objet libre r, paramètre: 4", "Objet libre actif au clavier: r"});
  // The loop starts at the current count, so each line must add exactly one object; the assertion
  // on 250 below catches a line that was refused or added more.
  for (int i = e.figure->NombreObjets; i < 250; ++i)
    e.Ligne(std::string("P").append(std::to_string(i)).append(" point libre"));
  ASSERT_EQ(e.figure->NombreObjets, 250);
  uint8_t chaine[256];
  kv::VersChaineK(chaine, "commentaire val(r)");
  AJOUTELIGNECOMMENTAIRE(e.figure, chaine);
  const uintptr_t h = e.f->Poignee();
  const auto commande = [&](uint16_t c) { kvp::EnvoieMessage(h, kvp::WM_COMMAND, c, 0); };
  for (int k = 0; k < 25; ++k) {
    commande(124);
    commande(124);
    commande(125);
    commande(125);
    commande(140);
    // The high word of the last parameter carries the list's report, so 2 << 16 closes what the
    // plain command has just opened.
    kvp::EnvoieMessage(h, kvp::WM_COMMAND, 140, intptr_t(2) << 16);
    commande(162);
    kvp::EnvoieMessage(h, kvp::WM_COMMAND, 162, intptr_t(2) << 16);
    kvp::EnvoieMessage(h, kvprog::MessagePlusMoins, 0, 1014);
    // For this window and the history alike, 1014 in the last parameter asks for a step and 1013
    // closes.
    kvp::EnvoieMessage(h, kvprog::MessagePlusMoins, 0, 1013);
    commande(142);
    kvp::EnvoieMessage(h, kvprog::MessageHistorique, 1018, 1013);
    QTest::mouseClick(e.f, Qt::LeftButton, Qt::ControlModifier, QPoint(e.f->width() / 2, e.f->height() / 2));
    kvp::EnvoieMessage(h, kvprog::MessageInfoFermee, 0, 0);
  }
  // Every tool has to be closed here: a list left open would make the single commands below close
  // it instead of opening it.
  EXPECT_EQ(e.Outils().ListeTextes, nullptr);
  EXPECT_EQ(e.Outils().ListeSelection, nullptr);
  EXPECT_EQ(e.Outils().ListeOptions, nullptr);
  EXPECT_EQ(e.Outils().FenetreHistorique, nullptr);
  EXPECT_EQ(e.Outils().FenetrePlusMoins, nullptr);
  commande(124);
  commande(140);
  commande(162);
  kvp::EnvoieMessage(h, kvprog::MessagePlusMoins, 0, 1014);
  commande(142);
  ASSERT_NE(e.Outils().ListeTextes, nullptr);
  ASSERT_NE(e.Outils().FenetreHistorique, nullptr);
  // From here on nothing goes through e.f; the check asks the program's own list of figure windows
  // instead.
  delete e.f->SousFenetre();
  Attend();
  EXPECT_TRUE(kvprog::FenetresFigures().empty());
}

}  // namespace
