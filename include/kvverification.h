/* Checking interface of the figure engine (libkvexport), for outside programs
   that question an open figure: values of named objects, object search,
   agitation and animation of the free objects.
   Ordinals, kept for reference:
     39 NEWCHERCHE, 47 DISPOSECHERCHE, 85 NEWATESTER, 86 DISPOSEATESTER,
     87 NEWATESTERPLUS, 88 DISPOSEATESTERPLUS, 81 NEWPARAMETRES,
     82 DISPOSEPARAMETRES, 83 NEWRESULTAT, 84 DISPOSERESULTAT, 90 NEWTEST,
     91 NEWTESTPLUS, 92 DISPOSETEST, 93 DISPOSETESTPLUS
     95 VALEURSCALAIRE, 96 VALEUREXPRESSION, 97 COORDONNESPOINT, 38 CHERCHEOBJ,
     36 ANIMFIGJQFI, 37 ANIMFIG, 45 TEMPORISATION, 89 ATTEINTPOSITION,
     40 TESTVAL, 41 TESTVALPLUS, 42 TESTVAR, 43 TESTVARPLUS, 44 STOCKE,
     79 ESTVARIABLEPARAGITATION, 80 ESTVARIABLEPARANTECEDENTS

   Records are allocated and freed only by their NEW and DISPOSE exports. Their
   byte layouts are binding: little-endian, no padding, strings are
   length-prefixed (a string[n] field takes n+1 bytes), sets of 0..255 take 32
   bytes, reals are six-byte KvReel6, Booleans are bytes 0/1.
   `Fig` holds the figure's handle (not its address): a number given once to
   each figure and never reused, so that a record outliving its figure names
   no figure (the exports then answer 12, "figure not open", or do nothing).
   A var record argument is `T**`, a record passed by value `T*`; a null
   record or output is left alone.
   Do not take the address of an int32_t or KvReel6 member: the records are
   packed and such a pointer is misaligned. */
#ifndef KVVERIFICATION_H
#define KVVERIFICATION_H

#include <stddef.h>

#include "kvexport.h"

#ifdef __cplusplus
#define KV_VERIF_ASSERT(condition, texte) static_assert(condition, texte)
#else
#define KV_VERIF_ASSERT(condition, texte) _Static_assert(condition, texte)
#endif

#pragma pack(push, 1)

/* One object found by a search. An empty entry holds 255, 255, 255, "", 0. */
typedef struct ObjetTrouve {
  uint8_t NumeroObjet;
  uint8_t Genre;
  uint8_t CodeConstruction;
  uint8_t NomTrouve[11]; /* string[10], with its delimiters: (AB) [AB] [AB) */
  uint8_t NonValide;
} ObjetTrouve;

/* A search ("Cherche") and its results. */
typedef struct RechercheObjets {
  uint32_t Fig;
  uint8_t Silencieux;          /* 1: no box on failure, name checks relaxed */
  uint8_t Genre;               /* 255: any genre */
  EnsembleObjetsK Codes;       /* empty: any code */
  uint8_t Noms[256];           /* ";"-list of names */
  uint8_t Ante[256];           /* ";"-list of antecedent names */
  uint8_t Exp[256];            /* ";"-list of expressions */
  uint8_t CodeErreurRecherche; /* 0 success, 1..11 failure, 12 figure not open */
  uint8_t NombreTrouves;
  ObjetTrouve Trouves[20];
} RechercheObjets;

/* One test. */
typedef struct ATester {
  uint32_t Fig;
  uint8_t CodeTest;
  uint8_t Tolerance;
  uint8_t Arguments[256];
} ATester;

/* Up to ten tests. */
typedef struct ATesterPlus {
  uint32_t Fig;
  uint8_t NombreTests;
  uint8_t CodesTests[10];
  uint8_t ArgumentsTests[10][256];
  uint8_t TousVrais;
  uint8_t Tolerance;
} ATesterPlus;

/* How free objects are agitated, displaced or animated. Entry k of the
   per-object arrays belongs to the k-th object moved, objects taken in
   increasing object number (also for `PositionsFinales`). */
typedef struct Parametres {
  uint8_t NomsLibres[256];       /* ";"-list, at most 20 used; empty: every free object */
  uint8_t PositionsFinales[256]; /* ";"-list, one per moved object */
  uint8_t NomsExclus[256];       /* left still when NomsLibres is empty */
  uint8_t Visible;
  uint8_t Agitation;
  uint8_t NouveauPas[20];
  uint8_t DansFenetre[20];
  uint8_t SensDirect[20];
  int32_t Amplitude[20];
  uint8_t NombrePas;
  uint8_t Delai; /* hundredths of a second */
  KvReel6 Vitesse;
} Parametres;

/* The answer of a test and a stored position of free objects. */
typedef struct Resultat {
  uint8_t Reponse;
  uint8_t Possible;
  uint8_t Douteux;
  uint8_t NombreObjetsPosition;
  uint8_t NombreValeursPosition;
  EnsembleObjetsK ObjetsPosition;
  KvReel6 ValeursPosition[40];
  uint8_t PremierStockage;
  uint8_t PositionStockee;
} Resultat;

#pragma pack(pop)

KV_VERIF_ASSERT(sizeof(ObjetTrouve) == 15, "ObjetTrouve");
KV_VERIF_ASSERT(offsetof(ObjetTrouve, Genre) == 1, "ObjetTrouve.Genre");
KV_VERIF_ASSERT(offsetof(ObjetTrouve, CodeConstruction) == 2, "ObjetTrouve.CodeConstruction");
KV_VERIF_ASSERT(offsetof(ObjetTrouve, NomTrouve) == 3, "ObjetTrouve.NomTrouve");
KV_VERIF_ASSERT(offsetof(ObjetTrouve, NonValide) == 14, "ObjetTrouve.NonValide");

KV_VERIF_ASSERT(sizeof(RechercheObjets) == 1108, "RechercheObjets");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Silencieux) == 4, "RechercheObjets.Silencieux");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Genre) == 5, "RechercheObjets.Genre");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Codes) == 6, "RechercheObjets.Codes");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Noms) == 38, "RechercheObjets.Noms");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Ante) == 294, "RechercheObjets.Ante");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Exp) == 550, "RechercheObjets.Exp");
KV_VERIF_ASSERT(offsetof(RechercheObjets, CodeErreurRecherche) == 806, "RechercheObjets.CodeErreurRecherche");
KV_VERIF_ASSERT(offsetof(RechercheObjets, NombreTrouves) == 807, "RechercheObjets.NombreTrouves");
KV_VERIF_ASSERT(offsetof(RechercheObjets, Trouves) == 808, "RechercheObjets.Trouves");

KV_VERIF_ASSERT(sizeof(ATester) == 262, "ATester");
KV_VERIF_ASSERT(offsetof(ATester, CodeTest) == 4, "ATester.CodeTest");
KV_VERIF_ASSERT(offsetof(ATester, Tolerance) == 5, "ATester.Tolerance");
KV_VERIF_ASSERT(offsetof(ATester, Arguments) == 6, "ATester.Arguments");

KV_VERIF_ASSERT(sizeof(ATesterPlus) == 2577, "ATesterPlus");
KV_VERIF_ASSERT(offsetof(ATesterPlus, NombreTests) == 4, "ATesterPlus.NombreTests");
KV_VERIF_ASSERT(offsetof(ATesterPlus, CodesTests) == 5, "ATesterPlus.CodesTests");
KV_VERIF_ASSERT(offsetof(ATesterPlus, ArgumentsTests) == 15, "ATesterPlus.ArgumentsTests");
KV_VERIF_ASSERT(offsetof(ATesterPlus, TousVrais) == 2575, "ATesterPlus.TousVrais");
KV_VERIF_ASSERT(offsetof(ATesterPlus, Tolerance) == 2576, "ATesterPlus.Tolerance");

KV_VERIF_ASSERT(sizeof(Parametres) == 918, "Parametres");
KV_VERIF_ASSERT(offsetof(Parametres, PositionsFinales) == 256, "Parametres.PositionsFinales");
KV_VERIF_ASSERT(offsetof(Parametres, NomsExclus) == 512, "Parametres.NomsExclus");
KV_VERIF_ASSERT(offsetof(Parametres, Visible) == 768, "Parametres.Visible");
KV_VERIF_ASSERT(offsetof(Parametres, Agitation) == 769, "Parametres.Agitation");
KV_VERIF_ASSERT(offsetof(Parametres, NouveauPas) == 770, "Parametres.NouveauPas");
KV_VERIF_ASSERT(offsetof(Parametres, DansFenetre) == 790, "Parametres.DansFenetre");
KV_VERIF_ASSERT(offsetof(Parametres, SensDirect) == 810, "Parametres.SensDirect");
KV_VERIF_ASSERT(offsetof(Parametres, Amplitude) == 830, "Parametres.Amplitude");
KV_VERIF_ASSERT(offsetof(Parametres, NombrePas) == 910, "Parametres.NombrePas");
KV_VERIF_ASSERT(offsetof(Parametres, Delai) == 911, "Parametres.Delai");
KV_VERIF_ASSERT(offsetof(Parametres, Vitesse) == 912, "Parametres.Vitesse");

KV_VERIF_ASSERT(sizeof(Resultat) == 279, "Resultat");
KV_VERIF_ASSERT(offsetof(Resultat, Possible) == 1, "Resultat.Possible");
KV_VERIF_ASSERT(offsetof(Resultat, Douteux) == 2, "Resultat.Douteux");
KV_VERIF_ASSERT(offsetof(Resultat, NombreObjetsPosition) == 3, "Resultat.NombreObjetsPosition");
KV_VERIF_ASSERT(offsetof(Resultat, NombreValeursPosition) == 4, "Resultat.NombreValeursPosition");
KV_VERIF_ASSERT(offsetof(Resultat, ObjetsPosition) == 5, "Resultat.ObjetsPosition");
KV_VERIF_ASSERT(offsetof(Resultat, ValeursPosition) == 37, "Resultat.ValeursPosition");
KV_VERIF_ASSERT(offsetof(Resultat, PremierStockage) == 277, "Resultat.PremierStockage");
KV_VERIF_ASSERT(offsetof(Resultat, PositionStockee) == 278, "Resultat.PositionStockee");

#ifdef __cplusplus
extern "C" {
#endif

/* Allocation. NEW zero-fills and sets the defaults: a search of any genre
   and code; Possible 1 and PremierStockage 1; NombrePas 50 and every entry of
   NouveauPas, DansFenetre and Amplitude 1. A figure that is not open gives
   the handle 0. DISPOSE accepts nil and a null argument and sets nil. */
KV_EXPORT void NEWCHERCHE(Figure* figure, RechercheObjets** recherche);
KV_EXPORT void DISPOSECHERCHE(RechercheObjets** recherche);
KV_EXPORT void NEWATESTER(Figure* figure, ATester** test);
KV_EXPORT void DISPOSEATESTER(ATester** test);
KV_EXPORT void NEWATESTERPLUS(Figure* figure, ATesterPlus** tests);
KV_EXPORT void DISPOSEATESTERPLUS(ATesterPlus** tests);
KV_EXPORT void NEWPARAMETRES(Parametres** parametres);
KV_EXPORT void DISPOSEPARAMETRES(Parametres** parametres);
KV_EXPORT void NEWRESULTAT(Resultat** resultat);
KV_EXPORT void DISPOSERESULTAT(Resultat** resultat);
KV_EXPORT void NEWTEST(Figure* figure, ATester** test, Parametres** parametres,
                       Resultat** resultat);
KV_EXPORT void NEWTESTPLUS(Figure* figure, ATesterPlus** tests, Parametres** parametres,
                           Resultat** resultat);
KV_EXPORT void DISPOSETEST(ATester** test, Parametres** parametres, Resultat** resultat);
KV_EXPORT void DISPOSETESTPLUS(ATesterPlus** tests, Parametres** parametres,
                               Resultat** resultat);

/* Value queries. Names are cut to 10 characters. The error byte: 0 done;
   20 no object of that name and genre (VALEUREXPRESSION: the expression
   was refused, after the engine's own boxes); 21 the object is not valid;
   22 not a valid name for the genre; 1..11 a failure of the search; 12
   figure not open; COORDONNESPOINT: 100 + the code met on the frame. The
   values are meaningful only with error 0 (the Reel result is 0 then). The
   figure is left as it was, byte for byte. */
KV_EXPORT KvReel6 VALEURSCALAIRE(Figure* figure, const uint8_t* nom, uint8_t* erreur);
KV_EXPORT KvReel6 VALEUREXPRESSION(Figure* figure, const uint8_t* expression, uint8_t* erreur);
/* Frame "" or "Vara": world coordinates; else in the named frame. */
KV_EXPORT void COORDONNESPOINT(Figure* figure, const uint8_t* point, const uint8_t* repere,
                               KvReel6* x, KvReel6* y, uint8_t* erreur);

/* Object search: writes CodeErreurRecherche (0, 1..11 with a box titled
   "Echec de la recherche par ChercheObj" unless Silencieux, 12 figure not
   open), NombreTrouves and Trouves (objects in object order, then empty
   entries). A search by expressions leaves the figure as it was. */
KV_EXPORT void CHERCHEOBJ(RechercheObjets** recherche);

/* Animation of the free objects. The objects moved are those NomsLibres
   names, in increasing object number (the clock, object 8, included when
   NomsLibres is empty); entry k of the per-object arrays, and item k of
   PositionsFinales, belong to the k-th of them. With Visible 0 the moves
   are only computed, and the drawing records rebuilt at the end (no paint).
   ANIMFIG: NombrePas steps (at least one) of agitation (Agitation 1) or of
   random placement; the starting position is kept in the Resultat.
   ANIMFIGJQFI: moves to the final positions in NombrePas steps (lowered to
   50); Reponse 1 done, 0 refused (with a box titled "Animation
   impossible"). ATTEINTPOSITION: brings the free objects to the position
   the Resultat keeps (in min(NombrePas, 50) steps when Visible is 1 and
   PremierStockage 0, else at once) and leaves there the position they had.
   TEMPORISATION: returns once more than n hundredths of a second passed. */
KV_EXPORT void ANIMFIG(Figure* figure, Parametres* parametres, Resultat** resultat);
KV_EXPORT void ANIMFIGJQFI(Figure* figure, Parametres* parametres, Resultat** resultat);
KV_EXPORT void ATTEINTPOSITION(Figure* figure, Parametres* parametres, Resultat** resultat);
KV_EXPORT void TEMPORISATION(uint8_t n);

/* Tests, once. The figure is the one `Fig` names; not open: Reponse 0,
   Possible 0, Douteux 0, no box. A null record or output is left alone.
   TESTVALPLUS refuses NombreTests above 10 (Possible 0, no box). */
KV_EXPORT void TESTVAL(ATester* test, Resultat** resultat);
KV_EXPORT void TESTVALPLUS(ATesterPlus* tests, Resultat** resultat);

/* Tests under agitation: the tests at the current position, then after each
   of NombrePas moves of the free objects (Agitation 1: small random steps,
   0: random placements). The first failing position stops the work with
   Reponse 0 and its free parameters kept in the Resultat (PositionStockee
   0), for ATTEINTPOSITION; with no object to move the tests run once and no
   position is kept. With Visible 0 the figure is put back as it was. Figure
   not open, refused arguments, NombreTests above 10: nothing moves. */
KV_EXPORT void TESTVAR(ATester* test, Parametres* parametres, Resultat** resultat);
KV_EXPORT void TESTVARPLUS(ATesterPlus* tests, Parametres* parametres, Resultat** resultat);

/* Stored positions and variability. STOCKE: the first call (PremierStockage
   1) keeps every value slot of the objects named (a search by Noms, whole
   objects within the 40 values, PositionStockee 1); each later call keeps
   them again and answers Reponse 1 when a value moved by 0.1 or more since
   the call before, Possible 0 when the objects found are not those kept.
   ESTVARIABLEPARAGITATION: whether the object changes by 0.1 or more in one
   of NombrePas + 1 random placements of the free objects listed; the
   figure and the Parametres are left as they were. ESTVARIABLEPARANTECEDENTS:
   whether the object or one of the objects it depends on is free. Figure
   not open: Possible 0, or 0 (false). */
KV_EXPORT void STOCKE(Figure* figure, const uint8_t* noms, Resultat** resultat);
KV_EXPORT uint8_t ESTVARIABLEPARAGITATION(Figure* figure, const uint8_t* nom, Parametres* parametres);
KV_EXPORT uint8_t ESTVARIABLEPARANTECEDENTS(Figure* figure, const uint8_t* nom);

#ifdef __cplusplus
}
#endif

#endif
