/* Exported interface of the figure engine (libkvexport).
   Ordinals, kept for reference:
     100 NUMERODEVERSION */
#ifndef KVEXPORT_H
#define KVEXPORT_H

#include "korvelin_types.h"

/* The figure record: opaque in C; C++ sees the engine's record. */
#ifdef __cplusplus
namespace kv { struct Figure; }
typedef kv::Figure Figure;
#else
typedef struct Figure Figure;
#endif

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
