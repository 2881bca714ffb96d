// Random texts, part moves, edits, gathers, line selections and searches on the text model: every
// operation ends, the whole text never passes 60000 bytes, gathering without edits gives back the
// bytes, and SelectionneLigne(n) selects line n.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "program/editeur/texte_en_parties.h"
#include "tests/editeur/partie_chaine.h"

namespace kv::editeur {
namespace {

using essai::PartieChaine;

// Upper and lower case pairs, accented ones included, make searches with and without case differ.
// The first seven characters, up to \xC9, are also those that the random search draws from.
constexpr std::string_view Alphabet = "aAbB \xE9\xC9xy=()";

// Without lines the result has exactly n bytes. With them, about 8 draws in 100 add a two-byte CR
// LF, so the text can end one byte past n.
std::string Aleatoire(std::mt19937& gen, std::size_t n, bool avecLignes) {
  std::uniform_int_distribution<std::size_t> lettre(0, Alphabet.size() - 1);
  std::uniform_int_distribution<int> cent(0, 99);
  std::string t;
  while (t.size() < n) {
    if (avecLignes && cent(gen) < 8) {
      t += "\r\n";
    } else {
      t += Alphabet[lettre(gen)];
    }
  }
  return t;
}

// Lines of 0-9000 bytes (most short), or one line, up to 60000 bytes in all.
std::string TexteAleatoire(std::mt19937& gen) {
  std::uniform_int_distribution<int> cent(0, 99);
  const std::size_t taille = std::uniform_int_distribution<std::size_t>(0, TailleMaxTexte)(gen);
  // About 15 texts in 100 are a single line, which leaves the model no line break to cut at.
  if (cent(gen) < 15) return Aleatoire(gen, taille, false);
  std::string t;
  for (;;) {
    const std::size_t l = cent(gen) < 5 ? std::uniform_int_distribution<std::size_t>(0, 9000)(gen)
                                        : std::uniform_int_distribution<std::size_t>(0, 80)(gen);
    // The two bytes of the line break are counted before the line is added, so the text stays
    // within taille. With taille 0 even an empty line does not fit and the text is empty.
    if (t.size() + l + 2 > taille) break;
    t += Aleatoire(gen, l, false);
    t += "\r\n";
  }
  // A text that is not empty ends with CR LF at this point, so taking off two bytes removes
  // exactly the final break. Both kinds of ending are thus tried.
  if (!t.empty() && cent(gen) < 50) t.resize(t.size() - 2);
  return t;
}

// Finds line n, counted from 1, and sets debut to its offset. A number past the end gives the last
// line: for "a\r\nb" and n = 5, debut moves to 3, no further break is found and "b" is returned.
std::string Ligne(const std::string& t, int n, std::size_t& debut) {
  debut = 0;
  for (int k = 1; k < n; ++k) {
    const std::size_t cr = t.find("\r\n", debut);
    if (cr == std::string::npos) break;
    debut = cr + 2;
  }
  // The last line has no CR after it; find then gives npos and the minimum falls back to the end
  // of the text.
  return t.substr(debut, std::min(t.find('\r', debut), t.size()) - debut);
}

// A plain reference string, attendu, is kept beside the model. Moves, gathers and line selections
// must leave the text equal to it; edits and replacements set edite, and the next gathering
// operation takes the new text as reference.
TEST(ProprietesTexte, RandomOperationsKeepTheRules) {
  std::mt19937 gen(20261227);
  for (int essai = 0; essai < 40; ++essai) {
    SCOPED_TRACE(essai);
    PartieChaine partie;
    // An operation that shows more than 100 parts throws in the string control, so an endless loop
    // becomes a failed test.
    partie.limiteAffichages = 100;
    TexteEnParties modele(partie);
    std::string attendu = TexteAleatoire(gen);
    ASSERT_TRUE(modele.Charge(attendu));
    bool edite = false;
    std::string suite;  // the operations so far, shown on a failure
    for (int op = 0; op < 40; ++op) {
      partie.affichages = 0;  // each operation gets its own bound of shown parts
      const int quoi = std::uniform_int_distribution<int>(0, 9)(gen);
      suite += std::to_string(quoi);
      SCOPED_TRACE(suite);
      // The joined text and the shown part are kept apart, because what was typed into the part is
      // not in TexteEntier until the model gathers it.
      const std::string entierAvant = modele.TexteEntier();
      const std::string partieAvant = partie.texte;
      Issue issue = Issue::Fait;
      bool rassemble = true;
      switch (quoi) {
        case 0: issue = modele.PartieSuivante(); break;
        case 1: issue = modele.PartiePrecedente(); break;
        case 2: issue = modele.PremierePartie(); break;
        case 3: issue = modele.DernierePartie(); break;
        case 4: {
          std::string t;
          issue = modele.TexteComplet(t);
          if (issue == Issue::Fait) {
            EXPECT_EQ(t, modele.TexteEntier());
          }
          break;
        }
        case 5: {
          const int lignes = static_cast<int>(std::count(attendu.begin(), attendu.end(), '\n')) + 1;
          // Up to three lines past the end are asked for, which must select the last line, as
          // Ligne does.
          const int n = std::uniform_int_distribution<int>(1, lignes + 3)(gen);
          issue = modele.SelectionneLigne(n);
          if (issue == Issue::Fait) {
            std::size_t debut;
            const std::string l = Ligne(modele.TexteEntier(), n, debut);
            // The selection is relative to the shown part, so the start of the part is added to
            // get an offset in the whole text.
            ASSERT_EQ(modele.DebutPartie() + partie.selection.debut, debut) << "line " << n;
            const std::string choisi = partie.Choisi();
            ASSERT_TRUE(l.starts_with(choisi)) << "line " << n;
            // A line too long for the part may be selected short, but then the selection must
            // reach the very end of the part.
            ASSERT_TRUE(choisi == l || modele.DebutPartie() + partie.selection.fin == modele.FinPartie());
          }
          break;
        }
        case 6:
        case 7: {  // an edit of the shown part, through the limit or typed straight in
          const std::size_t taille = partie.texte.size();
          const std::size_t d = std::uniform_int_distribution<std::size_t>(0, taille)(gen);
          const std::size_t f = std::min(taille, d + std::uniform_int_distribution<std::size_t>(0, 100)(gen));
          partie.selection = {d, f};
          const std::string t = Aleatoire(gen, std::uniform_int_distribution<std::size_t>(0, 300)(gen), true);
          if (quoi == 6) {
            // A refused insertion changes nothing, so edite stays as it was. Typing, in the other
            // branch, does not ask the model and can take the part past the limit.
            if (modele.Insere(t) == Issue::Fait) edite = true;
          } else {
            partie.Tape(t);
            edite = true;
          }
          rassemble = false;
          break;
        }
        default: {  // search or replace-all
          DonneesRecherche d;
          d.texteCherche = std::string(1, Alphabet[std::uniform_int_distribution<std::size_t>(0, 6)(gen)]) + "a";
          d.respectCasse = quoi == 8;
          d.estRemplacement = d.remplacerTout = quoi == 9;
          // The literal is split so that the "a" is not read as a further digit of \xC9. The
          // replacement can itself match the search, for instance "\xE9" followed by "a" without
          // case, so the loop must step over what it has just put in.
          d.texteRemplacement = quoi == 9 ? "\xC9" "a\xE9" : "";
          if (d.estRemplacement) modele.PremierePartie();
          const IssueRecherche r = modele.LanceRecherche(d, {});
          if (r == IssueRecherche::Trouve) {
            std::string cherche = d.texteCherche, choisi = partie.Choisi();
            // Both sides are folded because a search without case may select other capitals than
            // those asked for.
            for (char& c : cherche) c = static_cast<char>(MinusculeAnsi(static_cast<unsigned char>(c)));
            for (char& c : choisi) c = static_cast<char>(MinusculeAnsi(static_cast<unsigned char>(c)));
            EXPECT_EQ(choisi, cherche);
          }
          if (d.estRemplacement) {
            // A replace-all that meets no match still counts as finished. Setting edite then does
            // no harm: the reference is merely read again.
            EXPECT_NE(r, IssueRecherche::PasTrouve);
            edite = true;
          }
          rassemble = false;
          break;
        }
      }
      ASSERT_LE(modele.TexteEntier().size(), TailleMaxTexte);
      if (issue == Issue::TexteTropLong) {
        // Typed past the limit: nothing was joined; take text out until it fits again.
        ASSERT_TRUE(modele.TexteEntier() == entierAvant);
        ASSERT_TRUE(partie.texte == partieAvant);
        // Removes the first half of the shown text. If that is not enough, the next gathering
        // operation is refused too and halves it again.
        partie.selection = {0, partie.texte.size() / 2};
        partie.Tape("");
        continue;
      }
      // After an edit or a search the shown part may hold text not yet joined, so the comparison
      // waits for an operation that gathers.
      if (!rassemble) continue;
      if (edite) {
        attendu = modele.TexteEntier();
        edite = false;
      } else {
        // Compared as a truth value, so that a failure does not print two texts of up to 60000
        // bytes.
        ASSERT_TRUE(modele.TexteEntier() == attendu);
      }
    }
  }
}

}  // namespace
}  // namespace kv::editeur
