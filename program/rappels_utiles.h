// The "Rappels utiles" list: the objects of a figure that fit an argument
// type, beside the tool window that asked for them, reporting to the figure
// window with a message of the tool's own.
#pragma once

#include <QWidget>
#include <cstdint>

#include "program/liste_formules.h"

namespace kvprog {

// Opens the list in the slot at the right edge of 'fenetre' (which keeps
// the focus); its reports go to 'proprietaire' as message 'message' with
// the code in the high word of lParam. 'parentQt' is the Qt parent (the
// frame).
void OuvreRappelsUtiles(Figure* figure, ListeOuverte& liste, QWidget* parentQt, uintptr_t proprietaire,
                        uint16_t typeArgument, uint16_t mode, uint32_t message, QWidget* fenetre);

}  // namespace kvprog
