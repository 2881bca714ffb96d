// An outside program that keeps figure pointers across its own errors: it
// opens two figures, destroys a third, and passes the destroyed pointer and
// pointers that never were figures to every export that takes a figure.
// Nothing may happen: no box, the documented nil-figure result, the open
// figures unchanged. It prints each export it called, then the number of
// checks that failed (its exit status too).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kvexport.h"
#include "kvverification.h"

namespace {

// Goes out twice, as the last printed line and as the exit status.
int echecs = 0;
// Printed one per line at the end, for the test to compare with the exports declared in the
// headers.
std::vector<std::string> appelees;

// Counts a failure and goes on, so that one run shows them all. The message goes to stderr because
// the test reads each line of stdout as an export name or the final count.
void Verifie(bool ok, const char* quoi, int cas) {
  if (!ok) {
    ++echecs;
    std::fprintf(stderr, "echec: %s (cas %d)\n", quoi, cas);
  }
}

// Builds a ChaineK, whose byte 0 holds the length and whose text follows: "A;B" gives 3, then the
// three characters. The length is a single byte, so the text must not pass 255 characters. A
// temporary Chaine lives only until the end of the call it is passed to.
struct Chaine {
  ChaineK c = {};
  explicit Chaine(const char* s) {
    c[0] = uint8_t(std::strlen(s));
    std::memcpy(c + 1, s, c[0]);
  }
};

std::string Texte(Figure* f) {
  // One buffer serves each call and keeps the last text; the caller gets its own copy as a string.
  static char texte[60001];
  REMPLITTEXTEFIGURE(f, texte);
  return texte;
}

// The checking interface: records made for a figure that is not open name
// no figure (handle 0).
template <typename Appel>
void AppelleVerification(Figure* p, int cas, const Appel& appel) {
  appel("NEWCHERCHE");
  RechercheObjets* r = nullptr;
  NEWCHERCHE(p, &r);
  Verifie(r && r->Fig == 0, "NEWCHERCHE", cas);
  // The record exists even without a figure, so it has to be released.
  DISPOSECHERCHE(&r);
  appel("NEWATESTER");
  ATester* t = nullptr;
  NEWATESTER(p, &t);
  Verifie(t && t->Fig == 0, "NEWATESTER", cas);
  DISPOSEATESTER(&t);
  appel("NEWATESTERPLUS");
  ATesterPlus* tp = nullptr;
  NEWATESTERPLUS(p, &tp);
  Verifie(tp && tp->Fig == 0, "NEWATESTERPLUS", cas);
  DISPOSEATESTERPLUS(&tp);
  uint8_t erreur = 0;
  appel("VALEURSCALAIRE");
  VALEURSCALAIRE(p, Chaine("k").c, &erreur);
  Verifie(erreur == 12, "VALEURSCALAIRE", cas);
  appel("VALEUREXPRESSION");
  // Back to 0, so that the 12 of the call before cannot pass for this one.
  erreur = 0;
  VALEUREXPRESSION(p, Chaine("1").c, &erreur);
  Verifie(erreur == 12, "VALEUREXPRESSION", cas);
  appel("COORDONNESPOINT");
  erreur = 0;
  KvReel6 x{}, y{};
  COORDONNESPOINT(p, Chaine("A").c, Chaine("").c, &x, &y, &erreur);
  Verifie(erreur == 12, "COORDONNESPOINT", cas);
  Parametres* parametres = nullptr;
  Resultat* resultat = nullptr;
  NEWPARAMETRES(&parametres);
  NEWRESULTAT(&resultat);
  appel("ANIMFIG");
  // Nothing is checked here or for ATTEINTPOSITION: the calls only have to return.
  ANIMFIG(p, parametres, &resultat);
  appel("ATTEINTPOSITION");
  ATTEINTPOSITION(p, parametres, &resultat);
  appel("ANIMFIGJQFI");
  // Set to 1 first, so that the 0 checked below has to come from the export. Possible is handled
  // the same way for STOCKE.
  resultat->Reponse = 1;
  ANIMFIGJQFI(p, parametres, &resultat);
  Verifie(resultat->Reponse == 0 && resultat->NombreObjetsPosition == 0, "ANIMFIGJQFI", cas);
  appel("STOCKE");
  resultat->Possible = 1;
  STOCKE(p, Chaine("A").c, &resultat);
  Verifie(resultat->Possible == 0 && resultat->PremierStockage == 1, "STOCKE", cas);
  appel("ESTVARIABLEPARAGITATION");
  Verifie(ESTVARIABLEPARAGITATION(p, Chaine("A").c, parametres) == 0, "ESTVARIABLEPARAGITATION", cas);
  appel("ESTVARIABLEPARANTECEDENTS");
  Verifie(ESTVARIABLEPARANTECEDENTS(p, Chaine("A").c) == 0, "ESTVARIABLEPARANTECEDENTS", cas);
  DISPOSEPARAMETRES(&parametres);
  DISPOSERESULTAT(&resultat);
  Parametres* pa = nullptr;
  Resultat* re = nullptr;
  appel("NEWTEST");
  NEWTEST(p, &t, &pa, &re);
  Verifie(t && t->Fig == 0 && pa && re, "NEWTEST", cas);
  DISPOSETEST(&t, &pa, &re);
  appel("NEWTESTPLUS");
  NEWTESTPLUS(p, &tp, &pa, &re);
  Verifie(tp && tp->Fig == 0 && pa && re, "NEWTESTPLUS", cas);
  DISPOSETESTPLUS(&tp, &pa, &re);
}

// Every export that takes a figure, called on a pointer that is no open figure.
void AppelleTout(Figure* p, int cas) {
  // Names are kept for the first pointer only, since the later ones go through the same calls.
  const auto appel = [&](const char* nom) {
    if (cas == 0) appelees.push_back(nom);
  };
  const Chaine ligne("Z point libre"), vide(""), formule("1+1"), touche("A");
  const KvReel6 zero = {};

  appel("EXECUTELIGNEFIGURE");
  Verifie(EXECUTELIGNEFIGURE(p, ligne.c, 1) == 0, "EXECUTELIGNEFIGURE", cas);
  appel("EXECUTELIGNEFIGUREETREDESSINE");
  Verifie(EXECUTELIGNEFIGUREETREDESSINE(p, ligne.c, 1) == 0, "EXECUTELIGNEFIGUREETREDESSINE", cas);
  appel("EXECUTETEXTEFIGURE");
  Verifie(EXECUTETEXTEFIGURE(p, "Z point libre\r\nfoo\r\n", 1) == 0, "EXECUTETEXTEFIGURE", cas);
  appel("AJOUTELIGNECOMMENTAIRE");
  AJOUTELIGNECOMMENTAIRE(p, ligne.c);
  appel("CREEOBJETKV");
  CREEOBJETKV(p, 1, Chaine("Z").c, 0, 0, vide.c, zero, zero);
  appel("INITREPEREKV");
  INITREPEREKV(p, zero, zero, zero, 0);
  appel("RENOMMEKV");
  Verifie(RENOMMEKV(p, 4, Chaine("A;B").c) == 0, "RENOMMEKV", cas);
  appel("LIMITEACADREKV");
  LIMITEACADREKV(p, Chaine("K;A").c);
  appel("DETRUITFIGUREKV");
  // The export takes the address of the pointer, so a copy is passed and must come back unchanged.
  Figure* q = p;
  DETRUITFIGUREKV(&q);
  Verifie(q == p, "DETRUITFIGUREKV", cas);
  appel("RECREEFIGUREDAPRESTEXTE");
  // Both start at 9 and must come back as 0: the export writes them even when it refuses.
  uint8_t accepte = 9;
  int16_t erreur = 9;
  RECREEFIGUREDAPRESTEXTE(p, "Figure Korveli\r\nFin de la figure\r\n", &accepte, &erreur);
  Verifie(accepte == 0 && erreur == 0, "RECREEFIGUREDAPRESTEXTE", cas);
  appel("DESSINEFIGUREDANSRECTANGLE");
  int16_t largeur = 100, hauteur = 80;
  DESSINEFIGUREDANSRECTANGLE(0, 0, 0, &largeur, &hauteur, p, 0);
  Verifie(largeur == 100 && hauteur == 80, "DESSINEFIGUREDANSRECTANGLE", cas);
  appel("CHANGETAILLE");
  const KvRect rectangle = {0, 0, 300, 200};
  CHANGETAILLE(p, &rectangle);
  appel("CALCULEAVECNOUVEAUCADRE");
  CALCULEAVECNOUVEAUCADRE(p);
  appel("ILYAQUELQUECHOSEADESSINER");
  Verifie(ILYAQUELQUECHOSEADESSINER(p) == 0, "ILYAQUELQUECHOSEADESSINER", cas);
  appel("REPEINTFIGUREKV");
  REPEINTFIGUREKV(p, 0);
  appel("PREPAREDESSIN");
  PREPAREDESSIN(p);
  appel("REDESSINEBRUTAL");
  REDESSINEBRUTAL(p);
  appel("COPIEFIGURE");
  COPIEFIGURE(p, 1);
  appel("PBAVECAFFICHAGES");
  Verifie(PBAVECAFFICHAGES(0, p) == 0, "PBAVECAFFICHAGES", cas);
  appel("CALCULVALEURDONNEE");
  // Filled with ones, so that a first byte of 0 shows the result was written.
  KvReel6 valeur = {{1, 1, 1, 1, 1, 1}};
  CALCULVALEURDONNEE(p, formule.c, 1, &valeur, &erreur);
  Verifie(erreur == 550 && valeur.octets[0] == 0, "CALCULVALEURDONNEE", cas);
  appel("REMPLACEPARTIESVARIABLES");
  Chaine variable("x = val(1+1)");
  uint8_t echec = 0;
  REMPLACEPARTIESVARIABLES(p, variable.c, &echec);
  // The text must be untouched: 13 bytes are compared, the length byte and 12 characters.
  Verifie(std::memcmp(variable.c, Chaine("x = val(1+1)").c, 13) == 0 && echec == 0,
          "REMPLACEPARTIESVARIABLES", cas);
  appel("REMPLITTEXTEFIGURE");
  // For the first pointer the buffer in Texte still holds what main read from b, so an empty
  // result shows that the export ended the text itself.
  Verifie(Texte(p).empty(), "REMPLITTEXTEFIGURE", cas);
  appel("SAUVECONSTRUCTION");
  const Chaine fichier("/nonexistent-dir/perimee.kvf");
  Verifie(SAUVECONSTRUCTION(fichier.c, p) == 1, "SAUVECONSTRUCTION", cas);
  appel("REMPLITLISTEOPTIONSINTERDITES");
  static ListeOptionsInterdites liste;
  // The pattern makes the counts non-zero beforehand, so the zeros have to be written by the
  // export.
  std::memset(&liste, 0xA5, sizeof liste);
  REMPLITLISTEOPTIONSINTERDITES(p, &liste);
  Verifie(liste.NombreLignes == 0 && liste.NombrePositions == 0, "REMPLITLISTEOPTIONSINTERDITES",
          cas);
  appel("REMPLITTEXTEOPTIONSINTERDITES");
  char options[2000] = "x";
  Verifie(REMPLITTEXTEOPTIONSINTERDITES(p, options) == 0, "REMPLITTEXTEOPTIONSINTERDITES", cas);
  ChaineK phrase;
  appel("PHRASEOBJETSANSATTRIBUTS");
  // Byte 0 is the length, so 0 means an empty phrase. It is set to 7 again before each of these
  // calls, as the one before should have cleared it.
  phrase[0] = 7;
  PHRASEOBJETSANSATTRIBUTS(phrase, p, 1);
  Verifie(phrase[0] == 0, "PHRASEOBJETSANSATTRIBUTS", cas);
  appel("PHRASEOBJET");
  phrase[0] = 7;
  PHRASEOBJET(phrase, p, 1);
  Verifie(phrase[0] == 0, "PHRASEOBJET", cas);
  appel("ANALYSEOBJET");
  phrase[0] = 7;
  ANALYSEOBJET(p, 1, phrase);
  Verifie(phrase[0] == 0, "ANALYSEOBJET", cas);
  appel("HAUTEURRAPPEL");
  KvReel6 h = {{1, 1, 1, 1, 1, 1}};
  HAUTEURRAPPEL(&h, p, 1);
  Verifie(h.octets[0] == 0, "HAUTEURRAPPEL", cas);
  appel("DESSINERAPPEL");
  DESSINERAPPEL(0, p, 1, zero, zero, 0, 0, 0, 0);
  appel("EXECUTECOMMANDESFIGURE");
  Verifie(EXECUTECOMMANDESFIGURE(p, 'A') == 0, "EXECUTECOMMANDESFIGURE", cas);
  appel("METAUFRIGO");
  // The first entry is a figure that is really open, so METAUFRIGO is tried with the bad pointer
  // on either side. The second call runs only if the first gave 0.
  Figure* ouvertes[64] = {};
  NOMBREDEFIGURES(ouvertes);
  Verifie(METAUFRIGO(p, ouvertes[0]) == 0 && METAUFRIGO(ouvertes[0], p) == 0, "METAUFRIGO", cas);
  // The 9 must outlast both history calls, which leave dernier alone when they refuse.
  uint8_t dernier = 9;
  appel("INITHISTORIQUE");
  Verifie(INITHISTORIQUE(p, phrase, &dernier) == 0 && dernier == 9, "INITHISTORIQUE", cas);
  appel("AVANCEHISTORIQUE");
  AVANCEHISTORIQUE(p, phrase, &dernier);
  Verifie(dernier == 9, "AVANCEHISTORIQUE", cas);
  appel("ABANDONNEHISTORIQUE");
  ABANDONNEHISTORIQUE(p);
  appel("SAUVEACTION");
  SAUVEACTION(p, touche.c);
  // The reading exports return 0 and leave their output alone: entier stays 7 and the first byte
  // of reel stays 1.
  int32_t entier = 7;
  KvReel6 reel = {{1, 1, 1, 1, 1, 1}};
  appel("LITCHAMPFIGUREKV");
  Verifie(LITCHAMPFIGUREKV(p, "Modifiee", &entier) == 0 && entier == 7, "LITCHAMPFIGUREKV", cas);
  appel("ECRITCHAMPFIGUREKV");
  Verifie(ECRITCHAMPFIGUREKV(p, "Modifiee", 1) == 0, "ECRITCHAMPFIGUREKV", cas);
  appel("LITREELFIGUREKV");
  Verifie(LITREELFIGUREKV(p, "FacteurZoom", &reel) == 0 && reel.octets[0] == 1, "LITREELFIGUREKV", cas);
  appel("ECRITREELFIGUREKV");
  Verifie(ECRITREELFIGUREKV(p, "FacteurZoom", reel) == 0, "ECRITREELFIGUREKV", cas);
  // These three exports were called above as well; a name printed twice does no harm, as the test
  // collects names in a set.
  appel("CHANGETAILLE");
  const KvRect r = {0, 0, 100, 100};
  CHANGETAILLE(p, &r);
  appel("CALCULEAVECNOUVEAUCADRE");
  CALCULEAVECNOUVEAUCADRE(p);
  appel("ILYAQUELQUECHOSEADESSINER");
  Verifie(ILYAQUELQUECHOSEADESSINER(p) == 0, "ILYAQUELQUECHOSEADESSINER", cas);
  appel("TRAITEMESSAGEKV");
  MessageKV message = {0, 0x0400 + 1010, 7, reinterpret_cast<intptr_t>("Z point libre"), 0};
  Verifie(TRAITEMESSAGEKV(p, &message) == 0 && message.WParam == 7, "TRAITEMESSAGEKV", cas);
  appel("EXECUTETOUCHE");
  Verifie(EXECUTETOUCHE(p, 'A') == 0, "EXECUTETOUCHE", cas);
  appel("INTERDITTOUCHES");
  INTERDITTOUCHES(p, "A");
  appel("EXPORTEMOUVEMENT");
  EXPORTEMOUVEMENT(p, 0);
  appel("OBJETCLIQUE");
  uint8_t objet = 7;
  Verifie(OBJETCLIQUE(p, &message, &objet) == 0 && objet == 7, "OBJETCLIQUE", cas);
  appel("CONSTRUITSELECTION");
  uint8_t ensemble[32] = {1};
  CONSTRUITSELECTION(p, 0, ensemble);
  Verifie(ensemble[0] == 1 && ensemble[1] == 0, "CONSTRUITSELECTION", cas);
  appel("SELECTIONSELONSTYLE");
  Verifie(SELECTIONSELONSTYLE(p) == 0, "SELECTIONSELONSTYLE", cas);
  appel("CHANGESTYLECLIQUE");
  CHANGESTYLECLIQUE(p, &message);
  appel("MODIFIESTYLEOBJET");
  MODIFIESTYLEOBJET(p, 9);

  appel("DIALOGUEFIGUREKV");
  Verifie(DIALOGUEFIGUREKV(p) == nullptr, "DIALOGUEFIGUREKV", cas);
  appel("INITDIALOGUEBOITESAISIE");
  INITDIALOGUEBOITESAISIE(p);
  // Asked again after INITDIALOGUEBOITESAISIE, which must not have made a dialogue for this
  // pointer.
  Verifie(DIALOGUEFIGUREKV(p) == nullptr, "INITDIALOGUEBOITESAISIE", cas);
  appel("AJOUTELIGNEDIALOGUEFIGURE");
  AJOUTELIGNEDIALOGUEFIGURE(p, touche.c);
  appel("TRAITEDIALOGUE");
  Verifie(TRAITEDIALOGUE(p) == 0, "TRAITEDIALOGUE", cas);
  appel("PREPAREEXPRESSIONDIALOGUEFIGURE");
  uint8_t ok = 1;
  PREPAREEXPRESSIONDIALOGUEFIGURE(p, &ok);
  Verifie(ok == 0, "PREPAREEXPRESSIONDIALOGUEFIGURE", cas);
  appel("ACTUALISEAPRESSAISIE");
  ACTUALISEAPRESSAISIE(p);
  appel("LIBEREDIALOGUEFIGURE");
  LIBEREDIALOGUEFIGURE(p);
  appel("HMENUFIG");
  Verifie(HMENUFIG(p) == 0, "HMENUFIG", cas);
  AppelleVerification(p, cas, appel);
}

}  // namespace

// The order matters: the figures are built, c is destroyed after its pointer is copied, the texts
// of a and b are recorded, the bad pointers are tried, and only then are the two texts read again
// and compared.
int main() {
  ChaineK nom = {};
  Figure* a = CREEFIGUREKVSANSFENETRE(nom);
  Figure* b = CREEFIGUREKVSANSFENETRE(nom);
  Figure* c = CREEFIGUREKVSANSFENETRE(nom);
  // Here 100 means that the figures could not be created; no name or count is printed.
  if (!a || !b || !c) return 100;
  for (const char* l : {"A point libre", "B point libre", "M milieu du segment [AB]", "k = 3"})
    EXECUTELIGNEFIGURE(a, Chaine(l).c, 2);
  EXECUTELIGNEFIGURE(b, Chaine("C point libre").c, 2);
  EXECUTELIGNEFIGURE(c, Chaine("D point libre").c, 2);
  // Copied before the destruction, which gets the address of c and may change it.
  Figure* copie = c;
  DETRUITFIGUREKV(&c);
  const std::string texteA = Texte(a), texteB = Texte(b);

  // Never created: a block of bytes that looks like nothing, and addresses
  // where nothing is.
  static unsigned char jamais[1 << 16];
  // This block can be read, so code that looked into it would find garbage rather than stop at
  // once, as it normally would at the two bare addresses below.
  std::memset(jamais, 0xA5, sizeof jamais);
  Figure* const perimees[] = {copie, reinterpret_cast<Figure*>(jamais),
                              reinterpret_cast<Figure*>(uintptr_t(16)),
                              reinterpret_cast<Figure*>(~uintptr_t(0) - 7)};
  int cas = 0;
  // The case numbers in messages follow the array: 0 the destroyed figure, 1 the block, 2 address
  // 16, 3 the address near the top.
  for (Figure* p : perimees) AppelleTout(p, cas++);
  DETRUITFIGUREKV(&copie);  // the second destruction of a copied pointer

  // The list itself is the same two figures.
  appelees.push_back("NOMBREDEFIGURES");
  Figure* ouvertes[64] = {};
  Verifie(NOMBREDEFIGURES(ouvertes) == 2 && ouvertes[0] == a && ouvertes[1] == b, "liste", -1);
  Verifie(Texte(a) == texteA && Texte(b) == texteB, "figures ouvertes", -1);
  // Without this, two empty texts would compare equal above and prove nothing.
  Verifie(texteA.find("M milieu du segment [AB]") != std::string::npos, "figure A", -1);
  DETRUITFIGUREKV(&a);
  DETRUITFIGUREKV(&b);
  for (const std::string& n : appelees) std::printf("%s\n", n.c_str());
  std::printf("%d\n", echecs);
  return echecs;
}
