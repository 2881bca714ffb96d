// The C interface on what a C program cannot make itself (timers, menus,
// clipboard pictures, drawing on a window), and the C++ additions behind it.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/fenetres.h"
#include "platform/imprimante.h"
#include "kvplateforme.h"
#include "platform/menus.h"
#include "platform/metafichier.h"
#include "platform/pressepapiers.h"

using namespace kvp;

namespace {

// The menu text comes back length-prefixed: c[0] holds the byte count and the characters start at
// c[1], with no terminator relied on. 256 bytes therefore hold the longest text, 255 characters.
std::string Texte(uintptr_t menu, int i) {
  uint8_t c[256];
  KVP_TEXTEOPTION(menu, i, c);
  return std::string(reinterpret_cast<const char*>(c + 1), c[0]);
}

}  // namespace

TEST(InterfaceC, MinuteriesDUneFenetre) {
  const uintptr_t f = KVP_CREEFENETRE(100, 60, nullptr, nullptr);
  ASSERT_NE(f, 0u);
  // The timers are set as 1017 then 271 but read back as 271 then 1017, so the listing follows the
  // identifiers and not the order of creation.
  ASSERT_TRUE(FixeMinuterie(f, 1017, 250));
  ASSERT_TRUE(FixeMinuterie(f, 271, 1000));
  uintptr_t ids[4] = {};
  uint32_t periodes[4] = {};
  EXPECT_EQ(KVP_MINUTERIES(f, ids, periodes, 1), 2);  // one written, two counted
  EXPECT_EQ(ids[0], 271u);
  EXPECT_EQ(periodes[0], 1000u);
  EXPECT_EQ(ids[1], 0u);
  EXPECT_EQ(KVP_MINUTERIES(f, ids, periodes, 4), 2);
  EXPECT_EQ(ids[1], 1017u);
  EXPECT_EQ(periodes[1], 250u);

  // Delivering what is pending and then clearing the log leaves only the ticks below, so the next
  // distribution must count 1 and entry 0 of the log must be WM_TIMER.
  KVP_DISTRIBUEMESSAGES();
  KVP_OUBLIEMESSAGES(f);
  KVP_DECLENCHEMINUTERIE(f, 1017);
  KVP_DECLENCHEMINUTERIE(f, 1017);  // one tick queued at a time
  KVP_DECLENCHEMINUTERIE(f, 5);     // not running
  EXPECT_EQ(KVP_DISTRIBUEMESSAGES(), 1);
  uint32_t m = 0;
  uintptr_t wp = 0;
  uint8_t poste = 0;
  // The tick carries the timer's identifier in wParam and is logged as posted, since it went
  // through the queue instead of being sent directly.
  ASSERT_GE(KVP_MESSAGERECU(f, 0, &m, &wp, nullptr, &poste), 1);
  EXPECT_EQ(m, WM_TIMER);
  EXPECT_EQ(wp, 1017u);
  EXPECT_EQ(poste, 1);
  KVP_DETRUITFENETRE(f);
  EXPECT_EQ(KVP_MINUTERIES(f, ids, periodes, 4), 0);  // the timers ended with it
}

TEST(InterfaceC, CeQuiEstDessineSurLaFenetre) {
  const uintptr_t f = KVP_CREEFENETRE(80, 50, nullptr, nullptr);
  {
    // This context ends with the block, before the pixel is read: what it drew has to stay on the
    // window without it.
    ContexteFenetre dc(f);
    dc.FixePixel(10, 20, Rgb(1, 2, 3));
  }
  EXPECT_EQ(KVP_PIXELFENETRE(f, 10, 20), Rgb(1, 2, 3));
  EXPECT_EQ(KVP_PIXELFENETRE(f, 11, 20), Rgb(255, 255, 255));
  // The window's context is one of the platform's: the C calls take it.
  ContexteFenetre dc(f);
  EXPECT_EQ(KVP_PIXEL(dc.Poignee(), 10, 20), Rgb(1, 2, 3));
  const Rect coupe{5, 6, 70, 40};
  dc.FixeCoupe(&coupe);
  int32_t r[4];
  EXPECT_EQ(KVP_LITCOUPE(dc.Poignee(), r), 1);
  EXPECT_EQ((Rect{r[0], r[1], r[2], r[3]}), coupe);
  KVP_DETRUITCONTEXTE(dc.Poignee());  // not made by the C interface: kept
  EXPECT_EQ(ContexteDe(dc.Poignee()), &dc);
  KVP_DETRUITFENETRE(f);
}

TEST(InterfaceC, UnGestionnaireQuiDetruitSaFenetre) {
  // The lambda captures nothing, which lets it convert to a plain function pointer; its state
  // travels through the void* given at creation and must outlive the window.
  struct Donnees {
    int appels = 0;
  } donnees;
  const KvpGestionnaire g = [](void* d, uintptr_t fenetre, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    ++static_cast<Donnees*>(d)->appels;
    // The window goes away inside its own handler while WM_USER + 6 is still queued behind this
    // message, so delivery must not go on using the destroyed window.
    if (message == WM_USER + 5) KVP_DETRUITFENETRE(fenetre);
    return 1;
  };
  const uintptr_t f = KVP_CREEFENETRE(40, 40, g, &donnees);
  KVP_POSTEMESSAGE(f, WM_USER + 5, 0, 0);
  KVP_POSTEMESSAGE(f, WM_USER + 6, 0, 0);
  KVP_DISTRIBUEMESSAGES();
  EXPECT_FALSE(EstFenetre(f));
  // The count is taken after the first distribution and compared with itself later, so the test
  // does not depend on how many other messages the handler saw.
  const int appels = donnees.appels;
  KVP_DISTRIBUEMESSAGES();
  EXPECT_EQ(donnees.appels, appels);  // the second message went with the window
}

TEST(InterfaceC, CurseurEtCapture) {
  const uintptr_t f = KVP_CREEFENETRE(40, 40, nullptr, nullptr);
  // NordSud and Fleche both give 0, so a C caller cannot tell these two apart by the code.
  const struct {
    Curseur c;
    int32_t code;
  } cas[] = {{Curseur::Main, 1}, {Curseur::MainPincee, 2}, {Curseur::Sablier, 3}, {Curseur::NordSud, 0},
             {Curseur::Fleche, 0}};
  for (const auto& k : cas) {
    FixeCurseur(CurseurDe(k.c));
    EXPECT_EQ(KVP_CURSEUR(), k.code) << int(k.c);
  }
  CaptureSouris(f);
  EXPECT_EQ(KVP_CAPTURE(), f);
  // The capture must end with its window, or KVP_CAPTURE would go on giving a handle that no
  // longer names one.
  KVP_DETRUITFENETRE(f);
  EXPECT_EQ(KVP_CAPTURE(), 0u);
}

TEST(InterfaceC, ParcoursDUnMenu) {
  const Menu barre = CreeMenu();
  const Menu fichier = CreeMenu();
  AjouteOption(fichier, "&Charger\tF3", 24332);
  AjouteSeparateur(fichier);
  AjouteOption(fichier, std::string(300, 'x'), 7);
  AjouteSousMenu(barre, "&Fichier", fichier);
  // \xEA is a single byte, and the escape stops at "t" because that is not a hexadecimal digit.
  // The reading below must give back the same byte, with the & still in place.
  AjouteOption(barre, "Fe&n\xEAtre", 30);
  GriseOption(barre, 1, true);
  CocheOption(fichier, 0, true);

  EXPECT_EQ(KVP_NOMBREOPTIONS(barre), 2);
  // An option that opens a submenu answers 0xFFFF, which sets it apart from the 0 given by a
  // separator or by an index past the end.
  EXPECT_EQ(KVP_COMMANDEOPTION(barre, 0), 0xFFFF);
  EXPECT_EQ(KVP_SOUSMENU(barre, 0), fichier);
  EXPECT_EQ(KVP_SOUSMENU(barre, 1), 0u);
  EXPECT_EQ(Texte(barre, 1), "Fe&n\xEAtre");
  // A greyed option reads 1 and a ticked one reads 2.
  EXPECT_EQ(KVP_ETATOPTION(barre, 1), 1);
  EXPECT_EQ(KVP_ETATOPTION(fichier, 0), 2);
  EXPECT_EQ(Texte(fichier, 0), "&Charger\tF3");
  EXPECT_EQ(KVP_COMMANDEOPTION(fichier, 0), 24332);
  EXPECT_EQ(KVP_COMMANDEOPTION(fichier, 1), 0);
  EXPECT_EQ(Texte(fichier, 1), "");
  EXPECT_EQ(Texte(fichier, 2), std::string(255, 'x'));  // cut to a ChaineK
  EXPECT_EQ(KVP_COMMANDEOPTION(fichier, 3), 0);
  EXPECT_EQ(Texte(fichier, -1), "");
  // Destroying the bar also destroys the menu attached to it, so fichier needs no call of its own.
  // The dead handle then counts no options.
  KVP_DETRUITMENU(barre);
  EXPECT_FALSE(MenuExiste(fichier));
  EXPECT_EQ(KVP_NOMBREOPTIONS(barre), 0);
}

TEST(InterfaceC, ImageDuPressePapiers) {
  AssureApplication();
  ContexteEnregistrement enregistrement(200, 100);
  enregistrement.FixeModeProjection(ModeProjection::Anisotrope);
  enregistrement.FixeOrigineFenetre(3, 4);
  enregistrement.FixeEtendueFenetre(50, 60);
  enregistrement.FixeOrigineFenetre(-7, 8);  // the last one counts
  enregistrement.Rectangle(0, 0, 20, 20);
  const auto metafichier = enregistrement.Ferme();
  EXPECT_EQ(metafichier->OrigineFenetre(), (Point{-7, 8}));
  EXPECT_EQ(metafichier->EtendueFenetre(), (Point{50, 60}));
  // The size is in hundredths of a millimetre: 200 pixels at 96 per inch make 200 * 2540 / 96 =
  // 5291.7, rounded to 5292, and 100 pixels make 2646.
  ASSERT_TRUE(CopieImage({metafichier, 5292, 2646}));

  int32_t v[6];
  // The six values are the width and height, then the window's origin and its extent. The handle
  // belongs to the caller, who gives it back with KVP_DETRUITENREGISTREMENT.
  const uintptr_t rec = KVP_IMAGEPRESSEPAPIERS(v);
  ASSERT_NE(rec, 0u);
  EXPECT_EQ(std::vector<int32_t>(v, v + 6), (std::vector<int32_t>{5292, 2646, -7, 8, 50, 60}));
  KVP_DETRUITENREGISTREMENT(rec);

  // A clipboard that cannot be reached: nothing copied, nothing pasted.
  SimuleEchecPressePapiers(true);
  EXPECT_FALSE(PressePapiersDisponible());
  EXPECT_FALSE(CopieImage({metafichier, 100, 100}));
  EXPECT_EQ(KVP_IMAGEPRESSEPAPIERS(v), 0u);
  // v[0] still held 5292 from the successful call, so 0 here shows that a failure clears the
  // output.
  EXPECT_EQ(v[0], 0);
  SimuleEchecPressePapiers(false);
  EXPECT_TRUE(PressePapiersDisponible());
  EXPECT_NE(KVP_IMAGEPRESSEPAPIERS(nullptr), 0u);  // the copy made before is still there
}

TEST(InterfaceC, ImprimanteSimulee) {
  const uintptr_t dc = KVP_CREECONTEXTEAPPAREIL(2480, 3508, 210, 297);
  Contexte* c = ContexteDe(dc);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CapaciteAppareil(Capacite::LargeurPixels), 2480);
  EXPECT_EQ(c->CapaciteAppareil(Capacite::HauteurPixels), 3508);
  EXPECT_EQ(c->CapaciteAppareil(Capacite::LargeurMm), 210);
  EXPECT_EQ(c->CapaciteAppareil(Capacite::HauteurMm), 297);
  // The resolution follows from the two sizes: 2480 pixels over 210 mm is 2480 * 25.4 / 210 =
  // 299.96, rounded to 300.
  EXPECT_EQ(c->CapaciteAppareil(Capacite::PixelsParPouceX), 300);

  // The page mapping a printout sets, read back.
  KVP_FIXEPROJECTION(dc, 8, 800, 600, 2232, 1674);
  c->FixeOrigineVue(124, 175);
  int32_t v[8];
  // The order is window origin, window extent, viewport origin, viewport extent. The viewport
  // origin set through the C++ object shows up here because the handle and c name the same
  // context.
  KVP_LITPROJECTION(dc, v);
  EXPECT_EQ(std::vector<int32_t>(v, v + 8), (std::vector<int32_t>{0, 0, 800, 600, 124, 175, 2232, 1674}));
  // The extents of 5 are not kept in this mode.
  KVP_FIXEPROJECTION(dc, 1, 5, 5, 5, 5);
  KVP_LITPROJECTION(dc, v);
  EXPECT_EQ(v[6], 1);  // MM_TEXT: unit extents
  // c points to the context destroyed here and must not be used afterwards.
  KVP_DETRUITCONTEXTE(dc);
  EXPECT_EQ(ContexteDe(dc), nullptr);

  // At least a millimetre: no division by zero.
  ContexteImprimanteSimulee zero(100, 100, 0, -3);
  EXPECT_EQ(zero.CapaciteAppareil(Capacite::LargeurMm), 1);
}
