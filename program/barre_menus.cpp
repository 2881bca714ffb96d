#include "program/barre_menus.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/fenetres.h"
#include "platform/texte.h"

namespace kvprog {

namespace {

void RemplitMenu(QMenu* menu, kvp::Menu modele, uintptr_t cible, const ComplementMenu& complement);

// A popup filled from its model each time it opens, so that greyed and
// checked states set since are shown; a bar redrawn builds no more than its
// titles.
void LiePopup(QMenu* menu, kvp::Menu modele, uintptr_t cible, const ComplementMenu& complement) {
  auto remplit = [menu, modele, cible, complement] {
    // clear() deletes the items but leaves the sub-menus made before.
    menu->clear();
    qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    if (kvp::MenuExiste(modele)) RemplitMenu(menu, modele, cible, complement);
    if (complement) complement(menu, modele);
  };
  QObject::connect(menu, &QMenu::aboutToShow, menu, remplit);
}

QAction* ActionOption(QObject* parent, kvp::Menu modele, int i, uintptr_t cible) {
  auto* action = new QAction(kvp::DepuisCp1252(kvp::TexteOption(modele, i)), parent);
  const uint16_t commande = kvp::CommandeOption(modele, i);
  action->setEnabled(!kvp::EstGrisee(modele, i));
  if (kvp::EstCochee(modele, i)) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  QObject::connect(action, &QAction::triggered, action,
                   [cible, commande] { kvp::PosteMessage(cible, kvp::WM_COMMAND, commande, 0); });
  return action;
}

void RemplitMenu(QMenu* menu, kvp::Menu modele, uintptr_t cible, const ComplementMenu& complement) {
  const int n = kvp::NombreOptions(modele);
  for (int i = 0; i < n; ++i) {
    if (kvp::EstSeparateur(modele, i)) {
      menu->addSeparator();
    } else if (kvp::Menu sous = kvp::SousMenu(modele, i)) {
      QMenu* popup = menu->addMenu(kvp::DepuisCp1252(kvp::TexteOption(modele, i)));
      popup->setEnabled(!kvp::EstGrisee(modele, i));
      RemplitMenu(popup, sous, cible, complement);
    } else {
      menu->addAction(ActionOption(menu, modele, i, cible));
    }
  }
}

}  // namespace

void RendBarreMenus(QMenuBar* barre, kvp::Menu modele, uintptr_t cible, const ComplementMenu& complement) {
  // The popups and items shown before go (clear() only takes them off the
  // bar).
  const QList<QAction*> anciennes = barre->actions();
  barre->clear();
  for (QAction* a : anciennes) {
    if (QMenu* popup = a->menu(); popup && popup->parent() == barre) delete popup;
    else if (a->parent() == barre) delete a;
  }
  const int n = kvp::NombreOptions(modele);
  for (int i = 0; i < n; ++i) {
    if (kvp::EstSeparateur(modele, i)) continue;
    if (kvp::Menu sous = kvp::SousMenu(modele, i)) {
      QMenu* popup = barre->addMenu(kvp::DepuisCp1252(kvp::TexteOption(modele, i)));
      popup->setEnabled(!kvp::EstGrisee(modele, i));
      LiePopup(popup, sous, cible, complement);
    } else {
      barre->addAction(ActionOption(barre, modele, i, cible));
    }
  }
}

}  // namespace kvprog
