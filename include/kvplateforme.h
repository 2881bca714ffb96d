/* The platform layer seen from C (libkvplatform): image and recording
   contexts, windows and their messages, timers, the cursor, the clipboard
   picture and menus, for outside programs that check what the engine draws
   and sends.

   Handles are the platform's own: a context handle is any device context of
   the platform (those made here, a window's, the engine's), a window handle
   any registered window, a menu handle any menu of the model. The Qt
   application is made on the first call that needs it. Every call on 0 or
   on an unknown handle does nothing; its results are then 0 (outputs are
   set to 0 where the call has some). */
#ifndef KVPLATEFORME_H
#define KVPLATEFORME_H

#include <stdint.h>

#if defined(__GNUC__)
#define KVP_EXPORT __attribute__((visibility("default")))
#else
#define KVP_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Contexts --------------------------------------------------------- */

/* An image context w x h, white; 0 when a side lies outside 1..16384. */
KVP_EXPORT uintptr_t KVP_CREECONTEXTEIMAGE(int32_t w, int32_t h);
/* An image context standing in for a printer: it reports HORZRES w, VERTRES
   h, HORZSIZE mmX and VERTSIZE mmY (millimetres, at least 1). */
KVP_EXPORT uintptr_t KVP_CREECONTEXTEAPPAREIL(int32_t w, int32_t h, int32_t mmX, int32_t mmY);
/* Destroys a context made here (image, stand-in printer, unfinished
   recording); other contexts are left alone. */
KVP_EXPORT void KVP_DETRUITCONTEXTE(uintptr_t dc);
/* The device pixel (x, y) of an image context (any context with an image:
   a window's too) as 0x00BBGGRR; 0xFFFFFFFF outside the image. */
KVP_EXPORT uint32_t KVP_PIXEL(uintptr_t dc, int32_t x, int32_t y);
/* Writes the image as PNG (written aside, then renamed): 1 done, 0 failed. */
KVP_EXPORT uint8_t KVP_ECRITPNG(uintptr_t dc, const char* chemin);

/* Mapping: mode 1 (MM_TEXT) or 8 (MM_ANISOTROPIC), then the window and the
   viewport extents (kept in MM_ANISOTROPIC only; a zero extent is refused). */
KVP_EXPORT void KVP_FIXEPROJECTION(uintptr_t dc, int32_t mode, int32_t wx, int32_t wy, int32_t vx,
                                   int32_t vy);
/* Window origin x, y, window extent x, y, viewport origin x, y, viewport
   extent x, y. */
KVP_EXPORT void KVP_LITPROJECTION(uintptr_t dc, int32_t v[8]);
/* The clip rectangle in device pixels (left, top, right, bottom): 1 when one
   is set, else 0. */
KVP_EXPORT uint8_t KVP_LITCOUPE(uintptr_t dc, int32_t r[4]);

/* ---- Recordings (metafiles) ---------------------------------------------- */

/* A recording context; it reports the capabilities of a w x h screen. 0 when
   a side lies outside 1..16384. */
KVP_EXPORT uintptr_t KVP_CREEENREGISTREMENT(int32_t w, int32_t h);
/* Ends a recording made by KVP_CREEENREGISTREMENT: the context is destroyed
   and the recording's handle returned. */
KVP_EXPORT uintptr_t KVP_FERMEENREGISTREMENT(uintptr_t dc);
/* Plays the recording on a context (its state is left as it was). */
KVP_EXPORT void KVP_JOUEENREGISTREMENT(uintptr_t rec, uintptr_t dc);
KVP_EXPORT void KVP_DETRUITENREGISTREMENT(uintptr_t rec);
/* The picture on the clipboard as a recording (destroy it when done), or 0
   when there is none of this program; v: HIMETRIC width, height, then the
   recording's window origin x, y and window extent x, y. */
KVP_EXPORT uintptr_t KVP_IMAGEPRESSEPAPIERS(int32_t v[6]);

/* ---- Windows and messages --------------------------------------------- */

/* The handler of a window made here; its result is what a send returns. */
typedef intptr_t (*KvpGestionnaire)(void* donnees, uintptr_t fenetre, uint32_t message,
                                    uintptr_t wParam, intptr_t lParam);

/* A shown top-level window with a client area w x h; its input goes through
   the platform's event translation. It logs every message it gets (a sent
   one at once, a posted one when it is delivered) and passes it to g when g
   is not null (else the result is 0). */
KVP_EXPORT uintptr_t KVP_CREEFENETRE(int32_t w, int32_t h, KvpGestionnaire g, void* donnees);
KVP_EXPORT void KVP_DETRUITFENETRE(uintptr_t fenetre);
KVP_EXPORT void KVP_TAILLECLIENT(uintptr_t fenetre, int32_t* w, int32_t* h);
/* New client size; WM_SIZE follows before the call returns. */
KVP_EXPORT void KVP_REDIMENSIONNE(uintptr_t fenetre, int32_t w, int32_t h);
/* A pixel of the window's surface (what is drawn on it), as KVP_PIXEL. */
KVP_EXPORT uint32_t KVP_PIXELFENETRE(uintptr_t fenetre, int32_t x, int32_t y);
/* The log's size; message k of the log (from 0) into the outputs that are
   not null: poste 1 when it was posted, 0 when it was sent. */
KVP_EXPORT int32_t KVP_MESSAGERECU(uintptr_t fenetre, int32_t k, uint32_t* message,
                                   uintptr_t* wParam, intptr_t* lParam, uint8_t* poste);
KVP_EXPORT void KVP_OUBLIEMESSAGES(uintptr_t fenetre);
KVP_EXPORT intptr_t KVP_ENVOIEMESSAGE(uintptr_t fenetre, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
KVP_EXPORT uint8_t KVP_POSTEMESSAGE(uintptr_t fenetre, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
/* Processes the pending Qt events, then delivers the messages that were
   queued at the call; returns how many messages were delivered. */
KVP_EXPORT int32_t KVP_DISTRIBUEMESSAGES(void);

/* ---- Timers, cursor, capture ------------------------------------------ */

/* Posts the tick of a running timer now, as if it expired. */
KVP_EXPORT void KVP_DECLENCHEMINUTERIE(uintptr_t fenetre, uintptr_t id);
/* The running timers of the window (ids ascending): their count; at most n
   of them written into ids and periodes (milliseconds), null arrays
   skipped. */
KVP_EXPORT int32_t KVP_MINUTERIES(uintptr_t fenetre, uintptr_t* ids, uint32_t* periodes, int32_t n);
/* The mouse cursor's position in the window's client pixels. */
KVP_EXPORT void KVP_FIXEPOSITIONCURSEUR(uintptr_t fenetre, int32_t x, int32_t y);
KVP_EXPORT void KVP_POSITIONCURSEUR(uintptr_t fenetre, int32_t* x, int32_t* y);
/* The cursor shown: 0 arrow (or another shape), 1 "main", 2 "mainPincee",
   3 hourglass. */
KVP_EXPORT int32_t KVP_CURSEUR(void);
/* The window that has the mouse captured, or 0. */
KVP_EXPORT uintptr_t KVP_CAPTURE(void);

/* ---- Menus (items counted from 0) --------------------------------------- */

KVP_EXPORT int32_t KVP_NOMBREOPTIONS(uintptr_t menu);
/* The item's whole text as a length-prefixed string (256 bytes: the length,
   then at most 255 Windows-1252 bytes); empty for a separator. */
KVP_EXPORT void KVP_TEXTEOPTION(uintptr_t menu, int32_t i, uint8_t* texte);
/* The command number: 0xFFFF for a sub-menu, 0 for a separator. */
KVP_EXPORT int32_t KVP_COMMANDEOPTION(uintptr_t menu, int32_t i);
KVP_EXPORT uintptr_t KVP_SOUSMENU(uintptr_t menu, int32_t i);
/* Bit 0 greyed, bit 1 checked. */
KVP_EXPORT int32_t KVP_ETATOPTION(uintptr_t menu, int32_t i);
/* Destroys the menu and its own sub-menus. */
KVP_EXPORT void KVP_DETRUITMENU(uintptr_t menu);

#ifdef __cplusplus
}
#endif

#endif
