/* Exported interface of the figure engine (libkvexport).
   Ordinals, kept for reference:
     100 NUMERODEVERSION
     9 EXECUTELIGNEFIGURE, 32 AJOUTELIGNECOMMENTAIRE, 50 EXECUTETEXTEFIGURE,
     73 EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE, 98 EXECUTELIGNEFIGUREETREDESSINE */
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

/* Figure text. A sentence is a ChaineK; the result is 0 (done), 97, 98, 99,
   644 (steering codes of a text), 600 (no sentence of the language), 547 (the
   object could not be made) or the number of the error shown. */
KV_EXPORT int16_t EXECUTELIGNEFIGURE(Figure* figure, const uint8_t* ligne, uint8_t mode);
KV_EXPORT int16_t EXECUTELIGNEFIGUREETREDESSINE(Figure* figure, const uint8_t* ligne,
                                                uint8_t mode);
/* A whole zero-terminated text: 0, or the number of the line that failed. */
KV_EXPORT int16_t EXECUTETEXTEFIGURE(Figure* figure, const char* texte, uint8_t mode);
KV_EXPORT void EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE(void);
KV_EXPORT void AJOUTELIGNECOMMENTAIRE(Figure* figure, const uint8_t* ligne);

#ifdef __cplusplus
}
#endif

#endif
