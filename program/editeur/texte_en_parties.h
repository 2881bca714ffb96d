// The figure-text editor's text model: the whole text (Windows-1252 bytes, CR LF line ends, at most
// 60000 bytes) of which one part, at most 8192 bytes, is shown in the edit control.
//
// The model reaches the shown part only through `PartieAffichee`, which the editor window implements on
// its edit control. Between two gatherings the control holds the live copy of the shown part; every
// operation that needs the whole text gathers first, and a gathering that would pass 60000 bytes is
// refused (`Issue::TexteTropLong`): the control keeps its text and the operation does not run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kv::editeur {

inline constexpr std::size_t TailleMaxTexte = 60000;
inline constexpr std::size_t TailleMaxPartie = 8192;

// Offsets in the shown text, in bytes (a line break counts as two).
struct Selection {
  std::size_t debut = 0;
  std::size_t fin = 0;
};

// The edit control as the model sees it.
class PartieAffichee {
 public:
  virtual ~PartieAffichee() = default;
  virtual std::string Texte() const = 0;                    // CR LF line ends
  virtual void FixeTexte(std::string_view texte) = 0;       // caret at the start
  virtual bool Modifie() const = 0;
  virtual void FixeModifie(bool modifie) = 0;
  virtual Selection LitSelection() const = 0;
  virtual void FixeSelection(Selection s) = 0;
  virtual void RemplaceSelection(std::string_view texte) = 0;  // caret after the text, modified set
  virtual int NombreLignes() const = 0;
};

enum class Issue {
  Fait,
  TexteTropLong,       // joining the parts would pass 60000 bytes
  InsertionTropLongue, // the insertion would pass 60000 bytes (6195/6196)
};

enum class IssueRecherche {
  Trouve,              // the hit is selected
  PasTrouve,           // the caller reports "pas trouvé."
  Fini,                // a replace-all ran to the end
  Annule,              // Cancel at a question
  TexteTropLong,       // a gathering was refused
  InsertionTropLongue, // a replacement would pass 60000 bytes
};

enum class Reponse { Oui, Non, Annuler };

struct DonneesRecherche {
  std::string texteCherche;       // at most 80 characters
  bool respectCasse = false;
  std::string texteRemplacement;
  bool remplacerTout = false;
  bool avecAcquiescement = false;
  bool estRemplacement = false;
};

// CR LF, lone CR and lone LF become CR LF; the text ends at its first zero byte.
std::string NormaliseFinsDeLigne(std::string_view texte);

// Windows-1252 lower case: A-Z and the accented capitals (Š Œ Ž Ÿ À-Þ but ×).
unsigned char MinusculeAnsi(unsigned char c);

// First occurrence of `motif` in `texte` from `depuis`, blind to Windows-1252 case unless `respectCasse`;
// npos when absent or when `motif` is empty.
std::size_t ChercheTexte(std::string_view texte, std::string_view motif, std::size_t depuis,
                         bool respectCasse);

class TexteEnParties {
 public:
  explicit TexteEnParties(PartieAffichee& partie) : partie_(partie) {}

  // Replaces the whole text (creation, file read over the whole text): normalised, shown from its first
  // part, parts on when it passes 8192 bytes. False, nothing changed, when it passes 60000 bytes.
  bool Charge(std::string_view texte);
  void Efface();

  // Joins the control's text with the text before and after it. On refusal nothing changes.
  Issue RassembleTexte();
  // The whole text, gathered; unchanged on refusal.
  Issue TexteComplet(std::string& texte);

  Issue PartieSuivante();
  Issue PartiePrecedente();
  Issue PremierePartie();
  Issue DernierePartie();

  // Shows the part where line n (from 1) begins and selects that line's text in it, line break
  // excluded; n beyond the last line selects the last, n below 1 the first.
  Issue SelectionneLigne(int n);

  // Inserts over the selection, normalised, unless the whole text would pass 60000 bytes.
  Issue Insere(std::string_view texte);
  // Bytes the whole text may still take when the selection is replaced.
  std::size_t PlaceRestante() const;

  // Find / replace from the end of the selection, continuing into later parts when in parts. A replace
  // in parts should start from the first part (`PremierePartie`) so that it covers the whole text.
  IssueRecherche LanceRecherche(const DonneesRecherche& d,
                                const std::function<Reponse()>& demande);

  bool EnParties() const { return enParties_; }
  bool EnPartiesAvant() const { return enPartiesAvant_; }
  bool TexteAvant() const { return debut_ > 0; }
  bool TexteApres() const { return fin_ < entier_.size(); }
  int PremiereLigne() const;  // line breaks before the shown part
  bool TexteModifie() const { return texteModifie_ || partie_.Modifie(); }
  void FixeTexteModifie(bool m) {
    texteModifie_ = m;
    if (!m) partie_.FixeModifie(false);
  }

  // Whole text as of the last gathering, and the shown part's place in it (for tests and printing).
  const std::string& TexteEntier() const { return entier_; }
  std::size_t DebutPartie() const { return debut_; }
  std::size_t FinPartie() const { return fin_; }

 private:
  std::size_t LongueurRassemblee(std::string_view partie) const;
  std::size_t LongueurApresRemplacement(std::string_view partie, std::size_t pos, std::size_t n,
                                        std::string_view texte) const;
  bool CoupeDansLigne(std::size_t pos) const;
  void DecoupeSuite();
  void DecoupeAvant();
  void FixePartie(std::size_t debut, std::size_t fin);
  void AffichePartie();
  bool SuiteContientTexte(const DonneesRecherche& d) const;

  PartieAffichee& partie_;
  std::string entier_;
  std::size_t debut_ = 0;        // the shown part is entier_[debut_, fin_)
  std::size_t fin_ = 0;
  bool coupeAvantDansLigne_ = false;  // the seam before the part lies inside a line
  bool coupeApresDansLigne_ = false;  // the seam after the part lies inside a line
  bool enParties_ = false;
  bool enPartiesAvant_ = false;
  bool texteModifie_ = false;
};

}  // namespace kv::editeur
