/*
 * Shows a data-entry box built from a DialogueSaisie record and keeps the two in step. Dispose
 * measures the texts and creates the controls, Installe fills the lists and shows the box; after
 * that, messages to poignee_ go through Traite to the method concerned. SauveTextes copies
 * controls to record and ChargeTextes record to controls, when the window loses or gains
 * activation and around requests that need current texts. Edits and buttons share one numbering of
 * positions, on which Enter, Tab and the default button that imitates the others depend.
 */
#include "program/boite_saisie.h"

#include <QEvent>
#include <QFrame>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "common/chaines.h"
#include "formulix.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "platform/texte.h"
#include "program/controles_saisie.h"
#include "program/messages.h"
#include "program/utilitaires.h"

namespace kvprog {

// Key k takes entry k - 1. The ninth key is created only in the box whose title number is
// TitreAffichageTexte; the others get eight. The bytes are Windows-1252, like the row values they
// are inserted into.
const std::array<const char*, 9> TBoiteDeSaisie::TextesTouches = {
    "PI", "rac(a)", "abs(a)", "dist(A,B)", "vec(u)", "vec(A,B)", "norm(vec(u))", "vec(u)&vec(v)", "\xAB \xBB"};

namespace {

constexpr int M = 5, S = 3;       // margin and spacing
constexpr int CapaciteValeur = 80;  // a row's text, and what an edit takes at most
constexpr int CouleurNoire = 0, CouleurBleue = 1, CouleurRouge = 4;
constexpr int TypeGras = 2;
constexpr int HauteurLibelle = 16, HauteurEdition = 25, HauteurListe = 24;
constexpr int LargeurBouton = 60, HauteurBouton = 20, LargeurLateral = 18;
constexpr int LargeurTouche = 28, HauteurTouche = 22;
constexpr uint16_t TitreAffichageTexte = 4178;
constexpr unsigned TexteOk = 6112, TexteAide = 6113, TexteAnnuler = 6114, TexteSaisieIncomplete = 6162,
                   TitreAttention = 6163;

int Arrondi(double x) { return int(std::lround(x)); }

std::string_view Valeur(const LigneDialogue& l) { return kv::VueChaineK(l.Valeur); }

void FixeValeur(LigneDialogue& l, std::string_view texte) {
  kv::VersChaineK(l.Valeur, texte.substr(0, CapaciteValeur));
}

// Label number 1 stands for a text held in the record itself; other numbers are resource strings.
// For the two choice rows 0 means no row, which is tested before this call.
std::string TexteLibelle(const LigneDialogue& l) {
  if (l.NumeroLibelle == 1) return std::string(kv::VueChaineK(l.Libelle));
  return kv::ChaineRessource(l.NumeroLibelle);
}

QString Qt1252(std::string_view octets) { return kvp::DepuisCp1252(octets); }

// The edit's text as the record holds it: Windows-1252, at most 80 bytes.
std::string Octets(const QString& texte) {
  std::string s = kvp::VersCp1252(texte);
  if (s.size() > size_t(CapaciteValeur)) s.resize(CapaciteValeur);
  return s;
}

QFrame* Cadre(QWidget* parent, QFrame::Shape forme, int x, int y, int largeur, int hauteur) {
  auto* f = new QFrame(parent);
  f->setFrameStyle(forme | QFrame::Sunken);
  f->setGeometry(x, y, largeur, hauteur);
  return f;
}

QFrame* Arete(QWidget* parent, int y, int largeur) { return Cadre(parent, QFrame::HLine, 0, y - 1, largeur, 2); }

// Fills a drop-down list from a choice row ("A;B;C", current first); the text
// is consumed: once shown, the row holds the chosen item alone.
void RemplitListe(TListeSaisie* liste, LigneDialogue& l) {
  const std::string_view v = Valeur(l);
  size_t debut = 0;
  // Empty items are skipped: "A;;B" gives two entries. An empty row gives none, as fin then equals
  // debut, and the list is left without a selection.
  while (debut <= v.size()) {
    size_t fin = v.find(';', debut);
    if (fin == std::string_view::npos) fin = v.size();
    if (fin > debut) liste->addItem(Qt1252(v.substr(debut, fin - debut)));
    debut = fin + 1;
  }
  FixeValeur(l, {});
  if (liste->count() > 0) liste->setCurrentIndex(0);
}

}  // namespace

TBoiteDeSaisie::TBoiteDeSaisie(QWidget* parent, uintptr_t figure, DialogueSaisie* dialogue, int x, int y)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      figure_(figure),
      dialogue_(dialogue) {
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(fond);
  setAutoFillBackground(true);
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  Dispose(x, y);
  Installe();
}

TBoiteDeSaisie::~TBoiteDeSaisie() { kvp::DetruitFenetre(poignee_); }

// Lays the box out from the record, in client pixels, and builds its
// controls; H counts the caption, as the window's outer height.
void TBoiteDeSaisie::Dispose(int x, int y) {
  DialogueSaisie& d = *dialogue_;
  d.ClavierVisible = 1;
  // Ten is the size of rangees, and the loops over the rows use this clamped count instead of the
  // record's.
  nombreLignes_ = std::clamp(int(d.NombreLignes), 0, 10);
  const int n = nombreLignes_;
  const int c = LARG();
  const int titre = kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre);
  // A drop-down list is its text and the thumb-wide button beside it; the
  // style's own frame and button may ask for more.
  QStyleOptionComboBox optionListe;
  optionListe.initFrom(this);
  const int habillageListe =
      style()->sizeFromContents(QStyle::CT_ComboBox, &optionListe, QSize(0, fontMetrics().height()), nullptr).width();
  const int pouce = std::max(kvp::MetriqueSysteme(kvp::Metrique::HauteurCurseurV), habillageListe);

  // Title.
  std::string texteTitre;
  if (d.EstPrototype) {
    if (d.TitrePrototype) texteTitre = std::string(d.TitrePrototype).substr(0, CapaciteValeur);
  } else {
    texteTitre = kv::ChaineRessource(d.NumeroTitre);
  }
  setWindowTitle(Qt1252(texteTitre));
  int W = Arrondi(8 * double(texteTitre.size()) * 0.8);
  int H = titre;

  // Hint: its "#1" takes InsertionConsigne, which then holds the whole hint.
  int hautConsigne = 0, largConsigne = 0;
  if (d.NumeroConsigne != 0) {
    std::string consigne = kv::ChaineRessource(d.NumeroConsigne);
    const std::string_view insertion = kv::VueChaineK(d.InsertionConsigne);
    if (!insertion.empty()) {
      if (const size_t p = consigne.find("#1"); p != std::string::npos)
        consigne.replace(p, 2, std::string(insertion) + " ");
    }
    // insertion still views InsertionConsigne, so it is copied into consigne before the whole hint
    // takes its place. The field now holds the full text, and another box built from this record
    // needs it set again.
    kv::VersChaineK(d.InsertionConsigne, std::string_view(consigne).substr(0, CapaciteValeur));
    hautConsigne = 2 * S + 25;
    largConsigne = c * int(kv::VueChaineK(d.InsertionConsigne).size()) + 2 * M;
    W = std::max(W, largConsigne);
    H += hautConsigne;
  }

  // Choice band: row 0 and the trailing row.
  struct Choix {
    bool present = false;
    std::string libelle;
    int largLibelle = 0, largListe = 0, largeur = 0;
  };
  // Measures a choice row without creating it, as the final width of the window is needed to align
  // it on the right. A label number of 0 means no row. With LongueurMax 10 the list is the thumb's
  // width plus 11 * 7.5 = 82.5, rounded to 83.
  auto choix = [&](const LigneDialogue& l) {
    Choix r;
    if (l.NumeroLibelle == 0) return r;
    r.present = true;
    r.libelle = TexteLibelle(l);
    r.largLibelle = c * (int(r.libelle.size()) + 1);
    r.largListe = pouce + Arrondi((l.LongueurMax + 1) * 7.5);
    r.largeur = r.largLibelle + r.largListe + 2 * M;
    return r;
  };
  const Choix ligne0 = d.GenreLigneSupplementaire != '-' ? choix(d.Lignes[0]) : Choix{};
  const Choix finale = d.LigneFinale ? choix(d.Lignes[n + 1]) : Choix{};
  int largBande = 0, hautBande = 0;
  if (ligne0.present) {
    largBande = ligne0.largeur;
    hautBande = 2 * S + 24;
  }
  const bool finaleSeparee = finale.present && d.LigneFinaleSeparee;
  if (finale.present) {
    // Separate rows are stacked: the larger width counts and the heights add up, 30 + 30 = 60 with
    // both. Otherwise they share a line: the widths add up and the height stays 30.
    if (finaleSeparee) {
      largBande = std::max(largBande, finale.largeur);
      hautBande += 2 * S + 24;
    } else {
      largBande += finale.largLibelle + finale.largListe + M;
      hautBande = std::max(hautBande, 2 * S + 24);
    }
  }
  W = std::max(W, largBande);
  H += hautBande;

  // Entry rows: short ones wide (more than 15 characters) or narrow, and tall
  // ones (label above a full-width edit).
  struct Classe {
    bool presente = false;
    int libelle = 0, longueur = 0;
    void Compte(int lib, int lg) {
      presente = true;
      libelle = std::max(libelle, lib);
      longueur = std::max(longueur, lg);
    }
  } large, etroite, haute;
  enum class Genre { Large, Etroite, Haute };
  struct Rangee {
    std::string libelle;
    Genre genre;
    int yLibelle, yEdition;
  };
  std::array<Rangee, 10> rangees;
  const int hautRangees = hautConsigne + hautBande + M;
  int yr = hautRangees + S;
  for (int i = 1; i <= n; ++i) {
    const LigneDialogue& l = d.Lignes[i];
    Rangee& r = rangees[size_t(i - 1)];
    r.libelle = TexteLibelle(l);
    const int lib = int(r.libelle.size());
    // A short row takes 28 pixels, its label 3 lower than the top of the edit; a tall row takes
    // 44, of which 16 for the label above. The wide class counts 15 characters whatever the row's
    // maximum, and a tall row counts 30 at most.
    if (l.LigneCourte) {
      r.yEdition = yr;
      r.yLibelle = yr + 3;
      yr += 25 + S;
      if (l.LongueurMax > 15) {
        r.genre = Genre::Large;
        large.Compte(lib, 15);
      } else {
        r.genre = Genre::Etroite;
        etroite.Compte(lib, l.LongueurMax);
      }
    } else {
      r.yLibelle = yr;
      r.yEdition = yr + 16;
      yr += 25 + 16 + S;
      r.genre = Genre::Haute;
      haute.Compte(lib, std::min<int>(l.LongueurMax, 30));
    }
    avecExpressions_ = avecExpressions_ || l.LigneExpression;
  }
  const int R = yr - hautRangees;
  H += R + 2 * M;

  // Column widths.
  const int libLarge = c * large.libelle, libEtroit = c * etroite.libelle, libHaut = c * haute.libelle;
  int edLarge = large.presente ? (15 + 1) * 8 : 8;
  const int edEtroit = Arrondi((etroite.longueur + 1) * 11.5);
  const int edHautMin = (haute.longueur + 1) * 8;
  // C is the width of the row frame: the widest of label plus edit for short rows, and of label or
  // edit alone for tall ones, where they are stacked. The spacing at both ends is added once
  // edHaut has taken the inner width.
  int C = std::max({S + libLarge + edLarge, S + libEtroit + edEtroit, libHaut, edHautMin});
  int edHaut = C;
  C += 2 * S;

  // Side buttons, bottom buttons and keypad.
  const int k = avecExpressions_ ? 2 : 1;
  const int largCote = (k - 1) * M + k * LargeurLateral;
  W = std::max(W, M + C + largCote);
  const int b = d.ContexteAide != 0 ? 3 : 2;
  W = std::max(W, (b - 1) * M + b * LargeurBouton);
  H += HauteurBouton;
  const bool clavier = d.ClavierVisible && avecExpressions_;
  const int nombreTouches = d.NumeroTitre == TitreAffichageTexte ? 9 : 8;
  if (clavier) {
    W = std::max(W, (S + LargeurTouche) * nombreTouches - S);
    H += 2 * M + HauteurTouche;
  }
  // In a box with formulas, when the title, hint, band or keypad ask for more width than the rows,
  // the row frame takes the spare pixels and the wide and tall edits grow with it. Narrow edits
  // keep their width. The 3 * S are the spacing at both ends and between label and edit.
  if (avecExpressions_ && M + C + largCote < W) {
    C = W - M - largCote;
    edLarge = C - libLarge - 3 * S;
    edHaut = C - 2 * S;
  }
  W += 2 * M;
  H += 2 * M;
  setFixedSize(W, H - titre);
  move(x, y);

  // Places: every edit class ends at M + C - S; the labels share one left
  // edge.
  const int finEdition = M + C - S;
  const int gaucheLarge = finEdition - edLarge, gaucheEtroit = finEdition - edEtroit,
            gaucheHaut = finEdition - edHaut;
  int gaucheLibelles = INT_MAX;
  if (large.presente) gaucheLibelles = std::min(gaucheLibelles, gaucheLarge - S - libLarge);
  if (etroite.presente) gaucheLibelles = std::min(gaucheLibelles, gaucheEtroit - S - libEtroit);
  if (haute.presente)
    gaucheLibelles = large.presente || etroite.presente ? std::min(gaucheLibelles, finEdition - libHaut) : gaucheHaut;

  // Controls, in creation order.
  if (hautConsigne > 0) {
    auto* cadre = Cadre(this, QFrame::Panel, S, S, W - 2 * S, hautConsigne - 2 * S);
    cadre->setLineWidth(2);
    const std::string consigne(kv::VueChaineK(d.InsertionConsigne));
    consigne_ = new TNotreStatic(this, Arrondi((W - largConsigne) / 2.0), M + 1, c * int(consigne.size()),
                                 HauteurLibelle, consigne, TypeGras, CouleurNoire, true);
  }
  if (hautBande > 0) Arete(this, hautConsigne + hautBande, W);
  const int yBande = S + hautConsigne + 3;
  auto placeChoix = [&](const Choix& ch, int xLibelle, int yLibelle, int id) {
    auto* libelle = new TNotreStatic(this, xLibelle, yLibelle, c * int(ch.libelle.size()), HauteurLibelle,
                                     ch.libelle, TypeGras, CouleurBleue, true);
    auto* liste = new TListeSaisie(this, poignee_, id);
    liste->setGeometry(xLibelle + ch.largLibelle, yLibelle - 3, ch.largListe, HauteurListe);
    liste->setMaxVisibleItems(4);
    return std::pair{libelle, liste};
  };
  if (ligne0.present) listeLigne0_ = placeChoix(ligne0, W - M - ligne0.largeur, yBande, IdListeLigne0).second;
  if (finale.present) {
    const auto [libelle, liste] =
        finaleSeparee ? placeChoix(finale, W - M - finale.largeur, yBande + (ligne0.present ? S + 24 : 0), IdListeFinale)
                      : placeChoix(finale, M, yBande, IdListeFinale);
    libelle->setProperty("id", IdLibelleFinal);
    // Slot 0 holds the trailing row's label, kept because it is hidden and shown together with its
    // list; the label of row 0 is not stored.
    libelles_[0] = libelle;
    listeFinale_ = liste;
  }
  if (n > 0) Cadre(this, QFrame::Box, M, hautRangees, C, R);
  for (int i = 1; i <= n; ++i) {
    const Rangee& r = rangees[size_t(i - 1)];
    const LigneDialogue& l = d.Lignes[i];
    libelles_[size_t(i)] = new TNotreStatic(this, gaucheLibelles, r.yLibelle, c * int(r.libelle.size()),
                                            HauteurLibelle, r.libelle, TypeGras, CouleurBleue, true);
    auto* edition = new TEditSaisie(this, poignee_, i);
    const int gauche = r.genre == Genre::Large ? gaucheLarge : r.genre == Genre::Etroite ? gaucheEtroit : gaucheHaut;
    const int largeur = r.genre == Genre::Large ? edLarge : r.genre == Genre::Etroite ? edEtroit : edHaut;
    edition->setGeometry(gauche, r.yEdition, largeur, HauteurEdition);
    edition->setMaxLength(std::clamp<int>(l.LongueurMax, 1, CapaciteValeur));
    edition->setText(Qt1252(Valeur(l)));
    editions_[size_t(i - 1)] = edition;
    // Makes ChangeLigne select the whole text the first time the row is left; later departures
    // only put the cursor at the end.
    toutSelectionner_[size_t(i - 1)] = true;
  }
  nombreEditions_ = n;

  auto ajouteBouton = [&](int id, const QString& texte, int x0, int y0, int largeur, int hauteur) {
    // A button's position follows those of the edits, so nombreEditions_ has to be set before the
    // first button is made. With 3 rows, formulas and help: "E" is 4, "R" 5, help 6, cancel 7 and
    // "Ok" 8.
    auto* bouton = new TBoutonSaisie(this, poignee_, id, nombreEditions_ + nombreBoutons_ + 1, texte);
    bouton->setGeometry(x0, y0, largeur, hauteur);
    boutons_[size_t(nombreBoutons_++)] = bouton;
    return bouton;
  };
  const int hautLateral = std::min(R - 2 * S, 60);
  const int yLateral = hautRangees + Arrondi((R - hautLateral) / 2.0);
  int xLateral = 2 * M + C;
  if (avecExpressions_) {
    ajouteBouton(IdBoutonE, QStringLiteral("E"), xLateral, yLateral, LargeurLateral, hautLateral)->hide();
    xLateral += LargeurLateral + M;
  }
  ajouteBouton(IdBoutonR, QStringLiteral("R"), xLateral, yLateral, LargeurLateral, hautLateral);
  const int basRangees = hautRangees + R;
  Arete(this, basRangees + M, W);
  const int yBoutons = basRangees + 2 * M;
  const int ecart = Arrondi((W - b * LargeurBouton) / double(b + 1));
  int xBouton = ecart;
  auto ajouteBas = [&](int id, unsigned texte) {
    ajouteBouton(id, Qt1252(kv::ChaineRessource(texte).substr(0, 8)), xBouton, yBoutons, LargeurBouton, HauteurBouton);
    xBouton += LargeurBouton + ecart;
  };
  if (d.ContexteAide != 0) ajouteBas(IdBoutonAideSaisie, TexteAide);
  ajouteBas(IdBoutonAnnuler, TexteAnnuler);
  ajouteBas(IdBoutonOk, TexteOk);
  // "Ok" has to be added last: rangOk_ takes the last index, and Tabulation treats the last
  // position as the one to pass over.
  rangOk_ = nombreBoutons_ - 1;
  nombreArrets_ = nombreEditions_ + nombreBoutons_;
  TBoutonSaisie* ok = boutons_[size_t(rangOk_)];
  // A real button laid over "Ok", kept outside boutons_ and numbered one past the last stop, 9
  // when there are 8. AllerAuBouton slides it over the button the keyboard reaches, and
  // idBoutonImite_ remembers which one it stands for.
  boutonDefaut_ = new TBoutonSaisie(this, poignee_, IdBoutonDefaut, nombreArrets_ + 1, ok->text());
  boutonDefaut_->setGeometry(ok->geometry());
  boutonDefaut_->setDefault(true);

  if (clavier) {
    const int basBoutons = yBoutons + HauteurBouton;
    Arete(this, basBoutons + M, W);
    for (int t = 1; t <= nombreTouches; ++t) {
      auto* touche = new TBoutonCommande(this, poignee_, t, TextesTouches[size_t(t - 1)]);
      touche->setGeometry(M + (S + LargeurTouche) * (t - 1), basBoutons + 2 * M, LargeurTouche, HauteurTouche);
      touches_[size_t(t - 1)] = touche;
    }
  }
}

// Window set-up: the choice lists take their items, the trailing row stays
// hidden until the engine asks for it, and the box is shown.
void TBoiteDeSaisie::Installe() {
  DialogueSaisie& d = *dialogue_;
  if (listeLigne0_) RemplitListe(listeLigne0_, d.Lignes[0]);
  if (listeFinale_) {
    RemplitListe(listeFinale_, d.Lignes[nombreLignes_ + 1]);
    finaleVisible_ = d.LigneFinaleVisible != 0;
    if (!finaleVisible_) {
      libelles_[0]->hide();
      listeFinale_->hide();
    }
  }
  // A current row of 0 or past the last one falls back to 1. With no entry rows it is 1 as well,
  // and Edition(1) then gives null.
  ligneCourante_ = d.LigneCourante == 0 || d.LigneCourante > nombreLignes_ ? 1 : d.LigneCourante;
  rappelsOuverts_ = false;
  lignePrecedente_ = ligneCourante_;
  controlesCharges_ = true;
  show();
  activateWindow();
}

TEditSaisie* TBoiteDeSaisie::Edition(int ligne) const {
  return ligne >= 1 && ligne <= nombreLignes_ ? editions_[size_t(ligne - 1)] : nullptr;
}

TNotreStatic* TBoiteDeSaisie::Libelle(int ligne) const {
  return ligne >= 0 && ligne <= nombreLignes_ ? libelles_[size_t(ligne)] : nullptr;
}

TBoutonSaisie* TBoiteDeSaisie::Bouton(int id) const {
  if (id == IdBoutonDefaut) return boutonDefaut_;
  for (int i = 0; i < nombreBoutons_; ++i)
    if (boutons_[size_t(i)]->Id() == id) return boutons_[size_t(i)];
  return nullptr;
}

TBoutonCommande* TBoiteDeSaisie::Touche(int k) const { return k >= 1 && k <= 9 ? touches_[size_t(k - 1)] : nullptr; }

// Inverse of the numbering made in Dispose: with 3 edits, position 4 is index 0. The position of
// an edit gives null.
TBoutonSaisie* TBoiteDeSaisie::BoutonEnPosition(int position) const {
  const int i = position - nombreEditions_ - 1;
  return i >= 0 && i < nombreBoutons_ ? boutons_[size_t(i)] : nullptr;
}

int TBoiteDeSaisie::PositionDe(int id) const {
  const TBoutonSaisie* bouton = Bouton(id);
  return bouton ? bouton->Position() : 0;
}

bool TBoiteDeSaisie::LigneFormule(int ligne) const {
  return ligne >= 1 && ligne <= nombreLignes_ && dialogue_->Lignes[ligne].LigneExpression != 0;
}

// The message carries the action and no text, so a caller whose texts matter to the figure calls
// SauveTextes first. Abandonne does not: it leaves the typed texts uncopied.
void TBoiteDeSaisie::Envoie(intptr_t action) { kvp::EnvoieMessage(figure_, MessageBoiteSaisie, 0, action); }

void TBoiteDeSaisie::Colore(int ligne, int couleur) {
  if (ligne < 1 || ligne > nombreLignes_) return;
  TNotreStatic* libelle = libelles_[size_t(ligne)];
  if (libelle->Couleur() != couleur) libelle->FixeCouleur(couleur);
}

bool TBoiteDeSaisie::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate: ChargeTextes(); break;
    case QEvent::WindowDeactivate:
      // A box being closed (hidden before its record is freed) keeps off
      // the record.
      if (isVisible()) SauveTextes();
      break;
    case QEvent::Close:
      // The window manager's close (Alt+F4 on the caption) abandons.
      e->ignore();
      Abandonne(true);
      return true;
    default: break;
  }
  return QWidget::event(e);
}

void TBoiteDeSaisie::SauveTextes() {
  DialogueSaisie& d = *dialogue_;
  // Tells PrendFocus that the record may change from here on, so that it reloads the edits instead
  // of keeping what they show.
  controlesCharges_ = false;
  d.LigneCourante = uint8_t(ligneCourante_);
  if (const TEditSaisie* e = Edition(ligneCourante_)) {
    const QString texte = e->text();
    int debut = e->cursorPosition(), fin = debut;
    if (e->hasSelectedText()) {
      debut = e->selectionStart();
      fin = e->selectionEnd();
    }
    // The edit counts characters and the record bytes of its own encoding: converting the text
    // before the position gives the byte offset, which this also keeps within 80.
    auto octets = [&](int position) { return uint16_t(Octets(texte.left(position)).size()); };
    d.DebutSelection = octets(debut);
    d.FinSelection = octets(fin);
  }
  for (int i = 1; i <= nombreLignes_; ++i) FixeValeur(d.Lignes[i], Octets(editions_[size_t(i - 1)]->text()));
  if (listeLigne0_) FixeValeur(d.Lignes[0], Octets(listeLigne0_->currentText()));
  if (listeFinale_ && finaleVisible_) FixeValeur(d.Lignes[nombreLignes_ + 1], Octets(listeFinale_->currentText()));
}

void TBoiteDeSaisie::ChargeTextes() {
  DialogueSaisie& d = *dialogue_;
  controlesCharges_ = true;
  const int r = d.LigneCourante == 0 || d.LigneCourante > nombreLignes_ ? 1 : d.LigneCourante;
  // A row the engine chose (the refused one) leaves the row shown before.
  if (r != ligneCourante_) lignePrecedente_ = ligneCourante_;
  ligneCourante_ = r;
  const bool visible = d.LigneFinaleVisible != 0;
  if (visible && !finaleVisible_ && listeFinale_) {
    libelles_[0]->show();
    listeFinale_->show();
  }
  finaleVisible_ = visible;
  // setText puts the cursor at the end of the text; ChangeLigne moves it back to FinSelection when
  // the current row reports its focus.
  for (int i = 1; i <= nombreLignes_; ++i) editions_[size_t(i - 1)]->setText(Qt1252(Valeur(d.Lignes[i])));
  Colore(lignePrecedente_, CouleurBleue);
  FocusLigneCourante();
}

void TBoiteDeSaisie::PrendFocus() {
  raise();
  activateWindow();
  // When the window is already active, activateWindow brings no activation event and so no
  // ChargeTextes; the flag makes sure that the record is read. If ChargeTextes has run, the flag
  // is set and only the colour and the focus remain to be done.
  if (!controlesCharges_) {
    ChargeTextes();
  } else {
    Colore(lignePrecedente_, CouleurBleue);
    FocusLigneCourante();
  }
}

// The current row's edit takes the focus; one that has it already reports
// the row again, as a new focus would.
void TBoiteDeSaisie::FocusLigneCourante() {
  TEditSaisie* e = Edition(ligneCourante_);
  if (!e) return;
  if (!isActiveWindow()) activateWindow();
  if (e->hasFocus()) {
    ChangeLigne(ligneCourante_);
  } else {
    e->setFocus();
  }
}

// Runs when an edit reports the focus. Pop-ups, default button and "E" go back to their resting
// state before the range test, so a row out of range has that effect too. ligneCourante_ changes
// only near the end, as the code before it needs the row being left.
void TBoiteDeSaisie::ChangeLigne(int r) {
  DialogueSaisie& d = *dialogue_;
  controlesCharges_ = false;
  FermeFenetres();
  RemetDefautSurOk();
  if (avecExpressions_) Bouton(IdBoutonE)->hide();
  if (r < 1 || r > nombreLignes_) return;
  if (r == ligneCourante_) {
    // Same row: the cursor returns to the end of the recorded selection, which is then collapsed.
    // A keypad insertion thus leaves the cursor just after the inserted text.
    editions_[size_t(r - 1)]->setCursorPosition(d.FinSelection);
    d.DebutSelection = d.FinSelection;
  } else {
    lignePrecedente_ = ligneCourante_;
    Colore(lignePrecedente_, CouleurBleue);
    if (TEditSaisie* quittee = Edition(lignePrecedente_)) {
      bool& tout = toutSelectionner_[size_t(lignePrecedente_ - 1)];
      if (tout) {
        quittee->selectAll();
        tout = false;
      } else {
        quittee->end(false);
      }
    }
    ligneMarquee_ = true;
    if (rappelsOuverts_) kvp::EnvoieMessage(figure_, MessageRappelsUtiles, d.Lignes[r].TypeArgument, 0);
  }
  ligneCourante_ = r;
  // The current row is shown red only once ligneMarquee_ has been set, by a change of row or by a
  // refused validation.
  Colore(r, ligneMarquee_ ? CouleurRouge : CouleurBleue);
  if (avecExpressions_ && LigneFormule(r)) Bouton(IdBoutonE)->show();
}

// The first row that is empty and not Facultative stops the validation. With rows 1 and 3 filled,
// 2 empty and 3 current, row 3 turns blue, row 2 becomes current and red, and SaisieOk is not
// sent.
void TBoiteDeSaisie::ValideSaisie() {
  const DialogueSaisie& d = *dialogue_;
  FermeFenetres();
  lignePrecedente_ = ligneCourante_;
  int vide = 0;
  for (int i = 1; i <= nombreLignes_ && vide == 0; ++i)
    if (editions_[size_t(i - 1)]->text().isEmpty() && d.Lignes[i].Facultative == 0) vide = i;
  if (vide == 0) {
    SauveTextes();
    Colore(lignePrecedente_, CouleurBleue);
    Envoie(SaisieOk);
    return;
  }
  ligneMarquee_ = true;
  if (vide != ligneCourante_) {
    ligneCourante_ = vide;
    // Writes the new row into the record and clears controlesCharges_, so that PrendFocus reloads
    // on that row; without it ChargeTextes could go back to the row the record held before.
    SauveTextes();
    PrendFocus();
  }
  BoiteMessageNum(TexteSaisieIncomplete, TitreAttention, kvp::MB_ICONEXCLAMATION);
  Colore(ligneCourante_, CouleurRouge);
  FocusLigneCourante();
}

// Does nothing while the expression window is open. Otherwise the texts are saved and a formula
// row is submitted to the figure; MessageLigneValidee, when it comes, opens that window or gives
// the focus back to the row.
void TBoiteDeSaisie::ValideLigne() {
  if (fenetreExpression_) return;
  SauveTextes();
  if (LigneFormule(ligneCourante_)) Envoie(SaisieValideLigne);
}

void TBoiteDeSaisie::Rappels() {
  FermeFenetres();
  SauveTextes();
  rappelsOuverts_ = true;
  const int r = ligneCourante_ >= 1 && ligneCourante_ <= nombreLignes_ ? ligneCourante_ : 0;
  kvp::EnvoieMessage(figure_, MessageRappelsUtiles, dialogue_->Lignes[r].TypeArgument, 0);
}

void TBoiteDeSaisie::Aide() {
  const DialogueSaisie& d = *dialogue_;
  if (fenetreAidePrototype_) return;
  FermeFenetres();
  SauveTextes();
  if (d.EstPrototype && d.TexteAidePrototype && *d.TexteAidePrototype) {
    const QRect boite = frameGeometry();
    const int x = boite.left() + 10;
    int y = boite.bottom() - 20;
    // The pop-up is raised by steps of 10 until its first 35 pixels fit: on a screen 768 high, y
    // goes from 760 down to 730, where 765 fits.
    const int hauteurEcran = kvp::MetriqueSysteme(kvp::Metrique::HauteurEcran);
    while (y + 35 > hauteurEcran && y > 0) y -= 10;
    fenetreAidePrototype_ = new TAidePrototype(this, poignee_, d.TexteAidePrototype, x, y);
  } else {
    Envoie(SaisieAide);
  }
}

// Escape passes false, so the pop-ups are still open when the figure is told; the cancel button
// and the window's close shut them first.
void TBoiteDeSaisie::Abandonne(bool fermer) {
  if (fermer) FermeFenetres();
  Envoie(SaisieAbandon);
}

void TBoiteDeSaisie::OuvreExpression() {
  FermeFenetres();
  const QRect boite = frameGeometry();
  fenetreExpression_ = new TFenetreExpression(this, poignee_, dialogue_->ExpressionPreparee,
                                              boite.left() + boite.width() - 5, boite.top() + 15);
}

// Closes the pop-ups. They may be closing from one of their own handlers
// (their button gives the focus back, which closes them), hence the late
// deletion.
void TBoiteDeSaisie::FermeFenetres() {
  for (QWidget* w : {static_cast<QWidget*>(fenetreExpression_), static_cast<QWidget*>(fenetreAidePrototype_)}) {
    if (!w) continue;
    w->hide();
    w->deleteLater();
  }
  // Cleared at once, before Qt deletes the windows, so that the tests in ValideLigne and Aide see
  // them as closed and later calls do not reach them.
  fenetreExpression_ = nullptr;
  fenetreAidePrototype_ = nullptr;
}

void TBoiteDeSaisie::RemetDefautSurOk() {
  const TBoutonSaisie* ok = boutons_[size_t(rangOk_)];
  idBoutonImite_ = IdBoutonOk;
  boutonDefaut_->setText(ok->text());
  boutonDefaut_->setGeometry(ok->geometry());
}

// The focus goes to the default button laid over the target, not to the target itself. Enter and
// Tab then come from one button, and idBoutonImite_ tells which one it is standing for. A position
// that is not a button's changes nothing.
void TBoiteDeSaisie::AllerAuBouton(int position) {
  const TBoutonSaisie* bouton = BoutonEnPosition(position);
  if (!bouton) return;
  boutonDefaut_->setText(bouton->text().left(19));
  boutonDefaut_->setGeometry(bouton->geometry());
  boutonDefaut_->raise();
  idBoutonImite_ = bouton->Id();
  boutonDefaut_->setFocus();
}

// Enter on the default button is first translated to the imitated one: over cancel, with 8 stops,
// position 9 becomes 7. Enter in an edit or a list validates the whole box; the lists give their
// ids as position.
void TBoiteDeSaisie::Entree(int position, int id) {
  if (position == nombreArrets_ + 1) {
    id = idBoutonImite_;
    position = PositionDe(id);
  }
  if ((position >= 1 && position <= nombreEditions_) || position == IdListeLigne0 || position == IdListeFinale) {
    ValideSaisie();
    return;
  }
  if (id == 0)
    if (const TBoutonSaisie* b = BoutonEnPosition(position)) id = b->Id();
  ActionBouton(id);
}

void TBoiteDeSaisie::ActionBouton(int id) {
  switch (id) {
    case IdBoutonE: ValideLigne(); break;
    case IdBoutonR: Rappels(); break;
    case IdBoutonAideSaisie: Aide(); break;
    case IdBoutonAnnuler: Abandonne(true); break;
    case IdBoutonOk: ValideSaisie(); break;
    default: break;
  }
}

// Tab leaves an edit for the first visible button, runs through the buttons, then goes to the
// trailing list if shown, to the list of row 0 and back to the current row. The other entry rows
// are reached with the arrows.
void TBoiteDeSaisie::Tabulation(int position) {
  if (position == nombreArrets_ + 1) position = PositionDe(idBoutonImite_);
  if (position == IdListeLigne0) {
    FocusLigneCourante();
    return;
  }
  if (position == IdListeFinale) {
    if (listeLigne0_) {
      listeLigne0_->setFocus();
    } else {
      FocusLigneCourante();
    }
    return;
  }
  if (position >= 1 && position <= nombreEditions_) {
    // The "E" button is hidden on a row without formula.
    AllerAuBouton(nombreEditions_ + (avecExpressions_ && !LigneFormule(ligneCourante_) ? 2 : 1));
    return;
  }
  // With 8 stops, position 5 gives 6. Cancel at 7 gives 8, which is "Ok" and becomes 0, the end of
  // the buttons; "Ok" itself gives 9 % 9 = 0.
  int k = (position + 1) % (nombreArrets_ + 1);
  if (k == nombreArrets_) k = 0;  // "Ok", under the default button, is no stop
  if (k != 0) {
    AllerAuBouton(k);
    return;
  }
  RemetDefautSurOk();
  if (listeFinale_ && finaleVisible_) {
    listeFinale_->setFocus();
  } else if (listeLigne0_) {
    listeLigne0_->setFocus();
  } else {
    FocusLigneCourante();
  }
}

void TBoiteDeSaisie::Fleche(int sens) {
  if (nombreEditions_ == 0) return;
  // The remainder over the row count plus one is 0 past either end, and 0 is then mapped to the
  // opposite end. With 3 rows, down from 3 is 8 % 4 = 0, hence 1; up from 1 is 4 % 4 = 0, hence 3.
  int r = (ligneCourante_ + sens + nombreEditions_ + 1) % (nombreEditions_ + 1);
  if (r == 0) r = sens < 0 ? nombreEditions_ : 1;
  editions_[size_t(r - 1)]->setFocus();
  kvp::EnvoieMessage(poignee_, SaisieFocusEdition, uintptr_t(r), 0);
}

// A keypad key replaces the current formula row's selection by its text,
// unless the row would then pass its length (at most 80).
void TBoiteDeSaisie::InsereTouche(int k) {
  if (k < 1 || k > 9 || !LigneFormule(ligneCourante_)) return;
  DialogueSaisie& d = *dialogue_;
  SauveTextes();
  LigneDialogue& l = d.Lignes[ligneCourante_];
  const std::string_view touche = TextesTouches[size_t(k - 1)];
  const std::string_view valeur = Valeur(l);
  const size_t limite = std::min<size_t>(l.LongueurMax, CapaciteValeur);
  if (valeur.size() + touche.size() <= limite) {
    // The bounds are put in order before substr: debut at most the size, fin between debut and the
    // size. In "2*x" with the x selected, debut is 2 and fin 3; the key "PI" gives "2*PI" and the
    // cursor goes to 4.
    const size_t debut = std::min<size_t>(d.DebutSelection, valeur.size());
    const size_t fin = std::clamp<size_t>(d.FinSelection, debut, valeur.size());
    // valeur views l.Valeur, so the new text is built apart before it replaces the row's content.
    std::string texte;
    texte.reserve(CapaciteValeur);
    texte.append(valeur.substr(0, debut)).append(touche).append(valeur.substr(fin));
    FixeValeur(l, texte);
    d.DebutSelection = d.FinSelection = uint16_t(debut + touche.size());
  }
  ChargeTextes();
}

intptr_t TBoiteDeSaisie::Traite(const kvp::Message& m) {
  const int w = int(m.wParam & 0xFFFF);
  switch (m.numero) {
    case SaisieFocusEdition: ChangeLigne(w); return 0;
    case SaisieTouche: InsereTouche(w); return 0;
    case SaisieEntree: Entree(w, int(m.lParam & 0xFFFF)); return 0;
    case SaisieTabulation: Tabulation(w); return 0;
    case SaisieEchappement: Abandonne(false); return 0;
    case SaisieHaut: Fleche(-1); return 0;
    case SaisieBas: Fleche(+1); return 0;
    case SaisieF1:
      if (dialogue_->ContexteAide != 0) Aide();
      return 0;
    case SaisieRetourExpression: FocusLigneCourante(); return 0;
    case SaisieRetourAide:
      if (w == 1) {
        Envoie(SaisieAide);
      } else {
        FocusLigneCourante();
      }
      return 0;
    case MessageLigneValidee:
      if (w != 0) {
        OuvreExpression();
      } else {
        FocusLigneCourante();
      }
      return 0;
    case MessageListeFermee: rappelsOuverts_ = false; return 0;
    case kvp::WM_COMMAND:
      // The default button acts for the one it covers, so its click goes through Entree, which
      // looks up idBoutonImite_.
      if (w == IdBoutonDefaut)
        Entree(nombreArrets_ + 1, IdBoutonDefaut);
      else
        ActionBouton(w);
      return 0;
    default: return 0;
  }
}

}  // namespace kvprog
