// The 250-object figure of the display benchmarks: every kind of drawn
// object in an 800 x 600 figure without window, its records built.
#pragma once

#include <string>

#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "core/vue/transformation.h"
#include "display/dessins.h"
#include "kvexport.h"
#include "language/execution.h"
#include "platform/boites.h"

namespace kv::bench {

using kv::Figure;

using kv::Figure;

// 242 user objects: 60 free points; segments, lines, rays, circles, arcs,
// rectangles, frames, polygons, half-planes, axis lines; a 1000-point curve;
// a graduated frame of reference with numeric labels; 20 displays.
inline std::string Phrases() {
  std::string t;
  // Each line, the last included, ends with CR LF. The loop in Figure800x600 needs this: it
  // searches for CR LF without testing for failure.
  auto l = [&t](const std::string& s) { t += s + "\r\n"; };
  // Numbers wrap after 60, so a name built here is one of the free points: p(59) is "P60" and
  // p(60) is "P1" again.
  auto p = [](int k) { return "P" + std::to_string(k % 60 + 1); };
  for (int k = 0; k < 60; ++k) l(p(k) + " point libre");
  // The literal is split after \xE9 because a hexadecimal escape takes every hexadecimal digit
  // that follows: the "e" of "el" would otherwise join it.
  l("r r\xE9" "el libre de [0,1]");
  l("K courbe d\xE9" "finie par Y=sin(X), X d\xE9" "crivant [-3,3] (1000 points, rep\xE8" "re Vara)");
  l("Rp rep\xE8" "re (P1,vec(P1,P2),vec(P1,P3)) (graduations: 1,1)");
  l("Hauteur de la zone des affichages: 120");
  for (int k = 0; k < 20; ++k) {
    const std::string n = std::to_string(k + 1);
    switch (k % 4) {
      case 0: l("Af" + n + " affichage du scalaire r (2 d\xE9" "cimales)"); break;
      case 1: l("Af" + n + " affichage des coordonn\xE9" "es du point " + p(k) + " (rep\xE8" "re Vara) (2 d\xE9" "cimales)"); break;
      case 2: l("Af" + n + " affichage de la longueur du segment [" + p(k) + p(k + 1) + "] (unit\xE9 de longueur Uoxy) (2 d\xE9" "cimales)"); break;
      default: l("Af" + n + " affichage du texte: \\sqrt(x^2+1)\\ vaut val(r,3)"); break;
    }
  }
  for (int k = 0; k < 16; ++k) {
    const std::string n = std::to_string(k + 1);
    l("Segment [" + p(k) + p(k + 7) + "]");
    l("d" + n + " droite (" + p(k + 1) + p(k + 9) + ")");
    l("Demi-droite [" + p(k + 2) + p(k + 11) + ")");
    l("C" + n + " cercle de centre " + p(k + 3) + " passant par " + p(k + 13));
    l("A" + n + " demi-cercle d'origine " + p(k + 4) + " et d'extr\xE9mit\xE9 " + p(k + 15));
    l("R" + n + " rectangle de diagonale [" + p(k + 5) + p(k + 17) + "]");
    l("Q" + n + " polygone " + p(k + 6) + p(k + 19) + p(k + 23) + p(k + 29));
    l("E" + n + " droite munie du rep\xE8" "re (" + p(k + 8) + ",vec(" + p(k + 8) + "," + p(k + 31) + ")) graduation 1");
    if (k < 8) l("H" + n + " demi-plan d'in\xE9quation X+" + std::to_string(k) + "Y<1 dans le rep\xE8" "re Vara");
    if (k < 8) l("F" + n + " cadre de diagonale [" + p(k + 33) + p(k + 41) + "]");
  }
  // The wrap of p matters here: k = 22 gives [P23P60], k = 23 gives [P24P1], and k = 41 ends with
  // [P42P19].
  for (int k = 0; k < 42; ++k) l("M" + std::to_string(k + 1) + " milieu du segment [" + p(k) + p(k + 37) + "]");
  return t;
}

struct Figure800x600 {
  // Declared before f, so it is built before the figure is created and destroyed after the
  // destructor has released the figure.
  kvp::EnregistreurBoites boites;
  Figure* f = nullptr;
  Figure800x600() {
    uint8_t nom[256] = {};
    f = CREEFIGUREKVSANSFENETRE(nom);
    f->Largeur = 800;
    f->Hauteur = 600;
    kv::CalculeTransformation(*f);
    const std::string texte = Phrases();
    std::size_t debut = 0;
    // Runs the text line by line, in order, since later lines name points created by earlier ones.
    // The view passed on points into 'texte', which must stay unchanged during the loop. With no
    // final CR LF, 'fin' would be npos and fin + 2 would wrap to 1, starting over near the
    // beginning.
    while (debut < texte.size()) {
      const std::size_t fin = texte.find("\r\n", debut);
      kv::ExecuteLigne(*f, std::string_view(texte).substr(debut, fin - debut), false, 1);
      debut = fin + 2;
    }
    f->Objets[4].Style &= uint16_t(~kv::StyleCache);  // Vara shown
    // A result of 0 is taken as "not found" and leaves the styles alone.
    const int rp = kv::ChercheObjetParNom(*f, "Rp");
    if (rp) f->Objets[rp].Style = uint16_t((f->Objets[rp].Style & ~(kv::StyleBit10 | kv::StyleNomCache)) | kv::StyleRempli);
    // Comes after the style changes, so that the drawings are prepared from the final styles.
    kv::PREPAREDESSIN(*f);
  }
  ~Figure800x600() { DETRUITFIGUREKV(&f); }
  // Counts the objects that have a drawing, from index 4 to NombreObjets inclusive; each
  // comparison adds 0 or 1.
  int Dessins() const {
    int n = 0;
    for (int i = 4; i <= f->NombreObjets; ++i) n += kv::DessinDe(*f, i) != nullptr;
    return n;
  }
};

}  // namespace kv::bench
