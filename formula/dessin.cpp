// Typesetting of texts with formulas: lines, prose parts and formulas, and
// the drawing of placed calculation trees node by node.
#include "formula/dessin.h"

#include <vector>

#include "formula/arbre.h"
#include "formula/fonte.h"
#include "formulix.h"
#include "formula/mesure.h"
#include "common/reel_texte.h"
#include "common/utilitaires.h"

namespace kvf {

using kv::Reel;

namespace {

// Height in cells. Offsets are measured downward from the node's own line, so the top one is
// subtracted.
Reel H(const NoeudCalcul* n) { return B(n) - T(n); }

// Draws one placed tree; every texts goes through EcritMessage at the
// current position.
class DessinArbre {
 public:
  // The cell size is copied once as whole pixels, so the formula's font must be selected before
  // this object is made.
  DessinArbre(kvp::Contexte& dc, const ContexteCalcul* c, Reel ligneY)
      : dc_(dc), c_(c), y_(ligneY), l_(int(Etat().LargeurCase)), k_(int(Etat().HauteurCase)) {}

  // Needs a measured tree, as columns and rows come from the node fields. The shift s, in cells,
  // is added to each column, which lets a parent move a whole subtree without changing its nodes.
  void Dessine(const NoeudCalcul* n, Reel s) {
    const Reel x = X(n), w = W(n);
    const Reel p = n->AvecParentheses ? 1 : 0;
    const NoeudCalcul* a = Fils(n, 1);
    const NoeudCalcul* b = Fils(n, 2);
    const uint8_t code = Code(n);
    // Text is written at the current position, so the pen goes to the node's start before any case
    // runs.
    AColonne(n, s, x);
    auto ouvre = [&] { if (p == Reel(1)) ParentheseOuvrante(n, s); };
    auto ferme = [&] { if (p == Reel(1)) ParentheseFermante(n, s); };
    switch (n->TypeNoeud) {
      case KV_NOEUD_BINAIRE:
        // Fraction draws its own parentheses, so it must be reached before ouvre.
        if (code == '/') return Fraction(n, s);
        ouvre();
        Dessine(a, s);
        // Powers, indices and "*" show no sign: the placement of the operands is enough. For "+"
        // with x = 2, p = 0 and a left operand one cell wide, the sign stands at 2+0+1+0.1 = 3.1.
        if (code != '^' && code != '_' && code != '*') {
          AColonne(n, s, x + p + W(a) + (code == '+' || code == '-' || code == OpFois ? Reel(0.1) : Reel(0.2)));
          Operateur(code);
        }
        Dessine(b, s);
        return ferme();
      case KV_NOEUD_FONCTION:
        ouvre();
        Fonction(n, s);
        return ferme();
      case KV_NOEUD_VARIABLE:
        // The placeholder's number is -2, which must not be used as an index into NomsVariables.
        if (n->Charge.NumeroVariable == NumeroArgumentVide) return;
        ouvre();
        NomVariable(DepuisChaine(c_->NomsVariables[n->Charge.NumeroVariable]), true);
        return ferme();
      case KV_NOEUD_NOMBRE:
        // A number is a single run of text, so its parentheses are written with it rather than
        // through ouvre.
        return Ecrit(p == Reel(1) ? "(" + Texte(n) + ")" : Texte(n));
      case KV_NOEUD_UNAIRE:
        ouvre();
        if (code == '\'' || code == '!') {
          // Here the cell taken by the opening parenthesis is added to the operand's shift; the
          // binary case passes s unchanged.
          Dessine(a, s + p);
          // A prime rises to the top of its operand, while "!" stays on the line.
          const Reel ya = code == '\'' ? R(n) + T(a) * k_ : R(n);
          A(s, x + W(a) + p, ya);
          Ecrit(std::string(1, char(code)));
        } else {
          Operateur(code);
          Dessine(a, s + p);
        }
        return ferme();
      case KV_NOEUD_PARENTHESES: case KV_NOEUD_PARENTHESES_VECTEUR:
        return Dessine(a, s);
      case KV_NOEUD_FONCTION2:
        return Fonction2(n, s);
      case KV_NOEUD_FONCTION3:
        ouvre();
        if (code == FSigma || code == FProd) {
          const NoeudCalcul* f2 = b;
          // Centres the sign, two cells wide, on the wider of the two bounds: widths 3 and 1 give
          // 1.5-1 = 0.5, so it spans 0.5 to 2.5 around 1.5. With narrow bounds the minimum of 1
          // keeps it from starting left of the node.
          const Reel col = x + p + kv::MaxReel(kv::MaxReel(W(a), W(b)) / 2, 1) - 1;
          const Reel haut = (y_ + Y(f2) + B(f2) + Reel(0.125)) * k_;
          // What the two bounds leave of the node's height, less a margin; the sign starts 0.125
          // cell under the upper bound.
          const Reel h = (H(n) - H(a) - H(b) - Reel(0.375)) * k_;
          if (code == FSigma) SigneSomme((col + s) * l_, haut, h);
          else SigneProduit((col + s) * l_, haut, h);
        } else if (code == FLim) {
          // Centres the three letters over the line below, counted as both operands plus 1.5 cells
          // for the arrow: (W(a)+1.5+W(b)-3)/2. Two operands of width 1 give 0.25.
          A(s, x + (W(a) + W(b) - Reel(1.5)) / 2, R(n));
          Ecrit("lim");
          A(s, X(a) + 1, (y_ + Y(b)) * k_);
          Ecrit("~\xAE");
        }
        for (int i = 1; i <= 3; ++i) Dessine(Fils(n, i), s);
        return ferme();
      case KV_NOEUD_INTEGRALE: {
        ouvre();
        const NoeudCalcul* f4 = Fils(n, 4);
        // The sign runs from the row of the upper bound b to half a cell below the row of the
        // lower bound a.
        SigneIntegrale((x + p + s) * l_, (y_ + Y(b)) * k_, (Y(a) - Y(b) + Reel(0.5)) * k_);
        Dessine(b, s);
        Dessine(a, s);
        Dessine(Fils(n, 3), s);
        // An empty last argument has no width, and then no "d" is written. The "d" takes the cell
        // just before it.
        if (W(f4) > Reel()) {
          A(s, X(f4) - 1, R(n));
          Ecrit("d");
        }
        Dessine(f4, s);
        return ferme();
      }
      case KV_NOEUD_NOM_BRUT:
        ouvre();
        NomPoints(Texte(n));
        return ferme();
      case KV_NOEUD_SIGNE_VECTEUR:
        ouvre();
        Ecrit(std::string(1, char(code)));
        Dessine(a, s + p);
        return ferme();
      case KV_NOEUD_BINAIRE_VECTEUR:
        ouvre();
        Dessine(a, s);
        AColonne(n, s, x + p + W(a) + (code == OpProduitVectoriel ? Reel(0.2) : Reel(0.1)));
        Operateur(code);
        Dessine(b, s);
        return ferme();
      case KV_NOEUD_VECTEUR_NOMME:
        ouvre();
        NomPoints(Texte(n));
        // The arrow spans the name without the parentheses, hence p taken off at both ends.
        TraitFleche((x + p + s) * l_, R(n), (x + w - p + s) * l_, R(n));
        return ferme();
      case KV_NOEUD_SCALAIRE_VECTEUR:
        ouvre();
        Dessine(a, s);
        Dessine(b, s);
        return ferme();
      case KV_NOEUD_VECTEUR_SCALAIRE:
        return Fraction(n, s);
      default:
        return;
    }
  }

 private:
  kvp::Contexte& dc_;
  const ContexteCalcul* c_;
  Reel y_;
  int l_, k_;

  // The node's own line in pixels: its row is relative to the text line, whose y is added here.
  Reel R(const NoeudCalcul* n) const { return (y_ + Y(n)) * k_; }
  // Top and bottom edges in pixels.
  Reel Haut(const NoeudCalcul* n) const { return R(n) + T(n) * k_; }
  Reel Bas(const NoeudCalcul* n) const { return R(n) + B(n) * k_; }

  // The units are mixed: s and colonne are in cells, y is already in pixels.
  void A(Reel s, Reel colonne, Reel y) { dc_.DeplaceVers(Pixel((colonne + s) * l_), Pixel(y)); }
  void AColonne(const NoeudCalcul* n, Reel s, Reel colonne) { A(s, colonne, R(n)); }
  void Ecrit(const std::string& t) {
    // EcritMessage wants explicit coordinates, so the pen position set by the preceding move is
    // read back.
    const kvp::Point p = dc_.PositionCourante();
    EcritMessage(dc_, t, p.x, p.y);
  }
  void Segment(Reel x1, Reel y1, Reel x2, Reel y2) {
    dc_.DeplaceVers(Pixel(x1), Pixel(y1));
    dc_.LigneVers(Pixel(x2), Pixel(y2));
  }
  void Ligne(const std::vector<std::pair<Reel, Reel>>& points) {
    std::vector<kvp::Point> pts;
    for (const auto& [x, y] : points) pts.push_back({Pixel(x), Pixel(y)});
    dc_.LignePolygonale(pts.data(), int(pts.size()));
  }

  void Fraction(const NoeudCalcul* n, Reel s) {
    const Reel x = X(n), w = W(n), p = n->AvecParentheses ? 1 : 0;
    if (p == Reel(1)) ParentheseOuvrante(n, s);
    const Reel yb = R(n) + Reel(0.6) * k_;
    // The bar stops half a cell short of each end, or a full cell when there are parentheses.
    Segment((x + Reel(0.5) + Reel(0.5) * p + s) * l_, yb, (x + w - Reel(0.5) - Reel(0.5) * p + s) * l_, yb);
    for (int i = 1; i <= 2; ++i) {
      const NoeudCalcul* f = Fils(n, i);
      // Centres each part over the bar, given that its own column is x + p: for w = 5, a part of
      // width 2 and p = 0, the extra shift is 1.5.
      Dessine(f, s + (w - W(f)) / 2 - p);
    }
    if (p == Reel(1)) ParentheseFermante(n, s);
  }

  void Fonction(const NoeudCalcul* n, Reel s) {
    const Reel x = X(n), w = W(n), p = n->AvecParentheses ? 1 : 0;
    const NoeudCalcul* a = Fils(n, 1);
    const uint8_t code = Code(n);
    const Reel tn = Haut(n), bn = Bas(n);
    switch (code) {
      case FAbs:
        Segment((x + Reel(0.5) + Reel(0.8) * p + s) * l_, tn, (x + Reel(0.5) + Reel(0.8) * p + s) * l_, bn);
        Segment((x + W(a) + Reel(1.3) + Reel(1.2) * p + s) * l_, tn, (x + W(a) + Reel(1.3) + Reel(1.2) * p + s) * l_, bn);
        break;
      case FNorm:
        for (Reel c : {x + Reel(0.3) + Reel(0.8) * p, x + Reel(0.6) + Reel(0.8) * p,
                       x + W(a) + Reel(1.3) + Reel(1.2) * p, x + W(a) + Reel(1.6) + Reel(1.2) * p})
          Segment((c + s) * l_, tn, (c + s) * l_, bn);
        break;
      case FSqrt: {
        // The hook widens with the height: for h = 2 it takes one cell, 0.5*h, before the bar over
        // the argument begins.
        const Reel col = x + p + s, h = H(n), haut = tn + 4;
        Ligne({{col * l_, haut},
               {(col + Reel(0.25) * h) * l_, bn},
               {(col + Reel(0.5) * h) * l_, haut},
               {(col + Reel(0.5) * h + W(a)) * l_, haut}});
        break;
      }
      case FBar:
        Segment((x + p + s) * l_, tn + 2, (x + p + w + s) * l_, tn + 2);
        break;
      case FFleche:
        TraitFleche((x + p + s) * l_, tn + 2, (x + p + w + s) * l_, tn + 2);
        break;
      case FHat: case FArc: case FArcor: {
        // The accents follow the argument's own top and width, not the node's, so they fit it
        // whatever surrounds it.
        const Reel gx = (x + p + s) * l_, gy = R(n) + T(a) * k_ + 3, gw = W(a) * l_;
        if (code == FHat) Chapeau(gx, gy, gw);
        else if (code == FArc) ArcDessus(gx, gy, gw);
        else ArcOriente(gx, gy, gw);
        break;
      }
      default:
        // Other functions have their name written, then the argument at its measured place; codes
        // from PremiereFonctionDeclaree on are handled by NomFonction too.
        NomFonction(code);
    }
    Dessine(a, s);
  }

  void Fonction2(const NoeudCalcul* n, Reel s) {
    const Reel x = X(n), w = W(n), p = n->AvecParentheses ? 1 : 0;
    const NoeudCalcul* a = Fils(n, 1);
    const NoeudCalcul* b = Fils(n, 2);
    const uint8_t code = Code(n);
    if (code == FAngle) {
      // The hat covers both operands and the comma. No parentheses are drawn in this case.
      Chapeau((X(a) + s) * l_, R(n) + (T(n) + Reel(1.2)) * k_, w * l_);
      Dessine(a, s);
      Virgule(b, s);
      return Dessine(b, s);
    }
    if (code == FRoot) {
      if (p == Reel(1)) ParentheseOuvrante(n, s);
      const Reel col = x + p + s, r = R(n) + (T(b) - Reel(0.25)) * k_;
      // The stroke goes down to the node's bottom under the middle of the index a, up to the left
      // edge of the radicand b, then across it.
      Ligne({{col * l_, r},
             {(col + Reel(0.5) + W(a) / 2) * l_, Bas(n)},
             {(X(b) + s) * l_, r},
             {(X(b) + W(b) + s) * l_, r}});
      Dessine(a, s);
      Dessine(b, s);
    } else if (code == FAnp || code == FCnp) {
      if (p == Reel(1)) ParentheseOuvrante(n, s);
      Lettre(n, s, x + p, code == FAnp);
      Dessine(a, s);
      Dessine(b, s);
    } else {
      if (p == Reel(1)) ParentheseOuvrante(n, s);
      // Names take one cell per character. For "min" with X(n) = 0, w = 10 and p = 1, the name
      // starts at 1, its parenthesis opens at 1+3 = 4 and closes at 10-1-1 = 8, leaving 9 for the
      // outer one.
      const int k = int(std::string(NomFonctionInterne(code)).size());
      AColonne(n, s, x + p);
      NomFonction(code);
      ParentheseOuvrante(n, s + p + k);
      Dessine(a, s);
      Virgule(b, s);
      Dessine(b, s);
      ParentheseFermante(n, s - p);
    }
    if (p == Reel(1)) ParentheseFermante(n, s);
  }

  void Virgule(const NoeudCalcul* b, Reel s) {
    // The comma sits in the cell just before the second operand, on that operand's own line.
    A(s, X(b) - 1, R(b));
    Ecrit(",");
  }

  // Glyphs. Columns become pixels with the shift; a parenthesis taller than
  // 1.2 cells is drawn as a curve.
  void ParentheseOuvrante(const NoeudCalcul* n, Reel s) {
    const Reel x = X(n);
    if (H(n) > Reel(1.2)) {
      GrandeParenthese((x + s) * l_, Haut(n), H(n) * k_, false);
    } else {
      AColonne(n, s, x);
      Ecrit("(");
    }
    // The pen must end one cell further on in both cases: names are written where it stands, and
    // drawing the curve would leave it elsewhere.
    AColonne(n, s, x + 1);
  }
  void ParentheseFermante(const NoeudCalcul* n, Reel s) {
    const Reel col = X(n) + W(n) - 1;
    AColonne(n, s, col);
    if (H(n) > Reel(1.2)) {
      GrandeParenthese((col + s) * l_, Haut(n), H(n) * k_, true);
    } else {
      Ecrit(")");
    }
  }
  // A tall parenthesis over h pixels; the closing one is the mirror image.
  void GrandeParenthese(Reel gx, Reel gy, Reel h, bool fermante) {
    // Horizontal positions of six points in fractions of a cell; the points go down in steps of a
    // fifth of the height, from 0 to h.
    static const double avance[6] = {0.8, 0.5, 0.4, 0.4, 0.5, 0.8};
    std::vector<std::pair<Reel, Reel>> points;
    for (int i = 0; i < 6; ++i) {
      const Reel f = fermante ? Reel(1) - Reel(avance[i]) : Reel(avance[i]);
      points.push_back({gx + f * l_, gy + Reel(0.2 * i) * h});
    }
    Ligne(points);
  }

  // The A of arrangements or the C of combinations.
  void Lettre(const NoeudCalcul* n, Reel s, Reel colonne, bool a) {
    // A tall node gets a letter drawn with lines, between 0.2 and 0.8 of its height, because the
    // character has a fixed size.
    if (H(n) > Reel(2.1)) {
      const Reel gx = (colonne + s) * l_, gy = Haut(n), h = H(n) * k_;
      if (a) {
        Segment(gx, gy + Reel(0.8) * h, gx + Reel(0.5) * l_, gy + Reel(0.2) * h);
        // Continues from the end of the segment just drawn, the tip of the A, so nothing may move
        // the pen in between.
        dc_.LigneVers(Pixel(gx + l_), Pixel(gy + Reel(0.8) * h));
        Segment(gx + Reel(0.2) * l_, gy + Reel(0.6) * h, gx + Reel(0.8) * l_, gy + Reel(0.6) * h);
      } else {
        Ligne({{gx + Reel(0.9) * l_, gy + Reel(0.3) * h}, {gx + Reel(0.8) * l_, gy + Reel(0.2) * h},
               {gx + Reel(0.2) * l_, gy + Reel(0.2) * h}, {gx, gy + Reel(0.4) * h},
               {gx, gy + Reel(0.6) * h}, {gx + Reel(0.2) * l_, gy + Reel(0.8) * h},
               {gx + Reel(0.8) * l_, gy + Reel(0.8) * h}, {gx + Reel(0.9) * l_, gy + Reel(0.7) * h}});
      }
    } else {
      AColonne(n, s, colonne);
      Ecrit(a ? "A" : "C");
    }
    AColonne(n, s, colonne + 1);
  }
  void SigneIntegrale(Reel gx, Reel gy, Reel h) {
    const Reel c = Reel(0.2) * l_;  // depth of the hooks
    Ligne({{gx + Reel(1.2) * l_, gy + c}, {gx + l_, gy}, {gx + Reel(0.8) * l_, gy},
           {gx + Reel(0.6) * l_, gy + c}, {gx + Reel(0.6) * l_, gy + h - c},
           {gx + Reel(0.4) * l_, gy + h}, {gx + Reel(0.2) * l_, gy + h}, {gx, gy + h - c}});
  }
  void SigneSomme(Reel gx, Reel gy, Reel h) {
    const Reel l2 = 2 * l_;
    Ligne({{gx + l2, gy + 1}, {gx + l2, gy}, {gx, gy}, {gx + Reel(1.5) * l_, gy + h / 2},
           {gx, gy + h}, {gx + l2, gy + h}, {gx + l2, gy + h - 1}});
  }
  void SigneProduit(Reel gx, Reel gy, Reel h) {
    Segment(gx, gy, gx + 2 * l_, gy);
    Segment(gx + Reel(0.5) * l_, gy, gx + Reel(0.5) * l_, gy + h);
    Segment(gx + Reel(1.5) * l_, gy, gx + Reel(1.5) * l_, gy + h);
  }
  void TraitFleche(Reel x1, Reel y1, Reel x2, Reel y2) {
    Segment(x1, y1, x2, y2);
    // The head's two strokes start 3 pixels back, 2 above and 2 below. They suit arrows pointing
    // right.
    Segment(x2 - 3, y2 - 2, x2, y2);
    Segment(x2 - 3, y2 + 2, x2, y2);
  }
  void Chapeau(Reel gx, Reel gy, Reel w) {
    const Reel demi = Reel(k_) / 2;
    // Both strokes meet over the middle, half a cell above gy.
    Segment(gx, gy, gx + w / 2, gy - demi);
    Segment(gx + w, gy, gx + w / 2, gy - demi);
  }
  void ArcDessus(Reel gx, Reel gy, Reel w, int yDebut = 3) {
    const Reel demi = Reel(k_) / 2;
    // The box is one cell high and centred on gy. The arc starts at the right end and stops at the
    // left; yDebut raises the start alone.
    dc_.Arc(Pixel(gx), Pixel(gy - demi), Pixel(gx + w), Pixel(gy + demi), Pixel(gx + w),
            Pixel(gy - yDebut), Pixel(gx), Pixel(gy - 3));
  }
  void ArcOriente(Reel gx, Reel gy, Reel w) {
    // The arc starts 2 pixels higher than a plain one, and the two strokes below make the
    // arrowhead at its right end.
    ArcDessus(gx, gy, w, 5);
    Segment(gx + w - 5, gy - 2, gx + w, gy - 2);
    Segment(gx + w - 1, gy - 7, gx + w - 1, gy - 2);
  }

  void Operateur(uint8_t code) {
    switch (code) {
      case OpInfEgal: return Ecrit("~\xA3");
      case OpSupEgal: return Ecrit("~\xB3");
      case OpDifferent: return Ecrit("~\xB9");
      case OpOu: return Ecrit("ou");
      case OpEt: return Ecrit("et");
      case OpNon: return Ecrit("non");
      case OpProduitVectoriel: return Ecrit("~\xD9");
      // The remaining operators are written as their own byte, "+" or "=" for example.
      default: return Ecrit(std::string(1, char(code)));
    }
  }

  void NomFonction(uint8_t code) {
    if (code < PremiereFonctionDeclaree) return Ecrit(NomFonctionInterne(code));
    // The declared names start at index 0, so code 29 reads the first one.
    NomVariable(DepuisChaine(c_->NomsFonctions[code - PremiereFonctionDeclaree]), false);
  }

  // The first character (or "~" and its letter), a prime after it, and the
  // rest as an index half a cell lower.
  void NomVariable(const std::string& nom, bool litteral) {
    // All pieces are placed from this saved position, whatever EcritMessage does to the pen.
    const kvp::Point p0 = dc_.PositionCourante();
    const Reel px = p0.x, py = p0.y;
    if (litteral && !nom.empty() && uint8_t(nom[0]) == OpGuillemetOuvrant) {
      // A quoted name is written whole, without its first and last characters. The size test keeps
      // size()-2 from wrapping around for a lone quote.
      if (nom.size() >= 2) EcritMessage(dc_, nom.substr(1, nom.size() - 2), px, py);
      return;
    }
    size_t premier = nom.size() >= 2 && nom[0] == '~' ? 2 : 1;
    // For an empty name premier would be 1, and the second substr below would throw.
    if (premier > nom.size()) premier = nom.size();
    EcritMessage(dc_, nom.substr(0, premier), px, py);
    std::string reste = nom.substr(premier);
    if (!reste.empty() && (reste[0] == '"' || reste[0] == '\'')) {
      EcritMessage(dc_, reste.substr(0, 1), px + l_, py);
      reste.erase(0, 1);
    }
    // The index uses the same column as the prime, half a cell lower: in "x'12" the 12 sits under
    // the prime.
    if (!reste.empty()) EcritMessage(dc_, reste, px + l_, py + Reel(k_) / 2);
  }

  void NomPoints(const std::string& nom) {
    const size_t v = nom.find(',');
    if (v == std::string::npos) return NomVariable(nom, false);
    const kvp::Point p0 = dc_.PositionCourante();
    NomVariable(nom.substr(0, v), false);
    // The comma is not drawn; the second name takes its cell. In "A,B" the comma is at index 1, so
    // B stands one cell to the right of A.
    dc_.DeplaceVers(p0.x + l_ * int(v), p0.y);
    NomVariable(nom.substr(v + 1), false);
    dc_.DeplaceVers(p0.x, p0.y);
  }
};

// One formula of a line at cell (x + d, y); d grows by its width.
void DessineFormule(kvp::Contexte& dc, const std::string& f, Reel x, Reel& d, Reel y,
                    uint8_t taille, uint8_t type, uint8_t couleur, uint8_t couleurProse) {
  ContexteCalcul* c = NouveauContexte(f);
  ARBREDECALCULEXT(c);
  if (c && c->ErreurFormule == 0) {
    // Must precede the drawing, which reads the positions set here; the abscissa includes what the
    // line already holds.
    MesureFormule(c, x + d);
    EtatFonte& e = Etat();
    // The font and colour in Etat() are not part of what dc.Sauve keeps, so they are saved and put
    // back by hand.
    const PoliceLogique police = e.PoliceCourante;
    const uint8_t couleur0 = e.IndiceCouleurTexte;
    const int niveau = dc.Sauve();
    FixeCouleur(dc, couleur);
    SelectionnePolice(dc, taille, type);
    dc.Selectionne(kvp::ObjetStock(kvp::Stock::BrosseNulle));
    dc.Selectionne(kvp::CreePlume(kvp::StylePlume::Plein, 1, kv::CouleurRGB(couleur)));
    DessinArbre(dc, c, y).Dessine(c->Racine, 0);
    RemetPoliceSysteme(dc);
    // The stock pen is selected first because a GDI object must not be deleted while selected;
    // Selectionne hands back the pen created above.
    kvp::DetruitObjet(dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire)));
    FixeCouleur(dc, couleur0);
    e.PoliceCourante = police;  // the cell size stays the formula's
    dc.Restaure(niveau);
    // Reads the root, so it must come before LIBEREEXT.
    d = d + Lit(c->Racine->LargeurNoeud);
  } else {
    // A formula that does not parse is shown as typed, up to the first ";" or whole if there is
    // none, in the prose colour and one cell per character.
    const std::string source = f.substr(0, f.find(';'));
    EcritMessageStyle(dc, source, (x + d) * int(Etat().LargeurCase), y * int(Etat().HauteurCase),
                      couleurProse, TypeLu());
    d = d + int(source.size());
  }
  LIBEREEXT(c);
  // Leaves the pen after this piece, whether it was drawn as a formula or as source.
  dc.DeplaceVers(Pixel((x + d) * int(Etat().LargeurCase)), Pixel(y * int(Etat().HauteurCase)));
}

// Backslashes delimit the formulas: "a\b\c" is prose a, formula b, prose c. The offset d collects
// the widths in cells so each piece starts where the last one ended.
void DessineLigne(kvp::Contexte& dc, std::string reste, Reel x, Reel y, uint8_t taille,
                  uint8_t type, uint8_t couleur) {
  const kvp::ModeFond mode = dc.FixeModeFond(kvp::ModeFond::Transparent);
  // Read once, before any formula changes the current colour.
  const uint8_t couleurProse = Etat().IndiceCouleurTexte;
  Reel d = 0;
  auto prose = [&](const std::string& t) {
    EcritMessageStyle(dc, t, (x + d) * int(Etat().LargeurCase), y * int(Etat().HauteurCase),
                      couleurProse, TypeLu());
  };
  // The body runs at least once, so an empty line still places the pen.
  do {
    const size_t ouvre = reste.find('\\');
    if (ouvre == std::string::npos) {
      prose(reste);
      dc.DeplaceVers(Pixel(int(Etat().LargeurCase) * (x + d + int(reste.size()))),
                     Pixel(int(Etat().HauteurCase) * y));
      break;
    }
    prose(reste.substr(0, ouvre));
    d = d + int(ouvre);
    reste.erase(0, ouvre + 1);
    const size_t ferme = reste.find('\\');
    // Without a closing backslash the rest becomes prose on the next round: "a\b" shows a, then b.
    if (ferme != std::string::npos) {
      DessineFormule(dc, reste.substr(0, ferme), x, d, y, taille, type, couleur, couleurProse);
      reste.erase(0, ferme + 1);
    }
  } while (!reste.empty());
  dc.FixeModeFond(mode);
  // The fonts made here are deleted; what a restored state brought back is
  // the caller's, and stays.
  dc.Selectionne(kvp::ObjetStock(kvp::Stock::PoliceSysteme));
}

// Size of a line in cells, as ENCOMBREMENTEXP gives it.
void MesureEnCellules(const std::string& ligne, Reel& haut, Reel& bas) {
  int16_t h = 0, b = 0, l = 0;
  bool ok = true;
  MesureTextePixels(ligne, h, b, l, ok);
  // The measures come in pixels, while the line positions are kept in cells.
  haut = Reel(int(h)) / int(Etat().HauteurCase);
  bas = Reel(int(b)) / int(Etat().HauteurCase);
}

}  // namespace

void EcritFormules(kvp::Contexte& dc, const std::string& texte, Reel x, Reel y, uint8_t taille,
                   uint8_t type, uint8_t couleur) {
  size_t cr = texte.find('\r');
  // A single line needs no spacing, so it is not measured.
  if (cr == std::string::npos) return DessineLigne(dc, texte, x, y, taille, type, couleur);
  Reel haut, bas;
  std::string ligne = texte.substr(0, cr);
  MesureEnCellules(ligne, haut, bas);
  DessineLigne(dc, ligne, x, y, taille, type, couleur);
  // Between lines, yl holds the bottom edge of the last one.
  Reel yl = y + bas;
  while (cr != std::string::npos) {
    const size_t debut = cr + 1;
    cr = texte.find('\r', debut);
    ligne = texte.substr(debut, cr == std::string::npos ? std::string::npos : cr - debut);
    // A final carriage return adds no line, but an empty line between two others is measured and
    // takes its place.
    if (ligne.empty() && cr == std::string::npos) break;
    MesureEnCellules(ligne, haut, bas);
    // haut is the offset of the top, negative above the line, so subtracting it moves down: from a
    // bottom edge at 1.5 with haut = -1, the next line stands at 2.5.
    yl = yl - haut;
    DessineLigne(dc, ligne, x, yl, taille, type, couleur);
    yl = yl + bas;
  }
}

}  // namespace kvf

using namespace kvf;

namespace {
// A nil text counts as empty.
std::string Copie(const uint8_t* t) { return t ? DepuisChaine(t) : std::string(); }
}  // namespace

extern "C" KV_EXPORT void EXPFORMTAILLETYPCOL(uintptr_t dc, const uint8_t* texte, KvReel6 x,
                                              KvReel6 y, uint8_t taille, uint8_t type,
                                              uint8_t couleur) {
  // An unknown dc draws nothing. The wrapper keeps C++ exceptions from crossing the exported C
  // interface.
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) SansException([&] {
      EcritFormules(*c, Copie(texte), kv::DepuisOctets(x), kv::DepuisOctets(y), taille, type, couleur);
    });
}

extern "C" KV_EXPORT void EXPFORMTYPCOL(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                        uint8_t type, uint8_t couleur) {
  EXPFORMTAILLETYPCOL(dc, texte, x, y, 0, type, couleur);
}

extern "C" KV_EXPORT void EXPFORMSTYLE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                       uint8_t type) {
  // The formulas take the current text colour, the same as the prose.
  EXPFORMTYPCOL(dc, texte, x, y, type, Etat().IndiceCouleurTexte);
}

extern "C" KV_EXPORT void EXPFORM(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y) {
  EXPFORMTYPCOL(dc, texte, x, y, 0, Etat().IndiceCouleurTexte);
}

extern "C" KV_EXPORT void EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT(uintptr_t dc, const uint8_t* texte,
                                                          KvReel6 x, KvReel6 y,
                                                          uint8_t couleurFormules,
                                                          uint8_t couleurTexte,
                                                          uint8_t typeFormules, uint8_t typeTexte) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (c == nullptr) return;
  const int niveau = c->Sauve();
  // The prose font and colour must be set before the call, because DessineLigne takes them from
  // the current state rather than from its arguments.
  SelectionnePolice(*c, 0, typeTexte);
  FixeCouleur(*c, couleurTexte);
  EXPFORMTYPCOL(dc, texte, x, y, typeFormules, couleurFormules);
  c->Restaure(niveau);
}
