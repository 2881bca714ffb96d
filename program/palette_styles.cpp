/*
 * Lays out, paints and runs a fixed-size window of clickable cells and reports choices to the
 * figure window by message. RectangleCellule serves both painting and mouse hits, so what is drawn
 * and what responds stay aligned. Clicks on cells and the arrow keys end in Choisit, which stores
 * the cell, repaints, then sends its command from CommandeCellule. Tab, Enter and the buttons work
 * on a focus the palette keeps itself in focusPalette_. Traite receives the messages through the
 * handle made in the constructor, among them MessageListeFermee, which ends the list mode ActionR
 * began.
 */
#include "program/palette_styles.h"

#include <QEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "platform/bureau.h"
#include "platform/evenements.h"
#include "platform/texte.h"
#include "program/messages.h"

namespace kvprog {

// Indexed by cell, in screen order. Choisit sends the value plus one, and for cells 0 to 15 the
// value also goes to kv::CouleurRGB, so it decides both what is painted and what is sent. From
// cell 16 on, value and index agree except for cells 35 to 38, which hold 36, 38, 35 and 37.
const std::array<uint8_t, NombreCellules> CommandeCellule = {
    15, 0,  6,  7,  5,  13, 4,  10, 3,  12, 1,  11, 14, 8,  2,  9,  16, 17, 18, 19, 20,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 38, 35, 37, 39, 40, 41};

namespace {

constexpr int HautBoutons = 388;  // the client height less 27
constexpr kvp::Couleur Noir = kvp::Rgb(0, 0, 0), Blanc = kvp::Rgb(255, 255, 255), Rouge = kvp::Rgb(255, 0, 0),
                       Marine = kvp::Rgb(0, 0, 128), Jaune = kvp::Rgb(255, 255, 0), GrisClair = kvp::Rgb(192, 192, 192),
                       Gris = kvp::Rgb(128, 128, 128);

// Place of each cell on a grid of 12 rows by 4 columns, used for the arrow keys and not for
// drawing. Cell 22 comes after 21 in number but sits in row 4, column 3, beside 16 to 18.
constexpr std::array<uint8_t, NombreCellules> Ligne = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,  2,  3,  3,
                                                       3, 3, 4, 4, 4, 5, 5, 5, 4, 6, 6,  6,  6,  7,
                                                       7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11};
constexpr std::array<uint8_t, NombreCellules> Colonne = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1,
                                                         2, 3, 0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 0,
                                                         1, 2, 3, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1};
using Table = std::array<uint8_t, 48>;
// Each of the four tables gives the next cell for grid place 4 * row + column, wrapping at the
// edges. Short rows need a choice: down from cell 30 (place 31) gives 33, and 37 and 38 both lead
// to 40. Moves are not always reversible: left from 19 gives 22, but right from 22 gives 16.
constexpr Table VersBas = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 22,
                           19, 20, 21, 26, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 33,
                           34, 35, 36, 36, 37, 38, 39, 39, 40, 40, 41, 41, 0,  1,  2,  3};
constexpr Table VersHaut = {40, 40, 41, 41, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                            12, 13, 14, 15, 16, 17, 18, 15, 19, 20, 21, 22, 23, 24, 25, 26,
                            27, 28, 29, 30, 31, 32, 33, 33, 34, 35, 36, 36, 37, 38, 39, 39};
constexpr Table VersGauche = {3,  0,  1,  2,  7,  4,  5,  6,  11, 8,  9,  10, 15, 12, 13, 14,
                              22, 16, 17, 18, 22, 19, 20, 21, 26, 23, 24, 25, 30, 27, 28, 29,
                              33, 31, 32, 32, 36, 34, 35, 35, 39, 37, 38, 38, 41, 40, 40, 40};
constexpr Table VersDroite = {1,  2,  3,  0,  5,  6,  7,  4,  9,  10, 11, 8,  13, 14, 15, 12,
                              17, 18, 22, 16, 20, 21, 22, 19, 24, 25, 26, 23, 28, 29, 30, 27,
                              32, 33, 31, 31, 35, 36, 34, 34, 38, 39, 37, 37, 41, 40, 40, 40};

struct Groupe {
  int y;
  const char* texte;
};
constexpr Groupe Groupes[] = {{78, "Point"},   {133, "Ligne"},        {169, "Rep\xE8re"}, {210, "Motif"},
                              {285, ""},       {312, "S\xE9lection"}, {359, ""},          {388, ""}};

kvp::Rect Boite(int x, int y, int l, int h) { return {x, y, x + l, y + h}; }

// Makes a pen, a brush or a font for one picture and deletes it after.
class Objet {
 public:
  // The object replaced is kept for the destructor. Several Objet in one scope nest correctly
  // because C++ destroys them in reverse order, each putting back what it found.
  Objet(kvp::Contexte& dc, uintptr_t objet) : dc_(dc), objet_(objet), ancien_(dc.Selectionne(objet)) {}
  ~Objet() {
    // The earlier object goes back first, so that the one deleted is no longer selected in the
    // context.
    dc_.Selectionne(ancien_);
    kvp::DetruitObjet(objet_);
  }
  Objet(const Objet&) = delete;
  Objet& operator=(const Objet&) = delete;

 private:
  kvp::Contexte& dc_;
  uintptr_t objet_;
  uintptr_t ancien_;
};

// Height and width are both imposed, so that callers can place text by arithmetic: at fixed pitch
// a string takes largeur pixels per character.
uintptr_t Police(int hauteur, int largeur) {
  kvp::DescriptionPolice d;
  d.hauteur = hauteur;
  d.largeur = largeur;
  d.graisse = 500;
  d.pasEtFamille = 1;  // fixed pitch
  d.nom = "Courier New";
  return kvp::CreePolice(d);
}

uintptr_t BrossePleine(kvp::Couleur c) { return kvp::CreeBrossePleine(c); }
uintptr_t Plume(kvp::Couleur c, int largeur = 1, kvp::StylePlume s = kvp::StylePlume::Plein) {
  return kvp::CreePlume(s, largeur, c);
}

void Texte(kvp::Contexte& dc, int x, int y, std::string_view texte, kvp::Couleur c) {
  dc.FixeCouleurTexte(c);
  dc.EcritTexte(x, y, texte);
}

}  // namespace

// The right and bottom edges are exclusive. The tests run in ascending order and each relies on
// the ones before it. Cell 35, for instance, has (35 - 31) % 3 = 1 and (35 - 31) / 3 = 1, which
// gives x = 32, y = 242, up to 62 and 260. Cell 22 is 37 high to span the two rows of point cells.
// A number above 42 gets the preview box.
kvp::Rect RectangleCellule(int k) {
  if (k < 16) return Boite(2 + 23 * (k % 4), 2 + 18 * (k / 4), 23, 18);
  if (k < 19) return Boite(1 + 24 * (k - 16), 92, 23, 18);
  if (k < 22) return Boite(1 + 24 * (k - 19), 111, 23, 18);
  if (k == 22) return Boite(73, 92, 23, 37);
  if (k < 27) return Boite(1 + 24 * (k - 23), 146, 23, 18);
  if (k < 31) return Boite(1 + 24 * (k - 27), 182, 23, 23);
  if (k < 40) return Boite(1 + 31 * ((k - 31) % 3), 223 + 19 * ((k - 31) / 3), 30, 18);
  // The left margin is (98 - 92 + 1) / 2 = 3, so the two cells start at x = 3 and x = 49.
  if (k < 42) return Boite((LargeurPalette - 92 + 1) / 2 + 46 * (k - 40), 284, 44, 23);
  if (k == CelluleCouleurCourante) return Boite(2, HautBoutons - 28, 91, 25);
  return Boite(19, HautBoutons - 62, 60, 25);
}

// The cell must be in 0..41, since it indexes Ligne and Colonne unchecked. Down from cell 22: 4 *
// 4 + 3 = 19, and VersBas[19] is 26.
int CelluleVoisine(int cellule, Fleche fleche) {
  const int i = 4 * Ligne[size_t(cellule)] + Colonne[size_t(cellule)];
  const Table& t = fleche == Fleche::Haut    ? VersHaut
                   : fleche == Fleche::Bas   ? VersBas
                   : fleche == Fleche::Gauche ? VersGauche
                                              : VersDroite;
  return t[size_t(i)];
}

TFenetreStyle::TFenetreStyle(QWidget* parent, uintptr_t figure, uint8_t couleur)
    : QWidget(parent, Qt::Window), figure_(figure), couleurPalette_(couleur) {
  setWindowTitle(kvp::DepuisCp1252(kv::ChaineRessource(6152)));
  // Peint covers the whole client area, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(LargeurPalette, HauteurPalette);
  const int hauteurFenetre = kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre) + HauteurPalette;
  // Bottom left of the screen, 25 pixels above its lower edge; on a screen too short for that, the
  // top stays at 0 so that the title bar can be reached.
  move(3, std::max(0, kvp::MetriqueSysteme(kvp::Metrique::HauteurEcran) - hauteurFenetre - 25));
  // The handler captures this, so the handle must not outlive the widget; the destructor destroys
  // it.
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  struct {
    int id;
    const char* texte;
    int x, largeur;
  } constexpr boutons[] = {{FocusFermer, "Fermer", 38, 55}, {FocusListe, "R", 2, 16}, {FocusAide, "?", 20, 16}};
  for (const auto& b : boutons) {
    auto* bouton = new QPushButton(QString::fromLatin1(b.texte), this);
    bouton->setProperty("id", b.id);
    // The buttons never take the Qt focus, so key presses keep coming to the palette and Traite
    // can interpret them according to focusPalette_.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setGeometry(b.x, HautBoutons, b.largeur, 25);
    boutons_[size_t(b.id - 1)] = bouton;
    const int id = b.id;
    connect(bouton, &QPushButton::clicked, this, [this, id] {
      if (id == FocusFermer) {
        Ferme();
      } else if (id == FocusListe) {
        DeplaceFocus(FocusListe);
        ActionR();
      } else {
        DeplaceFocus(FocusAide);
        Aide();
      }
    });
  }
  // Matches the initial focusPalette_, FocusFermer. The default look marks the button that Enter
  // stands for; DeplaceFocus keeps the two in step.
  boutons_[0]->setDefault(true);
}

TFenetreStyle::~TFenetreStyle() { kvp::DetruitFenetre(poignee_); }

QPushButton* TFenetreStyle::Bouton(int id) const { return id >= 1 && id <= 3 ? boutons_[size_t(id - 1)] : nullptr; }

bool TFenetreStyle::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // Qt's own close is refused and the request goes to the figure window instead, as for the
    // Fermer button and Escape.
    e->ignore();
    Ferme();
    return true;
  }
  if (kvp::TraduitEvenement(poignee_, this, e)) return true;
  return QWidget::event(e);
}

void TFenetreStyle::Ferme() {
  kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, CommandeStyle, intptr_t(StyleFermer) << 16);
}

void TFenetreStyle::Aide() {
  kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, CommandeStyle, intptr_t(StyleAide) << 16);
}

void TFenetreStyle::ActionR() {
  // Raised before the message goes out, so that a MessageListeFermee arriving while the figure
  // handles it is not overwritten afterwards.
  modeListe_ = true;
  kvp::EnvoieMessage(figure_, MessageAppliqueStyle, 0, 0);
}

void TFenetreStyle::Choisit(int cellule) {
  if (cellule == CelluleCouleurCourante) {
    // The box takes its colour from the chosen cell, so it does nothing when that cell is not one
    // of the 16 colours. celluleChoisie_ itself stays unchanged here and therefore always remains
    // in 0..41.
    if (celluleChoisie_ >= 16) return;
    couleurPalette_ = CommandeCellule[size_t(celluleChoisie_)];
    Repeint();
    kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, CommandeStyle, intptr_t(StyleCouleurOuverte) << 16);
    return;
  }
  celluleChoisie_ = cellule;
  Repeint();
  const uint8_t commande = CommandeCellule[size_t(cellule)];
  // The command travels in the high word, plus one: cell 1 holds 0 and sends 1, cell 41 sends 42.
  // The values stay clear of StyleFermer and the others, which start at 100.
  kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, CommandeStyle, intptr_t(commande + 1) << 16);
  // In list mode each new cell calls ActionR again; command 41 calls it in any mode and so turns
  // list mode on.
  if (modeListe_ || commande == 41) ActionR();
}

void TFenetreStyle::DeplaceFocus(int vers) {
  const int de = focusPalette_;
  // Stored before the repaint, because PeintCouleurCourante reads it to decide whether to draw the
  // focus mark. FocusCouleur has no button, so Bouton gives null for it and only the box shows the
  // change.
  focusPalette_ = vers;
  for (int id : {de, vers})
    if (QPushButton* b = Bouton(id)) b->setDefault(id == vers);
  if (de == FocusCouleur || vers == FocusCouleur) Repeint();
}

intptr_t TFenetreStyle::Traite(const kvp::Message& m) {
  switch (m.numero) {
    case kvp::WM_PAINT: {
      kvp::ContexteFenetre dc(poignee_);
      Peint(dc);
      return 0;
    }
    case kvp::WM_LBUTTONDOWN: {
      // Each half is sign-extended from 16 bits: 0xFFFF becomes -1, which lies outside the cells,
      // rather than 65535.
      const int x = int(int16_t(m.lParam & 0xFFFF)), y = int(int16_t((m.lParam >> 16) & 0xFFFF));
      const auto contient = [x, y](int k) {
        const kvp::Rect r = RectangleCellule(k);
        return x >= r.gauche && x < r.droite && y >= r.haut && y < r.bas;
      };
      // The colour box is number 42, beyond the loop below, so it needs its own test. The preview
      // is not tested, and a click on it does nothing.
      if (contient(CelluleCouleurCourante)) {
        Choisit(CelluleCouleurCourante);
        return 0;
      }
      for (int k = 0; k < NombreCellules; ++k)
        if (contient(k)) {
          Choisit(k);
          break;
        }
      return 0;
    }
    case kvp::WM_KEYDOWN:
      switch (int(m.wParam)) {
        case kvp::VK_TAB:
          // Tab goes round in one direction: list, help, close, colour box, then list again.
          DeplaceFocus(focusPalette_ == FocusListe  ? FocusAide
                       : focusPalette_ == FocusAide ? FocusFermer
                       : focusPalette_ == FocusFermer ? FocusCouleur
                                                      : FocusListe);
          return 0;
        case kvp::VK_RETURN:
          if (focusPalette_ == FocusCouleur)
            Choisit(CelluleCouleurCourante);
          else if (focusPalette_ == FocusListe)
            ActionR();
          else if (focusPalette_ == FocusAide)
            Aide();
          else
            Ferme();
          return 0;
        case kvp::VK_ESCAPE:
          Ferme();
          return 0;
        case kvp::VK_UP:
          // Arrows ignore the palette focus. They start from the chosen cell and choose the
          // neighbour at once, so each press also sends a command.
          Choisit(CelluleVoisine(celluleChoisie_, Fleche::Haut));
          return 0;
        case kvp::VK_DOWN:
          Choisit(CelluleVoisine(celluleChoisie_, Fleche::Bas));
          return 0;
        case kvp::VK_LEFT:
          Choisit(CelluleVoisine(celluleChoisie_, Fleche::Gauche));
          return 0;
        case kvp::VK_RIGHT:
          Choisit(CelluleVoisine(celluleChoisie_, Fleche::Droite));
          return 0;
        default:
          return 0;
      }
    case kvp::WM_SYSCOMMAND:
      if (m.wParam == kvp::SC_CLOSE) Ferme();
      return 0;
    case MessageListeFermee:
      modeListe_ = false;
      return 0;
    default:
      return 0;
  }
}

void TFenetreStyle::Repeint() { kvp::RepeintMaintenant(poignee_); }

void TFenetreStyle::Peint(kvp::Contexte& dc) {
  {
    Objet fond(dc, BrossePleine(GrisClair));
    Objet plume(dc, Plume(GrisClair));
    dc.Rectangle(0, 0, LargeurPalette + 1, HauteurPalette + 1);
  }
  // Text must not fill its background, or letters would cover the fills and lines beneath; the
  // former mode is put back at the end.
  const kvp::ModeFond ancienFond = dc.FixeModeFond(kvp::ModeFond::Transparent);
  for (int k = 0; k < NombreCellules; ++k) PeintCellule(dc, k, RectangleCellule(k), false);
  PeintCouleurCourante(dc);
  {
    Objet police(dc, Police(16, 8));
    for (int g = 0; g < 7; ++g) {
      {
        Objet trait(dc, Plume(Marine, 2));
        dc.DeplaceVers(0, Groupes[g].y - 2);
        dc.LigneVers(LargeurPalette, Groupes[g].y - 2);
      }
      const int longueur = int(std::string_view(Groupes[g].texte).size());
      // Centred at 8 pixels per character: "Point" takes 40 and starts at x = 29. The accented
      // letters are single bytes, so the byte count is the character count.
      Texte(dc, (LargeurPalette - 8 * longueur + 1) / 2, Groupes[g].y - 2, Groupes[g].texte, Noir);
    }
  }
  // The chosen cell is drawn a second time in the preview rectangle.
  PeintCellule(dc, celluleChoisie_, RectangleCellule(CelluleApercu), true);
  dc.FixeModeFond(ancienFond);
}

// Everything is placed from r, which lets the same code draw a small cell or the wider preview.
// The ranges of k are tested in ascending order, each branch returning, so every test can assume
// the lower cells are done.
void TFenetreStyle::PeintCellule(kvp::Contexte& dc, int k, const kvp::Rect& r, bool apercu) {
  const int cx = (r.gauche + r.droite) / 2, cy = (r.haut + r.bas) / 2;
  const int commande = CommandeCellule[size_t(k)];
  Objet police(dc, Police(14, 6));
  if (k < 16) {
    const kvp::Couleur c = kv::CouleurRGB(commande);
    Objet brosse(dc, BrossePleine(c));
    Objet plume(dc, Plume(commande == 6 ? kv::CouleurRGB(7) : c));
    dc.Rectangle(r.gauche + 2, r.haut + 2, r.droite - 2, r.bas - 2);
    return;
  }
  if (k <= 21) {
    // Point marks 1, 2 and 4 pixels wide, with the name beside for 16-18.
    const int largeur = (k - 16) % 3 == 0 ? 1 : (k - 16) % 3 == 1 ? 2 : 4;
    const kvp::Couleur c = (k - 16) % 3 == 0 ? Noir : Marine;
    Objet brosse(dc, BrossePleine(c));
    Objet plume(dc, Plume(c));
    const int x = k <= 18 ? r.gauche + 6 : cx - largeur / 2;
    // The box extends one pixel beyond the mark on each side: for largeur 2 its bounds run from cy
    // - 2 to cy + 2. Subtracting largeur / 2 from largeur keeps the size right when it is odd.
    dc.Rectangle(x - 1, cy - largeur / 2 - 1, x + largeur + 1, cy + largeur - largeur / 2 + 1);
    if (k <= 18) Texte(dc, x + 5, r.haut + 2, "A", Noir);
    return;
  }
  if (k == 22) {
    Texte(dc, cx - 3, cy - 7, "A", Noir);
    Objet plume(dc, Plume(Rouge));
    // The arc runs between the right and top points of a circle around the letter; the two strokes
    // that follow meet at its top end as an arrowhead.
    dc.Arc(cx - 9, cy - 9, cx + 9, cy + 9, cx + 9, cy, cx, cy - 9);
    dc.DeplaceVers(cx, cy - 9);
    dc.LigneVers(cx - 3, cy - 12);
    dc.DeplaceVers(cx, cy - 9);
    dc.LigneVers(cx - 3, cy - 6);
    return;
  }
  if (k <= 26) {
    const bool pointille = k >= 25;
    const int epaisseur = (k == 23 || k == 25) ? 2 : 4;
    if (pointille) {
      Objet plume(dc, Plume(Noir, 1, kvp::StylePlume::Pointille));
      // Dotted lines get their thickness from one-pixel lines stacked around cy: for 4, from cy -
      // 2 to cy + 1.
      for (int i = 0; i < epaisseur; ++i) {
        dc.DeplaceVers(r.gauche + 2, cy - epaisseur / 2 + i);
        dc.LigneVers(r.droite - 2, cy - epaisseur / 2 + i);
      }
    } else {
      Objet plume(dc, Plume(Noir, epaisseur));
      dc.DeplaceVers(r.gauche + 3, cy);
      dc.LigneVers(r.droite - 3, cy);
    }
    return;
  }
  if (k <= 30) {
    // The grid starts from the axis and from x0 in steps of 5, so one of its lines falls on the
    // axis. The axis is drawn after grid and ticks and stays on top of them.
    const int yAxe = r.bas - 6, x0 = r.gauche + 3;
    if (k == 30) {
      Objet plume(dc, Plume(Rouge));
      for (int x = x0; x < r.droite - 1; x += 5) {
        dc.DeplaceVers(x, r.haut + 2);
        dc.LigneVers(x, r.bas - 2);
      }
      for (int y = yAxe; y > r.haut + 1; y -= 5) {
        dc.DeplaceVers(r.gauche + 2, y);
        dc.LigneVers(r.droite - 2, y);
      }
    }
    if (k == 28 || k == 29) {
      Objet plume(dc, Plume(Rouge));
      for (int x = x0; x < r.droite - 1; x += 5) {
        dc.DeplaceVers(x, yAxe - 2);
        dc.LigneVers(x, yAxe + 3);
      }
    }
    {
      Objet plume(dc, Plume(Marine));
      dc.DeplaceVers(r.gauche + 2, yAxe);
      dc.LigneVers(r.droite - 2, yAxe);
    }
    if (k == 29) {
      if (apercu) Texte(dc, x0 - 2, r.haut, "0", Noir);
      Texte(dc, x0 + 8, r.haut, "5", Noir);
    }
    return;
  }
  if (k <= 33) {
    const kvp::Couleur fond = k == 31 ? GrisClair : k == 32 ? Blanc : Marine;
    Objet brosse(dc, k == 31 ? kvp::ObjetStock(kvp::Stock::BrosseNulle) : BrossePleine(fond));
    Objet plume(dc, Plume(Noir));
    dc.Rectangle(r.gauche + 2, r.haut + 2, r.droite - 2, r.bas - 2);
    Texte(dc, cx - 3, r.haut + 2, k == 31 ? "T" : k == 32 ? "F" : "P", k == 31 ? Rouge : k == 32 ? Noir : Blanc);
    return;
  }
  if (k <= 39) {
    constexpr kvp::Hachure hachures[] = {kvp::Hachure::Horizontale, kvp::Hachure::Montante,
                                         kvp::Hachure::Croisee,     kvp::Hachure::Verticale,
                                         kvp::Hachure::Descendante, kvp::Hachure::CroiseeDiagonale};
    // The pattern follows the cell, not its command: cell 35 shows Montante although it holds
    // command 36.
    Objet brosse(dc, kvp::CreeBrosseHachuree(hachures[k - 34], Noir));
    Objet plume(dc, Plume(Noir));
    dc.Rectangle(r.gauche + 2, r.haut + 2, r.droite - 2, r.bas - 2);
    return;
  }
  if (k == 40) {
    // Offsets are half the text width at 6 pixels a character: 9 for three letters, 21 for seven.
    Texte(dc, cx - 9, r.haut - 2, "non", Rouge);
    Texte(dc, cx - 21, r.haut + 9, "dessin\xE9", Rouge);
    return;
  }
  Texte(dc, cx - 21, cy - 7, "dessin\xE9", Marine);
}

void TFenetreStyle::PeintCouleurCourante(kvp::Contexte& dc) {
  const kvp::Rect r = RectangleCellule(CelluleCouleurCourante);
  {
    Objet brosse(dc, BrossePleine(kv::CouleurRGB(couleurPalette_)));
    Objet plume(dc, Plume(Gris));
    dc.RectangleArrondi(r.gauche, r.haut, r.droite, r.bas, 8, 8);
  }
  {
    Objet plume(dc, Plume(Blanc));
    dc.DeplaceVers(r.gauche + 2, r.bas - 3);
    dc.LigneVers(r.gauche + 2, r.haut + 2);
    dc.LigneVers(r.droite - 2, r.haut + 2);
  }
  // These numbers are commands, as stored in couleurPalette_, not cells. The five colours get
  // black text, the others white.
  const bool clair = couleurPalette_ == 2 || couleurPalette_ == 3 || couleurPalette_ == 6 ||
                     couleurPalette_ == 14 || couleurPalette_ == 15;
  const std::string texte = kv::ChaineRessource(6161);
  {
    // A size smaller than the cells' so that the 16 characters fit the box.
    Objet police(dc, Police(12, 5));
    Texte(dc, (r.gauche + r.droite - 5 * int(texte.size())) / 2, r.haut + 4, texte, clair ? Noir : Blanc);
  }
  if (focusPalette_ == FocusCouleur) {
    const bool rouge = couleurPalette_ == 2 || couleurPalette_ == 3 || couleurPalette_ == 14 || couleurPalette_ == 15;
    Objet plume(dc, Plume(rouge ? Rouge : Jaune, 2, kvp::StylePlume::Pointille));
    dc.DeplaceVers(r.gauche + 4, r.bas - 4);
    dc.LigneVers(r.droite - 4, r.bas - 4);
  }
}

}  // namespace kvprog
