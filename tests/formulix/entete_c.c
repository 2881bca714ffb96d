/* The public header compiled as C: the layout a C caller sees. */
#include <stddef.h>

#include "formulix.h"

const size_t kvt_disposition_c[10] = {
    offsetof(ContexteCalcul, Racine),        offsetof(ContexteCalcul, NomsVariables),
    offsetof(ContexteCalcul, ValeursVariables), offsetof(ContexteCalcul, NomsFonctions),
    offsetof(ContexteCalcul, ErreurFormule), sizeof(ContexteCalcul),
    offsetof(NoeudCalcul, AvecParentheses),  offsetof(NoeudCalcul, TypeNoeud),
    offsetof(NoeudCalcul, Charge),           sizeof(NoeudCalcul)};

/* The C name of the exported real. */
Reel kvt_reel_c;
