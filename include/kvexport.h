/* Exported interface of the figure engine (libkvexport).
   Ordinals, kept for reference:
     100 NUMERODEVERSION
     9 EXECUTELIGNEFIGURE, 32 AJOUTELIGNECOMMENTAIRE, 50 EXECUTETEXTEFIGURE,
     73 EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE, 98 EXECUTELIGNEFIGUREETREDESSINE
     18 CREEOBJETKV, 20 INITREPEREKV, 15 RENOMMEKV, 16 LIMITEACADREKV
     1 CREEFIGUREKV, 2 CREEFIGUREKVSANSFENETRE, 3 DETRUITFIGUREKV,
     48 NOMBREDEFIGURES, 56 DESSINEFIGUREENTEXTE, 57 RECREEFIGUREDAPRESTEXTE,
     58 DESSINEFIGUREDANSRECTANGLE, 65 PREVIENTFONDNOIR, 69 SETFENETREKORVELIN,
     70 GETFENETREKORVELIN, 71 SETPARAMETRESKORVELIN, 72 GETPARAMETRESKORVELIN,
     94 FIGUREDEJACHARGEE
     11 REMPLACEPARTIESVARIABLES, 51 CALCULVALEURDONNEE
     22 SAUVECONSTRUCTION, 34 REMPLITTEXTEOPTIONSINTERDITES,
     46 REMPLITLISTEOPTIONSINTERDITES, 54 REMPLITTEXTEFIGURE
     33 PHRASEOBJET, 49 ANALYSEOBJET, 52 PHRASEOBJETSANSATTRIBUTS,
     59 HAUTEURRAPPEL, 60 DESSINERAPPEL
     8 EXECUTECOMMANDESFIGURE, 64 METAUFRIGO
     66 INITHISTORIQUE, 67 AVANCEHISTORIQUE, 68 ABANDONNEHISTORIQUE, 76 SAUVEACTION */
#ifndef KVEXPORT_H
#define KVEXPORT_H

#include <stddef.h>

#include "korvelin_types.h"

/* The figure record: opaque in C; C++ sees the engine's record. */
#ifdef __cplusplus
namespace kv { struct Figure; }
typedef kv::Figure Figure;
#else
typedef struct Figure Figure;
#endif

/* The entry dialog record. The engine allocates it (INITDIALOGUEBOITESAISIE)
   and frees it (LIBEREDIALOGUEFIGURE); the entry box edits it in place. A
   text field of capacity n is a length byte followed by n Windows-1252
   bytes. Row 0 is the extra choice row, rows 1 to NombreLignes the entry
   rows, row NombreLignes + 1 the trailing choice row. */
typedef struct LigneDialogue {
  uint16_t NumeroLibelle;    /* label text number; 1: label in Libelle; 0: no row */
  uint8_t Libelle[81];       /* label of a prototype row */
  uint8_t Valeur[81];        /* the row's text; a choice row: choices by ";", current first */
  uint8_t LongueurMax;       /* most characters accepted; 0: row not used */
  uint8_t LigneCourte;       /* 1: label and field on one line */
  uint8_t Facultative;       /* 1: may be left empty */
  uint16_t TypeArgument;     /* objects a click may insert (95 formula, 94 none, 0 all) */
  uint8_t LigneExpression;   /* 1: the row holds a formula */
} LigneDialogue;

typedef struct DialogueSaisie {
  uint16_t NumeroTitre;              /* title text number (kind + 4000), 0 for a prototype */
  uint16_t NumeroConsigne;           /* hint text number, 0 for none */
  uint8_t EstPrototype;              /* 1: dialog of a prototype of the figure */
  uint8_t NumeroPrototypeDialogue;   /* its slot, 1 to 50 */
  const char* TitrePrototype;        /* zero-terminated, owned by the record */
  const char* TexteAidePrototype;    /* zero-terminated or 0, owned by the record */
  uint8_t InsertionConsigne[81];     /* replaces "#1" in the hint */
  char GenreLigneSupplementaire;     /* row 0: '-' none, '.' frame, '/' unit, '0' angle unit,
                                        '1' yes/no, '2' half-plane */
  uint8_t LigneFinale;               /* 1: a trailing choice row exists */
  uint8_t LigneFinaleVisible;        /* 1: the trailing row is shown and read */
  uint8_t LigneFinaleSeparee;        /* 1: the trailing row on its own line */
  uint8_t NombreLignes;              /* entry rows, 1 to 10 */
  LigneDialogue Lignes[12];
  uint8_t ContexteAide;              /* help context, 0: no help button */
  uint8_t LigneCourante;             /* row holding the caret */
  uint16_t DebutSelection;           /* selection inside the current row's text */
  uint16_t FinSelection;
  uint8_t ExpressionPreparee[256];   /* the current row's formula prepared for display */
  uint8_t ClavierVisible;            /* set by the box once laid out */
  uint8_t SansLigneSupplementaire;   /* 1 when there is no row 0 */
  uint8_t LigneLue;                  /* row whose field is being read */
  uint8_t LigneEnErreur;             /* row whose field was refused, 0 none */
} DialogueSaisie;

#ifdef __cplusplus
#define KV_ASSERTION_STATIQUE static_assert
#else
#define KV_ASSERTION_STATIQUE _Static_assert
#endif
KV_ASSERTION_STATIQUE(sizeof(LigneDialogue) == 172, "LigneDialogue: 172 bytes");
KV_ASSERTION_STATIQUE(sizeof(DialogueSaisie) == 2440, "DialogueSaisie: 2440 bytes");
KV_ASSERTION_STATIQUE(offsetof(DialogueSaisie, Lignes) == 110, "Lignes at 110");
KV_ASSERTION_STATIQUE(offsetof(DialogueSaisie, DebutSelection) == 2176, "DebutSelection at 2176");
KV_ASSERTION_STATIQUE(offsetof(DialogueSaisie, ExpressionPreparee) == 2180,
                      "ExpressionPreparee at 2180");
KV_ASSERTION_STATIQUE(offsetof(DialogueSaisie, LigneEnErreur) == 2439, "LigneEnErreur at 2439");
#undef KV_ASSERTION_STATIQUE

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

/* Creates (or redefines) one object from its construction code and data text
   (fields separated by ";", the name last), with its style and attribute
   words, the frame (ChaineK) that limits its drawing, and the first position
   x, y of a free object. A refused construction leaves the figure as it was. */
KV_EXPORT void CREEOBJETKV(Figure* figure, uint8_t code, const uint8_t* donnees, uint16_t style,
                           uint16_t attributs, const uint8_t* cadre, KvReel6 x, KvReel6 y);
/* Renames objects: 'noms' (ChaineK) is the list of old names, ";", the list
   of new names (blank-separated, paired in order). 0, or the error shown;
   on error the figure is left as it was. */
KV_EXPORT int16_t RENOMMEKV(Figure* figure, uint8_t niveau, const uint8_t* noms);
/* Limits the drawing of objects to a frame: 'texte' (ChaineK) is the frame's
   name, ";", the list of objects. On error the figure is left as it was. */
KV_EXPORT void LIMITEACADREKV(Figure* figure, const uint8_t* texte);
/* Initial framing: offsets x and y, zoom, and the style word of "Vara". */
KV_EXPORT void INITREPEREKV(Figure* figure, KvReel6 decalageX, KvReel6 decalageY, KvReel6 zoom,
                            uint16_t style);

/* Figures. A file name is a ChaineK, which the loader may change ("NonKVD"
   for a refused old figure, empty when the file cannot be read). Creation
   returns 0 when 64 figures are already open. */
KV_EXPORT Figure* CREEFIGUREKV(uintptr_t fenetre, uint8_t* nom);
KV_EXPORT Figure* CREEFIGUREKVSANSFENETRE(uint8_t* nom);
/* Frees the figure and all it owns, and sets *figure to 0. */
KV_EXPORT void DETRUITFIGUREKV(Figure** figure);
/* The open figures into figures[0..count-1] (room for 64); returns count. */
KV_EXPORT uint8_t NOMBREDEFIGURES(Figure** figures);
/* 1 when an open figure has this file name (a-z compared in upper case). */
KV_EXPORT uint8_t FIGUREDEJACHARGEE(const uint8_t* nom);
/* Re-executes a new text in an open figure, asking the user when it has a
   window; *erreur is the failing line, 0 on success. */
KV_EXPORT void RECREEFIGUREDAPRESTEXTE(Figure* figure, const char* texte, uint8_t* accepte,
                                       int16_t* erreur);
/* Draws a figure built from a text, or an open figure scaled to a rectangle,
   into a device context at (x, y). The last argument is not used. */
KV_EXPORT void DESSINEFIGUREENTEXTE(uintptr_t contexte, int16_t x, int16_t y, int16_t largeur,
                                    int16_t hauteur, const char* texte, uint16_t inutilise);
KV_EXPORT void DESSINEFIGUREDANSRECTANGLE(uintptr_t contexte, int16_t x, int16_t y,
                                          int16_t* largeur, int16_t* hauteur, Figure* figure,
                                          uint16_t inutilise);

/* Display. CHANGETAILLE gives the figure window (at 0, 0 of its parent) the
   rectangle's size, a negative side counting as 0, then maps, rebuilds and
   redraws; a figure without window keeps its size. CALCULEAVECNOUVEAUCADRE
   takes the window's client size and recomputes the mapping and the objects
   that depend on it, without drawing (nothing for an empty client area or an
   unchanged size). ILYAQUELQUECHOSEADESSINER: 1 when some object has a
   drawing record. A null figure does nothing and gives 0. */
KV_EXPORT void CHANGETAILLE(Figure* figure, const KvRect* rectangle);
KV_EXPORT void CALCULEAVECNOUVEAUCADRE(Figure* figure);
KV_EXPORT uint8_t ILYAQUELQUECHOSEADESSINER(Figure* figure);

/* Painting. REPEINTFIGUREKV paints the figure from its drawing records into
   the device context (a window's paint, an image); 0 or an unknown context
   paints nothing. PREPAREDESSIN rebuilds the drawing zones and every record;
   REDESSINEBRUTAL drops every record, rebuilds them and paints (through the
   off-screen bitmap onto the window, or into the context a caller set for a
   figure without window). SABLIER puts the library in the busy state on a
   window (hourglass, mouse captured; nothing on 0 or while busy);
   FINSABLIER, from any window, ends it: the cursor comes back, the window's
   queued messages are dropped (paint requests stay), the capture goes. */
KV_EXPORT void REPEINTFIGUREKV(Figure* figure, uintptr_t contexte);
KV_EXPORT void PREPAREDESSIN(Figure* figure);
KV_EXPORT void REDESSINEBRUTAL(Figure* figure);
KV_EXPORT void SABLIER(uintptr_t fenetre);
KV_EXPORT void FINSABLIER(uintptr_t fenetre);

/* Copy and page check. COPIEFIGURE copies the figure to the clipboard as a
   metafile picture: at screen size, or (ajustee) at the copy's width or
   scale; a clipboard that cannot be reached is reported (message 699).
   PBAVECAFFICHAGES, before printing on the context: 0 no problem, 1 two
   display texts overlap on the page, 2 the display band is not high enough
   for one of them. */
KV_EXPORT void COPIEFIGURE(Figure* figure, uint8_t ajustee);
KV_EXPORT uint8_t PBAVECAFFICHAGES(uintptr_t contexte, Figure* figure);

/* Library-wide state shared by the running copies of the program. */
KV_EXPORT void PREVIENTFONDNOIR(uint8_t noir);
KV_EXPORT void SETFENETREKORVELIN(uintptr_t fenetre);
KV_EXPORT uintptr_t GETFENETREKORVELIN(void);
KV_EXPORT void SETPARAMETRESKORVELIN(const uint8_t* parametres);
KV_EXPORT void GETPARAMETRESKORVELIN(uint8_t* resultat);

/* Expression data. The value of a numeric datum (a ChaineK) at an access
   level (1 free evaluation, 2 or more construction data): the result is 0
   whenever the error is not 0 (a message number: 550 when the value cannot be
   computed or uses an object that is not valid, or a syntax error). */
KV_EXPORT void CALCULVALEURDONNEE(Figure* figure, const uint8_t* texte, uint8_t niveau,
                                  KvReel6* resultat, int16_t* erreur);
/* Replaces every "val(expression[,decimals])" of the ChaineK by the current
   value; *echec becomes 1 on failure (never cleared), the text keeping the
   parts replaced so far. */
KV_EXPORT void REMPLACEPARTIESVARIABLES(Figure* figure, uint8_t* texte, uint8_t* echec);

/* Figure text writer. The text goes into a caller's buffer of at least
   60001 bytes, zero-terminated (left empty, after an error box, for a figure
   that would pass 60000 characters). */
KV_EXPORT void REMPLITTEXTEFIGURE(Figure* figure, char* texte);
/* Saves the figure to a ".kvf" file (a ChaineK): 0 done, 1 write error, 2 no
   room on the disk, 3 refused name (after the box "Utiliser le suffixe
   .kvf"). The previous file stays whole when the save fails. */
KV_EXPORT int16_t SAUVECONSTRUCTION(const uint8_t* nom, Figure* figure);
/* The forbidden options of the figure menu as "Options interdites" lines
   (each a ChaineK of at most 80 characters beginning with CR LF) and as
   command numbers. */
typedef struct ListeOptionsInterdites {
  uint8_t NombreLignes;
  uint8_t Lignes[15][81];
  uint8_t NombrePositions;
  uint16_t Positions[250];
  uint8_t Travail[256];
} ListeOptionsInterdites;
KV_EXPORT void REMPLITLISTEOPTIONSINTERDITES(Figure* figure, ListeOptionsInterdites* liste);
/* 0 when every option is present; else 1 with CR LF and the lines. */
KV_EXPORT uint8_t REMPLITTEXTEOPTIONSINTERDITES(Figure* figure, char* texte);

/* Object sentences (object numbers from 1): typeset with the formula
   markup, with the marks " (*)" (blocked) and "xx " (not valid), and as the
   values of the modification dialog. */
KV_EXPORT void PHRASEOBJETSANSATTRIBUTS(uint8_t* texte, Figure* figure, uint8_t objet);
KV_EXPORT void PHRASEOBJET(uint8_t* texte, Figure* figure, uint8_t objet);
KV_EXPORT void ANALYSEOBJET(Figure* figure, uint8_t objet, uint8_t* texte);
/* The typeset sentence's height in character cells, and its drawing at
   (x, y) with the colours and types of formulas and prose. */
KV_EXPORT void HAUTEURRAPPEL(KvReel6* hauteur, Figure* figure, uint8_t objet);
KV_EXPORT void DESSINERAPPEL(uintptr_t contexte, Figure* figure, uint8_t objet, KvReel6 x,
                             KvReel6 y, uint8_t couleurFormules, uint8_t couleurTexte,
                             uint8_t typeFormules, uint8_t typeTexte);

/* Key-bound commands: runs, in object order, every command object bound to
   the key code (an upper-case character, 32 space, 129-154 Ctrl+A-Z); false
   when the key has none. */
KV_EXPORT uint8_t EXECUTECOMMANDESFIGURE(Figure* figure, uint8_t touche);
/* Undo store: keeps the text of 'source' as an undo snapshot of 'figure';
   false only when no memory can be had even with the store emptied. */
KV_EXPORT uint8_t METAUFRIGO(Figure* figure, Figure* source);

/* Construction history: replay object by object, commands skipped. The
   sentence of the object reached goes into a ChaineK; *dernier tells that no
   object follows. INITHISTORIQUE returns 0 when the figure has no user object
   other than commands. AVANCEHISTORIQUE is called only after an answer whose
   *dernier was 0. */
KV_EXPORT uint8_t INITHISTORIQUE(Figure* figure, uint8_t* phrase, uint8_t* dernier);
KV_EXPORT void AVANCEHISTORIQUE(Figure* figure, uint8_t* phrase, uint8_t* dernier);
KV_EXPORT void ABANDONNEHISTORIQUE(Figure* figure);

/* Fields of the figure record by name: the record's own names (figure.h),
   an element of an array as "TaillePage[1]" (from 0; the array's bare name
   is no field). LITCHAMPFIGUREKV and ECRITCHAMPFIGUREKV take the integer
   fields (bytes and 16-bit words; a write outside the field's range is
   refused) and the pointer and handle fields, which read 1 when set, 0 when
   not, and cannot be written; LITREELFIGUREKV and ECRITREELFIGUREKV the real
   fields. The object count and the pools' used counts are read only. The
   result is 1 when done; 0, with nothing changed, for another name, a field
   of the other kind, a null figure or one that is not open. */
KV_EXPORT uint8_t LITCHAMPFIGUREKV(Figure* figure, const char* nom, int32_t* valeur);
KV_EXPORT uint8_t ECRITCHAMPFIGUREKV(Figure* figure, const char* nom, int32_t valeur);
KV_EXPORT uint8_t LITREELFIGUREKV(Figure* figure, const char* nom, KvReel6* valeur);
KV_EXPORT uint8_t ECRITREELFIGUREKV(Figure* figure, const char* nom, KvReel6 valeur);

/* Action journal: appends the sentence (a ChaineK) and a zero byte to the
   figure's journal file when it exists; never creates it. */
KV_EXPORT void SAUVEACTION(Figure* figure, const uint8_t* phrase);

/* Interaction. A window message as the figure window hands it over: mouse
   messages carry x and y in the low and high words of LParam (16-bit signed,
   client pixels). TRAITEMESSAGEKV handles size, keys, characters, mouse,
   timer ticks, figure commands (LParam points to a 32-byte set of objects,
   0 for none) and WM_USER+1010 (LParam a zero-terminated figure text; the
   failing line, 0 on success, goes into WParam, the only field written).
   EXECUTETOUCHE runs a key code (low byte) as if typed, past the forbidden
   keys; INTERDITTOUCHES replaces the forbidden key codes by the bytes of the
   text (none for null). EXPORTEMOUVEMENT reports a movement of free objects
   with its cause. A null or unknown figure does nothing and gives 0. */
typedef struct MessageKV {
  uintptr_t Fenetre;
  uint32_t Numero;
  uintptr_t WParam;
  intptr_t LParam;
  intptr_t Resultat;
} MessageKV;
#define KV_MARQUEMOTEUR 0x0DC20000
KV_EXPORT uint8_t TRAITEMESSAGEKV(Figure* figure, MessageKV* message);
KV_EXPORT uint8_t EXECUTETOUCHE(Figure* figure, uint16_t code);
KV_EXPORT void INTERDITTOUCHES(Figure* figure, const char* touches);
KV_EXPORT void EXPORTEMOUVEMENT(Figure* figure, uint8_t cause);

/* Picking objects. OBJETCLIQUE: the object nearest to the mouse position of
   the message for the figure's ModeClic (1 entry-box row, 2 styles palette,
   3 object information) into *objet, 0 for none; the result is *objet != 0.
   CONSTRUITSELECTION: the objects that fit a TypeArgument, as a 32-byte set
   (bit k mod 8 of byte k div 8). SELECTIONSELONSTYLE: the TypeArgument of
   the objects the current style command applies to. */
KV_EXPORT uint8_t OBJETCLIQUE(Figure* figure, const MessageKV* message, uint8_t* objet);
KV_EXPORT void CONSTRUITSELECTION(Figure* figure, uint16_t type, uint8_t* ensemble);
KV_EXPORT uint16_t SELECTIONSELONSTYLE(Figure* figure);

/* Styles. CHANGESTYLECLIQUE: the figure's StyleCourant applied to the object
   clicked at the mouse position of the message (ModeClic becomes 2), unless
   it is protected; hiding or showing "Vara" also hides or shows "o", "ox"
   and "oy". MODIFIESTYLEOBJET: the same on object n (1..NombreObjets, not
   protected), without that carry-over. A change marks the figure modified
   and repaints it. */
KV_EXPORT void CHANGESTYLECLIQUE(Figure* figure, const MessageKV* message);
KV_EXPORT void MODIFIESTYLEOBJET(Figure* figure, uint8_t n);

/* Entry dialogs (ordinals 23 INITDIALOGUEBOITESAISIE, 26 LIBEREDIALOGUEFIGURE,
   61 HMENUFIG, 62 LISTEORDONNEEDESCM, 63 CHAINEPOURMODIFIEMENU).
   DIALOGUEFIGUREKV: the figure's current record, 0 when it
   has none or is not open. LIBEREDIALOGUEFIGURE frees it. */
KV_EXPORT DialogueSaisie* DIALOGUEFIGUREKV(Figure* figure);
/* Builds the figure's record for the kind in CommandeEnCours (kept, texts
   included, when reopening after "Modifier": CommandeValidee 139). */
KV_EXPORT void INITDIALOGUEBOITESAISIE(Figure* figure);
/* Inserts a name (ChaineK) into the current row in place of the selection;
   nothing when the row's maximum length would be passed. (Ordinal 27.) */
KV_EXPORT void AJOUTELIGNEDIALOGUEFIGURE(Figure* figure, const uint8_t* texte);
KV_EXPORT void LIBEREDIALOGUEFIGURE(Figure* figure);
/* Applies the validated dialog of the kind in CommandeEnCours (ordinal 25):
   1 done; 0 after an error box, the figure as before, the record's
   LigneCourante on the refused row. */
KV_EXPORT uint8_t TRAITEDIALOGUE(Figure* figure);
/* The current row's formula prepared for its preview into the record's
   ExpressionPreparee; *ok 1 when it can be shown (ordinal 35). */
KV_EXPORT void PREPAREEXPRESSIONDIALOGUEFIGURE(Figure* figure, uint8_t* ok);
/* After a successful TRAITEDIALOGUE and the box closed (ordinal 24): the
   adjusted copy to the clipboard (172), the record rebuilt from the object
   to modify (139, CommandeEnCours its code), else a redraw. */
KV_EXPORT void ACTUALISEAPRESSAISIE(Figure* figure);

/* Figure menu. HMENUFIG: the figure's menu bar in the platform's menu model
   (walked with kvplateforme.h's KVP_ menu functions), 0 when no command is
   present; the caller destroys it. LISTEORDONNEEDESCM: the commands that
   have a menu position, in menu order, into commandes[0..*nombre-1] (room
   for 203). CHAINEPOURMODIFIEMENU: the menu editor's line (a ChaineK) for a
   command, given the present set (32 bytes, bit k of byte k div 8). */
KV_EXPORT uintptr_t HMENUFIG(Figure* figure);
KV_EXPORT void LISTEORDONNEEDESCM(uint8_t* nombre, uint16_t* commandes);
KV_EXPORT void CHAINEPOURMODIFIEMENU(uint8_t* ligne, const uint8_t* presentes, uint8_t commande);

#ifdef __cplusplus
}
#endif

#endif
