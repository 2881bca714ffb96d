/*
 * Holds a long text whole in entier_ while the edit control partie_ shows only its bytes [debut_,
 * fin_). Edits stay in the control until RassembleTexte writes them back, so a move to another
 * part joins first, then sets new bounds with FixePartie, then fills the control with
 * AffichePartie. The cut flags remember whether each seam fell inside a line, so that a join
 * restores a deleted line break only between lines. A join or insertion that would exceed the size
 * limit is refused before the text changes.
 */
#include "program/editeur/texte_en_parties.h"

#include <algorithm>
#include <array>

namespace kv::editeur {

namespace {

constexpr std::string_view FinLigne = "\r\n";

// Built at compile time for Windows-1252, so comparisons do not depend on the locale: 0xC9 becomes
// 0xE9, and bytes not listed here map to themselves.
constexpr std::array<unsigned char, 256> TableMinuscules = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  t[0x8A] = 0x9A;  // Š
  t[0x8C] = 0x9C;  // Œ
  t[0x8E] = 0x9E;  // Ž
  t[0x9F] = 0xFF;  // Ÿ
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 32);  // À-Þ, not ×
  return t;
}();

bool CommenceParFinLigne(std::string_view s) { return s.starts_with(FinLigne); }
bool FinitParFinLigne(std::string_view s) { return s.ends_with(FinLigne); }

}  // namespace

// Stops at the first NUL and turns CR LF, a lone CR and a lone LF into CR LF each: "a\nb\rc"
// becomes "a\r\nb\r\nc". A second pass changes nothing, so normalised text may be passed again.
std::string NormaliseFinsDeLigne(std::string_view texte) {
  texte = texte.substr(0, std::min(texte.find('\0'), texte.size()));
  std::string r;
  r.reserve(texte.size() + texte.size() / 16);
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == '\r') {
      r += FinLigne;
      if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      r += FinLigne;
    } else {
      r += c;
    }
  }
  return r;
}

unsigned char MinusculeAnsi(unsigned char c) { return TableMinuscules[c]; }

std::size_t ChercheTexte(std::string_view texte, std::string_view motif, std::size_t depuis,
                         bool respectCasse) {
  // An empty pattern never matches, and a start beyond the end is refused before it can form an
  // invalid iterator.
  if (motif.empty() || depuis > texte.size()) return std::string_view::npos;
  if (respectCasse) return texte.find(motif, depuis);
  const auto egaux = [](char a, char b) {
    return TableMinuscules[static_cast<unsigned char>(a)] == TableMinuscules[static_cast<unsigned char>(b)];
  };
  const auto it = std::search(texte.begin() + static_cast<std::ptrdiff_t>(depuis), texte.end(),
                              motif.begin(), motif.end(), egaux);
  return it == texte.end() ? std::string_view::npos : static_cast<std::size_t>(it - texte.begin());
}

// Length of the whole text once `partie` is joined at the shown part's place, with the line breaks the
// join puts back at seams that lie between lines.
std::size_t TexteEnParties::LongueurRassemblee(std::string_view partie) const {
  // Must follow the same seam rules as RassembleTexte. With "a" before, "b" shown and "\r\nc"
  // after, the first seam between lines lacks its break, so the length is 1 + 1 + 3 + 2 = 7.
  const std::string_view avant(entier_.data(), debut_);
  const std::size_t apres = entier_.size() - fin_;
  std::size_t n = avant.size() + partie.size() + apres;
  bool finitParLigne;
  if (!avant.empty() && !coupeAvantDansLigne_ && !CommenceParFinLigne(partie) && !FinitParFinLigne(avant)) {
    n += 2;
    finitParLigne = partie.empty() || FinitParFinLigne(partie);
  } else {
    finitParLigne = partie.empty() ? FinitParFinLigne(avant) : FinitParFinLigne(partie);
  }
  const bool vide = avant.empty() && partie.empty();
  if (apres > 0 && !coupeApresDansLigne_ && !CommenceParFinLigne(std::string_view(entier_).substr(fin_)) &&
      !vide && !finitParLigne)
    n += 2;
  return n;
}

// The same once bytes [pos, pos + n) of `partie` are replaced by `texte`; only the ends of the part
// decide the seams, so the part is copied only when the replacement touches them.
std::size_t TexteEnParties::LongueurApresRemplacement(std::string_view partie, std::size_t pos,
                                                      std::size_t n, std::string_view texte) const {
  // The seam tests look at two bytes at each end. In a part of 10 bytes, replacing 6 from position
  // 2 leaves both ends alone, so plain arithmetic is enough.
  if (pos >= 2 && pos + n + 2 <= partie.size()) return LongueurRassemblee(partie) - n + texte.size();
  std::string autre(partie);
  autre.replace(pos, n, texte);
  return LongueurRassemblee(autre);
}

// A cut after LF, before CR or at either end of the text lies between lines: "ab|cd" gives true,
// "ab|\r\ncd" false.
bool TexteEnParties::CoupeDansLigne(std::size_t pos) const {
  return pos > 0 && pos < entier_.size() && entier_[pos - 1] != '\n' && entier_[pos] != '\r';
}

// The flags describe the seams as they were cut and are kept while the user edits, so entier_ must
// be up to date when this is called.
void TexteEnParties::FixePartie(std::size_t debut, std::size_t fin) {
  debut_ = debut;
  fin_ = fin;
  coupeAvantDansLigne_ = CoupeDansLigne(debut);
  coupeApresDansLigne_ = CoupeDansLigne(fin);
}

// Overwrites what the control holds, so edits not yet joined would be lost. Filling is not an
// edit, hence the cleared flag.
void TexteEnParties::AffichePartie() {
  partie_.FixeTexte(std::string_view(entier_).substr(debut_, fin_ - debut_));
  partie_.FixeModifie(false);
}

bool TexteEnParties::Charge(std::string_view texte) {
  std::string t = NormaliseFinsDeLigne(texte);
  if (t.size() > TailleMaxTexte) return false;
  entier_ = std::move(t);
  texteModifie_ = false;
  enPartiesAvant_ = enParties_;
  enParties_ = entier_.size() > TailleMaxPartie;
  FixePartie(0, 0);
  DecoupeSuite();
  AffichePartie();
  return true;
}

void TexteEnParties::Efface() {
  entier_.clear();
  FixePartie(0, 0);
  texteModifie_ = false;
  enPartiesAvant_ = enParties_;
  enParties_ = false;
  AffichePartie();
}

Issue TexteEnParties::RassembleTexte() {
  const std::string partie = NormaliseFinsDeLigne(partie_.Texte());
  if (LongueurRassemblee(partie) > TailleMaxTexte) return Issue::TexteTropLong;
  texteModifie_ = texteModifie_ || partie_.Modifie();
  partie_.FixeModifie(false);

  const std::string apres = entier_.substr(fin_);
  entier_.resize(debut_);
  if (!entier_.empty() && !coupeAvantDansLigne_ && !CommenceParFinLigne(partie) && !FinitParFinLigne(entier_))
    entier_ += FinLigne;
  entier_ += partie;
  if (!apres.empty() && !coupeApresDansLigne_ && !CommenceParFinLigne(apres) && !entier_.empty() &&
      !FinitParFinLigne(entier_))
    entier_ += FinLigne;
  // Set after both possible breaks, so they belong to the shown part and a second join replaces
  // them instead of adding more.
  fin_ = entier_.size();
  entier_ += apres;
  return Issue::Fait;
}

Issue TexteEnParties::TexteComplet(std::string& texte) {
  const Issue r = RassembleTexte();
  if (r == Issue::Fait) texte = entier_;
  return r;
}

// Cuts the part that follows the shown one. It ends before the last CR of its 8192 bytes, or, when no CR
// lies past its first byte (a line longer than a part), after exactly 8192 bytes, inside that line.
void TexteEnParties::DecoupeSuite() {
  const std::size_t debut = fin_;
  const std::size_t reste = entier_.size() - debut;
  std::size_t fin = entier_.size();
  if (reste > TailleMaxPartie) {
    const std::size_t cr = std::string_view(entier_).substr(debut, TailleMaxPartie).rfind('\r');
    // A part often starts with a CR, since the one before it ends just ahead of one; cutting at
    // offset 0 would give an empty part, and a walk forward would not end.
    fin = debut + (cr != std::string_view::npos && cr > 0 ? cr : TailleMaxPartie);
  }
  FixePartie(debut, fin);
}

// Cuts the part that ends where the shown one begins; it is never empty, so every walk back ends.
void TexteEnParties::DecoupeAvant() {
  if (debut_ == 0) return;
  const std::size_t taille = entier_.size();
  if (taille <= TailleMaxPartie) {
    FixePartie(0, taille);
    return;
  }
  if (debut_ <= TailleMaxPartie + 1) {
    // From the start, grown line by line while it stays within 8192 bytes.
    std::size_t fin = debut_;
    // With the shown part at 3000 and the next CRs at 5000, 8000 and 9000, the new part is [0,
    // 8000). It may overlap the old one, so the edits must already be joined.
    for (;;) {
      const std::size_t cr = entier_.find('\r', fin + 1);
      if (cr == std::string::npos || cr > TailleMaxPartie) break;
      fin = cr;
    }
    FixePartie(0, fin);
    return;
  }
  // The 8192 bytes before the part, from the line start after their first CR when one remains.
  std::size_t debut = debut_ - TailleMaxPartie;
  // With the shown part at 20000 the window starts at 11808; a first CR at 11900 followed by LF
  // gives [11902, 20000). When that would leave nothing, the cut stays at 11808.
  const std::size_t cr = std::string_view(entier_).substr(debut, TailleMaxPartie).find('\r');
  if (cr != std::string_view::npos) {
    std::size_t s = debut + cr + 1;
    if (s < debut_ && entier_[s] == '\n') ++s;
    if (s < debut_) debut = s;
  }
  FixePartie(debut, debut_);
}

Issue TexteEnParties::PartieSuivante() {
  if (const Issue r = RassembleTexte(); r != Issue::Fait) return r;
  if (TexteApres()) DecoupeSuite();
  AffichePartie();
  return Issue::Fait;
}

Issue TexteEnParties::PartiePrecedente() {
  if (const Issue r = RassembleTexte(); r != Issue::Fait) return r;
  DecoupeAvant();
  AffichePartie();
  return Issue::Fait;
}

Issue TexteEnParties::PremierePartie() {
  if (const Issue r = RassembleTexte(); r != Issue::Fait) return r;
  FixePartie(0, 0);
  DecoupeSuite();
  AffichePartie();
  return Issue::Fait;
}

Issue TexteEnParties::DernierePartie() {
  if (const Issue r = RassembleTexte(); r != Issue::Fait) return r;
  FixePartie(entier_.size(), entier_.size());
  DecoupeAvant();
  FixePartie(debut_, entier_.size());
  AffichePartie();
  return Issue::Fait;
}

// Counts the breaks before the part, so the result starts at 0; edits in the control cannot change
// it, as they lie after debut_.
int TexteEnParties::PremiereLigne() const {
  return static_cast<int>(std::count(entier_.begin(), entier_.begin() + static_cast<std::ptrdiff_t>(debut_), '\n'));
}

Issue TexteEnParties::SelectionneLigne(int n) {
  if (const Issue r = RassembleTexte(); r != Issue::Fait) return r;
  std::size_t debutLigne = 0;
  for (int ligne = 1; ligne < n; ++ligne) {
    const std::size_t cr = entier_.find(FinLigne, debutLigne);
    if (cr == std::string::npos) break;  // beyond the last line: the last
    debutLigne = cr + FinLigne.size();
  }
  const std::size_t finLigne = std::min(entier_.find('\r', debutLigne), entier_.size());

  const std::size_t debutAvant = debut_;
  const std::size_t finAvant = fin_;
  while (debutLigne < debut_) DecoupeAvant();
  while (debutLigne >= fin_ && fin_ < entier_.size()) DecoupeSuite();
  // The join may have normalised or added breaks, so the control is refilled even without a move
  // when its text differs.
  const std::string_view montre = std::string_view(entier_).substr(debut_, fin_ - debut_);
  if (debut_ != debutAvant || fin_ != finAvant || partie_.Texte() != montre) AffichePartie();
  // Positions in the control count from debut_; a line that runs past the part is selected up to
  // fin_.
  partie_.FixeSelection({debutLigne - debut_, std::min(finLigne, fin_) - debut_});
  return Issue::Fait;
}

Issue TexteEnParties::Insere(std::string_view texte) {
  const std::string t = NormaliseFinsDeLigne(texte);
  const std::string partie = NormaliseFinsDeLigne(partie_.Texte());
  const Selection s = partie_.LitSelection();
  const std::size_t debut = std::min(s.debut, partie.size());
  const std::size_t fin = std::clamp(s.fin, debut, partie.size());
  if (LongueurApresRemplacement(partie, debut, fin - debut, t) > TailleMaxTexte)
    return Issue::InsertionTropLongue;
  partie_.RemplaceSelection(t);
  return Issue::Fait;
}

// The selection counts as free because new text replaces it: 100 bytes under the limit with 20
// selected leaves 120.
std::size_t TexteEnParties::PlaceRestante() const {
  const std::string partie = partie_.Texte();
  const Selection s = partie_.LitSelection();
  const std::size_t choisi = std::min(s.fin, partie.size()) - std::min(s.debut, std::min(s.fin, partie.size()));
  const std::size_t n = LongueurRassemblee(partie) - choisi;
  return n >= TailleMaxTexte ? 0 : TailleMaxTexte - n;
}

bool TexteEnParties::SuiteContientTexte(const DonneesRecherche& d) const {
  return ChercheTexte(std::string_view(entier_).substr(fin_), d.texteCherche, 0, d.respectCasse) !=
         std::string_view::npos;
}

IssueRecherche TexteEnParties::LanceRecherche(const DonneesRecherche& d,
                                              const std::function<Reponse()>& demande) {
  const bool toutRemplacer = d.estRemplacement && d.remplacerTout;
  const std::string remplacement = NormaliseFinsDeLigne(d.texteRemplacement);
  // Each turn either moves forward in the shown part (past a hit) or to the next part, so it ends.
  for (;;) {
    const std::string partie = partie_.Texte();
    // Starting at the selection's end passes the last hit: one of 3 bytes at 10 selects [10, 13),
    // and after a declined replacement the search goes on from 13.
    const std::size_t pos = ChercheTexte(partie, d.texteCherche, partie_.LitSelection().fin, d.respectCasse);
    if (pos == std::string::npos) {
      // Looks ahead in entier_ before anything moves, so without a later hit the shown part stays
      // in place.
      if (enParties_ && TexteApres() && SuiteContientTexte(d)) {
        if (RassembleTexte() != Issue::Fait) return IssueRecherche::TexteTropLong;
        DecoupeSuite();
        AffichePartie();
        partie_.FixeSelection({0, 0});
        continue;
      }
      return toutRemplacer ? IssueRecherche::Fini : IssueRecherche::PasTrouve;
    }
    const std::size_t n = d.texteCherche.size();
    partie_.FixeSelection({pos, pos + n});
    if (!d.estRemplacement) return IssueRecherche::Trouve;
    bool remplace = true;
    if (d.avecAcquiescement) {
      // Without a callback the answer counts as yes.
      const Reponse r = demande ? demande() : Reponse::Oui;
      if (r == Reponse::Annuler) return IssueRecherche::Annule;
      remplace = r == Reponse::Oui;
    }
    if (remplace) {
      // Checked for each hit, so replacements already made stay when a later one no longer fits.
      if (LongueurApresRemplacement(partie, pos, n, remplacement) > TailleMaxTexte)
        return IssueRecherche::InsertionTropLongue;
      partie_.RemplaceSelection(remplacement);
    }
    if (!toutRemplacer) return IssueRecherche::Trouve;
  }
}

}  // namespace kv::editeur
