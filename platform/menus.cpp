/*
 * Keeps each menu as a list of items in one registry, keyed by handle, and changes or reads the
 * items by position. Sub-menus are links by handle, each either owned or borrowed; ownership
 * decides what is destroyed along with an item or a menu. The links must never form a cycle and
 * never name a destroyed menu, because the recursive walks rely on both. Adding a link checks the
 * first rule, and destroying a menu restores the second by removing the items that open it. The
 * registry has no lock, so calls must not overlap between threads.
 */
#include "platform/menus.h"

#include <map>
#include <vector>

namespace kvp {

namespace {

// One struct for three kinds of item: a command, a sub-menu (sousMenu not 0) or a separator. A
// separator keeps commande at 0, the value of CommandeSeparateur.
struct Option {
  std::string texte;
  uint16_t commande = 0;
  Menu sousMenu = 0;
  bool emprunte = false;  // sousMenu belongs to another item
  bool separateur = false;
  bool grisee = false;
  bool cochee = false;
};

struct Registre {
  std::map<Menu, std::vector<Option>> menus;
  Menu prochain = 0x4D000001;  // distinct from other kinds of handles
};

Registre& LeRegistre() {
  static Registre r;
  return r;
}

std::vector<Option>* Options(Menu menu) {
  auto it = LeRegistre().menus.find(menu);
  return it == LeRegistre().menus.end() ? nullptr : &it->second;
}

// The pointer is good only until the next insertion or removal in the same menu, which may move
// the items.
Option* OptionA(Menu menu, int position) {
  std::vector<Option>* o = Options(menu);
  if (!o || position < 0 || size_t(position) >= o->size()) return nullptr;
  return &(*o)[size_t(position)];
}

bool Insere(Menu menu, Option option, int position) {
  std::vector<Option>* o = Options(menu);
  if (!o) return false;
  // In a menu of 3 items, positions -1, 3 and 7 all append, while 0 to 2 insert before the item
  // there.
  if (position < 0 || size_t(position) > o->size()) position = int(o->size());
  o->insert(o->begin() + position, std::move(option));
  return true;
}

// True when 'cible' is 'racine' or one of its sub-menus at any depth. The
// model never holds a cycle (AjouteSousMenu refuses them), so this ends.
bool Contient(Menu racine, Menu cible) {
  // Borrowed links are followed like owned ones, since a loop made through either would keep the
  // recursion from ending.
  if (racine == cible) return true;
  const std::vector<Option>* o = Options(racine);
  if (o)
    for (const Option& op : *o)
      if (op.sousMenu && Contient(op.sousMenu, cible)) return true;
  return false;
}

// Whether an item owns the sub-menu (borrowing items do not count).
bool EstRattache(Menu sousMenu) {
  for (const auto& [m, options] : LeRegistre().menus)
    for (const Option& op : options)
      if (op.sousMenu == sousMenu && !op.emprunte) return true;
  return false;
}

// Makes no check of its own: both callers have to rule out cycles and unknown sub-menus first. An
// unknown parent is caught by Insere.
bool InsereSousMenu(Menu menu, std::string_view texte, Menu sousMenu, int position, bool emprunte) {
  Option op;
  op.texte = texte;
  op.commande = CommandeSousMenu;
  op.sousMenu = sousMenu;
  op.emprunte = emprunte;
  return Insere(menu, std::move(op), position);
}

}  // namespace

Menu CreeMenu() {
  Registre& r = LeRegistre();
  const Menu m = r.prochain++;
  // Indexing the map creates the empty item list, and with it the menu: from here on the handle is
  // known.
  r.menus[m];
  return m;
}

void DetruitMenu(Menu menu) {
  std::vector<Option>* o = Options(menu);
  if (!o) return;
  // The items are taken out first because erasing the entry destroys the list, and their own
  // sub-menus still have to be followed afterwards. The loop below runs on this local list, which
  // the nested calls cannot change.
  std::vector<Option> options = std::move(*o);
  LeRegistre().menus.erase(menu);
  // The items that opened it go too (owner and borrowers): no item keeps a
  // dead handle.
  for (auto& [m, parent] : LeRegistre().menus)
    std::erase_if(parent, [menu](const Option& op) { return op.sousMenu == menu; });
  for (const Option& op : options)
    if (op.sousMenu && !op.emprunte) DetruitMenu(op.sousMenu);
}

bool MenuExiste(Menu menu) { return Options(menu) != nullptr; }

bool AjouteOption(Menu menu, std::string_view texte, uint16_t commande, int position) {
  Option op;
  op.texte = texte;
  op.commande = commande;
  return Insere(menu, std::move(op), position);
}

bool AjouteSousMenu(Menu menu, std::string_view texte, Menu sousMenu, int position) {
  // A sub-menu belongs to one item only, and never holds its own parent.
  if (!MenuExiste(sousMenu) || EstRattache(sousMenu) || Contient(sousMenu, menu)) return false;
  return InsereSousMenu(menu, texte, sousMenu, position, false);
}

bool AjouteSousMenuEmprunte(Menu menu, std::string_view texte, Menu sousMenu, int position) {
  // Ownership is not tested, so a sub-menu that already hangs elsewhere, or that no item owns yet,
  // can be borrowed.
  if (!MenuExiste(menu) || !MenuExiste(sousMenu) || Contient(sousMenu, menu)) return false;
  return InsereSousMenu(menu, texte, sousMenu, position, true);
}

bool EstEmprunte(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op && op->emprunte;
}

bool AjouteSeparateur(Menu menu, int position) {
  Option op;
  op.separateur = true;
  return Insere(menu, std::move(op), position);
}

bool SupprimeOption(Menu menu, int position) {
  if (!OptionA(menu, position)) return false;
  std::vector<Option>* o = Options(menu);
  // Copied, because the erase below destroys the item. The erase has to come before DetruitMenu,
  // which removes the items that open the sub-menu: done the other way round, the position would
  // already mean the next item.
  const Option op = (*o)[size_t(position)];
  o->erase(o->begin() + position);
  if (op.sousMenu && !op.emprunte) DetruitMenu(op.sousMenu);
  return true;
}

// An own sub-menu stays in the registry with no owner. The caller needs its handle, read with
// SousMenu beforehand, to attach or destroy it later.
bool RetireOption(Menu menu, int position) {
  if (!OptionA(menu, position)) return false;
  std::vector<Option>* o = Options(menu);
  o->erase(o->begin() + position);
  return true;
}

bool ModifieOption(Menu menu, int position, std::string_view texte, uint16_t commande) {
  Option* op = OptionA(menu, position);
  if (!op || op->separateur) return false;
  op->texte = texte;
  // For a sub-menu item the given number is ignored and CommandeSousMenu stays, yet the call still
  // succeeds.
  if (!op->sousMenu) op->commande = commande;
  return true;
}

int NombreOptions(Menu menu) {
  const std::vector<Option>* o = Options(menu);
  return o ? int(o->size()) : -1;
}

std::string TexteOption(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op ? op->texte : std::string();
}

uint16_t CommandeOption(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op ? op->commande : 0;
}

Menu SousMenu(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op ? op->sousMenu : 0;
}

bool EstSeparateur(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op && op->separateur;
}

bool GriseOption(Menu menu, int position, bool grisee) {
  Option* op = OptionA(menu, position);
  if (!op) return false;
  op->grisee = grisee;
  return true;
}

// Sets this item alone: checking one item of a group does not uncheck the others.
bool CocheOption(Menu menu, int position, bool cochee) {
  Option* op = OptionA(menu, position);
  if (!op) return false;
  op->cochee = cochee;
  return true;
}

bool EstGrisee(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op && op->grisee;
}

bool EstCochee(Menu menu, int position) {
  const Option* op = OptionA(menu, position);
  return op && op->cochee;
}

}  // namespace kvp
