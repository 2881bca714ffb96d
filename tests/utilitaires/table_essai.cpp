// A small string table standing in for a deliverable's one.
#include "common/chaines.h"

namespace kv {

#define E(n, t) {n, sizeof(t) - 1, t}
const EntreeChaine TableChaines[] = {
    E(10, "#1 et #2"),
    E(11, "Le fichier #1 est introuvable."),
    E(12, "Premi\xE8re ligne$seconde ligne"),
    E(13, "&Ouvrir"),
    E(14, "&Fermer\tCtrl+F4"),
    E(15, "#2 puis #1"),
    E(16, "Aucun param\xE8tre"),
    E(17, "#1, #2, #3"),
    E(18, "Sous-&menu"),
    E(19, "Introuvable"),
};
#undef E
const std::size_t NombreChaines = sizeof(TableChaines) / sizeof(TableChaines[0]);

}  // namespace kv
