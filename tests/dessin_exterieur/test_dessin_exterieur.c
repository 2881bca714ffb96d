/* What an outside program sees of the drawing records: figures built from
   sentences in a real window, sized with CHANGETAILLE, and whether
   ILYAQUELQUECHOSEADESSINER finds a record. Compiled as C; only the public
   headers. Each figure holds one drawn object (Vara is hidden in a new
   figure), so the answer tells whether that object got a record. */
#include <stdio.h>
#include <string.h>

#include "formulix.h"
#include "kvexport.h"
#include "kvplateforme.h"

static int echecs = 0;

static void Chaine(uint8_t* c, const char* s) {
  size_t n = strlen(s);
  if (n > 255) n = 255;
  c[0] = (uint8_t)n;
  memcpy(c + 1, s, n);
}

/* A figure in a window of w x h made from the sentences (NULL-terminated),
   Windows-1252; returns whether it has something to draw. */
static int Dessine(int w, int h, const char* const* phrases, const char* cas) {
  uintptr_t fenetre = KVP_CREEFENETRE(w + 10, h + 10, NULL, NULL);
  uint8_t nom[256] = {0};
  Figure* f = CREEFIGUREKV(fenetre, nom);
  KvRect r;
  int k, resultat;
  if (!f) {
    printf("%s: no figure\n", cas);
    ++echecs;
    return -1;
  }
  r.left = 5;
  r.top = 5;
  r.right = (int16_t)(5 + w);
  r.bottom = (int16_t)(5 + h);
  CHANGETAILLE(f, &r);
  {
    int32_t lw = 0, lh = 0;
    KVP_TAILLECLIENT(fenetre, &lw, &lh);
    if (lw != w || lh != h) {
      printf("%s: client %dx%d, not %dx%d\n", cas, (int)lw, (int)lh, w, h);
      ++echecs;
    }
  }
  for (k = 0; phrases[k]; ++k) {
    uint8_t ligne[256];
    int e;
    Chaine(ligne, phrases[k]);
    e = EXECUTELIGNEFIGURE(f, ligne, 1);
    if (e != 0) {
      printf("%s: \"%s\" gives %d\n", cas, phrases[k], e);
      ++echecs;
    }
  }
  CHANGETAILLE(f, &r); /* a redraw: every record rebuilt */
  resultat = ILYAQUELQUECHOSEADESSINER(f);
  DETRUITFIGUREKV(&f);
  KVP_DETRUITFENETRE(fenetre);
  return resultat;
}

static void Attend(int obtenu, int attendu, const char* cas) {
  if (obtenu != attendu) {
    printf("%s: %d, expected %d\n", cas, obtenu, attendu);
    ++echecs;
  }
}

#define CAS(w, h, attendu, ...)                              \
  do {                                                       \
    const char* const p[] = {__VA_ARGS__, NULL};             \
    Attend(Dessine(w, h, p, #__VA_ARGS__), attendu, #__VA_ARGS__); \
  } while (0)

/* Points at the window's edges. 400 x 200: u = 1, S = 20, origin (200, 100),
   visible x -10..10, y -5..5; 200 x 400: x -5..5, y -10..10; 300 x 300:
   u = 1.5, S = 30, x and y -5..5. */
static void Bords(void) {
  CAS(400, 200, 1, "A point de coordonn\xE9" "es (10,0) dans le rep\xE8" "re Vara");
  CAS(400, 200, 0, "A point de coordonn\xE9" "es (10.05,0) dans le rep\xE8" "re Vara");
  CAS(400, 200, 1, "A point de coordonn\xE9" "es (0,-5) dans le rep\xE8" "re Vara");
  CAS(400, 200, 0, "A point de coordonn\xE9" "es (0,-5.05) dans le rep\xE8" "re Vara");
  CAS(200, 400, 1, "A point de coordonn\xE9" "es (0,-10) dans le rep\xE8" "re Vara");
  CAS(200, 400, 0, "A point de coordonn\xE9" "es (0,-10.05) dans le rep\xE8" "re Vara");
  CAS(200, 400, 1, "A point de coordonn\xE9" "es (5,0) dans le rep\xE8" "re Vara");
  CAS(200, 400, 0, "A point de coordonn\xE9" "es (5.05,0) dans le rep\xE8" "re Vara");
  CAS(300, 300, 1, "A point de coordonn\xE9" "es (5,-5) dans le rep\xE8" "re Vara");
  CAS(300, 300, 0, "A point de coordonn\xE9" "es (5.04,0) dans le rep\xE8" "re Vara");
  CAS(300, 300, 0, "A point de coordonn\xE9" "es (0,-5.04) dans le rep\xE8" "re Vara");
}

#define CACHE_A "Objet dessinable A, particularit\xE9s: non dessin\xE9"
#define CACHE_B "Objet dessinable B, particularit\xE9s: non dessin\xE9"
#define POINT(n, x, y) n " point de coordonn\xE9" "es (" x "," y ") dans le rep\xE8" "re Vara"

static void Formes(void) {
  /* S = 20: a radius of 500 is 10000 pixels. */
  CAS(400, 200, 1, POINT("A", "0", "0"), CACHE_A, "C cercle de centre A et de rayon 500 (unit\xE9 Uoxy)");
  CAS(400, 200, 0, POINT("A", "0", "0"), CACHE_A, "C cercle de centre A et de rayon 500.01 (unit\xE9 Uoxy)");
  /* Ends 0.01 apart: one pixel. */
  CAS(400, 200, 0, POINT("A", "1", "0"), POINT("B", "1", "0.01"), CACHE_A, CACHE_B,
      "Ar demi-cercle d'origine A et d'extr\xE9mit\xE9 B");
  CAS(400, 200, 1, POINT("A", "1", "0"), POINT("B", "1", "1"), CACHE_A, CACHE_B,
      "Ar demi-cercle d'origine A et d'extr\xE9mit\xE9 B");
  /* Through the corner (-10, -5) only. */
  CAS(400, 200, 0, POINT("A", "-11", "-4"), POINT("B", "-9", "-6"), CACHE_A, CACHE_B, "Segment [AB]");
  CAS(400, 200, 0, POINT("A", "-11", "-4"), POINT("B", "-9", "-6"), CACHE_A, CACHE_B, "d droite (AB)");
  /* From the left edge leftwards; from the top edge upwards. */
  CAS(400, 200, 0, POINT("A", "-10", "0"), POINT("B", "-12", "1"), CACHE_A, CACHE_B, "Segment [AB]");
  CAS(400, 200, 1, POINT("A", "0", "5"), POINT("B", "0.5", "8"), CACHE_A, CACHE_B, "Segment [AB]");
}

static void Textes(void) {
  /* A display of a point that cannot be computed is drawn, the point not. */
  CAS(400, 200, 1, POINT("A", "0", "0"), POINT("B", "1", "0"), POINT("C", "0", "1"),
      POINT("D", "1", "1"), CACHE_A, CACHE_B, "Objet dessinable C, particularit\xE9s: non dessin\xE9",
      "Objet dessinable D, particularit\xE9s: non dessin\xE9",
      "I point d'intersection des droites (AB) et (CD)",
      "Objet dessinable I, particularit\xE9s: non dessin\xE9",
      "Af affichage des coordonn\xE9" "es du point I (rep\xE8" "re Vara) (2 d\xE9" "cimales)");
  CAS(400, 200, 0, POINT("A", "0", "0"), POINT("B", "1", "0"), POINT("C", "0", "1"),
      POINT("D", "1", "1"), CACHE_A, CACHE_B, "Objet dessinable C, particularit\xE9s: non dessin\xE9",
      "Objet dessinable D, particularit\xE9s: non dessin\xE9",
      "I point d'intersection des droites (AB) et (CD)");
  CAS(400, 200, 0, "T affichage du texte: val(1/0)");
  CAS(400, 200, 1, "T affichage du texte: val(1/2)");
  /* A point without mark: drawn for its name only while names are shown. */
  CAS(400, 200, 1, POINT("A", "0", "0"), "Objet dessinable A, particularit\xE9s: marque non dessin\xE9" "e");
  CAS(400, 200, 0, POINT("A", "0", "0"), "Objet dessinable A, particularit\xE9s: marque non dessin\xE9" "e",
      "Noms des points non affich\xE9s");
  /* Only Vara. */
  CAS(400, 200, 1, "Objet dessinable Vara, particularit\xE9s: dessin\xE9");
  CAS(400, 200, 0, "r r\xE9" "el libre de [0,1]");
}

int main(void) {
  Bords();
  Formes();
  Textes();
  if (ILYAQUELQUECHOSEADESSINER(NULL) != 0) ++echecs;
  CHANGETAILLE(NULL, NULL);
  CALCULEAVECNOUVEAUCADRE(NULL);
  printf("%d\n", echecs);
  return echecs != 0;
}
