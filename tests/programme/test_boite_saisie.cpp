// The entry box on records the engine builds: its layout, the texts it
// saves into the record and loads back, its keys (Enter, Tab, arrows,
// Escape), the keypad, the choice lists and what it tells its figure window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/chaines.h"
#include "core/figure/figure.h"
#include "kvexport.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/boite_saisie.h"
#include "program/controles_saisie.h"
#include "program/messages.h"

namespace {

namespace fs = std::filesystem;
using kvprog::TBoiteDeSaisie;

const fs::path Sortie = fs::path(KV_SORTIE) / "boite_saisie";

std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }
std::string V(const LigneDialogue& l) { return std::string(kv::VueChaineK(l.Valeur)); }

void Attend() {
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
}

class BoiteSaisie : public testing::Test {
 protected:
  void SetUp() override {
    uint8_t nom[256] = {0};
    figure_ = CREEFIGUREKVSANSFENETRE(nom);
    ASSERT_NE(figure_, nullptr);
    faux_ = kvp::CreeFenetre([this](const kvp::Message& m) {
      recus_.push_back(m);
      return intptr_t(0);
    });
    cadre_ = std::make_unique<QWidget>();
    cadre_->resize(640, 480);
    cadre_->show();
  }
  void TearDown() override {
    boite_.reset();
    LIBEREDIALOGUEFIGURE(figure_);
    DETRUITFIGUREKV(&figure_);
    kvp::DetruitFenetre(faux_);
  }
  void Lignes(std::initializer_list<const char*> lignes) {
    for (const char* l : lignes) {
      uint8_t chaine[256];
      kv::VersChaineK(chaine, W(l));
      ASSERT_EQ(EXECUTELIGNEFIGURE(figure_, chaine, 1), 0) << l;
    }
  }
  int Objet(const char* nom) const {
    for (int i = figure_->NombreObjets; i >= 1; --i)
      if (std::string_view(figure_->TexteNoms + figure_->Objets[i].PositionNom, figure_->Objets[i].LongueurNom) ==
          W(nom))
        return i;
    return 0;
  }
  // A prototype made through kind 143's dialog, as the user makes one.
  void Prototype(const char* titre, const char* donnes, const char* resultat, const char* phrase) {
    figure_->CommandeEnCours = 143;
    INITDIALOGUEBOITESAISIE(figure_);
    DialogueSaisie* d = DIALOGUEFIGUREKV(figure_);
    ASSERT_NE(d, nullptr);
    const char* textes[] = {titre, donnes, resultat, phrase};
    for (int i = 0; i < 4; ++i) kv::VersChaineK(d->Lignes[i + 1].Valeur, W(textes[i]));
    ASSERT_EQ(TRAITEDIALOGUE(figure_), 1) << (boites_.Boites().empty() ? "" : boites_.Boites()[0].texte);
    LIBEREDIALOGUEFIGURE(figure_);
  }
  TBoiteDeSaisie& Ouvre(int genre) {
    boite_.reset();
    figure_->CommandeEnCours = uint16_t(genre);
    INITDIALOGUEBOITESAISIE(figure_);
    d_ = DIALOGUEFIGUREKV(figure_);
    EXPECT_NE(d_, nullptr);
    boite_ = std::make_unique<TBoiteDeSaisie>(cadre_.get(), faux_, d_, 10, 70);
    boite_->activateWindow();
    Attend();
    recus_.clear();
    boites_.Efface();
    return *boite_;
  }
  // What the box told its figure window with MessageBoiteSaisie.
  std::vector<intptr_t> Actions() const {
    std::vector<intptr_t> a;
    for (const kvp::Message& m : recus_)
      if (m.numero == kvprog::MessageBoiteSaisie) a.push_back(m.lParam);
    return a;
  }
  QWidget* Focus() const { return QApplication::focusWidget(); }
  int IdFocus() const { return Focus() ? Focus()->property("id").toInt() : -1; }
  void Touche(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), k, mod);
    Attend();
  }
  void Desactive() {
    QEvent e(QEvent::WindowDeactivate);
    QApplication::sendEvent(boite_.get(), &e);
  }
  void Active() {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(boite_.get(), &e);
    Attend();
  }
  // The user clicks into an edit of the box.
  void Clique(QWidget* w) {
    boite_->activateWindow();
    Attend();
    w->setFocus();
    Attend();
  }
  void Sauve(const char* nom) {
    fs::create_directories(Sortie);
    boite_->grab().save(QString::fromStdString((Sortie / nom).string()));
  }

  kvp::EnregistreurBoites boites_;
  Figure* figure_ = nullptr;
  uintptr_t faux_ = 0;
  std::vector<kvp::Message> recus_;
  std::unique_ptr<QWidget> cadre_;
  std::unique_ptr<TBoiteDeSaisie> boite_;
  DialogueSaisie* d_ = nullptr;
};

QRect Place(const QWidget* w) { return w->geometry(); }

TEST_F(BoiteSaisie, DispositionDuGenre1) {
  TBoiteDeSaisie& b = Ouvre(1);
  EXPECT_EQ(b.size(), QSize(290, 71));
  EXPECT_EQ(b.pos(), QPoint(10, 70));
  EXPECT_EQ(b.windowTitle(), QStringLiteral("Points libres"));
  EXPECT_EQ(d_->ClavierVisible, 1);
  // One wide row: its label 15 characters, its edit 16 x 8 ending at M + C - S.
  EXPECT_EQ(Place(b.Edition(1)), QRect(131, 8, 128, 25));
  EXPECT_EQ(Place(b.Libelle(1)), QRect(8, 11, 120, 16));
  EXPECT_EQ(b.Edition(1)->maxLength(), 40);
  EXPECT_EQ(b.Bouton(kvprog::IdBoutonE), nullptr);
  EXPECT_EQ(Place(b.Bouton(kvprog::IdBoutonR)), QRect(267, 8, 18, 25));
  struct {
    int id;
    const char* texte;
    int x;
  } constexpr bas[] = {{kvprog::IdBoutonAideSaisie, "Aide", 28}, {kvprog::IdBoutonAnnuler, "Annuler", 116},
                       {kvprog::IdBoutonOk, "Ok", 204}};
  for (const auto& c : bas) {
    ASSERT_NE(b.Bouton(c.id), nullptr) << c.texte;
    EXPECT_EQ(b.Bouton(c.id)->text(), QString::fromLatin1(c.texte));
    EXPECT_EQ(Place(b.Bouton(c.id)), QRect(c.x, 46, 60, 20)) << c.texte;
  }
  EXPECT_EQ(Place(b.Bouton(kvprog::IdBoutonDefaut)), Place(b.Bouton(kvprog::IdBoutonOk)));
  EXPECT_EQ(b.Touche(1), nullptr);
  EXPECT_EQ(b.ListeLigne0(), nullptr);
  EXPECT_EQ(b.ListeFinale(), nullptr);
  EXPECT_EQ(b.NombreArrets(), 5);
  EXPECT_EQ(Focus(), b.Edition(1));
  EXPECT_EQ(b.Libelle(1)->Couleur(), 1);
  Sauve("genre1.png");
}

TEST_F(BoiteSaisie, OkSurUneLigneVide) {
  TBoiteDeSaisie& b = Ouvre(1);
  QTest::mouseClick(b.Bouton(kvprog::IdBoutonDefaut), Qt::LeftButton);
  Attend();
  ASSERT_EQ(boites_.Boites().size(), 1u);
  EXPECT_EQ(boites_.Boites()[0].texte, W("Saisie incomplète"));
  EXPECT_EQ(boites_.Boites()[0].titre, "Attention !");
  EXPECT_EQ(boites_.Boites()[0].style & kvp::MB_ICONMASK, kvp::MB_ICONEXCLAMATION);
  EXPECT_TRUE(Actions().empty());
  EXPECT_EQ(b.Libelle(1)->Couleur(), 4);
  EXPECT_EQ(Focus(), b.Edition(1));
  // Filled, Enter in the edit validates with the texts saved.
  QTest::keyClicks(b.Edition(1), "A B");
  Touche(Qt::Key_Return);
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieOk});
  EXPECT_EQ(V(d_->Lignes[1]), "A B");
  EXPECT_EQ(d_->FinSelection, 3);
}

TEST_F(BoiteSaisie, OkMeneALaPremiereLigneVide) {
  // Kind 9: abscissa, ordinate, name. The caret in row 3, row 1 empty.
  TBoiteDeSaisie& b = Ouvre(9);
  b.Edition(2)->setText("3");
  Clique(b.Edition(3));
  b.Edition(3)->setText("A");
  EXPECT_EQ(b.LigneCourante(), 3);
  EXPECT_EQ(b.Libelle(3)->Couleur(), 4);
  Touche(Qt::Key_Return);
  EXPECT_EQ(boites_.Boites().size(), 1u);
  EXPECT_TRUE(Actions().empty());
  EXPECT_EQ(b.LigneCourante(), 1);
  EXPECT_EQ(Focus(), b.Edition(1));
  EXPECT_EQ(b.Libelle(1)->Couleur(), 4);
  EXPECT_EQ(b.Libelle(3)->Couleur(), 1);
  // The texts typed survived the reload.
  EXPECT_EQ(b.Edition(2)->text(), "3");
  EXPECT_EQ(b.Edition(3)->text(), "A");
  // An optional row does not stop Ok (kind 143: the given objects).
  TBoiteDeSaisie& p = Ouvre(143);
  p.Edition(1)->setText("t");
  p.Edition(3)->setText("C");
  p.Edition(4)->setText("C point libre");
  QTest::mouseClick(p.Bouton(kvprog::IdBoutonOk), Qt::LeftButton);
  Attend();
  EXPECT_TRUE(boites_.Boites().empty());
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieOk});
}

TEST_F(BoiteSaisie, TabulationEtFleches) {
  TBoiteDeSaisie& b = Ouvre(1);
  // Edit, R, Aide, Annuler, then back to the edit: Ok is never a stop.
  std::vector<int> imites;
  for (int i = 0; i < 4; ++i) {
    Touche(Qt::Key_Tab);
    imites.push_back(Focus() == b.Bouton(kvprog::IdBoutonDefaut) ? b.IdBoutonImite() : IdFocus());
  }
  EXPECT_EQ(imites, (std::vector<int>{kvprog::IdBoutonR, kvprog::IdBoutonAideSaisie, kvprog::IdBoutonAnnuler, 20}));
  EXPECT_EQ(Place(b.Bouton(kvprog::IdBoutonDefaut)), Place(b.Bouton(kvprog::IdBoutonOk)));
  // Enter on the default button standing for "Annuler" abandons.
  Touche(Qt::Key_Tab);
  Touche(Qt::Key_Tab);
  Touche(Qt::Key_Tab);
  EXPECT_EQ(b.IdBoutonImite(), kvprog::IdBoutonAnnuler);
  EXPECT_EQ(b.Bouton(kvprog::IdBoutonDefaut)->text(), "Annuler");
  Touche(Qt::Key_Return);
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieAbandon});

  // Up and Down wrap over the rows of kind 9.
  TBoiteDeSaisie& c = Ouvre(9);
  struct {
    Qt::Key touche;
    int ligne;
  } constexpr pas[] = {{Qt::Key_Up, 3}, {Qt::Key_Up, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}};
  for (const auto& p : pas) {
    Touche(p.touche);
    EXPECT_EQ(c.LigneCourante(), p.ligne);
    EXPECT_EQ(Focus(), c.Edition(p.ligne));
  }
  EXPECT_EQ(c.LignePrecedente(), 1);
  EXPECT_EQ(c.Libelle(2)->Couleur(), 4);
  EXPECT_EQ(c.Libelle(1)->Couleur(), 1);
  // From a formula row Tab lands on "E", from the name row on "R".
  Touche(Qt::Key_Tab);
  EXPECT_EQ(c.IdBoutonImite(), kvprog::IdBoutonE);
  EXPECT_TRUE(c.Bouton(kvprog::IdBoutonE)->isVisible());
  Clique(c.Edition(3));
  EXPECT_FALSE(c.Bouton(kvprog::IdBoutonE)->isVisible());
  Touche(Qt::Key_Tab);
  EXPECT_EQ(c.IdBoutonImite(), kvprog::IdBoutonR);
  Touche(Qt::Key_Escape);
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieAbandon});
}

TEST_F(BoiteSaisie, PaveDeTouches) {
  TBoiteDeSaisie& b = Ouvre(9);
  ASSERT_NE(b.Touche(8), nullptr);
  EXPECT_EQ(b.Touche(9), nullptr);
  QTest::keyClicks(b.Edition(1), "3*");
  QTest::mouseClick(b.Touche(5), Qt::LeftButton);
  Attend();
  EXPECT_EQ(b.Edition(1)->text(), "3*vec(u)");
  EXPECT_EQ(V(d_->Lignes[1]), "3*vec(u)");
  EXPECT_EQ(d_->DebutSelection, 8);
  EXPECT_EQ(b.Edition(1)->cursorPosition(), 8);
  EXPECT_EQ(Focus(), b.Edition(1));
  // A selection is replaced.
  b.Edition(1)->setSelection(0, 2);
  QTest::mouseClick(b.Touche(1), Qt::LeftButton);
  Attend();
  EXPECT_EQ(b.Edition(1)->text(), "PIvec(u)");
  // Not on the name row, which is no formula.
  Clique(b.Edition(3));
  QTest::mouseClick(b.Touche(1), Qt::LeftButton);
  Attend();
  EXPECT_EQ(b.Edition(3)->text(), "");

  // Kind 95's vector name (9 characters): a key that would pass them
  // inserts nothing. Kind 178 has the ninth key.
  TBoiteDeSaisie& v = Ouvre(95);
  const int nom = d_->NombreLignes;
  ASSERT_EQ(d_->Lignes[nom].LongueurMax, 9);
  Clique(v.Edition(nom));
  QTest::keyClicks(v.Edition(nom), "abcd");
  QTest::mouseClick(v.Touche(5), Qt::LeftButton);
  Attend();
  EXPECT_EQ(v.Edition(nom)->text(), "abcd");
  EXPECT_EQ(V(d_->Lignes[nom]), "abcd");
  TBoiteDeSaisie& t = Ouvre(178);
  ASSERT_NE(t.Touche(9), nullptr);
  QTest::mouseClick(t.Touche(9), Qt::LeftButton);
  Attend();
  EXPECT_EQ(V(d_->Lignes[1]), "\xAB \xBB");
}

TEST_F(BoiteSaisie, ListesDeChoix) {
  Lignes({"A point libre", "B point libre", "C point libre", "R1 repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
          "R2 repère (B,vec(A,B),vec(A,C)) (graduations: 1,1)", "U unité de longueur (vecteur unitaire vec(A,B))"});
  figure_->RepereParDefaut = uint8_t(Objet("R2"));
  TBoiteDeSaisie& b = Ouvre(9);
  QComboBox* l0 = b.ListeLigne0();
  ASSERT_NE(l0, nullptr);
  ASSERT_EQ(l0->count(), 3);
  EXPECT_EQ(l0->itemText(0), "R2");
  EXPECT_EQ(l0->itemText(1), "Vara");
  EXPECT_EQ(l0->itemText(2), "R1");
  EXPECT_EQ(l0->currentIndex(), 0);
  EXPECT_EQ(V(d_->Lignes[0]), "");
  Desactive();
  EXPECT_EQ(V(d_->Lignes[0]), "R2");
  l0->setCurrentIndex(2);
  Desactive();
  EXPECT_EQ(V(d_->Lignes[0]), "R1");

  // The trailing unit row stays hidden, its text untouched, until the
  // engine asks for it and the box is activated again.
  QComboBox* lf = b.ListeFinale();
  ASSERT_NE(lf, nullptr);
  const int finale = d_->NombreLignes + 1;
  EXPECT_FALSE(lf->isVisible());
  EXPECT_FALSE(b.Libelle(0)->isVisible());
  EXPECT_EQ(V(d_->Lignes[finale]), "");
  d_->LigneFinaleVisible = 1;
  Active();
  EXPECT_TRUE(lf->isVisible());
  EXPECT_TRUE(b.Libelle(0)->isVisible());
  EXPECT_EQ(lf->itemText(0), "Uoxy");
  Desactive();
  EXPECT_EQ(V(d_->Lignes[finale]), "Uoxy");
  // Tab from "Annuler" goes to the trailing list, then row 0's, then the edit.
  Clique(b.Edition(1));
  for (int i = 0; i < 4; ++i) Touche(Qt::Key_Tab);
  EXPECT_EQ(b.IdBoutonImite(), kvprog::IdBoutonAnnuler);
  Touche(Qt::Key_Tab);
  EXPECT_EQ(Focus(), lf);
  Touche(Qt::Key_Tab);
  EXPECT_EQ(Focus(), l0);
  Touche(Qt::Key_Tab);
  EXPECT_EQ(Focus(), b.Edition(1));
  // Enter in a list validates the dialog.
  Clique(l0);
  Touche(Qt::Key_Return);
  EXPECT_EQ(boites_.Boites().size(), 1u);  // rows still empty
}

TEST_F(BoiteSaisie, TextesSauvesEtRecharges) {
  // Kind 143's model sentence accepts 120 characters: the edit takes 80, all
  // saved.
  TBoiteDeSaisie& b = Ouvre(143);
  ASSERT_EQ(d_->Lignes[4].LongueurMax, 120);
  EXPECT_EQ(b.Edition(4)->maxLength(), 80);
  Clique(b.Edition(4));
  QTest::keyClicks(b.Edition(4), QString(100, 'x'));
  EXPECT_EQ(b.Edition(4)->text().size(), 80);
  Desactive();
  EXPECT_EQ(V(d_->Lignes[4]), std::string(80, 'x'));
  EXPECT_EQ(d_->LigneCourante, 4);
  EXPECT_EQ(d_->FinSelection, 80);
  EXPECT_FALSE(b.ControlesCharges());

  // A name the figure window inserts while the box is inactive shows at the
  // caret, with the text typed before kept.
  Clique(b.Edition(1));
  QTest::keyClicks(b.Edition(1), "ABC");
  b.Edition(1)->setCursorPosition(1);
  Desactive();
  uint8_t nom[256];
  kv::VersChaineK(nom, "xy");
  AJOUTELIGNEDIALOGUEFIGURE(figure_, nom);
  b.PrendFocus();
  Attend();
  EXPECT_EQ(b.Edition(1)->text(), "AxyBC");
  EXPECT_EQ(b.Edition(1)->cursorPosition(), 3);
  EXPECT_EQ(Focus(), b.Edition(1));

  // A row the engine refused becomes current on the next activation.
  Desactive();
  d_->LigneCourante = 3;
  Active();
  EXPECT_EQ(b.LigneCourante(), 3);
  EXPECT_EQ(Focus(), b.Edition(3));

  // Hidden on its way out, the box no longer writes into the record, which
  // its figure window is about to free.
  b.hide();
  kv::VersChaineK(d_->Lignes[3].Valeur, "libre");
  Desactive();
  EXPECT_EQ(V(d_->Lignes[3]), "libre");
}

TEST_F(BoiteSaisie, RappelsAideEtExpression) {
  TBoiteDeSaisie& b = Ouvre(9);
  QTest::keyClicks(b.Edition(1), "2+3");
  QTest::mouseClick(b.Bouton(kvprog::IdBoutonR), Qt::LeftButton);
  Attend();
  ASSERT_EQ(recus_.size(), 1u);
  EXPECT_EQ(recus_[0].numero, kvprog::MessageRappelsUtiles);
  EXPECT_EQ(recus_[0].wParam, 95u);
  EXPECT_EQ(V(d_->Lignes[1]), "2+3");
  EXPECT_TRUE(b.RappelsOuverts());
  // While the list is open a row change refreshes it for the new row.
  recus_.clear();
  Clique(b.Edition(3));
  ASSERT_EQ(recus_.size(), 1u);
  EXPECT_EQ(recus_[0].numero, kvprog::MessageRappelsUtiles);
  EXPECT_EQ(recus_[0].wParam, 0u);
  kvp::EnvoieMessage(b.Poignee(), kvprog::MessageListeFermee, 1, 0);
  EXPECT_FALSE(b.RappelsOuverts());

  // "E" on the formula row asks for its validation; the answer opens the
  // "Expression" pop-up, which an edit taking the focus closes.
  recus_.clear();
  Clique(b.Edition(1));
  QTest::mouseClick(b.Bouton(kvprog::IdBoutonE), Qt::LeftButton);
  Attend();
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieValideLigne});
  kvp::EnvoieMessage(b.Poignee(), kvprog::MessageLigneValidee, 1, 0);
  ASSERT_NE(b.FenetreExpression(), nullptr);
  EXPECT_EQ(b.FenetreExpression()->pos(), QPoint(b.frameGeometry().right() + 1 - 5, b.frameGeometry().top() + 15));
  kvp::EnvoieMessage(b.Poignee(), kvprog::SaisieRetourExpression, 0, 0);
  Attend();
  Clique(b.Edition(2));
  EXPECT_EQ(b.FenetreExpression(), nullptr);
  kvp::EnvoieMessage(b.Poignee(), kvprog::MessageLigneValidee, 0, 0);
  EXPECT_EQ(Focus(), b.Edition(2));

  // Help: "Aide" and F1 ask the figure window.
  recus_.clear();
  QTest::mouseClick(b.Bouton(kvprog::IdBoutonAideSaisie), Qt::LeftButton);
  Clique(b.Edition(2));
  Touche(Qt::Key_F1);
  EXPECT_EQ(Actions(), (std::vector<intptr_t>{kvprog::SaisieAide, kvprog::SaisieAide}));
}

TEST_F(BoiteSaisie, AideDePrototype) {
  Lignes({"A point libre", "k = 3", "C cercle de centre A et de rayon k (unité Uoxy)"});
  Prototype("rond", "A k", "C", "C cercle de centre A et de rayon k (unité Uoxy)");
  TBoiteDeSaisie& b = Ouvre(1001);
  EXPECT_EQ(b.windowTitle(), "rond");
  ASSERT_EQ(b.NombreEditions(), 3);
  EXPECT_NE(b.Touche(1), nullptr);  // the number row is a formula row
  // The record owns the help text.
  auto fixeAide = [this](std::string_view t) {
    delete[] d_->TexteAidePrototype;
    char* copie = new char[t.size() + 1]();
    t.copy(copie, t.size());
    d_->TexteAidePrototype = copie;
  };
  // Without a help text "Aide" asks for the general help.
  fixeAide("");
  QTest::mouseClick(b.Bouton(kvprog::IdBoutonAideSaisie), Qt::LeftButton);
  Attend();
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieAide});
  // With one, it opens the prototype help; its "Aide générale" asks for the
  // general help, and a row change closes it.
  fixeAide("Un cercle\r\nde rayon k");
  recus_.clear();
  QTest::mouseClick(b.Bouton(kvprog::IdBoutonAideSaisie), Qt::LeftButton);
  Attend();
  ASSERT_NE(b.FenetreAidePrototype(), nullptr);
  EXPECT_TRUE(Actions().empty());
  kvp::EnvoieMessage(b.Poignee(), kvprog::SaisieRetourAide, 1, 0);
  EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieAide});
  Clique(b.Edition(2));
  EXPECT_EQ(b.FenetreAidePrototype(), nullptr);
}

// Every kind of the rows table, and a prototype with 8 given objects, on a
// figure with two frames and two units: the controls lie inside the client,
// Tab from every stop comes back to the current row's edit within
// NombreArrets + 1 presses without stopping on "Ok", and Escape abandons.
// The kinds go in four groups, each one test.
std::vector<int> GenresDuGroupe(int groupe) {
  std::vector<int> genres;
  for (int g = 1; g <= 122; ++g) genres.push_back(g);
  for (int g : {137, 138, 139, 143, 148, 149, 150, 151, 152, 153, 163, 172, 173, 174, 175, 176, 177, 178, 210, 1001})
    genres.push_back(g);
  std::vector<int> groupe_;
  for (size_t i = size_t(groupe); i < genres.size(); i += 4) groupe_.push_back(genres[i]);
  return groupe_;
}

class ChaqueGenre : public BoiteSaisie, public testing::WithParamInterface<int> {};

TEST_P(ChaqueGenre, SOuvreEtSeParcourtAuClavier) {
  Lignes({"A point libre", "B point libre", "C point libre", "R1 repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
          "R2 repère (B,vec(A,B),vec(A,C)) (graduations: 1,1)", "U1 unité de longueur (vecteur unitaire vec(A,B))",
          "U2 unité de longueur (vecteur unitaire vec(A,C))", "D point libre", "k1 = 1", "k2 = 2", "k3 = 3", "k4 = 4",
          "s = k1+k2+k3+k4+dist(A,B)+dist(C,D) (unité de longueur Uoxy)"});
  Prototype("huit", "A B C D k1 k2 k3 k4", "s", "s = k1+k2+k3+k4+dist(A,B)+dist(C,D) (unité de longueur Uoxy)");
  figure_->ObjetPilote = uint8_t(Objet("A"));
  for (int genre : GenresDuGroupe(GetParam())) {
    SCOPED_TRACE(genre);
    TBoiteDeSaisie& b = Ouvre(genre);
    if (genre == 1001) {
      EXPECT_EQ(b.NombreEditions(), 9);
    }
    const QRect client = b.rect();
    for (QWidget* w : b.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isWindow()) {
        EXPECT_TRUE(client.contains(w->geometry())) << w->metaObject()->className() << " " << w->property("id").toInt();
      }
    }
    if (b.NombreEditions() == 0) continue;
    if (b.ListeFinale()) {
      d_->LigneFinaleVisible = 1;
      Active();
    }
    QWidget* edition = b.Edition(b.LigneCourante());
    // Every stop: the edit, each button Tab reaches, the lists.
    std::vector<QWidget*> arrets{edition};
    for (int i = 0; i <= b.NombreArrets() + 1; ++i) {
      Touche(Qt::Key_Tab);
      if (Focus() == b.Bouton(kvprog::IdBoutonDefaut)) {
        EXPECT_NE(b.IdBoutonImite(), kvprog::IdBoutonOk);
      }
      if (Focus() == edition) break;
      arrets.push_back(Focus());
    }
    EXPECT_EQ(Focus(), edition);
    EXPECT_LE(int(arrets.size()), b.NombreArrets() + 1);
    Touche(Qt::Key_Escape);
    EXPECT_EQ(Actions(), std::vector<intptr_t>{kvprog::SaisieAbandon});
    if (genre == 92) Sauve("genre92.png");
  }
}

INSTANTIATE_TEST_SUITE_P(Groupes, ChaqueGenre, testing::Range(0, 4));

}  // namespace
