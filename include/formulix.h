/* Exported interface of the formula library (libformulix).
   Ordinals, kept for reference:
     100 NUMERODEVERSION */
#ifndef FORMULIX_H
#define FORMULIX_H

#include "korvelin_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef KV_NUMERODEVERSION_DECLARE
#define KV_NUMERODEVERSION_DECLARE
/* Version text "2.04" into a caller's ChaineK (both libraries export it). */
KV_EXPORT void NUMERODEVERSION(uint8_t* resultat);
#endif

#ifdef __cplusplus
}
#endif

#endif
