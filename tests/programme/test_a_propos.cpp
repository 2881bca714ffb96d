// The about window and its demonstration, driven through its buttons.
#include <QTest>
#include <gtest/gtest.h>

#include "common/chaines.h"
#include "core/figure/acces.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/a_propos.h"
#include "program/cadre.h"
#include "program/figure_demo.h"

namespace {

void Attend() {
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
}

// Compares the bytes as given, with no conversion, which is enough for the plain ASCII names used
// here.
int Objet(const Figure* f, std::string_view nom) {
  for (int i = f->NombreObjets; i >= 1; --i)
    if (std::string_view(f->TexteNoms + f->Objets[i].PositionNom, f->Objets[i].LongueurNom) == nom) return i;
  return 0;
}

double Valeur(const Figure* f, std::string_view nom) { return kv::LitValeur(*f, Objet(f, nom), 1).d(); }

// One window goes through the whole cycle, each step relying on the state left by the one before:
// open, start the demonstration, run a repetition to its end, stop during a second one, start
// again, close.
TEST(APropos, DemonstrationRepetitionArretEtRedemarrage) {
  kvp::EnregistreurBoites boites;
  kvprog::TFenetrePrincipale cadre{{}};
  cadre.show();
  cadre.Demarre();
  Attend();
  kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, 226, 0);
  Attend();
  kvprog::TFenetreAPropos* a = cadre.FenetreAPropos();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->size(), QSize(400, 354));
  a->grab().save(QString(KV_SORTIE) + "/a_propos.png");
  // These three stay hidden until a demonstration is there for them to act on; 1906 also waits for
  // a repetition to run.
  for (int id : {1904, 1905, 1906}) EXPECT_FALSE(a->Bouton(id)->isVisible());

  // The same button starts and stops the demonstration: this click opens its window, the next one
  // closes it and a third opens it again.
  QTest::mouseClick(a->Bouton(1903), Qt::LeftButton);
  Attend();
  kvprog::TFigureDemo* demo = a->FenetreDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->geometry().topLeft(), QPoint(4, 104));
  Figure* figure = a->FigureDemo();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->HandleFenetre, demo->Poignee());
  EXPECT_TRUE(a->Bouton(1904)->isVisible());
  EXPECT_TRUE(a->Bouton(1905)->isVisible());
  EXPECT_EQ(Valeur(figure, "t"), 0.0);
  a->grab().save(QString(KV_SORTIE) + "/a_propos_demonstration.png");

  // The keys of the demonstration's commands are forbidden.
  QTest::keyClicks(demo, "PMTA");
  Attend();
  // No timer and an unchanged t show that the keys started nothing.
  EXPECT_TRUE(kvp::MinuteriesDe(demo->Poignee()).empty());
  EXPECT_EQ(Valeur(figure, "t"), 0.0);

  QTest::mouseClick(a->Bouton(1904), Qt::LeftButton);
  Attend();
  // The object's index doubles as the timer's id, so it is looked up by name rather than written
  // as a number.
  const int cm4 = Objet(figure, "Cm4");
  ASSERT_GT(cm4, 0);
  EXPECT_EQ(kvp::MinuteriesDe(demo->Poignee()), (std::map<uintptr_t, int>{{uintptr_t(cm4), 50}}));
  EXPECT_TRUE(a->Bouton(1906)->isVisible());
  int tics = 0;
  // The timer is fired by hand, so the test does not wait out the 50 ms periods. The limit of 1100
  // lets a repetition that never ends fail the count below instead of hanging.
  while (!kvp::MinuteriesDe(demo->Poignee()).empty() && tics < 1100) {
    kvp::DeclencheMinuterie(demo->Poignee(), uintptr_t(cm4));
    kvp::DistribueMessages();
    ++tics;
  }
  EXPECT_EQ(tics, 1000);
  EXPECT_FALSE(a->Bouton(1906)->isVisible());
  // 1000 tics take t from 0 to 50, an average step of 0.05, which binary floating point cannot
  // hold exactly; hence the tolerance.
  EXPECT_NEAR(Valeur(figure, "t"), 50.0, 1e-6);
  a->grab().save(QString(KV_SORTIE) + "/a_propos_rosace.png");

  // Stopped while a repetition runs, then started again on the same figure.
  QTest::mouseClick(a->Bouton(1905), Qt::LeftButton);
  Attend();
  EXPECT_TRUE(a->RepetitionDemo());
  QTest::mouseClick(a->Bouton(1903), Qt::LeftButton);
  Attend();
  EXPECT_EQ(a->FenetreDemo(), nullptr);
  // The figure outlives its window: closing ends the repetition and clears the handle, so the old
  // pointer can still be read here.
  EXPECT_FALSE(figure->RepetitionEnCours);
  EXPECT_EQ(figure->HandleFenetre, 0u);
  QTest::mouseClick(a->Bouton(1903), Qt::LeftButton);
  Attend();
  ASSERT_NE(a->FenetreDemo(), nullptr);
  // The restart reuses the same figure, with t back at 0 from the 50 reached above.
  EXPECT_EQ(a->FigureDemo(), figure);
  EXPECT_EQ(Valeur(figure, "t"), 0.0);

  // The close box asks the frame, which closes it.
  a->close();
  // The closing goes through messages, so they must run before the frame's pointer is read; from
  // here on, a is no longer used.
  Attend();
  EXPECT_EQ(cadre.FenetreAPropos(), nullptr);
  // Checked last, so it covers message boxes from the entire run.
  EXPECT_TRUE(boites.Boites().empty());
}

}  // namespace
