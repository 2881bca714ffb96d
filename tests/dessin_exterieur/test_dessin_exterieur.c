/* What an outside program sees of the drawing records and of the painting:
   figures built from sentences in a real window, sized with CHANGETAILLE;
   whether ILYAQUELQUECHOSEADESSINER finds a record; the pixels of a repaint
   into an image context, of a page of a stand-in printer and of the
   clipboard's picture played back; the page check of display texts; the busy
   state. Compiled as C; only the public headers. */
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
/* Runs the sentences (NULL-terminated) in the figure; each failure counts. */
static void Execute(Figure* f, const char* const* phrases, const char* cas) {
  int k;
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
}

static int Dessine(int w, int h, const char* const* phrases, const char* cas) {
  uintptr_t fenetre = KVP_CREEFENETRE(w + 10, h + 10, NULL, NULL);
  uint8_t nom[256] = {0};
  Figure* f = CREEFIGUREKV(fenetre, nom);
  KvRect r;
  int resultat;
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
  Execute(f, phrases, cas);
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

/* ---- Painting ---------------------------------------------------------- */

#define BLANC 0xFFFFFFu
#define NOIR 0x000000u
#define ROUGE 0x0000FFu /* colour 4, as 0x00BBGGRR */

/* A figure in a window of w x h from the sentences (NULL-terminated), its
   records built; 0 when a sentence fails. */
static Figure* Ouvre(int w, int h, uintptr_t* fenetre, const char* const* phrases, const char* cas) {
  uint8_t nom[256] = {0};
  Figure* f;
  KvRect r;
  *fenetre = KVP_CREEFENETRE(w + 10, h + 10, NULL, NULL);
  f = CREEFIGUREKV(*fenetre, nom);
  if (!f) {
    printf("%s: no figure\n", cas);
    ++echecs;
    return NULL;
  }
  r.left = 5;
  r.top = 5;
  r.right = (int16_t)(5 + w);
  r.bottom = (int16_t)(5 + h);
  CHANGETAILLE(f, &r);
  Execute(f, phrases, cas);
  CHANGETAILLE(f, &r);
  return f;
}

static void Ferme(Figure* f, uintptr_t fenetre) {
  DETRUITFIGUREKV(&f);
  KVP_DETRUITFENETRE(fenetre);
}

/* The figure repainted into a new image context of w x h (destroy it). */
static uintptr_t Peint(Figure* f, int w, int h) {
  uintptr_t dc = KVP_CREECONTEXTEIMAGE(w, h);
  REPEINTFIGUREKV(f, dc);
  return dc;
}

static void Pixel(uintptr_t dc, int x, int y, uint32_t attendu, const char* cas) {
  uint32_t p = KVP_PIXEL(dc, x, y);
  if (p != attendu) {
    printf("%s: pixel (%d, %d) %06X, expected %06X\n", cas, x, y, (unsigned)p, (unsigned)attendu);
    ++echecs;
  }
}

static void PixelDifferent(uintptr_t dc, int x, int y, uint32_t interdit, const char* cas) {
  uint32_t p = KVP_PIXEL(dc, x, y);
  if (p == interdit) {
    printf("%s: pixel (%d, %d) is %06X\n", cas, x, y, (unsigned)p);
    ++echecs;
  }
}

/* The pixels of a rectangle of the context that are neither black nor white. */
static int Colores(uintptr_t dc, int x0, int y0, int x1, int y1) {
  int x, y, n = 0;
  for (y = y0; y < y1; ++y)
    for (x = x0; x < x1; ++x) {
      uint32_t p = KVP_PIXEL(dc, x, y);
      n += p != BLANC && p != NOIR;
    }
  return n;
}

static int Encre(uintptr_t dc, int x0, int y0, int x1, int y1, uint32_t fond) {
  int x, y, n = 0;
  for (y = y0; y < y1; ++y)
    for (x = x0; x < x1; ++x) n += KVP_PIXEL(dc, x, y) != fond;
  return n;
}

static int32_t Champ(Figure* f, const char* nom) {
  int32_t v = -1;
  if (!LITCHAMPFIGUREKV(f, nom, &v)) {
    printf("no field %s\n", nom);
    ++echecs;
  }
  return v;
}

static void EcritChamp(Figure* f, const char* nom, int32_t v) {
  if (!ECRITCHAMPFIGUREKV(f, nom, v)) {
    printf("field %s not written\n", nom);
    ++echecs;
  }
}

/* 400 x 300: u = 1.5, S = 30 pixels a unit, origin (200, 150). */
static void Couches(void) {
  uintptr_t fenetre, dc;
  Figure* f;
  {
    /* A point under a filled polygon made after it is still on top. */
    const char* const p[] = {POINT("D", "1", "0.5"), POINT("A", "-1", "-1"), POINT("B", "3", "-1"),
                             POINT("C", "1", "3"), "Po polygone ABC",
                             "Objet dessinable Po, particularit\xE9s: rouge, rempli avec la couleur du bord",
                             "Noms des points non affich\xE9s", NULL};
    f = Ouvre(400, 300, &fenetre, p, "point over polygon");
    dc = Peint(f, 400, 300);
    Pixel(dc, 230, 135, NOIR, "point over polygon");
    Pixel(dc, 220, 160, ROUGE, "point over polygon");
    KVP_DETRUITCONTEXTE(dc);
    Ferme(f, fenetre);
  }
  {
    /* Vara under a user segment drawn along its x axis. */
    const char* const p[] = {"Objet dessinable Vara, particularit\xE9s: dessin\xE9, rouge", POINT("A", "-3", "0"),
                             POINT("B", "3", "0"), CACHE_A, CACHE_B, "Segment [AB]", NULL};
    f = Ouvre(400, 300, &fenetre, p, "Vara under segment");
    dc = Peint(f, 400, 300);
    Pixel(dc, 260, 150, NOIR, "Vara under segment");
    Pixel(dc, 350, 150, ROUGE, "Vara under segment");
    KVP_DETRUITCONTEXTE(dc);
    Ferme(f, fenetre);
  }
  {
    /* The band: rows H - 1 and H + 1 black, H white; nothing of the
       displays from the line down; a vertical segment cut at H + 2. */
    const char* const p[] = {"Hauteur de la zone des affichages: 60", "T affichage du texte: WWWWWWWWWW",
                             POINT("A", "0", "4.9"), POINT("B", "0", "-4"), CACHE_A, CACHE_B, "Segment [AB]",
                             NULL};
    int h;
    f = Ouvre(400, 300, &fenetre, p, "band");
    h = Champ(f, "HauteurAffichages");
    Attend(h, 60, "band height");
    dc = Peint(f, 400, 300);
    Pixel(dc, 100, h - 1, NOIR, "band line");
    Pixel(dc, 100, h, BLANC, "band line");
    Pixel(dc, 100, h + 1, NOIR, "band line");
    Attend(Encre(dc, 0, 0, 400, h - 1, BLANC) > 0, 1, "display drawn in the band");
    Attend(Encre(dc, 0, h + 2, 195, 300, BLANC) + Encre(dc, 205, h + 2, 400, 300, BLANC), 0,
           "nothing of the display under the band");
    Pixel(dc, 200, h + 1, NOIR, "segment cut");
    Pixel(dc, 200, h + 2, NOIR, "segment cut");
    Pixel(dc, 200, h - 3, BLANC, "segment cut");
    KVP_DETRUITCONTEXTE(dc);
    /* Without band no display is drawn. */
    EcritChamp(f, "HauteurAffichages", 0);
    PREPAREDESSIN(f);
    dc = Peint(f, 400, 300);
    /* The segment at x = 200 now runs up to row 3. */
    Attend(Encre(dc, 0, 0, 195, 40, BLANC) + Encre(dc, 205, 0, 400, 40, BLANC), 0, "no display without band");
    KVP_DETRUITCONTEXTE(dc);
    Ferme(f, fenetre);
  }
}

/* Two segments of colour 0 (y = 100) and 15 (y = 200), a display of
   colour 15, Vara in red. */
static Figure* FigureCouleurs(uintptr_t* fenetre, const char* options) {
  const char* const p[] = {POINT("A", "-5", "1.6667"), POINT("B", "5", "1.6667"), POINT("C", "-5", "-1.6667"),
                           POINT("D", "5", "-1.6667"), CACHE_A, CACHE_B, "Objet dessinable C, particularit\xE9s: non dessin\xE9",
                           "Objet dessinable D, particularit\xE9s: non dessin\xE9", "Segment [AB]", "Segment [CD]",
                           "Objet dessinable CD, particularit\xE9s: blanc", "Hauteur de la zone des affichages: 40",
                           "T affichage du texte: WWWWWWWW", "Objet dessinable T, particularit\xE9s: blanc",
                           "Objet dessinable Vara, particularit\xE9s: dessin\xE9, rouge", options, NULL};
  return Ouvre(400, 300, fenetre, p, "colours");
}

static void Couleurs(void) {
  uintptr_t fenetre, dc, rec;
  int32_t v[8];
  Figure* f = FigureCouleurs(&fenetre, "Param\xE8tres d'impression : noir et blanc, largeur de l'image \xE9gale \xE0 100 mm, limit\xE9" "e \xE0 la fen\xEAtre");
  /* On a black background 0 is white, 15 black; a text of 15 stays 15. */
  EcritChamp(f, "FondBlanc", 0);
  PREPAREDESSIN(f);
  dc = Peint(f, 400, 300);
  Pixel(dc, 5, 250, NOIR, "black background");
  Pixel(dc, 300, 150, ROUGE, "red on black");
  Pixel(dc, 200, 100, BLANC, "colour 0 on black");
  Pixel(dc, 200, 200, NOIR, "colour 15 on black");
  Attend(Encre(dc, 0, 0, 400, 38, NOIR) > 0, 1, "text of 15 on black");
  KVP_DETRUITCONTEXTE(dc);
  /* Its metafile copy is white, colour 0 black. */
  COPIEFIGURE(f, 0);
  rec = KVP_IMAGEPRESSEPAPIERS(v);
  Attend(rec != 0, 1, "copy on the clipboard");
  if (rec) {
    dc = KVP_CREECONTEXTEIMAGE(401, 301);
    KVP_FIXEPROJECTION(dc, 8, v[4], v[5], v[4], v[5]);
    KVP_JOUEENREGISTREMENT(rec, dc);
    Pixel(dc, 5, 250, BLANC, "copy background");
    Pixel(dc, 200, 100, NOIR, "copy colour 0");
    KVP_DETRUITCONTEXTE(dc);
    KVP_DETRUITENREGISTREMENT(rec);
  }
  Attend(Champ(f, "FondBlanc"), 0, "background kept after the copy");
  /* 'N' prints every object and text in colour 0. */
  EcritChamp(f, "FondBlanc", 1);
  PREPAREDESSIN(f);
  dc = KVP_CREECONTEXTEAPPAREIL(2550, 3300, 216, 279);
  KVP_FIXEPROJECTION(dc, 8, 400, 300, 400, 300);
  EcritChamp(f, "Impression", 1);
  REPEINTFIGUREKV(f, dc);
  Attend(Colores(dc, 0, 0, 2550, 3300), 0, "black and white page");
  Attend(Encre(dc, 0, 0, 2550, 3300, BLANC) > 0, 1, "something printed");
  Attend(Champ(f, "Impression"), 0, "Impression after the page");
  Attend(Champ(f, "NoirEtBlanc"), 0, "NoirEtBlanc after the page");
  KVP_DETRUITCONTEXTE(dc);
  Ferme(f, fenetre);
}

/* Stand-in printer (216 mm, 2550 x 3300), a 400 x 200 figure, one world
   unit printed 10 mm wide. */
static void Impression(void) {
  const char* const p[] = {POINT("A", "-5", "1"), POINT("B", "5", "1"), CACHE_A, CACHE_B, "Segment [AB]",
                           "Param\xE8tres d'impression : couleur, unit\xE9 de longueur Uoxy \xE9gale \xE0 10 mm, limit\xE9" "e \xE0 la fen\xEAtre",
                           NULL};
  uintptr_t fenetre, page;
  int32_t v[8], r[4];
  Figure* f = Ouvre(400, 200, &fenetre, p, "page");
  const int32_t bande = Champ(f, "HauteurAffichages"), fond = Champ(f, "FondBlanc");
  page = KVP_CREECONTEXTEAPPAREIL(2550, 3300, 216, 279);
  KVP_FIXEPROJECTION(page, 8, 400, 200, 400, 200);
  EcritChamp(f, "Impression", 1);
  REPEINTFIGUREKV(f, page);
  KVP_LITPROJECTION(page, v);
  Attend(v[2], 787, "window extent x");
  Attend(v[3], 394, "window extent y");
  Attend(v[4], 128, "viewport origin x");
  Attend(v[5], 165, "viewport origin y");
  Attend(v[6], 2361, "viewport extent x");
  Attend(v[7], 1181, "viewport extent y");
  Attend(KVP_LITCOUPE(page, r), 1, "page clip");
  Attend(r[0], 128, "clip left");
  Attend(r[1], 165, "clip top");
  Attend(r[2], 2489, "clip right");
  Attend(r[3], 1346, "clip bottom");
  /* The screen segment (100, 80)-(300, 80) lands on device row 636 from x 719. */
  PixelDifferent(page, 719, 636, BLANC, "segment on the page");
  PixelDifferent(page, 1000, 636, BLANC, "segment on the page");
  Pixel(page, 1950, 636, BLANC, "segment on the page");
  Pixel(page, 1000, 630, BLANC, "segment on the page");
  Attend(Champ(f, "Impression"), 0, "Impression after the page");
  Attend(Champ(f, "NoirEtBlanc"), 0, "NoirEtBlanc after the page");
  Attend(Champ(f, "HauteurAffichages"), bande, "band after the page");
  Attend(Champ(f, "FondBlanc"), fond, "background after the page");
  KVP_DETRUITCONTEXTE(page);
  Ferme(f, fenetre);
}

static void Copie(const char* options, uint8_t ajustee, int32_t l, int32_t h, const char* cas) {
  const char* const p[] = {POINT("A", "-1", "0"), POINT("B", "1", "1"), "Segment [AB]", options, NULL};
  uintptr_t fenetre, rec;
  int32_t v[6];
  Figure* f = Ouvre(400, 300, &fenetre, p, cas);
  COPIEFIGURE(f, ajustee);
  rec = KVP_IMAGEPRESSEPAPIERS(v);
  Attend(rec != 0, 1, cas);
  Attend(v[0], l, cas);
  Attend(v[1], h, cas);
  if (!ajustee) {
    Attend(v[2], 0, cas);
    Attend(v[3], 0, cas);
    Attend(v[4], 401, cas);
    Attend(v[5], 301, cas);
  }
  if (ajustee == 0 && rec) {
    /* Played 1:1, the copy is the screen's paint. */
    uintptr_t ecran = Peint(f, 400, 300), joue = KVP_CREECONTEXTEIMAGE(400, 300);
    int x, y, differents = 0;
    KVP_FIXEPROJECTION(joue, 8, 401, 301, 401, 301);
    KVP_JOUEENREGISTREMENT(rec, joue);
    for (y = 0; y < 300; ++y)
      for (x = 0; x < 400; ++x) differents += KVP_PIXEL(ecran, x, y) != KVP_PIXEL(joue, x, y);
    Attend(differents, 0, "copy played 1:1");
    KVP_DETRUITCONTEXTE(ecran);
    KVP_DETRUITCONTEXTE(joue);
  }
  if (rec) KVP_DETRUITENREGISTREMENT(rec);
  Attend(Champ(f, "Metafichier"), 0, cas);
  Attend(Champ(f, "ContexteDessin"), 0, cas);
  Ferme(f, fenetre);
}

static void Copies(void) {
  Copie("Noms des points affich\xE9s", 0, 10610, 7964, "copy at screen size");
  Copie("Param\xE8tres de copie ajust\xE9" "e : couleur, largeur de l'image \xE9gale \xE0 100 mm, limit\xE9" "e \xE0 la fen\xEAtre", 1,
        10000, 7506, "copy F 100 mm");
  Copie("Param\xE8tres de copie ajust\xE9" "e : couleur, unit\xE9 de longueur Uoxy \xE9gale \xE0 10 mm, limit\xE9" "e \xE0 la fen\xEAtre", 1,
        13367, 10033, "copy U 10 mm");
  Copie("Param\xE8tres de copie ajust\xE9" "e : couleur, largeur de l'image \xE9gale \xE0 400 mm, limit\xE9" "e \xE0 la fen\xEAtre", 1,
        30000, 22519, "copy F 400 mm");
}

/* Displays on a stand-in printer's page. */
static int Verifie(const char* const* p, const char* cas) {
  uintptr_t fenetre, page;
  int r;
  Figure* f = Ouvre(400, 300, &fenetre, p, cas);
  page = KVP_CREECONTEXTEAPPAREIL(2550, 3300, 216, 279);
  r = PBAVECAFFICHAGES(page, f);
  KVP_DETRUITCONTEXTE(page);
  Ferme(f, fenetre);
  return r;
}

#define BANDE80 "Hauteur de la zone des affichages: 80"
#define DEUX_AFFICHAGES "T affichage du texte: WWWW", "U affichage du texte: WWWW"
#define PLACE_T "Position de l'affichage T: (10,5)"
#define PLACE_U(x, y) "Position de l'affichage U: (" x "," y ")"
#define PAGE_200 "Param\xE8tres d'impression : couleur, largeur de l'image \xE9gale \xE0 200 mm, limit\xE9" "e \xE0 la fen\xEAtre"

static void Affichages(void) {
  {
    const char* const p[] = {BANDE80, "T affichage du texte: un", NULL};
    Attend(Verifie(p, "one display"), 0, "one display");
  }
  {
    const char* const p[] = {BANDE80, DEUX_AFFICHAGES, PLACE_T, PLACE_U("10", "5"), NULL};
    Attend(Verifie(p, "two displays at one place"), 1, "two displays at one place");
  }
  {
    /* Touching along an edge: one cell of 15 pixels lower. */
    const char* const p[] = {BANDE80, DEUX_AFFICHAGES, PLACE_T, PLACE_U("10", "19"), NULL};
    Attend(Verifie(p, "displays touching"), 0, "displays touching");
  }
  {
    /* Overlapping on screen, apart on a page that doubles x. */
    const char* const p[] = {BANDE80, DEUX_AFFICHAGES, PLACE_T, PLACE_U("36", "5"), NULL};
    const char* const q[] = {BANDE80, DEUX_AFFICHAGES, PLACE_T, PLACE_U("36", "5"), PAGE_200, NULL};
    Attend(Verifie(p, "overlapping at scale 1"), 1, "overlapping at scale 1");
    Attend(Verifie(q, "apart on the page"), 0, "apart on the page");
  }
  {
    /* Within one cell of the line. */
    const char* const p[] = {BANDE80, DEUX_AFFICHAGES, PLACE_T, PLACE_U("200", "66"), NULL};
    Attend(Verifie(p, "band too low"), 2, "band too low");
  }
  Attend(PBAVECAFFICHAGES(0, NULL), 0, "no figure");
}

/* The busy state: messages posted before its end are never delivered, a
   paint request is; a second SABLIER changes nothing; SABLIER(0) makes
   nothing busy; FINSABLIER from another window ends it too. */
static void Sablier(void) {
  uintptr_t a = KVP_CREEFENETRE(100, 100, NULL, NULL), b = KVP_CREEFENETRE(100, 100, NULL, NULL);
  uint32_t m;
  uint8_t poste;
  int k, n, peinture = 0, autres = 0;
  SABLIER(0);
  Attend(KVP_CAPTURE() != 0, 0, "SABLIER(0) captures nothing");
  SABLIER(a);
  Attend(KVP_CAPTURE() == a, 1, "busy window captures the mouse");
  SABLIER(b);
  Attend(KVP_CAPTURE() == a, 1, "second SABLIER changes nothing");
  KVP_DISTRIBUEMESSAGES();
  KVP_OUBLIEMESSAGES(a);
  KVP_POSTEMESSAGE(a, 0x0100, 65, 0); /* WM_KEYDOWN */
  KVP_POSTEMESSAGE(a, 0x000F, 0, 0);  /* WM_PAINT */
  FINSABLIER(a);
  Attend(KVP_CAPTURE() != 0, 0, "capture released");
  KVP_DISTRIBUEMESSAGES();
  n = KVP_MESSAGERECU(a, 0, NULL, NULL, NULL, NULL);
  for (k = 0; k < n; ++k) {
    KVP_MESSAGERECU(a, k, &m, NULL, NULL, &poste);
    if (!poste) continue;
    peinture += m == 0x000F;
    autres += m != 0x000F;
  }
  Attend(peinture, 1, "paint request delivered");
  Attend(autres, 0, "other messages dropped");
  SABLIER(a);
  FINSABLIER(b);
  Attend(KVP_CAPTURE() != 0, 0, "ended from another window");
  SABLIER(b);
  Attend(KVP_CAPTURE() == b, 1, "busy again after the end");
  FINSABLIER(b);
  KVP_DETRUITFENETRE(a);
  KVP_DETRUITFENETRE(b);
}

int main(void) {
  setvbuf(stdout, NULL, _IONBF, 0);
  Bords();
  Formes();
  Textes();
  Couches();
  Couleurs();
  Impression();
  Copies();
  Affichages();
  Sablier();
  if (ILYAQUELQUECHOSEADESSINER(NULL) != 0) ++echecs;
  CHANGETAILLE(NULL, NULL);
  CALCULEAVECNOUVEAUCADRE(NULL);
  printf("%d\n", echecs);
  return echecs != 0;
}
