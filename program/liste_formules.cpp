/*
 * Shows lines of formula text in a tool window and turns the user's choice into messages for a
 * parent window. An opener creates the list, sets its fields, adds elements measured by the
 * formula library and calls Realise, which builds the Qt view; the model reads those elements and
 * the delegate paints them. SelectionChangee copies the view's selection into a set of rows, used
 * to paint and copy, and a set of keys, used to answer the parent. Buttons and keys report through
 * Rapporte, and OuvreListeCategorie passes the chosen keys to the figure engine and closes the
 * list.
 */
#include "program/liste_formules.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstring>
#include <memory>

#include "common/chaines.h"
#include "common/garde_mode.h"
#include "common/reel.h"
#include "core/figure/codes.h"
#include "formulix.h"
#include "platform/contexte.h"
#include "platform/fenetres.h"
#include "platform/metafichier.h"
#include "platform/pressepapiers.h"
#include "platform/son.h"
#include "platform/texte.h"
#include "program/messages.h"

namespace kvprog {

namespace {

constexpr int HauteurMinimale = 200;
constexpr size_t LongueurLigne = 255;

std::string_view Coupe(std::string_view s, size_t n) { return s.substr(0, std::min(s.size(), n)); }

void Notifie(uintptr_t fenetre, uintptr_t code) { kvp::EnvoieMessage(fenetre, MessageNotification, code, 0); }

int LargeurEcran() {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  return ecran ? ecran->geometry().width() : 640;
}

}  // namespace

// ---- Items ------------------------------------------------------------------

ElementListe ElementListe::Depuis(std::string_view texte) {
  // Measures the text once and keeps the result for layout and painting. Dessus and Dessous are
  // offsets from the drawing position, and 30 pixels are added to the width: a text 120 wide makes
  // an element of 150. Cle is left for the caller to set.
  ElementListe e;
  e.TexteAffiche = std::string(Coupe(texte, LongueurLigne));
  uint8_t chaine[256];
  kv::VersChaineK(chaine, e.TexteAffiche);
  int16_t haut = 0, bas = 0, largeur = 0;
  uint8_t ok = 0;
  ENCOMBREMENTEXPG(chaine, &haut, &bas, &largeur, &ok);
  e.Dessus = haut;
  e.Dessous = bas;
  e.LargeurElement = int16_t(largeur + 30);
  return e;
}

void DessineElement(uintptr_t contexte, int x, int y, uint8_t couleur, const ElementListe& element,
                    uint8_t typeFormules) {
  uint8_t chaine[256];
  kv::VersChaineK(chaine, element.TexteAffiche);
  // x and y are pixels and are divided by the cell size for the library. y is the drawing
  // position, not the top: a caller that wants the line's top at 0 passes -Dessus.
  const kv::Reel larg{int(LARG())}, haut{int(HAUT())};
  EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT(contexte, chaine, kv::VersOctets(kv::Reel(x) / larg),
                                  kv::VersOctets(kv::Reel(y) / haut), couleur, couleur, typeFormules, 0);
}

bool EstCommandeChoisissable(unsigned code) {
  // Accepts 1 to 178 except 161 and 167; 0 and codes from 179 up are refused.
  return code != 0 && code < 256 && code != 161 && code != 167 && !(code >= 179 && code <= 255);
}

bool TListeCommandes::EstChoisissable(uint16_t cle) const { return EstCommandeChoisissable(cle); }

// ---- Model and delegate -------------------------------------------------------

class ModeleListe final : public QAbstractListModel {
 public:
  // The model keeps no lines of its own: rowCount and data read the list's elements, so lines
  // added or removed once the view exists must be announced through Ajoute or Reinitialise.
  explicit ModeleListe(TListeFormules* liste) : QAbstractListModel(liste), liste_(liste) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : int(liste_->Elements().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount({})) return {};
    const ElementListe& e = liste_->Elements()[size_t(index.row())];
    if (role == Qt::DisplayRole) return kvp::DepuisCp1252(e.TexteAffiche);
    if (role == Qt::UserRole) return int(e.Cle);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid() || index.row() >= rowCount({})) return Qt::NoItemFlags;
    const uint16_t cle = liste_->Elements()[size_t(index.row())].Cle;
    if (liste_->ModeSelection == SelectionAucune || !liste_->EstChoisissable(cle)) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }
  void Ajoute(int ligne) {
    beginInsertRows({}, ligne, ligne);
    endInsertRows();
  }
  void Reinitialise() {
    beginResetModel();
    endResetModel();
  }
  void Change(int ligne) { emit dataChanged(index(ligne), index(ligne)); }

 private:
  TListeFormules* liste_;
};

// Lines are measured as the formula library lays them out and painted
// through it into an image context kept between lines; a chosen line is
// inverted.
class DelegueListe final : public QStyledItemDelegate {
 public:
  explicit DelegueListe(TListeFormules* liste) : QStyledItemDelegate(liste), liste_(liste) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const ElementListe& e = liste_->Elements()[size_t(index.row())];
    return {std::max(1, liste_->LargeurMax - 10), std::max(1, e.Hauteur())};
  }

  void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ElementListe& e = liste_->Elements()[size_t(index.row())];
    const QRect r = option.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    // The image is reused from line to line and made again when one does not fit, at least 64 ×
    // 32. It can be larger than the line, so only the line's rectangle is inverted and copied out.
    if (!image_ || image_->Image().width() < r.width() || image_->Image().height() < r.height())
      image_ = std::make_unique<kvp::ContexteImage>(std::max(r.width(), 64), std::max(r.height(), 32));
    QImage& image = image_->Image();
    image.fill(Qt::white);
    DessineElement(image_->Poignee(), 0, -e.Dessus, liste_->CouleurLigne(e.Cle), e, liste_->TypeFormules());
    if (liste_->ModeSelection != SelectionAucune && liste_->IndicesChoisis().count(index.row()))
      for (int y = 0; y < r.height(); ++y) {
        // Flips the three colour bytes and leaves the top byte alone, so white FFFFFF becomes
        // 000000; the cast needs an image with 32-bit pixels. The rows come from IndicesChoisis,
        // not from Qt's option state, so the inversion follows what SelectionChangee last stored.
        auto* ligne = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < r.width(); ++x) ligne[x] ^= 0x00FFFFFF;
      }
    peintre->drawImage(r.topLeft(), image, QRect(0, 0, r.width(), r.height()));
  }

 private:
  TListeFormules* liste_;
  mutable std::unique_ptr<kvp::ContexteImage> image_;
};

// ---- The list window ------------------------------------------------------------

TListeFormules::TListeFormules(QWidget* parent, const QWidget* relatif, std::string_view titre)
    : QWidget(parent, Qt::Tool) {
  const QPoint coin = relatif->mapToGlobal(QPoint(0, 0));
  // The window opens 16 pixels in from the corner of relatif, and the width limit is reduced by
  // the same 16, which brings the list at its widest to the right edge of relatif.
  position_ = coin + QPoint(16, 16);
  LargeurLimite = relatif->width() - 16;
  setWindowTitle(kvp::DepuisCp1252(titre));
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
}

TListeFormules::TListeFormules(QWidget* parent, QPoint position, std::string_view titre)
    : QWidget(parent, Qt::Tool), position_(position) {
  // Limits the width to what the primary screen has left on the right of the position, counting
  // 640 pixels when there is no screen.
  LargeurLimite = LargeurEcran() - position.x();
  setWindowTitle(kvp::DepuisCp1252(titre));
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
}

TListeFormules::~TListeFormules() { kvp::DetruitFenetre(poignee_); }

void TListeFormules::AppliqueModeSelection() {
  switch (ModeSelection) {
    case SelectionMultiple:
    case SelectionUneParmiPlusieurs:
      boiteListe_->setSelectionMode(QAbstractItemView::MultiSelection);
      break;
    case SelectionEtendue:
      boiteListe_->setSelectionMode(QAbstractItemView::ExtendedSelection);
      break;
    case SelectionAucune:
      boiteListe_->setSelectionMode(QAbstractItemView::NoSelection);
      break;
    default:
      boiteListe_->setSelectionMode(QAbstractItemView::SingleSelection);
      break;
  }
}

void TListeFormules::Realise() {
  // ModeSelection must be set before this, as Qt's selection mode is taken from it here. Lines may
  // come before or after: those already stored are in the model from the start.
  modele_ = new ModeleListe(this);
  delegue_ = new DelegueListe(this);
  boiteListe_ = new QListView(this);
  boiteListe_->setProperty("id", IdBoiteListe);
  boiteListe_->setModel(modele_);
  boiteListe_->setItemDelegate(delegue_);
  boiteListe_->setUniformItemSizes(false);
  boiteListe_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  boiteListe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  boiteListe_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  boiteListe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AppliqueModeSelection();
  connect(boiteListe_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& choisies, const QItemSelection&) {
            if (changeEnCours_) return;
            // One line at a time on a list that allows several: the line
            // just chosen replaces the others.
            if (ModeSelection == SelectionUneParmiPlusieurs && !choisies.indexes().isEmpty()) {
              const kv::GardeMode<bool> garde(changeEnCours_, true);
              boiteListe_->selectionModel()->select(choisies, QItemSelectionModel::ClearAndSelect);
            }
            SelectionChangee();
          });
  LargeurMax = 30;
  for (const ElementListe& e : elements_) LargeurMax = std::max<int>(LargeurMax, e.LargeurElement + 30);
  LargeurMax = std::min(LargeurMax, std::max(30, LargeurLimite));
  realisee_ = true;
  move(position_);
  resize(LargeurMax, HauteurMinimale);
  PlaceBoiteListe();
  show();
  activateWindow();
  boiteListe_->setFocus();
}

void TListeFormules::PlaceBoiteListe() {
  if (!boiteListe_) return;
  boiteListe_->setUpdatesEnabled(false);
  boiteListe_->setGeometry(0, HautListe, width(), std::max(0, height() - HautListe));
  boiteListe_->setUpdatesEnabled(true);
}

void TListeFormules::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceBoiteListe();
}

void TListeFormules::Elargit() {
  if (!realisee_) return;
  resize(std::min(LargeurMax, std::max(30, LargeurLimite)), std::max(height(), HauteurMinimale));
}

void TListeFormules::AjouteTexte(std::string_view texte) { AjouteElement(ElementListe::Depuis(texte)); }

void TListeFormules::AjouteElement(ElementListe element) {
  // Before Realise there is no model and Elargit returns at once, so the line is only stored, and
  // Realise takes its width into account later.
  LargeurMax = std::max<int>(LargeurMax, element.LargeurElement);
  elements_.push_back(std::move(element));
  if (modele_) modele_->Ajoute(int(elements_.size()) - 1);
  Elargit();
}

void TListeFormules::VideListe() {
  elements_.clear();
  // The chosen rows and keys go with the lines they refer to. The width starts again from 30, and
  // the window widens as AjouteElement brings new lines.
  indicesChoisis_.clear();
  clesChoisies_.Vide();
  if (modele_) modele_->Reinitialise();
  LargeurMax = 30;
  if (realisee_) resize(30, HauteurMinimale);
}

void TListeFormules::SelectionneElement(uint16_t cle) {
  if (!boiteListe_) return;
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].Cle != cle) continue;
    if (!EstChoisissable(cle)) return;
    const QModelIndex index = modele_->index(int(i));
    // Outside single selection the line is added to those chosen; under SelectionUneParmiPlusieurs
    // the handler in Realise then removes the others.
    if (ModeSelection != SelectionUnique)
      boiteListe_->selectionModel()->select(index, QItemSelectionModel::Select);
    else
      boiteListe_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    return;
  }
}

void TListeFormules::SelectionChangee() {
  // Rebuilt from the whole selection instead of the change, so rows and keys stay in step. The
  // final update repaints the visible lines, since the inversion depends on these rows.
  indicesChoisis_.clear();
  clesChoisies_.Vide();
  for (const QModelIndex& index : boiteListe_->selectionModel()->selectedIndexes()) {
    const uint16_t cle = elements_[size_t(index.row())].Cle;
    if (!EstChoisissable(cle)) continue;
    indicesChoisis_.insert(index.row());
    clesChoisies_.Ajoute(cle);
  }
  boiteListe_->viewport()->update();
}

void TListeFormules::DefileJusqua(int ligne) {
  if (boiteListe_ && ligne >= 0 && ligne < int(elements_.size()))
    boiteListe_->scrollTo(modele_->index(ligne), QAbstractItemView::PositionAtTop);
}

void TListeFormules::CopieListe() {
  if (indicesChoisis_.empty() || !kvp::PressePapiersDisponible()) {
    kvp::Bip(0);
    return;
  }
  int largeur = 1, hauteur = 0;
  for (int i : indicesChoisis_) {
    largeur = std::max<int>(largeur, elements_[size_t(i)].LargeurElement);
    hauteur += elements_[size_t(i)].Hauteur();
  }
  hauteur = std::max(hauteur, 1);
  kvp::ContexteEnregistrement enregistrement(largeur, hauteur);
  enregistrement.FixeModeProjection(kvp::ModeProjection::Anisotrope);
  enregistrement.FixeOrigineFenetre(0, 0);
  enregistrement.FixeEtendueFenetre(largeur, hauteur);
  int y = 0;
  for (int i : indicesChoisis_) {
    const ElementListe& e = elements_[size_t(i)];
    // Stacks the lines without gaps: y goes from a line's top to its drawing position, then to its
    // bottom. Two lines with Dessus -12 and Dessous 5 are drawn at 12 and 29, and the picture ends
    // at 34.
    y -= e.Dessus;
    DessineElement(enregistrement.Poignee(), 0, y, 0, e, TypeFormules());
    y += e.Dessous;
  }
  if (!kvp::CopieImage({enregistrement.Ferme(), largeur * 27, hauteur * 27})) kvp::Bip(0);
}

bool TListeFormules::event(QEvent* e) { return QWidget::event(e); }

intptr_t TListeFormules::Traite(const kvp::Message& m) {
  if (m.numero == kvp::WM_COMMAND && m.wParam == 280) CopieListe();
  return 0;
}

// ---- With buttons ----------------------------------------------------------------

QPushButton* TListeAvecBoutons::Bouton(int id, unsigned texte, int x) {
  auto* bouton = new QPushButton(kvp::DepuisCp1252(Coupe(kv::ChaineRessource(texte), 10)), this);
  bouton->setProperty("id", id);
  // Buttons are 60 wide and Realise steps by 61, so they stand at x = 1, 62, 123; with 1 pixel
  // above they end at 23, inside the 24-pixel strip the openers reserve.
  bouton->setGeometry(x, 1, 60, 22);
  bouton->setAutoDefault(false);
  bouton->setFocusPolicy(Qt::TabFocus);
  return bouton;
}

void TListeAvecBoutons::Realise() {
  // The base class first builds and shows the window; the buttons are created afterwards and need
  // their own show call because their parent is already visible.
  TListeFormules::Realise();
  int x = 1;
  const auto place = [&](int id, unsigned texte, uint16_t code) {
    QPushButton* b = Bouton(id, texte, x);
    x += 61;
    connect(b, &QPushButton::clicked, this, [this, code] { Rapporte(code); });
    b->show();
    return b;
  };
  if (Boutons & BoutonOk) place(1, 6112, RapportOk)->setDefault(true);
  if (Boutons & BoutonAnnuler) place(2, 6114, RapportAnnuler);
  if (Boutons & BoutonAide) {
    QPushButton* b = Bouton(IdBoutonAide, 6113, x);
    x += 61;
    connect(b, &QPushButton::clicked, this, [this] {
      kvp::EnvoieMessage(Parent, kvp::WM_COMMAND, 224, intptr_t(uintptr_t(NumeroCommande) << 16));
    });
    b->show();
  }
  if (Boutons & BoutonCopier) place(IdBoutonCopier, 6115, RapportCopier);
  // Escape closes the list even without its button.
  if (!(Boutons & BoutonAnnuler)) {
    QPushButton* b = Bouton(2, 6114, x);
    connect(b, &QPushButton::clicked, this, [this] { Rapporte(RapportAnnuler); });
    b->hide();
  }
  if (ModeSelection == SelectionUnique)
    connect(BoiteListe(), &QListView::doubleClicked, this, [this] {
      BoiteListe()->clearSelection();
      Rapporte(RapportDoubleClic);
    });
}

void TListeAvecBoutons::Rapporte(uint16_t code) {
  // The report code travels in the high word of lParam, so a code 3 is sent as 0x30000. The parent
  // may delete the list while it handles the report, as OuvreListeCategorie does, so callers must
  // not touch the list once this returns.
  const intptr_t lParam = intptr_t(uintptr_t(code) << 16);
  // Without EnvoiCommande, NumeroCommande is itself the message number; a copy report is a command
  // in both cases.
  if (EnvoiCommande || code == RapportCopier)
    kvp::EnvoieMessage(Parent, kvp::WM_COMMAND, NumeroCommande, lParam);
  else
    kvp::EnvoieMessage(Parent, NumeroCommande, 0, lParam);
}

void TListeAvecBoutons::ChoisitLegende(bool bloques, bool invalides) {
  // Each legend pushes the view down by 16 pixels, and the labels start where the view used to:
  // from 24, both legends stand at 24 and 40 and the view at 56.
  const int ancien = HautListe;
  if (bloques) HautListe += 16;
  if (invalides) HautListe += 16;
  if (HautListe == ancien) return;
  PlaceBoiteListe();
  int y = ancien;
  const auto legende = [&](int id, unsigned texte) {
    auto* l = new QLabel(kvp::DepuisCp1252(kv::ChaineRessource(texte)), this);
    l->setProperty("id", id);
    l->setGeometry(0, y, 300, 16);
    l->show();
    legendes_.push_back(l);
    y += 16;
  };
  if (bloques) legende(IdLegendeBloques, 2323);
  if (invalides) legende(IdLegendeInvalides, 2324);
}

void TListeAvecBoutons::closeEvent(QCloseEvent* e) {
  // The parent frees the list on its report.
  e->ignore();
  Rapporte(RapportAnnuler);
}

void TListeAvecBoutons::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Rapporte(RapportAnnuler);
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (Boutons & BoutonOk)) {
    Rapporte(RapportOk);
    return;
  }
  TListeFormules::keyPressEvent(e);
}

intptr_t TListeAvecBoutons::Traite(const kvp::Message& m) { return TListeFormules::Traite(m); }

// ---- Filling with objects ------------------------------------------------------

void RemplitListeObjets(Figure* figure, TListeAvecBoutons* liste, uint16_t typeArgument, bool legende) {
  if (!liste || !figure) return;
  kv::EnsembleObjets ensemble{};
  CONSTRUITSELECTION(figure, typeArgument, ensemble.octets);
  liste->HautListe = liste->Boutons ? 24 : 0;
  liste->PlaceBoiteListe();
  const auto entete = [&](unsigned texte) {
    ElementListe e = ElementListe::Depuis(kv::ChaineRessource(texte));
    // Key 0 sets a heading apart from objects, whose numbers start at 1.
    e.Cle = 0;
    liste->AjouteElement(std::move(e));
  };
  if (ensemble.EstVide()) {
    entete(6178);
    return;
  }
  enum Categorie { Predefini, Construit, Affichage, Commande };
  bool presentes[4] = {};
  bool bloques = false, invalides = false;
  const int n = figure->NombreObjets;
  // Sized n + 1 because objects are numbered from 1. This pass finds each object's sentence and
  // category; the next one adds the lines grouped by category, in object order within each.
  std::vector<std::string> phrases(size_t(n) + 1);
  std::vector<uint8_t> categories(size_t(n) + 1);
  for (int i = 1; i <= n; ++i) {
    if (!ensemble.Contient(i)) continue;
    const uint8_t genre = figure->Objets[i].Genre;
    // The first 8 objects are Predefini whatever their Genre.
    const Categorie c = i <= 8                           ? Predefini
                        : genre == kv::Genre::Affichage ? Affichage
                        : genre == kv::Genre::Commande  ? Commande
                                                         : Construit;
    presentes[c] = true;
    categories[size_t(i)] = uint8_t(c);
    uint8_t phrase[256];
    PHRASEOBJET(phrase, figure, uint8_t(i));
    phrases[size_t(i)].assign(1, ' ').append(kv::VueChaineK(phrase));
    if (figure->Objets[i].NonValide) invalides = true;
    // The sentence marks a free object whose piloting is blocked.
    if (phrases[size_t(i)].ends_with(" (*)")) bloques = true;
  }
  constexpr unsigned Entetes[4] = {6179, 6180, 6181, 6182};
  // A category without objects gets no heading. With objects 3 and 10 in the set, 10 being an
  // Affichage, the lines are heading 6179, object 3, heading 6181, object 10.
  for (int c = Predefini; c <= Commande; ++c) {
    if (!presentes[c]) continue;
    entete(Entetes[c]);
    for (int i = 1; i <= n; ++i) {
      if (!ensemble.Contient(i) || categories[size_t(i)] != c) continue;
      ElementListe e = ElementListe::Depuis(phrases[size_t(i)]);
      e.Cle = uint16_t(i);
      liste->AjouteElement(std::move(e));
    }
  }
  if (legende) liste->ChoisitLegende(bloques, invalides);
}

void RafraichitListe(Figure* figure, TListeAvecBoutons* liste, uint16_t typeArgument) {
  if (!liste) return;
  liste->VideListe();
  RemplitListeObjets(figure, liste, typeArgument, false);
}

// ---- Openers ----------------------------------------------------------------------

void FermeListe(ListeOuverte& liste) {
  delete liste.data();
  liste = nullptr;
}

namespace {

TListeAvecBoutons* NouvelleListe(const OrigineListe& origine, std::string_view titre, uint16_t commande,
                                 uint8_t boutons, uint16_t mode) {
  auto* liste = new TListeAvecBoutons(origine.parentQt, origine.fenetre, titre);
  // The fields are set here because Realise reads Boutons and ModeSelection; the callers call it
  // next.
  liste->Parent = origine.poignee;
  liste->NumeroCommande = commande;
  liste->EnvoiCommande = true;
  liste->Boutons = boutons;
  liste->ModeSelection = mode;
  return liste;
}

std::string SansEsperluette(std::string texte) {
  if (const auto p = texte.find('&'); p != std::string::npos) texte.erase(p, 1);
  return texte;
}

}  // namespace

void BasculeRappelObjets(Figure* figure, ListeOuverte& liste, const OrigineListe& origine) {
  if (liste) {
    FermeListe(liste);
    Notifie(origine.poignee, NotificationOutilFerme);
    return;
  }
  const std::string titre =
      std::string(Coupe(std::string(Coupe(origine.legende, 40)) + kv::ChaineRessource(2325), 80));
  liste = NouvelleListe(origine, titre, 124, 0, SelectionAucune);
  liste->Realise();
  RemplitListeObjets(figure, liste, 77, true);
  // Row 0 is the heading and rows 1 to 8 the predefined objects when all are in the set, so row 9,
  // the first line after them, comes to the top; a shorter list is not scrolled.
  liste->DefileJusqua(9);
  Notifie(origine.poignee, NotificationOutilOuvert);
}

void OuvreListeCategorie(Figure* figure, ListeOuverte& liste, const OrigineListe& origine,
                         const kvp::Message& message, uint16_t commande, uint16_t typeArgument, uint16_t mode,
                         uint8_t boutons) {
  // With no list open the call opens one; with one open, the message is taken as its report, whose
  // code is in the high word of lParam.
  if (liste) {
    const uint16_t code = uint16_t(uintptr_t(message.lParam) >> 16);
    const auto auMoteur = [&] {
      // A copy of the keys is passed by address; it lives until TRAITEMESSAGEKV has returned, so
      // the engine can read it during the call.
      kv::EnsembleObjets cles = liste->ClesChoisies();
      MessageKV m{origine.poignee, message.numero, message.wParam, intptr_t(cles.octets), 0};
      return TRAITEMESSAGEKV(figure, &m) != 0;
    };
    switch (code) {
      case RapportOk:
        // A zero answer keeps the list open with its selection, so the user can choose again.
        if (auMoteur()) FermeListe(liste);
        break;
      case RapportCopier:
        // For command 154 the list copies its own lines as a picture and closes; for the others
        // the engine gets the report and the list stays open.
        if (commande == 154) {
          liste->CopieListe();
          FermeListe(liste);
        } else {
          auMoteur();
        }
        break;
      case RapportAnnuler:
        FermeListe(liste);
        break;
      default:
        break;
    }
  } else {
    const kv::GardeMode<uint8_t> ouverte(figure->ListeOuverte, 1);
    liste = NouvelleListe(origine, SansEsperluette(kv::ChaineRessource(commande)), commande, boutons, mode);
    liste->Realise();
    RemplitListeObjets(figure, liste, typeArgument, false);
  }
  Notifie(origine.poignee, liste ? NotificationOutilOuvert : NotificationOutilFerme);
}

namespace {

// The comment's lines as the list shows them: blank lines for the empty
// lines, TABs as blanks, lines cut into pieces of 255 characters.
template <class F>
void LignesCommentaire(std::string_view texte, F&& ligne) {
  size_t p = 0;
  bool premiere = true;
  std::string courante;
  while (p < texte.size()) {
    // Only CRs are counted, LFs are skipped. The text CR LF A CR LF CR LF B gives a blank line, A,
    // a blank line and B.
    int retours = 0;
    while (p < texte.size() && (texte[p] == '\r' || texte[p] == '\n')) {
      if (texte[p] == '\r') ++retours;
      ++p;
    }
    // Before the first line every CR is an empty line; later, every CR
    // beyond the one that ends the line before.
    for (int k = premiere ? 0 : 1; k < retours; ++k) ligne(std::string_view(" "));
    if (p >= texte.size()) break;
    courante.clear();
    const size_t debut = p;
    while (p < texte.size() && texte[p] != '\r' && texte[p] != '\n') {
      // A TAB that opens the line becomes 8 blanks, a later one 2; the cut at 255 comes after this
      // widening, so 300 resulting characters give pieces of 255 and 45.
      if (texte[p] == '\t')
        courante.append(p == debut ? 8 : 2, ' ');
      else
        courante += texte[p];
      ++p;
    }
    for (size_t k = 0; k < courante.size(); k += LongueurLigne)
      ligne(std::string_view(courante).substr(k, LongueurLigne));
    premiere = false;
  }
}

// The line with its "val(" parts replaced by their values.
std::string_view Substitue(Figure* figure, std::string_view ligne, uint8_t (&chaine)[256]) {
  // The result is a view into chaine, valid until the buffer is written again.
  kv::VersChaineK(chaine, ligne);
  uint8_t echec = 0;
  REMPLACEPARTIESVARIABLES(figure, chaine, &echec);
  return kv::VueChaineK(chaine);
}

}  // namespace

void OuvreListeTexte(Figure* figure, ListeOuverte& liste, const OrigineListe& origine) {
  if (!figure->CommentaireFigure || !*figure->CommentaireFigure) return;
  if (liste) {
    FermeListe(liste);
    Notifie(origine.poignee, NotificationOutilFerme);
    return;
  }
  liste = NouvelleListe(origine, Coupe(origine.legende, 40), 124, 0, SelectionAucune);
  liste->ListeTexte = true;
  liste->AvecValeurs = false;
  liste->Realise();
  TListeAvecBoutons* l = liste;
  LignesCommentaire(figure->CommentaireFigure, [&](std::string_view ligne) {
    if (ligne.find("val(") == std::string_view::npos) {
      l->AjouteTexte(ligne);
      return;
    }
    uint8_t chaine[256];
    const std::string_view affichee = Substitue(figure, ligne, chaine);
    ElementListe e = ElementListe::Depuis(affichee);
    // The source is kept only when the substitution changed the line, which leaves
    // ActualiseValeursListe just those lines to compute again; AvecValeurs lets it return at once
    // when there are none.
    if (affichee != ligne) {
      e.TexteSource = std::string(ligne);
      l->AvecValeurs = true;
    }
    l->AjouteElement(std::move(e));
  });
  Notifie(origine.poignee, NotificationOutilOuvert);
}

void ActualiseValeursListe(Figure* figure, TListeAvecBoutons* liste) {
  if (!liste || !liste->ListeTexte || !liste->AvecValeurs || !figure || !figure->CommentaireFigure) return;
  bool change = false;
  uint8_t chaine[256];
  for (ElementListe& e : liste->Elements()) {
    if (e.TexteSource.empty() || e.TexteAffiche == " ") continue;
    // Substitution starts again from the source text, because the displayed text has its "val("
    // parts already replaced. The view is repainted only if a line differs.
    const std::string_view affichee = Substitue(figure, e.TexteSource, chaine);
    if (affichee == e.TexteAffiche) continue;
    e.TexteAffiche.assign(affichee);
    change = true;
  }
  if (change && liste->BoiteListe()) liste->BoiteListe()->viewport()->update();
}

void OuvreListeCommandes(ListeOuverte& liste, const OrigineListe& origine, std::string_view titre,
                         const kv::EnsembleObjets& commandes) {
  if (liste) return;
  auto* l = new TListeCommandes(origine.parentQt, origine.fenetre, titre);
  l->Parent = origine.poignee;
  l->Boutons = BoutonOk | BoutonAide | BoutonAnnuler;
  l->HautListe = 24;
  l->EnvoiCommande = true;
  l->NumeroCommande = 162;
  l->ModeSelection = SelectionMultiple;
  uint8_t nombre = 0;
  uint16_t ordre[256] = {};
  LISTEORDONNEEDESCM(&nombre, ordre);
  for (int k = 0; k < nombre; ++k) {
    uint8_t ligne[256];
    CHAINEPOURMODIFIEMENU(ligne, commandes.octets, uint8_t(ordre[k]));
    ElementListe e = ElementListe::Depuis(kv::VueChaineK(ligne));
    // Codes above 178 get key 0, which EstCommandeChoisissable refuses, so their lines are shown
    // but cannot be chosen.
    e.Cle = ordre[k] > 178 ? 0 : ordre[k];
    // Stored before Realise, so the view starts with all its lines and Realise sets the width from
    // them.
    l->Elements().push_back(std::move(e));
  }
  liste = l;
  l->Realise();
}

}  // namespace kvprog
