// The records the checking interface exchanges with outside programs: their
// allocation with the library's defaults, the figure handle they carry, and
// access to their packed integer fields.
#pragma once

#include <cstdint>

#include "kvverification.h"

namespace kv {

struct Figure;

// "figure not open": the record's handle names no open figure.
inline constexpr uint8_t ErreurFigureNonOuverte = 12;

// Each NEW zero-fills the record, then sets the defaults; nil when memory
// is short. A figure that is not open gives the handle 0.
RechercheObjets* NouvelleRecherche(const Figure* f);
ATester* NouveauATester(const Figure* f);
ATesterPlus* NouveauATesterPlus(const Figure* f);
Parametres* NouveauxParametres();
Resultat* NouveauResultat();
// The handle stored in a record for the figure (0 when it is not open).
uint32_t PoigneeDe(const Figure* f);

// `Amplitude` entries (k from 0) read and written without a pointer to the
// packed member.
int32_t LitAmplitude(const Parametres& p, int k);
void EcritAmplitude(Parametres& p, int k, int32_t valeur);

}  // namespace kv
