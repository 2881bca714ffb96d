/* An outside program in C: the platform's C interface (drawing through the
   formula library's exports, which take the platform's contexts). Exits 0
   when every check holds; prints the failing ones. Argument: the folder for
   the PNG it writes. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "formulix.h"
#include "kvplateforme.h"

static int echecs = 0;

#define VERIFIE(condition)                                              \
  do {                                                                  \
    if (!(condition)) {                                                 \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      ++echecs;                                                         \
    }                                                                   \
  } while (0)

enum { WM_SIZE = 0x0005, WM_PAINT = 0x000F, WM_USER = 0x0400 };

/* A six-byte real of an integer. */
static KvReel6 Reel6(int v) {
  KvReel6 r;
  memset(&r, 0, sizeof r);
  if (v == 0) return r;
  int k;
  const double f = frexp(fabs((double)v), &k); /* |v| = f 2^k, f in [0.5, 1) */
  const unsigned long long m = (unsigned long long)ldexp(2 * f - 1, 39);
  r.octets[0] = (uint8_t)(128 + k);
  for (int i = 0; i < 4; ++i) r.octets[1 + i] = (uint8_t)(m >> (8 * i));
  r.octets[5] = (uint8_t)(((m >> 32) & 0x7F) | (v < 0 ? 0x80 : 0));
  return r;
}

static void Chaine(uint8_t* c, const char* texte) {
  c[0] = (uint8_t)strlen(texte);
  memcpy(c + 1, texte, c[0]);
}

/* The same picture on any context: a filled block, a thick segment, a text. */
static void Dessine(uintptr_t dc) {
  ChaineK texte;
  DESSINEPAVE(dc, Reel6(10), Reel6(10), Reel6(60), Reel6(30), 0);
  DESSINESEGMENT(dc, Reel6(5), Reel6(70), Reel6(110), Reel6(45), 3, 0);
  Chaine(texte, "KORVELIN");
  EMESSG(dc, texte, Reel6(20), Reel6(50));
}

static void Contextes(const char* dossier) {
  VERIFIE(KVP_CREECONTEXTEIMAGE(0, 10) == 0);
  VERIFIE(KVP_CREECONTEXTEIMAGE(10, 16385) == 0);
  VERIFIE(KVP_CREEENREGISTREMENT(-1, 10) == 0);

  const uintptr_t dc = KVP_CREECONTEXTEIMAGE(120, 80);
  VERIFIE(dc != 0);
  VERIFIE(KVP_PIXEL(dc, 0, 0) == 0x00FFFFFFu);
  VERIFIE(KVP_PIXEL(dc, 119, 79) == 0x00FFFFFFu);
  VERIFIE(KVP_PIXEL(dc, 120, 0) == 0xFFFFFFFFu);
  VERIFIE(KVP_PIXEL(dc, 0, -1) == 0xFFFFFFFFu);
  Dessine(dc);
  VERIFIE(KVP_PIXEL(dc, 30, 20) == 0);          /* inside the block */
  VERIFIE(KVP_PIXEL(dc, 70, 20) == 0x00FFFFFFu); /* beside it */

  char chemin[1024];
  snprintf(chemin, sizeof chemin, "%s/kvplateforme.png", dossier);
  VERIFIE(KVP_ECRITPNG(dc, chemin) == 1);
  FILE* f = fopen(chemin, "rb");
  VERIFIE(f != NULL);
  if (f) {
    unsigned char entete[8] = {0};
    VERIFIE(fread(entete, 1, 8, f) == 8 && memcmp(entete, "\x89PNG", 4) == 0);
    fclose(f);
  }
  VERIFIE(KVP_ECRITPNG(dc, "/dossier/qui/n/existe/pas.png") == 0);
  VERIFIE(KVP_ECRITPNG(dc, NULL) == 0);

  /* A recording played back gives what direct drawing gave. */
  const uintptr_t enr = KVP_CREEENREGISTREMENT(120, 80);
  VERIFIE(enr != 0);
  Dessine(enr);
  const uintptr_t rec = KVP_FERMEENREGISTREMENT(enr);
  VERIFIE(rec != 0);
  VERIFIE(KVP_FERMEENREGISTREMENT(enr) == 0); /* the context went with it */
  const uintptr_t rejoue = KVP_CREECONTEXTEIMAGE(120, 80);
  KVP_JOUEENREGISTREMENT(rec, rejoue);
  int differents = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) differents += KVP_PIXEL(dc, x, y) != KVP_PIXEL(rejoue, x, y);
  VERIFIE(differents == 0);
  VERIFIE(KVP_PIXEL(rejoue, 30, 20) == 0);

  /* The mapping and the clip rectangle read back. */
  int32_t v[8];
  KVP_FIXEPROJECTION(rejoue, 8, 200, 100, 100, 50);
  KVP_LITPROJECTION(rejoue, v);
  VERIFIE(v[0] == 0 && v[1] == 0 && v[2] == 200 && v[3] == 100);
  VERIFIE(v[4] == 0 && v[5] == 0 && v[6] == 100 && v[7] == 50);
  int32_t r[4] = {9, 9, 9, 9};
  VERIFIE(KVP_LITCOUPE(rejoue, r) == 0);
  VERIFIE(r[0] == 0 && r[3] == 0);

  /* A stand-in printer: an image context of the page's size. */
  const uintptr_t imprimante = KVP_CREECONTEXTEAPPAREIL(2480, 3508, 210, 297);
  VERIFIE(imprimante != 0);
  VERIFIE(KVP_PIXEL(imprimante, 2479, 3507) == 0x00FFFFFFu);

  KVP_DETRUITENREGISTREMENT(rec);
  KVP_JOUEENREGISTREMENT(rec, dc); /* gone: nothing happens */
  KVP_DETRUITCONTEXTE(dc);
  KVP_DETRUITCONTEXTE(rejoue);
  KVP_DETRUITCONTEXTE(imprimante);
  VERIFIE(KVP_PIXEL(dc, 0, 0) == 0);
}

/* The handler: answers twice the wParam; WM_USER+20 posts WM_USER+21. */
struct Etat {
  int appels;
};

static intptr_t Gestionnaire(void* donnees, uintptr_t fenetre, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) {
  (void)lParam;
  ((struct Etat*)donnees)->appels++;
  if (message == WM_USER + 20) KVP_POSTEMESSAGE(fenetre, WM_USER + 21, 0, 0);
  return (intptr_t)(2 * wParam);
}

/* The messages of the log in the range WM_USER..WM_USER+99, in order, with
   1000 added to the posted ones. */
static int MessagesUtilisateur(uintptr_t f, int* vus, int max) {
  int n = 0;
  const int32_t total = KVP_MESSAGERECU(f, 0, NULL, NULL, NULL, NULL);
  for (int32_t k = 0; k < total && n < max; ++k) {
    uint32_t m;
    uint8_t poste;
    KVP_MESSAGERECU(f, k, &m, NULL, NULL, &poste);
    if (m >= WM_USER && m < WM_USER + 100) vus[n++] = (int)(m - WM_USER) + (poste ? 1000 : 0);
  }
  return n;
}

/* Index of the last WM_SIZE of the log with this size, -1 when none. */
static int DernierWmSize(uintptr_t f, int l, int h) {
  int trouve = -1;
  const int32_t total = KVP_MESSAGERECU(f, 0, NULL, NULL, NULL, NULL);
  for (int32_t k = 0; k < total; ++k) {
    uint32_t m;
    intptr_t lp;
    uint8_t poste = 9;
    KVP_MESSAGERECU(f, k, &m, NULL, &lp, &poste);
    if (m == WM_SIZE && lp == (intptr_t)(l | (h << 16)) && poste == 0) trouve = k;
  }
  return trouve;
}

static void Fenetres(void) {
  struct Etat etat = {0};
  VERIFIE(KVP_CREEFENETRE(0, 100, Gestionnaire, &etat) == 0);
  const uintptr_t f = KVP_CREEFENETRE(200, 100, Gestionnaire, &etat);
  VERIFIE(f != 0);
  int32_t l = 0, h = 0;
  KVP_TAILLECLIENT(f, &l, &h);
  VERIFIE(l == 200 && h == 100);
  VERIFIE(DernierWmSize(f, 200, 100) >= 0);
  KVP_DISTRIBUEMESSAGES();
  VERIFIE(KVP_PIXELFENETRE(f, 199, 99) == 0x00FFFFFFu);
  VERIFIE(KVP_PIXELFENETRE(f, 200, 0) == 0xFFFFFFFFu);

  /* Sent at once, posted in order when delivered. */
  KVP_OUBLIEMESSAGES(f);
  VERIFIE(KVP_MESSAGERECU(f, 0, NULL, NULL, NULL, NULL) == 0);
  VERIFIE(KVP_POSTEMESSAGE(f, WM_USER + 1, 1, 0) == 1);
  VERIFIE(KVP_POSTEMESSAGE(f, WM_USER + 2, 2, 0) == 1);
  VERIFIE(KVP_POSTEMESSAGE(f, WM_USER + 20, 3, 0) == 1);
  VERIFIE(KVP_ENVOIEMESSAGE(f, WM_USER + 9, 21, 0) == 42);
  VERIFIE(KVP_DISTRIBUEMESSAGES() == 3);
  int vus[16];
  int n = MessagesUtilisateur(f, vus, 16);
  VERIFIE(n == 4 && vus[0] == 9 && vus[1] == 1001 && vus[2] == 1002 && vus[3] == 1020);
  /* What the handler posted waits for the next distribution. */
  VERIFIE(KVP_DISTRIBUEMESSAGES() == 1);
  n = MessagesUtilisateur(f, vus, 16);
  VERIFIE(n == 5 && vus[4] == 1021);
  uintptr_t wp = 0;
  intptr_t lp = 7;
  uint8_t poste = 0;
  uint32_t m = 0;
  VERIFIE(KVP_MESSAGERECU(f, 1000, &m, &wp, &lp, &poste) > 0);
  VERIFIE(m == 0 && wp == 0 && lp == 0 && poste == 0); /* no such entry */

  /* Resizing: WM_SIZE before the call returns. */
  KVP_OUBLIEMESSAGES(f);
  KVP_REDIMENSIONNE(f, 150, 80);
  VERIFIE(DernierWmSize(f, 150, 80) >= 0);
  KVP_TAILLECLIENT(f, &l, &h);
  VERIFIE(l == 150 && h == 80);

  /* Timers: none runs, a tick of none is not posted. */
  uintptr_t ids[4];
  uint32_t periodes[4];
  VERIFIE(KVP_MINUTERIES(f, ids, periodes, 4) == 0);
  KVP_OUBLIEMESSAGES(f);
  KVP_DECLENCHEMINUTERIE(f, 271);
  KVP_DISTRIBUEMESSAGES();
  VERIFIE(MessagesUtilisateur(f, vus, 16) == 0);

  /* Cursor and capture. */
  KVP_FIXEPOSITIONCURSEUR(f, 30, 40);
  int32_t x = 0, y = 0;
  KVP_POSITIONCURSEUR(f, &x, &y);
  VERIFIE(x == 30 && y == 40);
  VERIFIE(KVP_CURSEUR() == 0);
  VERIFIE(KVP_CAPTURE() == 0);

  KVP_DETRUITFENETRE(f);
  VERIFIE(KVP_POSTEMESSAGE(f, WM_USER + 1, 0, 0) == 0);
  VERIFIE(KVP_ENVOIEMESSAGE(f, WM_USER + 9, 21, 0) == 0);
  VERIFIE(KVP_MESSAGERECU(f, 0, NULL, NULL, NULL, NULL) == 0);
  KVP_TAILLECLIENT(f, &l, &h);
  VERIFIE(l == 0 && h == 0);
}

/* Every call on handle 0 does nothing and gives 0. */
static void PoigneesNulles(void) {
  ChaineK texte;
  int32_t v[8];
  texte[0] = 99;
  VERIFIE(KVP_PIXEL(0, 0, 0) == 0);
  VERIFIE(KVP_ECRITPNG(0, "x.png") == 0);
  VERIFIE(KVP_FERMEENREGISTREMENT(0) == 0);
  KVP_JOUEENREGISTREMENT(0, 0);
  KVP_FIXEPROJECTION(0, 8, 1, 1, 1, 1);
  KVP_LITPROJECTION(0, v);
  VERIFIE(v[2] == 0);
  VERIFIE(KVP_LITCOUPE(0, v) == 0);
  VERIFIE(KVP_POSTEMESSAGE(0, WM_USER, 0, 0) == 0);
  VERIFIE(KVP_ENVOIEMESSAGE(0, WM_USER, 1, 0) == 0);
  VERIFIE(KVP_PIXELFENETRE(0, 0, 0) == 0);
  VERIFIE(KVP_MINUTERIES(0, NULL, NULL, 0) == 0);
  VERIFIE(KVP_NOMBREOPTIONS(0) == 0);
  KVP_TEXTEOPTION(0, 0, texte);
  VERIFIE(texte[0] == 0);
  VERIFIE(KVP_COMMANDEOPTION(0, 0) == 0);
  VERIFIE(KVP_SOUSMENU(0, 0) == 0);
  VERIFIE(KVP_ETATOPTION(0, 0) == 0);
  KVP_DETRUITMENU(0);
  KVP_DETRUITFENETRE(0);
  KVP_DETRUITCONTEXTE(0);
  KVP_DETRUITENREGISTREMENT(0);
}

int main(int argc, char** argv) {
  Contextes(argc > 1 ? argv[1] : ".");
  Fenetres();
  PoigneesNulles();
  if (echecs) fprintf(stderr, "%d verifications en echec\n", echecs);
  /* A window, a context and a recording left open: the program still ends
     cleanly. */
  KVP_CREEFENETRE(30, 20, NULL, NULL);
  KVP_CREECONTEXTEIMAGE(10, 10);
  KVP_CREEENREGISTREMENT(10, 10);
  return echecs ? 1 : 0;
}
