/* Exported interface of the formula library (libformulix).
   Ordinals, kept for reference:
      1 LARG                      26 ENCOMBREMENT
      2 HAUT                      27 ENCOMBREMENTEXPG
      3 COULEURTEXTE              28 ENCOMBREMENTEXP
      4 GETTEXTECOUL              31 ARBREDECALCULEXT
      5 SETTEXTECOUL              32 LIBEREEXT
      6 SAUVEFONT                 33 EXPFORM
      7 RECUPEREFONT              34 EXPFORMSTYLE
      8 SELECTFONTTAILLEETTYPE    35 EXPFORMTAILLETYPCOL
      9 SELECTFONTTYPE            36 EXPFORMTYPCOL
     10 SELECTFONTTAILLE          37 EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT
     11 SETFONTTAILLEETTYPE       38 EXPFORMCADRE
     12 SETFONTTYPE               39 EXPFORMPAVE
     13 SETFONTTAILLE             40 EXPFORMCADREPAVE
     14 GETFONTTAILLE             41 EXPFORMROUNDCADRE
     15 GETFONTTYPE               42 EXPFORMROUNDPAVE
     16 EMESSG                    43 EXPFORMROUNDCADREPAVE
     17 EMESSGSTYLE               44 DESSINEPAVE
     18 EMESS                     45 DESSINEROUNDPAVE
     19 EMESSSTYLE                46 ENCADRECHAINE
     20 DESSINEROUNDRECTANGLE     47 EMESSSTYLEPAVE
     21 DESSINERECTANGLE          48 EVALUATE
     22 DESSINESEGMENT            49 ACCOLADE
     23 CHECKSYNTAX               50 NUMERODEVERSION
     24 SYNTAX
     25 ENCOMBREMENTG
   Ordinals 29 and 30 are not used.

   Strings are ChaineK buffers (byte 0 the length) of Windows-1252 bytes; a
   string passed by value is a const uint8_t*. Device contexts are platform
   handles (uintptr_t, 0 for none). Positions are in pixels for the exports
   whose name carries G and for the shapes, in character cells otherwise. */
#ifndef FORMULIX_H
#define FORMULIX_H

#include "korvelin_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Calculation trees ------------------------------------------------ */

/* Node kinds (TypeNoeud); a negative kind is vector-valued. */
enum {
  KV_NOEUD_BINAIRE = 0,
  KV_NOEUD_FONCTION = 1,
  KV_NOEUD_VARIABLE = 2,
  KV_NOEUD_NOMBRE = 3,
  KV_NOEUD_UNAIRE = 4,
  KV_NOEUD_PARENTHESES = 5,
  KV_NOEUD_FONCTION2 = 6,
  KV_NOEUD_FONCTION3 = 7,
  KV_NOEUD_INTEGRALE = 8,
  KV_NOEUD_NOM_BRUT = 9,
  KV_NOEUD_SIGNE_VECTEUR = -1,
  KV_NOEUD_BINAIRE_VECTEUR = -2,
  KV_NOEUD_VECTEUR_NOMME = -3,
  KV_NOEUD_SCALAIRE_VECTEUR = -4,
  KV_NOEUD_PARENTHESES_VECTEUR = -5,
  KV_NOEUD_VECTEUR_SCALAIRE = -6
};

typedef struct NoeudCalcul NoeudCalcul;

/* Payload of kinds 0, 1, 4, 6, 7, 8, -1 and -2: an operator byte or a
   function code, and the children the kind uses (the others are nil). */
typedef struct NoeudOperation {
  uint8_t CodeNoeud;
  NoeudCalcul* Fils1;
  NoeudCalcul* Fils2;
  NoeudCalcul* Fils3;
  NoeudCalcul* Fils4;
} NoeudOperation;

/* Payload of kinds 5, -4, -5 and -6: no code, one or two children. */
typedef struct NoeudPaire {
  NoeudCalcul* Fils1;
  NoeudCalcul* Fils2;
} NoeudPaire;

/* One node of a calculation tree. Sizes and positions are in character
   cells, y growing downward. */
struct NoeudCalcul {
  KvReel6 LargeurNoeud;
  KvReel6 HauteurDessus;
  KvReel6 HauteurDessous;
  KvReel6 PositionY;
  KvReel6 PositionX;
  uint8_t AvecParentheses;
  uint8_t FacteurAGauche;
  uint8_t EstCondition;
  int8_t TypeNoeud;
  union {
    NoeudOperation Operation; /* kinds 0, 1, 4, 6, 7, 8, -1, -2 */
    NoeudPaire Paire;         /* kinds 5, -4, -5, -6 */
    int8_t NumeroVariable;    /* kind 2: slot 0..31, or -2 for an empty argument */
    /* kinds 3, 9, -3: length byte and characters; a number keeps its 15
       characters, the names of dist and vec at most 10. */
    uint8_t TexteNoeud[16];
  } Charge;
};

/* A calculation context. The caller allocates it zeroed with malloc or
   calloc (no export allocates one), sets Formule and calls
   ARBREDECALCULEXT; LIBEREEXT frees the tree and the block itself with
   free. Parsing a context again frees the tree of the previous parse. */
typedef struct ContexteCalcul {
  ChaineK Formule;
  NoeudCalcul* Racine;
  ChaineK NomsVariables[32];   /* slots 0..31, longest names first */
  KvReel6 ValeursVariables[32];
  ChaineK NomsFonctions[25];   /* declared functions, codes 29..53 */
  int16_t ErreurFormule;       /* 0, or the code of the first error */
} ContexteCalcul;

/* ---- Font and colour state -------------------------------------------- */

KV_EXPORT uint8_t LARG(void);
KV_EXPORT uint8_t HAUT(void);
KV_EXPORT uint8_t COULEURTEXTE(void);
KV_EXPORT uint8_t GETTEXTECOUL(uintptr_t dc);
KV_EXPORT void SETTEXTECOUL(uintptr_t dc, uint8_t couleur);
KV_EXPORT void SAUVEFONT(void);
KV_EXPORT void RECUPEREFONT(void);
KV_EXPORT void SELECTFONTTAILLEETTYPE(uintptr_t dc, uint8_t taille, uint8_t type);
KV_EXPORT void SELECTFONTTYPE(uintptr_t dc, uint8_t type);
KV_EXPORT void SELECTFONTTAILLE(uintptr_t dc, uint8_t taille);
KV_EXPORT void SETFONTTAILLEETTYPE(uint8_t taille, uint8_t type);
KV_EXPORT void SETFONTTYPE(uint8_t type);
KV_EXPORT void SETFONTTAILLE(uint8_t taille);
KV_EXPORT uint8_t GETFONTTAILLE(void);
KV_EXPORT uint8_t GETFONTTYPE(void);

#ifndef KV_NUMERODEVERSION_DECLARE
#define KV_NUMERODEVERSION_DECLARE
/* Version text "2.04" into a caller's ChaineK (both libraries export it). */
KV_EXPORT void NUMERODEVERSION(uint8_t* resultat);
#endif

/* ---- Styled text ------------------------------------------------------- */

KV_EXPORT void EMESSG(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y);
KV_EXPORT void EMESS(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y);
KV_EXPORT void EMESSGSTYLE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                           uint8_t couleur, uint8_t type);
KV_EXPORT void EMESSSTYLE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                          uint8_t couleur, uint8_t type);

/* ---- Texts with formulas ----------------------------------------------- */

KV_EXPORT void EXPFORMTAILLETYPCOL(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                   uint8_t taille, uint8_t type, uint8_t couleur);
KV_EXPORT void EXPFORMTYPCOL(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                             uint8_t type, uint8_t couleur);
KV_EXPORT void EXPFORMSTYLE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                            uint8_t type);
KV_EXPORT void EXPFORM(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y);
KV_EXPORT void EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT(uintptr_t dc, const uint8_t* texte, KvReel6 x,
                                               KvReel6 y, uint8_t couleurFormules,
                                               uint8_t couleurTexte, uint8_t typeFormules,
                                               uint8_t typeTexte);

/* ---- Shapes, frames and boxes ------------------------------------------ */

KV_EXPORT void DESSINERECTANGLE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2, KvReel6 y2,
                                uint8_t epaisseur, uint8_t couleur);
KV_EXPORT void DESSINEROUNDRECTANGLE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2,
                                     KvReel6 y2, uint8_t epaisseur, uint8_t couleur);
KV_EXPORT void DESSINESEGMENT(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2, KvReel6 y2,
                              uint8_t epaisseur, uint8_t couleur);
KV_EXPORT void DESSINEPAVE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2, KvReel6 y2,
                           uint8_t couleur);
KV_EXPORT void DESSINEROUNDPAVE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2, KvReel6 y2,
                                uint8_t couleur);
KV_EXPORT void ENCADRECHAINE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                             uint8_t couleur);
KV_EXPORT void EMESSSTYLEPAVE(uintptr_t dc, const uint8_t* texte, KvReel6 x1, KvReel6 y1,
                              KvReel6 x2, KvReel6 y2, uint8_t couleurTexte,
                              uint8_t couleurPave, uint8_t type);
KV_EXPORT void ACCOLADE(uintptr_t dc, KvReel6 x, KvReel6 y, KvReel6 hauteur, uint8_t couleur);
KV_EXPORT void EXPFORMCADRE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                            uint8_t couleurCadre);
KV_EXPORT void EXPFORMROUNDCADRE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                 uint8_t couleurCadre);
KV_EXPORT void EXPFORMPAVE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                           uint8_t couleurPave);
KV_EXPORT void EXPFORMROUNDPAVE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                uint8_t couleurPave);
KV_EXPORT void EXPFORMCADREPAVE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                uint8_t couleurCadre, uint8_t couleurPave);
KV_EXPORT void EXPFORMROUNDCADREPAVE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                     uint8_t couleurCadre, uint8_t couleurPave);

/* ---- Parsing, measuring, evaluating ------------------------------------ */

KV_EXPORT void ARBREDECALCULEXT(ContexteCalcul* contexte);
KV_EXPORT void LIBEREEXT(ContexteCalcul* contexte);
/* correct: 1 when the formula parses; pasMoinsUn: 0 when the error is -1. */
KV_EXPORT void CHECKSYNTAX(const uint8_t* formule, uint8_t* correct, uint8_t* pasMoinsUn);
KV_EXPORT uint8_t SYNTAX(const uint8_t* formule);

KV_EXPORT void ENCOMBREMENTG(const uint8_t* formule, int16_t* haut, int16_t* bas,
                             int16_t* largeur, uint8_t* ok);
KV_EXPORT void ENCOMBREMENT(const uint8_t* formule, KvReel6* haut, KvReel6* bas,
                            KvReel6* largeur, uint8_t* ok);
KV_EXPORT void ENCOMBREMENTEXPG(const uint8_t* texte, int16_t* haut, int16_t* bas,
                                int16_t* largeur, uint8_t* ok);
KV_EXPORT void ENCOMBREMENTEXP(const uint8_t* texte, KvReel6* haut, KvReel6* bas,
                               KvReel6* largeur, uint8_t* ok);

KV_EXPORT void EVALUATE(const uint8_t* formule, KvReel6* valeur, uint8_t* okAnalyse,
                        uint8_t* okEvaluation);

#ifdef __cplusplus
}
#endif

#endif
