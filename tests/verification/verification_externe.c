/* An outside program written in C (and built as C++ too) against the checking interface's header
   and the two shared libraries: the records' defaults and their handles. */
#include <stdio.h>
#include <string.h>

#include "kvplateforme.h"
#include "kvverification.h"

/* Drives the exported functions from plain C and counts the checks that fail. main makes two
   figures, checks handles and default records, then passes the same Parametres and Resultat
   through requetes and fenetre before the tests under agitation. These steps share state, so their
   order matters: the defaults must be checked before anything writes to the records. The count is
   printed and returned; 100 to 103 mean that an allocation failed and the run stopped early. */
static int echecs = 0;

/* Reports and goes on, so main still needs its own returns wherever a null pointer would be used
   next. */
static void verifie(int ok, const char* quoi) {
  if (!ok) {
    ++echecs;
    fprintf(stderr, "echec: %s\n", quoi);
  }
}

/* Builds the length-prefixed form the interface takes: "m" becomes 1, 'm'. No terminator is
   written. s must be at most 255 bytes long, and c needs one byte more than s. */
static void chaine(uint8_t* c, const char* s) {
  c[0] = (uint8_t)strlen(s);
  memcpy(c + 1, s, c[0]);
}

/* For 6, byte 0 is 131 and the highest mantissa bit is set: m becomes 1.5, then is doubled 131 -
   129 = 2 times. An exponent byte of 0 stands for zero whatever the other bytes hold. */
static double reel(KvReel6 r) {
  /* exponent biased by 129, 39-bit mantissa with an implicit 1, sign in the top bit of byte 5 */
  double m = 1;
  double p = 0.5;
  int k, b;
  if (r.octets[0] == 0) return 0;
  /* Goes from the most significant byte down, p halving at each bit. Byte 5 starts at bit 6
     because bit 7 is the sign, which leaves 7 + 32 = 39 bits, and a double holds them exactly. */
  for (k = 5; k >= 1; --k)
    for (b = (k == 5 ? 6 : 7); b >= 0; --b) {
      if (r.octets[k] & (1 << b)) m += p;
      p /= 2;
    }
  for (k = r.octets[0] - 129; k > 0; --k) m *= 2;
  for (k = r.octets[0] - 129; k < 0; ++k) m /= 2;
  return (r.octets[5] & 0x80) ? -m : m;
}

/* The queries, the search and the animation on a small figure. */
static void requetes(Figure* f, Parametres* p, Resultat* r) {
  /* Static, to keep some 120 KB off the stack. */
  static char avant[60001], apres[60001];
  const char* lignes[] = {"A point libre", "k = 3", "m = 2*k"};
  uint8_t ligne[256], nom[256];
  uint8_t erreur = 99;
  RechercheObjets* c = NULL;
  KvReel6 v;
  int k;
  for (k = 0; k < 3; ++k) {
    chaine(ligne, lignes[k]);
    /* 0 means the sentence was accepted; the sentence itself serves as the message. */
    verifie(EXECUTELIGNEFIGURE(f, ligne, 1) == 0, lignes[k]);
  }
  /* Taken before the queries, so the last comparison also shows that neither they nor the search
     changed the text. */
  REMPLITTEXTEFIGURE(f, avant);
  chaine(nom, "m");
  v = VALEURSCALAIRE(f, nom, &erreur);
  /* Exact equality is fine here, since small integers such as 2*3 = 6 have exact representations. */
  verifie(erreur == 0 && reel(v) == 6, "VALEURSCALAIRE");
  chaine(nom, "2*k+1");
  v = VALEUREXPRESSION(f, nom, &erreur);
  verifie(erreur == 0 && reel(v) == 7, "VALEUREXPRESSION");
  NEWCHERCHE(f, &c);
  c->Genre = 8;
  c->Silencieux = 1;
  CHERCHEOBJ(&c);
  /* Entry 3 is the first after the three found and must carry the empty mark, 255. */
  verifie(c->CodeErreurRecherche == 0 && c->NombreTrouves == 3 && c->Trouves[3].NumeroObjet == 255,
          "CHERCHEOBJ");
  DISPOSECHERCHE(&c);
  /* p belongs to main, so these settings stay in it after the return. */
  p->Agitation = 1;
  p->NombrePas = 3;
  ANIMFIG(f, p, &r);
  REMPLITTEXTEFIGURE(f, apres);
  verifie(strcmp(avant, apres) != 0 && r->NombreObjetsPosition == 2, "ANIMFIG");
  /* Relies on the position ANIMFIG has just written in r, so no other call may use r in between. */
  ATTEINTPOSITION(f, p, &r);
  REMPLITTEXTEFIGURE(f, apres);
  verifie(strcmp(avant, apres) == 0, "ATTEINTPOSITION");
  TEMPORISATION(0);
}

/* Pixels of the figure painted into a new image. */
static uintptr_t peint(Figure* f) {
  /* The caller owns the returned context and must release it. The size has to match the bounds in
     memes_pixels. */
  uintptr_t dc = KVP_CREECONTEXTEIMAGE(300, 200);
  REPEINTFIGUREKV(f, dc);
  return dc;
}

static int memes_pixels(uintptr_t a, uintptr_t b) {
  int x, y;
  for (y = 0; y < 200; ++y)
    for (x = 0; x < 300; ++x)
      if (KVP_PIXEL(a, x, y) != KVP_PIXEL(b, x, y)) return 0;
  return 1;
}

/* A figure in a window: after a move to final positions, in view or not, a
   paint shows them, the same image as once every record is rebuilt. */
static void fenetre(Parametres* p, Resultat* r) {
  const char* lignes[] = {"A point libre", "B point libre", "Objet libre B, param\xE8tres: 20, 10",
                          "Segment [AB]", "P point libre", "Objet libre P, param\xE8tres: -30, -20",
                          "Q point libre", "Objet libre Q, param\xE8tres: 10, -30"};
  /* The free point A is sent to P in the first round and on to Q in the second. The two targets
     differ, so the picture changes in both rounds. */
  const char* cibles[] = {"P", "Q"};
  uint8_t nom[256] = {0}, ligne[256];
  uintptr_t w = KVP_CREEFENETRE(300, 200, NULL, NULL);
  KvRect rect = {0, 0, 300, 200};
  Figure* f = CREEFIGUREKV(w, nom);
  int k;
  uint8_t visible;
  if (!f) {
    verifie(0, "CREEFIGUREKV");
    return;
  }
  CHANGETAILLE(f, &rect);
  for (k = 0; k < 8; ++k) {
    chaine(ligne, lignes[k]);
    verifie(EXECUTELIGNEFIGURE(f, ligne, 1) == 0, lignes[k]);
  }
  PREPAREDESSIN(f);
  for (visible = 0; visible < 2; ++visible) {
    uintptr_t avant = peint(f), apres, refait;
    chaine(p->NomsLibres, "A");
    chaine(p->PositionsFinales, cibles[visible]);
    p->NombrePas = 4;
    p->Visible = visible;
    ANIMFIGJQFI(f, p, &r);
    verifie(r->Reponse == 1, "ANIMFIGJQFI en fenetre");
    /* Painted before the rebuild below. In the other order both images would come from rebuilt
       records and could not show a stale one. */
    apres = peint(f);
    PREPAREDESSIN(f);
    refait = peint(f);
    verifie(memes_pixels(apres, refait), "positions finales peintes");
    verifie(!memes_pixels(apres, avant), "la figure a bouge");
    KVP_DETRUITCONTEXTE(avant);
    KVP_DETRUITCONTEXTE(apres);
    KVP_DETRUITCONTEXTE(refait);
  }
  /* main goes on using p, and a final position left in it would carry over into the later calls. */
  p->NomsLibres[0] = 0;
  p->PositionsFinales[0] = 0;
  p->Visible = 0;
  DETRUITFIGUREKV(&f);
  KVP_DETRUITFENETRE(w);
}

static int ligne(Figure* f, const char* texte) {
  ChaineK c;
  chaine(c, texte);
  return EXECUTELIGNEFIGURE(f, c, 1);
}

static int vide(const uint8_t* octets, size_t n) {
  size_t k;
  for (k = 0; k < n; ++k)
    if (octets[k] != 0) return 0;
  return 1;
}

int main(void) {
  ChaineK nom = {0};
  Figure* a = CREEFIGUREKVSANSFENETRE(nom);
  Figure* b = CREEFIGUREKVSANSFENETRE(nom);
  RechercheObjets *ra = NULL, *ra2 = NULL, *rb = NULL, *rc = NULL;
  ATester* t = NULL;
  ATesterPlus *tp = NULL, *tp2 = NULL;
  Parametres* p = NULL;
  Resultat* r = NULL;
  int k;
  int32_t amplitude;
  uint32_t perimee;

  if (!a || !b) return 100;
  NEWCHERCHE(a, &ra);
  NEWCHERCHE(a, &ra2);
  NEWCHERCHE(b, &rb);
  verifie(ra && ra2 && rb, "NEWCHERCHE alloue");
  if (!ra || !ra2 || !rb) return 101;
  /* Fig is a number that stands for the figure, not its address: two records of one figure share
     it. */
  verifie(ra->Fig != 0 && ra->Fig == ra2->Fig, "une figure, une poignee");
  verifie(ra->Fig != rb->Fig, "deux figures, deux poignees");
  verifie(ra->Genre == 255 && ra->Silencieux == 0, "genre quelconque");
  verifie(vide(ra->Codes, 32) && ra->Noms[0] == 0 && ra->Ante[0] == 0 && ra->Exp[0] == 0,
          "recherche vide");

  NEWTEST(a, &t, &p, &r);
  verifie(t && p && r, "NEWTEST alloue");
  if (!t || !p || !r) return 102;
  verifie(t->Fig == ra->Fig && t->Tolerance == 0, "ATester");
  verifie(p->NombrePas == 50 && p->Delai == 0 && p->Visible == 0 && p->Agitation == 0,
          "Parametres");
  verifie(vide(p->Vitesse.octets, 6) && p->NomsLibres[0] == 0 && p->NomsExclus[0] == 0,
          "Parametres vides");
  for (k = 0; k < 20; ++k) {
    /* Copied byte by byte from the entry's offset, 4 bytes apart, so the field needs no particular
       alignment within the record. */
    memcpy(&amplitude, (const uint8_t*)p + offsetof(Parametres, Amplitude) + 4 * k, 4);
    verifie(p->NouveauPas[k] == 1 && p->DansFenetre[k] == 1 && p->SensDirect[k] == 0 &&
                amplitude == 1,
            "vingt entrees");
  }
  verifie(r->Possible == 1 && r->PremierStockage == 1 && r->Reponse == 0 &&
              r->NombreObjetsPosition == 0 && r->PositionStockee == 0,
          "Resultat");
  requetes(a, p, r);
  fenetre(p, r);
  NEWATESTERPLUS(b, &tp);
  verifie(tp && tp->Fig == rb->Fig && tp->Tolerance == 0, "ATesterPlus");

  /* A destroyed figure's handle is never given again, even at its address. */
  perimee = rb->Fig;
  DETRUITFIGUREKV(&b);
  b = CREEFIGUREKVSANSFENETRE(nom);
  NEWCHERCHE(b, &rc);
  verifie(rc && rc->Fig != perimee && rc->Fig != ra->Fig, "poignee jamais reprise");
  {
    uint8_t erreur = 0;
    uint8_t m[2] = {1, 'm'};
    /* The destruction sets b to nil, so the old address is kept here for the query on a closed
       figure. */
    Figure* vieille = b;
    CHERCHEOBJ(&rc);
    verifie(rc->CodeErreurRecherche == 0, "CHERCHEOBJ ouverte");
    DETRUITFIGUREKV(&b);
    CHERCHEOBJ(&rc);
    verifie(rc->CodeErreurRecherche == 12 && rc->NombreTrouves == 0, "CHERCHEOBJ perimee");
    VALEURSCALAIRE(vieille, m, &erreur); /* compared with the open figures, never read */
    verifie(erreur == 12, "VALEURSCALAIRE perimee");
  }
  DISPOSECHERCHE(&rc);
  NEWCHERCHE(b, &rc); /* nil figure: handle 0 */
  verifie(rc && rc->Fig == 0, "figure nulle");

  /* Tests once, through the records. */
  verifie(ligne(a, "P point libre") == 0 && ligne(a, "Q point libre") == 0 &&
              ligne(a, "N milieu du segment [PQ]") == 0,
          "figure de tests");
  t->CodeTest = 6; /* collinear */
  chaine(t->Arguments, "P;N;Q");
  TESTVAL(t, &r);
  verifie(r->Reponse == 1 && r->Possible == 1 && r->Douteux == 0, "TESTVAL vrai");
  t->CodeTest = 9; /* midpoint */
  /* The midpoint comes first in the list. This asks whether P is the middle of [NQ], which is
     false; "N;P;Q" is the true form used later. */
  chaine(t->Arguments, "P;N;Q");
  TESTVAL(t, &r);
  verifie(r->Reponse == 0 && r->Possible == 1, "TESTVAL faux");
  NEWATESTERPLUS(a, &tp2);
  verifie(tp2 != NULL, "NEWATESTERPLUS");
  if (!tp2) return 103;
  tp2->NombreTests = 2;
  /* The first test is false and the second true, so the pair gives 1 when one is enough and 0 when
     all are required. */
  tp2->TousVrais = 0;
  tp2->CodesTests[0] = 9;
  chaine(tp2->ArgumentsTests[0], "P;N;Q");
  tp2->CodesTests[1] = 9;
  chaine(tp2->ArgumentsTests[1], "N;P;Q");
  TESTVALPLUS(tp2, &r);
  verifie(r->Reponse == 1 && r->Possible == 1, "TESTVALPLUS ou");
  tp2->TousVrais = 1;
  TESTVALPLUS(tp2, &r);
  verifie(r->Reponse == 0 && r->Possible == 1, "TESTVALPLUS et");
  tp2->NombreTests = 11;
  TESTVALPLUS(tp2, &r);
  verifie(r->Possible == 0, "onze tests refuses");
  DISPOSEATESTERPLUS(&tp2);
  /* Under agitation, stored positions and variability. */
  t->CodeTest = 9;
  chaine(t->Arguments, "N;P;Q");
  /* P and Q may move while N follows them, so "N;P;Q" holds at every position, and the
     counter-example to "P;N;Q" records two objects. */
  chaine(p->NomsLibres, "P;Q");
  p->NombrePas = 10;
  TESTVAR(t, p, &r);
  verifie(r->Reponse == 1 && r->Possible == 1, "TESTVAR");
  chaine(t->Arguments, "P;N;Q");
  TESTVAR(t, p, &r);
  verifie(r->Reponse == 0 && r->NombreObjetsPosition == 2 && r->PositionStockee == 0,
          "TESTVAR contre-exemple");
  chaine(nom, "N");
  verifie(ESTVARIABLEPARANTECEDENTS(a, nom) == 1, "ESTVARIABLEPARANTECEDENTS");
  verifie(ESTVARIABLEPARAGITATION(a, nom, p) == 1, "ESTVARIABLEPARAGITATION");
  /* r still holds the position left by TESTVAR. Setting the flag makes STOCKE record N afresh
     instead of comparing it with that; the second call finds N unmoved and answers 0. */
  r->PremierStockage = 1;
  STOCKE(a, nom, &r);
  verifie(r->Possible == 1 && r->PositionStockee == 1 && r->NombreObjetsPosition == 1, "STOCKE");
  STOCKE(a, nom, &r);
  verifie(r->Possible == 1 && r->Reponse == 0, "STOCKE inchange");
  nom[0] = 0;
  /* The record of a destroyed figure names no figure. */
  t->Fig = perimee;
  TESTVAL(t, &r);
  verifie(r->Reponse == 0 && r->Possible == 0 && r->Douteux == 0, "TESTVAL figure fermee");
  TESTVAL(t, NULL);

  DISPOSETEST(&t, &p, &r);
  verifie(!t && !p && !r, "DISPOSETEST");
  /* The first call set the three pointers to nil, which is what makes a second one harmless. */
  DISPOSETEST(&t, &p, &r); /* nil again: nothing freed */
  DISPOSETEST(NULL, NULL, NULL);
  /* tp and rb were made for the figure destroyed earlier. Records belong to the caller and outlive
     their figure, so they must still be released here. */
  DISPOSEATESTERPLUS(&tp);
  DISPOSECHERCHE(&ra);
  DISPOSECHERCHE(&ra2);
  DISPOSECHERCHE(&rb);
  DISPOSECHERCHE(&rc);
  verifie(!ra && !rb && !rc && !tp, "DISPOSE met nil");
  NEWCHERCHE(a, NULL);
  DETRUITFIGUREKV(&a);
  printf("%d\n", echecs);
  return echecs;
}
