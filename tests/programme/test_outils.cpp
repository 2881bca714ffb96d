// The figure window's lists, toggles and small windows, driven through real
// widgets as a user drives them.
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/menus.h"
#include "platform/pressepapiers.h"
#include "platform/son.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "tests/programme/figure_ouverte.h"
#include "program/fenetre_figure.h"
#include "program/historique.h"
#include "program/info_objet.h"
#include "program/liste_formules.h"
#include "program/messages.h"
#include "program/outils_figure.h"
#include "program/plus_moins.h"

namespace {

using kvprog::TListeAvecBoutons;

using kvessai::Attend;
using kvessai::Bouton;
using kvessai::FigureOuverte;
using kvessai::Sauve;
using kvessai::W;


// Searches from the top, so the first line carrying the key wins, and -1 means none does. A header
// line carries key 0 and not an object's number, so this finds object lines, or command numbers in
// the options list.
int Ligne(const TListeAvecBoutons* liste, uint16_t cle) {
  const auto& e = liste->Elements();
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].Cle == cle) return int(i);
  return -1;
}

// visualRect answers in viewport coordinates, so the click has to go to the viewport and not to
// the list itself. A row that is scrolled out of sight must be scrolled to first, as the 300-line
// test does.
void Clique(TListeAvecBoutons* liste, int ligne, Qt::KeyboardModifiers touches = {}) {
  QListView* vue = liste->BoiteListe();
  const QRect r = vue->visualRect(vue->model()->index(ligne, 0));
  QTest::mouseClick(vue->viewport(), Qt::LeftButton, touches, r.center());
}

// Pixels of a colour inside a rectangle of an image.
int Compte(const QImage& image, const QRect& r, QRgb couleur) {
  int n = 0;
  // QRect's bottom() and right() are the last row and column inside, hence the <= bounds. Points
  // off the image are skipped, and the masks drop the alpha byte so that colours compare by red,
  // green and blue alone.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF)) ++n;
  return n;
}

// The engine's colour holds red in its low byte, while qRgb takes red first: 0x0000FF gives
// qRgb(255, 0, 0). Without this swap, Compte would look for blue where red was drawn.
QRgb Rgb(int index) {
  const uint32_t c = kv::CouleurRGB(index);
  return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// F2 works as a toggle: the first press opens the list, the second closes it and clears the
// pointer held by the tools.
TEST(Rappels, F2OuvreLaListeSurLesObjetsConstruitsEtLaReferme) {
  FigureOuverte e({"A point libre", "B point libre", "I milieu du segment [AB]"});
  // Enough lines for the list to scroll.
  for (int i = 0; i < 20; ++i) e.Ligne(std::string("P").append(std::to_string(i)).append(" point libre").c_str());
  QTest::keyClick(e.f, Qt::Key_F2);
  Attend();
  TListeAvecBoutons* liste = e.Outils().ListeTextes;
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->windowTitle(), e.f->windowTitle() + " : Rappel des objets");
  const auto& el = liste->Elements();
  ASSERT_GE(el.size(), 13u);
  EXPECT_EQ(el[0].TexteAffiche, kv::ChaineRessource(6179));
  EXPECT_EQ(el[9].TexteAffiche, kv::ChaineRessource(6180));
  EXPECT_EQ(el[9].Cle, 0);
  EXPECT_EQ(el[10].Cle, e.Objet("A"));
  // Scrolled to the constructed objects; their header red, the lines blue.
  QListView* vue = liste->BoiteListe();
  // The point lies one pixel below the viewport's top edge, so the row found there is the first
  // one in view. The twenty extra points leave enough rows underneath for row 9 to get that high.
  EXPECT_EQ(vue->indexAt(QPoint(5, 1)).row(), 9);
  // The viewport is grabbed, not the whole list, so that the rectangles from visualRect match the
  // image's own coordinates.
  const QImage image = vue->viewport()->grab().toImage();
  Sauve(liste, "rappels");
  const QRect entete = vue->visualRect(vue->model()->index(9, 0));
  const QRect ligneA = vue->visualRect(vue->model()->index(10, 0));
  // Text covers a number of pixels that depends on the font, so the wanted colour gets a floor of
  // 20, while the other line's colour must be wholly absent.
  EXPECT_GT(Compte(image, entete, Rgb(4)), 20);
  EXPECT_EQ(Compte(image, entete, Rgb(1)), 0);
  EXPECT_GT(Compte(image, ligneA, Rgb(1)), 20);
  EXPECT_EQ(Compte(image, ligneA, Rgb(4)), 0);
  // Nothing is chosen in it.
  Clique(liste, 10);
  EXPECT_TRUE(liste->IndicesChoisis().empty());
  e.f->setFocus();
  QTest::keyClick(e.f, Qt::Key_F2);
  Attend();
  EXPECT_EQ(e.Outils().ListeTextes, nullptr);
}

// Deleting through the list: what is still chosen when OK is clicked goes, together with what was
// built on it.
TEST(Selection, SupprimerLesObjetsChoisisEtFermerLaListe) {
  FigureOuverte e({"A point libre", "B point libre", "I milieu du segment [AB]", "C point libre"});
  e.Commande(140);
  TListeAvecBoutons* liste = e.Outils().ListeSelection;
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->windowTitle(), "Supprimer");
  Clique(liste, Ligne(liste, uint16_t(e.Objet("A"))));
  Clique(liste, Ligne(liste, uint16_t(e.Objet("B"))));
  // A second click on A takes it out again: the choice goes from {A} to {A, B} to {B}.
  Clique(liste, Ligne(liste, uint16_t(e.Objet("A"))));
  kv::EnsembleObjets attendu{};
  attendu.Ajoute(e.Objet("B"));
  EXPECT_TRUE(liste->ClesChoisies() == attendu);
  Sauve(liste, "supprimer");
  QTest::mouseClick(Bouton(liste, 1), Qt::LeftButton);
  Attend();
  EXPECT_EQ(e.Outils().ListeSelection, nullptr);
  const std::string texte = e.Texte();
  EXPECT_NE(texte.find("A point libre"), std::string::npos);
  EXPECT_NE(texte.find("C point libre"), std::string::npos);
  EXPECT_EQ(texte.find("B point libre"), std::string::npos);
  EXPECT_EQ(texte.find("I milieu"), std::string::npos);
}

TEST(Selection, LaListeActiveLaisseLaFigureActive) {
  // Focus going to the figure's own tool does not deactivate the figure
  // window (which would close the list).
  FigureOuverte e({"A point libre"});
  // The frame is made active first, so that the list really takes the activation away from it.
  e.cadre.activateWindow();
  Attend();
  e.Commande(140);
  TListeAvecBoutons* liste = e.Outils().ListeSelection;
  ASSERT_NE(liste, nullptr);
  liste->activateWindow();
  Attend();
  EXPECT_EQ(QApplication::activeWindow(), liste);
  EXPECT_EQ(e.Outils().ListeSelection, liste);
  EXPECT_EQ(e.cadre.FenetreActive(), e.f);
  // The way back is checked too: giving the activation back to the frame must not close the list
  // either.
  e.cadre.activateWindow();
  Attend();
  EXPECT_EQ(e.Outils().ListeSelection, liste);
}

// With nothing to offer, the list still opens, holding a single red line that says so.
TEST(Selection, SansObjetConcerneUneSeuleLigneRouge) {
  FigureOuverte e({"A point libre"});
  e.Commande(164);  // no object is framed
  TListeAvecBoutons* liste = e.Outils().ListeSelection;
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->Elements().size(), 1u);
  EXPECT_EQ(liste->Elements()[0].TexteAffiche, W("----- Pas d'objet concerné -----"));
  QListView* vue = liste->BoiteListe();
  const QImage image = vue->viewport()->grab().toImage();
  EXPECT_GT(Compte(image, vue->visualRect(vue->model()->index(0, 0)), Rgb(4)), 20);
  // Annuler closes it; the engine was not asked.
  QTest::mouseClick(Bouton(liste, 2), Qt::LeftButton);
  Attend();
  EXPECT_EQ(e.Outils().ListeSelection, nullptr);
  EXPECT_TRUE(e.boites.Boites().empty());
}

// Rows count from 0, so row 290 is the 291st line. All 300 lines are shown, but a click that far
// down must leave both the chosen rows and the chosen keys empty.
TEST(Commentaire, UnClicAuDelaDeLaLigne256NeChoisitRien) {
  FigureOuverte e({});
  for (int i = 0; i < 300; ++i) {
    uint8_t chaine[256];
    kv::VersChaineK(chaine, "ligne " + std::to_string(i));
    AJOUTELIGNECOMMENTAIRE(e.figure, chaine);
  }
  e.Commande(125);
  TListeAvecBoutons* liste = e.Outils().ListeTextes;
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->Elements().size(), 300u);
  // Row 290 has to be in view, or the click would fall outside the viewport and the test would
  // pass without trying anything.
  liste->BoiteListe()->scrollToBottom();
  Clique(liste, 290);
  EXPECT_TRUE(liste->IndicesChoisis().empty());
  EXPECT_TRUE(liste->ClesChoisies().EstVide());
}

TEST(MenuOptions, OkBasculeLesCommandesChoisiesEtReconstruitLeMenu) {
  FigureOuverte e({"A point libre"});
  e.Commande(162);
  TListeAvecBoutons* liste = e.Outils().ListeOptions;
  ASSERT_NE(liste, nullptr);
  // In this list the keys are command numbers, so 133 finds the line of that menu command.
  const int ligne = Ligne(liste, 133);
  ASSERT_GE(ligne, 0);
  uint8_t attendu[256];
  // The expected text comes from the engine's own function, given the options present at this
  // moment. It is computed again after the change, since the text depends on them.
  CHAINEPOURMODIFIEMENU(attendu, e.figure->OptionsPresentes.octets, 133);
  EXPECT_EQ(liste->Elements()[size_t(ligne)].TexteAffiche, kv::VueChaineK(attendu));
  // SousMenuDuTexte gives 0 when no submenu holds the text. Checking that it is found here gives
  // the 0 expected after OK its meaning.
  ASSERT_NE(kv::SousMenuDuTexte(e.f->MenuFigure(), kv::ChaineRessource(133)), 0u);
  Sauve(liste, "options_menu");
  Clique(liste, ligne);
  QTest::mouseClick(Bouton(liste, 1), Qt::LeftButton);
  Attend();
  EXPECT_EQ(e.Outils().ListeOptions, nullptr);
  EXPECT_FALSE(e.figure->OptionsPresentes.Contient(133));
  EXPECT_TRUE(e.figure->Modifiee);
  EXPECT_EQ(kv::SousMenuDuTexte(e.f->MenuFigure(), kv::ChaineRessource(133)), 0u);
  // Reopened, the line says the command is absent; the undo brings it back.
  e.Commande(162);
  CHAINEPOURMODIFIEMENU(attendu, e.figure->OptionsPresentes.octets, 133);
  EXPECT_NE(kv::VueChaineK(attendu).find("NON"), std::string::npos);
  EXPECT_EQ(e.Outils().ListeOptions->Elements()[size_t(ligne)].TexteAffiche, kv::VueChaineK(attendu));
  // Annuler closes the list without a toggle, so 133 stays absent until command 141 undoes the
  // earlier change.
  QTest::mouseClick(Bouton(e.Outils().ListeOptions, 2), Qt::LeftButton);
  Attend();
  EXPECT_EQ(e.Outils().ListeOptions, nullptr);
  EXPECT_FALSE(e.figure->OptionsPresentes.Contient(133));
  e.Commande(141);
  EXPECT_TRUE(e.figure->OptionsPresentes.Contient(133));
  EXPECT_NE(kv::SousMenuDuTexte(e.f->MenuFigure(), kv::ChaineRessource(133)), 0u);
}

TEST(Commentaire, LignesVidesTabulationsEtValeursQuiSuivent) {
  FigureOuverte e({"r réel libre de [0,10]", "Objet libre r, paramètre: 4"});
  for (const char* l : {"", "", "a\tb", "\tc", "r vaut val(r)"}) {
    uint8_t chaine[256];
    kv::VersChaineK(chaine, l);
    AJOUTELIGNECOMMENTAIRE(e.figure, chaine);
  }
  e.Commande(125);
  TListeAvecBoutons* liste = e.Outils().ListeTextes;
  ASSERT_NE(liste, nullptr);
  std::vector<std::string> lignes;
  for (const auto& el : liste->Elements()) lignes.push_back(el.TexteAffiche);
  // An empty line becomes one blank. A tab inside a line becomes two blanks, but at the start of a
  // line it becomes eight. val(r) is replaced by the current value, 4.
  EXPECT_EQ(lignes, (std::vector<std::string>{" ", " ", "a  b", "        c", "r vaut 4"}));
  EXPECT_TRUE(liste->AvecValeurs);
  Sauve(liste, "commentaire");
  e.Ligne("Affecter la variable numérique r, valeur:7");
  // The message makes the open list work out its values again, so the line passes from 4 to 7
  // without the list being reopened.
  kvp::EnvoieMessage(e.f->Poignee(), kvprog::MessageMouvement, 0, 0);
  EXPECT_EQ(liste->Elements().back().TexteAffiche, "r vaut 7");
  e.Commande(125);
  EXPECT_EQ(e.Outils().ListeTextes, nullptr);
}

TEST(Commentaire, UneLigneLongueContinueEtUnCommentaireVideNOuvreRien) {
  FigureOuverte e({});
  e.Commande(125);
  EXPECT_EQ(e.Outils().ListeTextes, nullptr);
  const std::string longue(250, 'x');
  uint8_t chaine[256];
  kv::VersChaineK(chaine, "\t" + longue);
  AJOUTELIGNECOMMENTAIRE(e.figure, chaine);
  e.Commande(125);
  TListeAvecBoutons* liste = e.Outils().ListeTextes;
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->Elements().size(), 2u);
  // The tab widens to 8 blanks, making 8 + 250 = 258 characters. The first line stops at 255,
  // which leaves room for 247 x, and the other 3 go on to a second line.
  EXPECT_EQ(liste->Elements()[0].TexteAffiche, std::string(8, ' ') + std::string(247, 'x'));
  EXPECT_EQ(liste->Elements()[1].TexteAffiche, std::string(3, 'x'));
}

TEST(Copie, DeuxLignesChoisiesVontAuPressePapiersEtAucuneNeFaitQueBiper) {
  FigureOuverte e({"A point libre", "B point libre"});
  e.Commande(154);
  TListeAvecBoutons* liste = e.Outils().ListeSelection;
  ASSERT_NE(liste, nullptr);
  kvp::ImagePressePapiers avant;
  kvp::CollerImage(avant);
  // The count is compared with its value before the click, so beeps from earlier on do not matter.
  const unsigned long bips = kvp::NombreBips();
  QTest::mouseClick(Bouton(liste, kvprog::IdBoutonCopier), Qt::LeftButton);
  Attend();
  EXPECT_EQ(kvp::NombreBips(), bips + 1);
  kvp::ImagePressePapiers apres;
  kvp::CollerImage(apres);
  // The same metafile before and after shows that copying with no line chosen left the clipboard
  // as it was.
  EXPECT_EQ(apres.metafichier, avant.metafichier);
  e.Commande(154);
  e.Commande(154);
  // The pointer is fetched again after the two commands, as the list now open need not be the one
  // clicked before.
  liste = e.Outils().ListeSelection;
  ASSERT_NE(liste, nullptr);
  const int a = Ligne(liste, uint16_t(e.Objet("A"))), b = Ligne(liste, uint16_t(e.Objet("B")));
  Clique(liste, a);
  Clique(liste, b, Qt::ControlModifier);
  ASSERT_EQ(liste->IndicesChoisis().size(), 2u);
  const auto& el = liste->Elements();
  // The sizes are taken before the click on Copier, which closes the list, after which its
  // elements can no longer be read.
  const int largeur = std::max(el[size_t(a)].LargeurElement, el[size_t(b)].LargeurElement);
  const int hauteur = el[size_t(a)].Hauteur() + el[size_t(b)].Hauteur();
  QTest::mouseClick(Bouton(liste, kvprog::IdBoutonCopier), Qt::LeftButton);
  Attend();
  EXPECT_EQ(e.Outils().ListeSelection, nullptr);
  kvp::ImagePressePapiers copie;
  ASSERT_TRUE(kvp::CollerImage(copie));
  // The picture is as wide as its widest line and as high as the two lines stacked. Each pixel
  // counts for 27 himetric units, so 100 pixels give 2700.
  EXPECT_EQ(copie.largeurHimetrique, largeur * 27);
  EXPECT_EQ(copie.hauteurHimetrique, hauteur * 27);
  EXPECT_EQ(kvp::NombreBips(), bips + 1);
}

TEST(Bascules, TraitsEpaisCocheEtBarre) {
  FigureOuverte e({"A point libre"});
  e.Commande(165);
  EXPECT_TRUE(e.figure->AffichageEnGros);
  EXPECT_TRUE(e.Coche(165));
  // Tools 165 and 3 form a pair in the masked set: 165 is in it while thick lines are on, 3 while
  // they are off. The frame's bar must agree with the figure window.
  EXPECT_TRUE(e.f->OutilsMasques().count(165));
  EXPECT_FALSE(e.f->OutilsMasques().count(3));
  const auto masques = e.cadre.BarreMasques();
  EXPECT_NE(std::find(masques.begin(), masques.end(), 165), masques.end());
  e.Commande(165);
  EXPECT_FALSE(e.figure->AffichageEnGros);
  EXPECT_FALSE(e.Coche(165));
  EXPECT_TRUE(e.f->OutilsMasques().count(3));
  // Reported by the engine: the mark follows the state, the engine is not
  // asked again.
  e.figure->AffichageEnGros = 1;
  // The state is already set when the engine reports it. If the command toggled as it does for a
  // user, AffichageEnGros would fall back to 0 here.
  e.Commande(165, KV_MARQUEMOTEUR);
  EXPECT_TRUE(e.figure->AffichageEnGros);
  EXPECT_TRUE(e.Coche(165));
}

TEST(Bascules, TraceSansSelectionRefuseeEtTraceDuMoteurNeRappellePasLeMoteur) {
  FigureOuverte e({"A point libre", "B point libre"});
  // A copy, taken before the refused command, to show that the refusal leaves the tools untouched.
  const std::set<int> masques = e.f->OutilsMasques();
  e.Commande(129);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].titre, "Mode TRACE impossible !");
  EXPECT_FALSE(e.figure->ModeTrace);
  EXPECT_EQ(e.f->OutilsMasques(), masques);
  EXPECT_FALSE(e.Grisee(133));
  // With a selection, the mode starts: menu items greyed, checked.
  e.figure->SelectionTraces.Ajoute(e.Objet("A"));
  e.Commande(129);
  EXPECT_TRUE(e.figure->ModeTrace);
  EXPECT_TRUE(e.Coche(129));
  EXPECT_TRUE(e.Grisee(133));
  EXPECT_TRUE(e.f->OutilsMasques().count(129));
  // Esc left it in the engine, which reports it.
  e.figure->ModeTrace = 0;
  // As with thick lines, the report only brings the check mark, the greyed items and the tools
  // into line with a mode that is already off.
  e.Commande(129, KV_MARQUEMOTEUR);
  EXPECT_FALSE(e.figure->ModeTrace);
  EXPECT_FALSE(e.Coche(129));
  EXPECT_FALSE(e.Grisee(133));
  EXPECT_TRUE(e.f->OutilsMasques().count(2));
  // Still the one box from the refusal at the start: neither starting the mode nor the report
  // added another.
  EXPECT_EQ(e.boites.Boites().size(), 1u);
}

TEST(Bascules, TempsActifEtImportationSansLeMoteur) {
  FigureOuverte e({"A point libre"});
  e.Commande(147);
  EXPECT_TRUE(e.figure->HorlogeActive);
  // The clock runs on the figure window's timer 271, with the figure's own period. Switching it
  // off must remove the timer as well as the flag.
  EXPECT_EQ(kvp::MinuteriesDe(e.f->Poignee()).count(271), 1u);
  EXPECT_EQ(kvp::MinuteriesDe(e.f->Poignee())[271], int(e.figure->PeriodeHorloge));
  EXPECT_TRUE(e.Coche(147));
  e.Commande(147);
  EXPECT_FALSE(e.figure->HorlogeActive);
  EXPECT_EQ(kvp::MinuteriesDe(e.f->Poignee()).count(271), 0u);
  EXPECT_FALSE(e.Coche(147));
  e.Commande(160);
  EXPECT_TRUE(e.figure->ImportationActive);
  EXPECT_TRUE(e.Coche(160));
  // Reported by the engine after a sentence switched it off.
  e.figure->ImportationActive = 0;
  e.Commande(160, KV_MARQUEMOTEUR);
  EXPECT_FALSE(e.figure->ImportationActive);
  EXPECT_FALSE(e.Coche(160));
  EXPECT_TRUE(e.boites.Boites().empty());
}

TEST(Bascules, RepeterSansCommandeEtPilotageSansObjet) {
  FigureOuverte e({"A point libre"});
  // Repeating when no command has been given yet does nothing and shows no box, unlike command 163
  // below, which explains its refusal.
  e.Commande(127);
  EXPECT_TRUE(e.boites.Boites().empty());
  e.Commande(163);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].titre, "Modification impossible !");
}

TEST(Information, CtrlClicOuvreLaFenetreAuBordDroitEtUnAutreActiveLaFerme) {
  FigureOuverte e({"A point libre", "B point libre"});
  QTest::mouseClick(e.f, Qt::LeftButton, Qt::ControlModifier, e.Pixel("A"));
  Attend();
  kvprog::TFenetreInfoObjet* info = e.Outils().FenetreInfo;
  ASSERT_NE(info, nullptr);
  const QPoint coin = e.f->mapToGlobal(QPoint(0, 0));
  // QRect's right() is the last column inside, hence the + 1. The window's edge stops 10 pixels
  // short of the figure's: a figure at x = 100 and 600 wide puts it at 690, with right() at 689.
  EXPECT_EQ(info->frameGeometry().right() + 1, coin.x() + e.f->width() - 10);
  EXPECT_FALSE(info->Defilable());
  EXPECT_EQ(info->width(), info->LargeurContenu());
  Sauve(info, "information");
  // The information window must hold the activation before it can lose it to the frame, and that
  // loss is what closes it.
  info->activateWindow();
  Attend();
  e.cadre.activateWindow();
  Attend();
  EXPECT_EQ(e.Outils().FenetreInfo, nullptr);
  // An object of forbidden access: only the red state line.
  e.figure->Objets[e.Objet("B")].Attributs |= kv::AttrAccesInterdit;
  QTest::mouseClick(e.f, Qt::LeftButton, Qt::ControlModifier, e.Pixel("B"));
  Attend();
  info = e.Outils().FenetreInfo;
  ASSERT_NE(info, nullptr);
  // One line of text makes the whole height. Colours 1 and 11 must be absent from the image, so no
  // details of B are drawn in them beside the red state line.
  EXPECT_EQ(info->height(), 18);
  const QImage image = info->grab().toImage();
  Sauve(info, "information_interdit");
  EXPECT_GT(Compte(image, image.rect(), Rgb(4)), 20);
  EXPECT_EQ(Compte(image, image.rect(), Rgb(1)), 0);
  EXPECT_EQ(Compte(image, image.rect(), Rgb(11)), 0);
}

}  // namespace
