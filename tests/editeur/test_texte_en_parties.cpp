// The text model in parts, with a string behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/editeur/texte_en_parties.h"
#include "tests/editeur/partie_chaine.h"

namespace kv::editeur {
namespace {

using essai::PartieChaine;

// `n` lines "ligne k" padded with dots to `largeur` bytes, CR LF between them (none after the last).
std::string Lignes(int n, std::size_t largeur) {
  // The total is n * largeur + 2 * (n - 1) bytes when no label is wider than largeur. A wider
  // label is kept whole: with largeur 5, "ligne 10" stays at 8 bytes.
  std::string t;
  for (int k = 1; k <= n; ++k) {
    std::string l = "ligne " + std::to_string(k);
    l.resize(std::max(largeur, l.size()), '.');
    t += l;
    if (k < n) t += "\r\n";
  }
  return t;
}

// Gives one entry more than there are line breaks, so a text that ends with CR LF has an empty
// last line and an empty text has one empty line.
std::vector<std::string> DecoupeLignes(const std::string& t) {
  std::vector<std::string> r;
  std::size_t s = 0;
  for (;;) {
    const std::size_t cr = t.find("\r\n", s);
    r.push_back(t.substr(s, cr == std::string::npos ? std::string::npos : cr - s));
    if (cr == std::string::npos) return r;
    s = cr + 2;
  }
}

// A model loaded with a text and the string control it shows its parts in. The model keeps working
// on partie, so partie is declared first: it is built before texte and destroyed after it.
struct Modele {
  PartieChaine partie;
  TexteEnParties texte{partie};
  explicit Modele(std::string_view t) { EXPECT_TRUE(texte.Charge(t)); }
  // Joins the edits of the shown part into the text and returns the whole. It expects success, so
  // a test that wants a refusal calls TexteComplet itself.
  std::string Rassemble() {
    std::string r;
    EXPECT_EQ(texte.TexteComplet(r), Issue::Fait);
    return r;
  }
};

TEST(TexteEnParties, LineEndsBecomeCrLfAndTheTextEndsAtAZeroByte) {
  // A CR LF pair is one line end, but LF followed by CR is two, which gives the empty line before
  // "e".
  EXPECT_EQ(NormaliseFinsDeLigne("a\rb\nc\r\nd\n\re"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  // The length of 9 is given so that the view goes past the zero byte. Without it the literal
  // would end there by itself and the test would show nothing.
  EXPECT_EQ(NormaliseFinsDeLigne(std::string_view("ab\ncd\0ef\n", 9)), "ab\r\ncd");
  Modele m("x\ny");
  EXPECT_EQ(m.partie.texte, "x\r\ny");
}

TEST(TexteEnParties, PartsOnlyAbove8192Bytes) {
  Modele m(std::string(8192, 'a'));
  EXPECT_FALSE(m.texte.EnParties());
  EXPECT_EQ(m.partie.texte.size(), 8192u);
  Modele n(std::string(8193, 'a'));
  EXPECT_TRUE(n.texte.EnParties());
  EXPECT_TRUE(n.texte.TexteApres());
}

TEST(TexteEnParties, ALineLongerThanAPartIsCutAt8192AndJoinedWhole) {
  const std::string t = std::string(20000, 'a') + "\r\nfin";
  Modele m(t);
  EXPECT_EQ(m.partie.texte.size(), 8192u);
  // The text has 20005 bytes, so at least three parts. Moves made once the last part is shown must
  // still succeed and leave a part that is not empty.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(m.texte.PartieSuivante(), Issue::Fait);
    EXPECT_FALSE(m.partie.texte.empty());
  }
  EXPECT_FALSE(m.texte.TexteApres());
  EXPECT_EQ(m.Rassemble(), t);
  // Walking back also ends, each part non-empty, and changes nothing.
  int pas = 0;
  // The bound of 10 turns a walk that never reaches the start into a failure instead of a hang.
  while (m.texte.TexteAvant() && pas < 10) {
    ASSERT_EQ(m.texte.PartiePrecedente(), Issue::Fait);
    EXPECT_FALSE(m.partie.texte.empty());
    ++pas;
  }
  EXPECT_LT(pas, 10);
  EXPECT_EQ(m.Rassemble(), t);
}

TEST(TexteEnParties, NoEmptyPartAfterACutBeforeALongLine) {
  // The second part would begin with the CR LF of a 9000-byte line: it takes part of that line instead.
  const std::string t = Lignes(100, 60) + "\r\n" + std::string(9000, 'b') + "\r\n" + Lignes(4, 9000);
  Modele m(t);
  int pas = 0;
  for (; m.texte.TexteApres() && pas < 100; ++pas) {
    ASSERT_EQ(m.texte.PartieSuivante(), Issue::Fait);
    ASSERT_FALSE(m.partie.texte.empty());
  }
  EXPECT_LT(pas, 100);
  for (pas = 0; m.texte.TexteAvant() && pas < 100; ++pas) {
    ASSERT_EQ(m.texte.PartiePrecedente(), Issue::Fait);
    ASSERT_FALSE(m.partie.texte.empty());
  }
  EXPECT_LT(pas, 100);
  EXPECT_EQ(m.Rassemble(), t);
}

TEST(TexteEnParties, ForwardAndBackOverAllPartsGivesBackTheBytes) {
  // 1200 * 48 + 1199 * 2 = 59998 bytes, close to the limit, so the walk passes many seams.
  const std::string t = Lignes(1200, 48);
  Modele m(t);
  while (m.texte.TexteApres()) {
    ASSERT_EQ(m.texte.PartieSuivante(), Issue::Fait);
    EXPECT_TRUE(m.partie.texte.starts_with("\r\n"));  // the next part begins with the line break
  }
  m.texte.PremierePartie();
  m.texte.DernierePartie();
  EXPECT_FALSE(m.texte.TexteApres());
  while (m.texte.TexteAvant()) ASSERT_EQ(m.texte.PartiePrecedente(), Issue::Fait);
  EXPECT_EQ(m.Rassemble(), t);
  // Moving between parts rewrites the control many times, but this must not count as a change by
  // the user.
  EXPECT_FALSE(m.texte.TexteModifie());
}

TEST(TexteEnParties, DeletingTheSeamLineBreakDoesNotJoinTheLines) {
  const std::string t = Lignes(400, 48);
  Modele m(t);
  ASSERT_EQ(m.texte.PartieSuivante(), Issue::Fait);
  ASSERT_TRUE(m.partie.texte.starts_with("\r\n"));
  // The two bytes selected are the CR LF at the seam. Joining puts a missing one back, so the text
  // comes out the same, yet it is marked as modified because the user did type.
  m.partie.selection = {0, 2};
  m.partie.Tape("");
  EXPECT_EQ(m.Rassemble(), t);
  EXPECT_TRUE(m.texte.TexteModifie());
}

TEST(TexteEnParties, AShortenedTextIsShownWholeByPrevious) {
  Modele m(Lignes(300, 48));  // two parts
  ASSERT_EQ(m.texte.PartieSuivante(), Issue::Fait);
  ASSERT_FALSE(m.texte.TexteApres());
  m.partie.selection = {0, m.partie.texte.size()};
  m.partie.Tape("\r\nfin");
  ASSERT_EQ(m.texte.PartiePrecedente(), Issue::Fait);
  EXPECT_FALSE(m.texte.TexteAvant());
  EXPECT_FALSE(m.texte.TexteApres());
  EXPECT_TRUE(m.partie.texte.ends_with("\r\nfin"));
  EXPECT_LE(m.partie.texte.size(), TailleMaxPartie);
  EXPECT_TRUE(m.texte.TexteModifie());
}

TEST(TexteEnParties, AJoinPast60000IsRefusedAndChangesNothing) {
  const std::string t = Lignes(1000, 58);  // 59998 bytes
  ASSERT_EQ(t.size(), 59998u);
  Modele m(t);
  m.partie.selection = {5, 5};
  // The three bytes go straight into the control and would make 60001 once joined. The model can
  // notice this only when it gathers, so each operation below that has to gather must refuse.
  m.partie.Tape("xyz");
  const std::string tape = m.partie.texte;
  EXPECT_EQ(m.texte.PartieSuivante(), Issue::TexteTropLong);
  EXPECT_EQ(m.texte.SelectionneLigne(3), Issue::TexteTropLong);
  std::string complet = "inchange";
  EXPECT_EQ(m.texte.TexteComplet(complet), Issue::TexteTropLong);
  // The output string is written on success only.
  EXPECT_EQ(complet, "inchange");
  EXPECT_EQ(m.partie.texte, tape);
  // The joined text is still the loaded one, while the typed bytes stay in the control, so the
  // user loses nothing and can shorten the part.
  EXPECT_EQ(m.texte.TexteEntier(), t);
  EXPECT_EQ(m.texte.DebutPartie(), 0u);
  // Taking one byte back makes it 60000: accepted.
  m.partie.selection = {5, 6};
  m.partie.Tape("");
  EXPECT_EQ(m.Rassemble().size(), TailleMaxTexte);
}

TEST(TexteEnParties, AnInsertionPast60000IsRefusedBeforeItIsMade) {
  Modele m(Lignes(1000, 58));
  m.partie.selection = {0, 0};
  // 59998 of the 60000 bytes are taken.
  EXPECT_EQ(m.texte.PlaceRestante(), 2u);
  EXPECT_EQ(m.texte.Insere("abc"), Issue::InsertionTropLongue);
  EXPECT_FALSE(m.partie.modifie);
  // The insertion is measured after its line ends are made CR LF: three characters become four
  // bytes, and two are free.
  EXPECT_EQ(m.texte.Insere("a\nb"), Issue::InsertionTropLongue);  // the LF counts two bytes
  EXPECT_EQ(m.texte.Insere("ab"), Issue::Fait);
  EXPECT_EQ(m.Rassemble().size(), TailleMaxTexte);
  EXPECT_FALSE(m.texte.Charge(std::string(60001, 'a')));
  EXPECT_TRUE(m.texte.Charge(std::string(30000, '\n')));  // 60000 bytes once the LFs become CR LF
  // Here too the size is checked after conversion: 30001 lone CRs become 60002 bytes.
  EXPECT_FALSE(m.texte.Charge(std::string(30001, '\r')));
}

TEST(TexteEnParties, SelectionneLigneSelectsEveryLineExactly) {
  struct Cas {
    const char* nom;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {"short lines", Lignes(1500, 30)},
      {"line break at the end", Lignes(700, 40) + "\r\n"},
      {"lines longer than a part", Lignes(3, 60) + "\r\n" + Lignes(5, 9000) + "\r\n" + Lignes(3, 10)},
      {"empty lines", "a\r\n\r\n\r\n" + Lignes(400, 50) + "\r\n\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Modele m(c.texte);
    const std::vector<std::string> lignes = DecoupeLignes(c.texte);
    // From the last part back to the first, then forward: every boundary crossed both ways.
    std::vector<int> ordre;
    // The downward pass takes each line and the upward pass one in seven, which still lands in the
    // different parts without doubling the work.
    for (int n = static_cast<int>(lignes.size()); n >= 1; --n) ordre.push_back(n);
    for (int n = 1; n <= static_cast<int>(lignes.size()); n += 7) ordre.push_back(n);
    for (int n : ordre) {
      ASSERT_EQ(m.texte.SelectionneLigne(n), Issue::Fait);
      const std::string& l = lignes[n - 1];
      // The offset in the part plus the start of the part must point at the same bytes in the
      // original text.
      const std::size_t debut = m.texte.DebutPartie() + m.partie.selection.debut;
      ASSERT_EQ(c.texte.substr(debut, m.partie.selection.fin - m.partie.selection.debut), m.partie.Choisi());
      // A line of up to 8000 bytes fits in a part of 8192 and must be selected whole. The
      // 9000-byte lines cannot be, so a non-empty beginning is enough for them.
      if (l.size() <= 8000) ASSERT_EQ(m.partie.Choisi(), l) << "line " << n;
      else ASSERT_TRUE(l.starts_with(m.partie.Choisi()) && !m.partie.Choisi().empty()) << "line " << n;
    }
    // A number past the end selects the last line. Its text is compared only as far as selected,
    // which is nothing when the text ends with a line break.
    ASSERT_EQ(m.texte.SelectionneLigne(static_cast<int>(lignes.size()) + 50), Issue::Fait);
    EXPECT_EQ(m.partie.Choisi(), lignes.back().substr(0, m.partie.Choisi().size()));
    EXPECT_FALSE(m.texte.TexteApres());
    EXPECT_EQ(m.Rassemble(), c.texte);
  }
}

TEST(TexteEnParties, SearchFoldsWindows1252LettersInEveryPart) {
  // The distance between the cases is not constant: 0x20 for the first pair, 0x10 for the second.
  // A rule made for ASCII letters would miss the latter.
  EXPECT_EQ(MinusculeAnsi(0xC9), 0xE9);  // É é
  EXPECT_EQ(MinusculeAnsi(0x8C), 0x9C);  // Œ œ
  EXPECT_EQ(MinusculeAnsi(0xD7), 0xD7);  // × stays
  const std::string mot = "\xC9T\xC9 \x8C" "UVRE";    // ÉTÉ ŒUVRE
  const std::string cible = "\xE9t\xE9 \x9C" "uvre";  // été œuvre
  const std::string t = Lignes(600, 40) + "\r\nun " + cible + " ici\r\n" + Lignes(10, 5);
  Modele m(t);
  DonneesRecherche d;
  d.texteCherche = mot;
  // The filler takes 600 * 40 + 599 * 2 = 25198 bytes, so the search has to move through several
  // parts before it reaches the word.
  EXPECT_EQ(m.texte.LanceRecherche(d, {}), IssueRecherche::Trouve);
  EXPECT_EQ(m.partie.Choisi(), cible);
  EXPECT_FALSE(m.texte.TexteApres());
  // Not found: reported, selection kept.
  const Selection avant = m.partie.selection;
  // The search goes on from the current selection and does not wrap round to the match it is
  // standing on.
  EXPECT_EQ(m.texte.LanceRecherche(d, {}), IssueRecherche::PasTrouve);
  EXPECT_EQ(m.partie.selection.debut, avant.debut);
  EXPECT_EQ(m.partie.selection.fin, avant.fin);
  d.respectCasse = true;
  // Back to the first part, so that the word lies ahead again and only its capitals can make the
  // search fail.
  m.texte.PremierePartie();
  EXPECT_EQ(m.texte.LanceRecherche(d, {}), IssueRecherche::PasTrouve);
  d.texteCherche = "";
  EXPECT_EQ(m.texte.LanceRecherche(d, {}), IssueRecherche::PasTrouve);
}

TEST(TexteEnParties, ReplaceAllCoversEveryPartAndEnds) {
  std::string t = Lignes(1200, 40);
  Modele m(t);
  DonneesRecherche d;
  // Each of the 1200 replacements adds 7 bytes: 50398 + 8400 = 58798, which stays under the limit,
  // so the loop can finish.
  d.texteCherche = "LIGNE";
  d.texteRemplacement = "grande ligne";  // holds the searched word: the loop must still end
  d.estRemplacement = d.remplacerTout = true;
  ASSERT_EQ(m.texte.PremierePartie(), Issue::Fait);
  EXPECT_EQ(m.texte.LanceRecherche(d, {}), IssueRecherche::Fini);
  const std::string r = m.Rassemble();
  EXPECT_FALSE(r.starts_with("ligne"));
  // The first line has no line feed before it, which is why it has its own check above.
  EXPECT_EQ(r.find("\nligne"), std::string::npos);
  std::size_t n = 0;
  for (std::size_t p = r.find("grande ligne "); p != std::string::npos; p = r.find("grande ligne ", p + 1)) ++n;
  // An exact count shows that no line was skipped at a seam and none replaced twice.
  EXPECT_EQ(n, 1200u);
  EXPECT_LE(r.size(), TailleMaxTexte);
}

TEST(TexteEnParties, ReplaceWithQuestionsAndLimit) {
  Modele m("a b a b a");
  DonneesRecherche d;
  d.texteCherche = "a";
  d.texteRemplacement = "X";
  d.estRemplacement = d.remplacerTout = d.avecAcquiescement = true;
  std::vector<Reponse> reponses = {Reponse::Oui, Reponse::Non, Reponse::Annuler};
  std::size_t i = 0;
  // The three answers meet the three matches in order: the first is replaced, the second kept, and
  // the third ends the loop. The replacement already made stays.
  EXPECT_EQ(m.texte.LanceRecherche(d, [&] { return reponses[i++]; }), IssueRecherche::Annule);
  EXPECT_EQ(m.partie.texte, "X b a b a");
  // A replacement that would pass 60000 bytes stops the loop before it is made.
  Modele n(Lignes(1000, 58));
  // The replacement is one byte longer than the searched text, and after the typing below no byte
  // is free.
  d.texteCherche = "ligne 999.";
  d.texteRemplacement = "ligne 999..";
  d.avecAcquiescement = false;
  n.partie.selection = {0, 0};
  n.partie.Tape("12");  // now 60000 bytes
  EXPECT_EQ(n.texte.LanceRecherche(d, {}), IssueRecherche::InsertionTropLongue);
  // Gathering succeeds with exactly 60000 bytes, so the refused replacement left nothing behind.
  EXPECT_EQ(n.Rassemble().size(), TailleMaxTexte);
}

}  // namespace
}  // namespace kv::editeur
