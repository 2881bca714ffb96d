// Sentence templates of the figure language: every sentence the engine
// understands is an instance of one of the templates 2000 to 2257 of the
// string table ("#3 cercle de centre #1 passant par #2"). Each template is
// compiled once into a ModelePhrase; a sentence is matched against them in
// number order and the first that matches gives the template number and the
// values of its parameters #1 to #9. Also the attribute words (2258-2322)
// that style sentences list.
//
// Texts are Windows-1252 bytes; positions in the algorithms are 1-based as
// in the figure text, stored 0-based here where noted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int PremierModele = 2000;
inline constexpr int DernierModele = 2257;
inline constexpr int NombreModeles = DernierModele - PremierModele + 1;  // 258
inline constexpr int PremierMotAttribut = 2258;
inline constexpr int DernierMotAttribut = 2322;
inline constexpr int LongueurMaxModele = 150;
inline constexpr int MaxParametres = 9;
inline constexpr int MaxMorceaux = 10;
inline constexpr int NombreValeursParametres = 12;
inline constexpr char Joker = '\\';          // a parameter in TexteModele
inline constexpr char PointVirguleMasque = '\xFF';  // ";" inside a value

// One compiled template.
struct ModelePhrase {
  uint8_t NombreParametres = 0;
  uint8_t NombreMorceaux = 0;
  // Normalised, upper-cased text; each parameter is one backslash.
  std::string TexteModele;
  std::array<uint8_t, MaxParametres> NumerosParametres{};  // digit n of the k-th #n
  std::array<uint8_t, MaxMorceaux> DebutsMorceaux{};       // 1-based in TexteModele
  std::array<uint8_t, MaxMorceaux> LongueursMorceaux{};
  uint8_t MorceauLePlusLong = 1;  // 1-based piece index

  std::string_view Morceau(int k) const {  // piece k, 1-based
    if (k < 1 || k > NombreMorceaux) return {};
    return std::string_view(TexteModele).substr(DebutsMorceaux[k - 1] - 1u,
                                                LongueursMorceaux[k - 1]);
  }
};

// One sentence being executed.
struct LigneAnalysee {
  std::string Ligne;
  std::string LigneNormalisee;
  std::string TexteParametres;
  std::string LigneMajuscules;
  // ValeursParametres[n] is the value of #n (index 0 unused).
  std::array<std::string, NombreValeursParametres + 1> ValeursParametres;
  uint8_t NombreParametres = 0;
  uint16_t NumeroModele = 0;
  uint16_t CodeResultat = 0;
  std::string NomObjetCree;  // at most 10 characters
  uint8_t CreeNonValide = 0;  // the object sentence made an object not valid
  uint16_t CodeConstruction = 0;
  uint8_t ModeExecution = 1;
  uint8_t Redessiner = 0;

  const std::string& Valeur(int n) const { return ValeursParametres[n]; }
  // Back to a fresh line, the strings keeping their room.
  void Vide() {
    Ligne.clear();
    LigneNormalisee.clear();
    TexteParametres.clear();
    LigneMajuscules.clear();
    for (std::string& v : ValeursParametres) v.clear();
    NombreParametres = 0;
    NumeroModele = 0;
    CodeResultat = 0;
    NomObjetCree.clear();
    CreeNonValide = 0;
    CodeConstruction = 0;
    ModeExecution = 1;
    Redessiner = 0;
  }
};

// Trims blanks at both ends, makes every run of blanks one blank and glues
// ":", "(", ")", ",", "#" and "=" to their neighbours.
void NormalisePhrase(std::string& s);
// Letters a-z upper-cased, every other byte unchanged.
std::string MajusculesAZ(std::string_view s);

// m.TexteModele holds a raw template text: compiles it in place.
void CompileModele(ModelePhrase& m);
void PrepareLigneAnalysee(LigneAnalysee& l);
bool CorrespondModele(const ModelePhrase& m, LigneAnalysee& l);
bool CorrespondModeleNumero(int n, LigneAnalysee& l);
// First template (in number order) that the sentence matches; 600 in
// CodeResultat when none does. Templates that cannot match, by their fixed
// words, are not tried.
void TrouveModele(LigneAnalysee& l);
// The same, trying every template.
void TrouveModeleParcours(LigneAnalysee& l);
// Builds l.TexteParametres: the values joined by ";" (";" inside a value
// travels as the byte 255), empty values after the first skipped.
void TexteParametres(LigneAnalysee& l);

// The compiled template n (2000-2257); built on first use, read-only after.
const ModelePhrase& Modele(int n);

// Key of an attribute word: blanks dropped, accented letters folded to their
// base letter, other bytes above 127 dropped, a-z upper-cased.
std::string CleMotAttribut(std::string_view mot);
// String number (2258-2322) of an attribute word, 0 when it is not one.
int NumeroAttribut(std::string_view mot);
// Takes the next word off a comma-separated list (cut to 80, trimmed).
void DecoupeAttributs(std::string& liste, std::string& mot, int& numero);

// 1-based position of 'morceau' in s at or after 'debut', 0 when absent (an
// empty piece is never found).
std::size_t PositionDepuis(std::size_t debut, std::string_view morceau, std::string_view s);

}  // namespace kv
