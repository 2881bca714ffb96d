// Fields of the record by name, for outside programs: the table against the
// record, the names, the kinds of field, and the exports' refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "core/figure/champs.h"
#include "tests/figure/fixture.h"
#include "kvexport.h"

extern "C" {
// These functions are compiled as C in champs_c.c and share no header with this file. C linkage
// carries no parameter types, so a signature changed on one side only would still link; keep both
// in step by hand.
int32_t kvt_lit_champ_c(Figure* figure, const char* nom, uint8_t* ok);
uint8_t kvt_ecrit_champ_c(Figure* figure, const char* nom, int32_t valeur);
uint8_t kvt_echange_reel_c(Figure* figure, const char* de, const char* vers);
}

namespace kv::essai {
namespace {

// Copies the raw image of the record, padding and pointer values included, so that a stray write
// anywhere in it shows up. Memory that its pointers lead to is not covered.
std::vector<uint8_t> OctetsDe(const Figure& f) {
  const auto* o = reinterpret_cast<const uint8_t*>(&f);
  return {o, o + sizeof f};
}

// Only the bytes of field c differ between a and b.
void SeulsSesOctets(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const ChampFigure& c) {
  // ASSERT_EQ leaves only this helper, at the first stray byte, and the calling test goes on. It
  // also requires the helper to return void.
  for (std::size_t k = 0; k < a.size(); ++k)
    if (k < c.Decalage || k >= c.Decalage + c.Largeur) {
      ASSERT_EQ(a[k], b[k]) << c.Nom << " octet " << k;
    }
}

// Each row is tried on the same live figure: take an image, write through the name, check which
// bytes moved, read back, then restore the bytes. The restore matters because the next row and the
// destruction of the figure must find the original values.
TEST(Champs, TableConformeAuRecord) {
  FigureEssai f;
  std::size_t fin = 0;
  for (const ChampFigure& c : ChampsFigure()) {
    SCOPED_TRACE(std::string(c.Nom));
    // In the record's order, apart from each other, inside the record.
    EXPECT_GE(c.Decalage, fin);
    fin = c.Decalage + c.Largeur;
    EXPECT_LE(fin, sizeof(Figure));
    // Comparing addresses also proves names unique: a second row with the same name could not be
    // found as itself.
    EXPECT_EQ(ChercheChampFigure(c.Nom), &c);
    const std::vector<uint8_t> avant = OctetsDe(*f);
    int32_t lu = -1;
    Reel r;
    switch (c.Nature) {
      case NatureChamp::Entier: {
        // The values have their top bit set where the field is unsigned: 0xBEEF is 48879, above
        // 32767, so a read that extended the sign would come back negative. The signed field gets
        // a negative number for the opposite reason.
        const int32_t v = c.Largeur == 1 ? 0xA5 : c.Signe ? -12345 : 0xBEEF;
        EXPECT_EQ(EcritChampFigure(*f, c.Nom, v), c.Ecrivable);
        // A read-only field must refuse without touching a byte, so there is nothing to read back
        // or restore.
        if (!c.Ecrivable) {
          EXPECT_EQ(OctetsDe(*f), avant);
          break;
        }
        SeulsSesOctets(avant, OctetsDe(*f), c);
        ASSERT_TRUE(LitChampFigure(*f, c.Nom, lu));
        EXPECT_EQ(lu, v);
        std::memcpy(reinterpret_cast<uint8_t*>(f.get()) + c.Decalage, avant.data() + c.Decalage, c.Largeur);
        break;
      }
      case NatureChamp::Reel:
        // -2.75 is a short binary fraction, so it is stored exactly and can be compared for
        // equality.
        ASSERT_TRUE(EcritReelFigure(*f, c.Nom, Reel(-2.75)));
        SeulsSesOctets(avant, OctetsDe(*f), c);
        ASSERT_TRUE(LitReelFigure(*f, c.Nom, r));
        EXPECT_EQ(r, Reel(-2.75));
        EXPECT_FALSE(LitChampFigure(*f, c.Nom, lu));
        std::memcpy(reinterpret_cast<uint8_t*>(f.get()) + c.Decalage, avant.data() + c.Decalage, c.Largeur);
        break;
      // Pointers are read-only and read as 1 or 0, set or not; the address itself is not given
      // out. The expected answer comes from the raw bytes of the image.
      case NatureChamp::Pointeur: {
        EXPECT_FALSE(c.Ecrivable);
        EXPECT_FALSE(EcritChampFigure(*f, c.Nom, 0));
        EXPECT_EQ(OctetsDe(*f), avant);
        ASSERT_TRUE(LitChampFigure(*f, c.Nom, lu));
        uintptr_t brut = 0;
        std::memcpy(&brut, avant.data() + c.Decalage, sizeof brut);
        EXPECT_EQ(lu, brut != 0 ? 1 : 0);
        EXPECT_FALSE(LitReelFigure(*f, c.Nom, r));
        break;
      }
    }
  }
}

// Every byte of the record is a field of the table, a member that is no
// scalar field, or padding: a member added to the record without its row
// leaves a hole wider than padding.
TEST(Champs, ToutLeRecordEstCouvert) {
  struct Zone {
    std::size_t debut, taille, alignement;
    std::string_view nom;
  };
  std::vector<Zone> zones;
// Notes where a member starts, its size and its alignment, with its own name for the messages. A
// new member that is not a scalar field needs a line in this list.
#define KV_AUTRE(m) zones.push_back({offsetof(Figure, m), sizeof(Figure::m), alignof(decltype(Figure::m)), #m})
  KV_AUTRE(NomCourt);
  KV_AUTRE(NomFichier);
  KV_AUTRE(FichierJournal);
  KV_AUTRE(TexteNoms);
  KV_AUTRE(Valeurs);
  KV_AUTRE(Constantes);
  KV_AUTRE(Antecedents);
  KV_AUTRE(CodesFormules);
  KV_AUTRE(TextesFormules);
  KV_AUTRE(Formules);
  KV_AUTRE(Objets);
  KV_AUTRE(OptionsPresentes);
  KV_AUTRE(OptionsGrisees);
  KV_AUTRE(SelectionTraces);
  KV_AUTRE(OptionsDoubleCadre);
  KV_AUTRE(OptionsImpression);
  KV_AUTRE(OptionsCopie);
  KV_AUTRE(TouchesInterdites);
  KV_AUTRE(IndexDesNoms);
  KV_AUTRE(Poignee);  // the checking interface's handle, not a field callers set
#undef KV_AUTRE
  // A table row carries no alignment, so its width is used as the limit for the hole allowed
  // before it.
  for (const ChampFigure& c : ChampsFigure()) zones.push_back({c.Decalage, c.Largeur, c.Largeur, c.Nom});
  // The zones come from two lists, and only in offset order can each be compared with the end of
  // the one before.
  std::sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) { return a.debut < b.debut; });
  std::size_t fin = 0;
  for (const Zone& z : zones) {
    ASSERT_GE(z.debut, fin) << z.nom;
    // Padding before a member is smaller than its alignment: after an end at 12, a member aligned
    // on 8 starts at 16, a gap of 4. A gap of 8 or more there means an undeclared member.
    EXPECT_LT(z.debut - fin, z.alignement) << "a hole before " << z.nom;
    fin = z.debut + z.taille;
  }
  EXPECT_LT(sizeof(Figure) - fin, alignof(Figure)) << "a hole at the end";
}

TEST(Champs, NomsEtValeurs) {
  FigureEssai f;
  int32_t v = 0;
  // Array elements by index, from 0.
  f->TaillePage[0] = 210;
  f->TaillePage[1] = 297;
  ASSERT_TRUE(LitChampFigure(*f, "TaillePage[1]", v));
  EXPECT_EQ(v, 297);
  EXPECT_TRUE(EcritChampFigure(*f, "TaillePage[0]", -5));
  EXPECT_EQ(f->TaillePage[0], -5);
  EXPECT_EQ(f->TaillePage[1], 297);
  // Ranges of the field's width and sign.
  struct Ecriture {
    // Limits follow width and sign: 0 to 255, 0 to 65535, -32768 to 32767. Out-of-range values are
    // refused, not truncated. Counters, pointers and handles are refused whatever the value.
    const char* nom;
    int32_t valeur;
    bool acceptee;
  } ecritures[] = {
      {"Modifiee", 1, true},          {"Modifiee", 255, true},         {"Modifiee", 256, false},
      {"Modifiee", -1, false},        {"CommandeEnCours", 65535, true}, {"CommandeEnCours", 65536, false},
      {"Largeur", -32768, true},      {"Largeur", 32768, false},       {"HauteurAffichages", 50, true},
      {"NombreObjets", 9, false},     {"ValeursUtilisees", 0, false},  {"TableDessins", 0, false},
      {"HandleFenetre", 1, false},
  };
  for (const Ecriture& e : ecritures) {
    // The image is taken anew for each row because accepted writes stay in the figure.
    const std::vector<uint8_t> avant = OctetsDe(*f);
    EXPECT_EQ(EcritChampFigure(*f, e.nom, e.valeur), e.acceptee) << e.nom << " " << e.valeur;
    if (!e.acceptee) {
      EXPECT_EQ(OctetsDe(*f), avant) << e.nom;
    }
  }
  // Still 255 although 256 and -1 were tried after it, which shows that the refusals kept the last
  // accepted value.
  EXPECT_EQ(f->Modifiee, 255);
  EXPECT_EQ(f->CommandeEnCours, 65535);
  EXPECT_EQ(f->Largeur, -32768);
  EXPECT_EQ(f->HauteurAffichages, 50);
  // Pointers and handles: set or not.
  for (auto [nom, attendu] : {std::pair{"TableDessins", 1}, {"Points", 1}, {"TablePrototypes", 0},
                              {"HandleFenetre", 0}, {"ContexteDessin", 0}, {"FigureProprietaire", 1}}) {
    ASSERT_TRUE(LitChampFigure(*f, nom, v)) << nom;
    EXPECT_EQ(v, attendu) << nom;
  }
  // Reals.
  Reel r;
  ASSERT_TRUE(LitReelFigure(*f, "FacteurZoom", r));
  EXPECT_EQ(r, Reel(20));
  EXPECT_TRUE(EcritReelFigure(*f, "DoubleCadre[2]", Reel(0.8)));
  EXPECT_EQ(f->DoubleCadre[2], Reel(0.8));
  EXPECT_FALSE(LitReelFigure(*f, "Modifiee", r));
  // Not fields: an array's bare name, an index past its end, other spellings,
  // pools, strings and sets.
  for (const char* nom : {"TaillePage", "TaillePage[2]", "TaillePage[-1]", "taillepage[0]", "Modifiee ",
                          "", "Objets", "Valeurs[1]", "NomFichier", "OptionsCopie", "TouchesInterdites"}) {
    // Reading, writing and reading as a real must agree that the name is unknown. The match is
    // exact: case, a trailing blank and the index all count.
    EXPECT_FALSE(LitChampFigure(*f, nom, v)) << nom;
    EXPECT_FALSE(EcritChampFigure(*f, nom, 0)) << nom;
    EXPECT_FALSE(LitReelFigure(*f, nom, r)) << nom;
  }
}

TEST(Champs, ExportsDepuisLeC) {
  FigureEssai f;
  uint8_t ok = 0;
  f->HauteurAffichages = 40;
  EXPECT_EQ(kvt_lit_champ_c(f.get(), "HauteurAffichages", &ok), 40);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(kvt_ecrit_champ_c(f.get(), "Impression", 1), 1);
  EXPECT_EQ(f->Impression, 1);
  EXPECT_EQ(kvt_echange_reel_c(f.get(), "FacteurZoom", "CadrageInitial[0]"), 1);
  // A new value, different from the default 20, makes sure that what arrives in DecalageY was
  // really carried through the C structure.
  f->FacteurZoom = Reel(35);
  EXPECT_EQ(kvt_echange_reel_c(f.get(), "FacteurZoom", "DecalageY"), 1);
  EXPECT_EQ(f->DecalageY, Reel(35));
  // The C helper starts its result at -1, so getting -1 back shows that the export wrote nothing
  // when it refused.
  EXPECT_EQ(kvt_lit_champ_c(f.get(), nullptr, &ok), -1);
  EXPECT_EQ(ok, 0);
  // Called directly, because the C helper passes the address of its own variable and cannot send a
  // null one.
  EXPECT_EQ(LITCHAMPFIGUREKV(f.get(), "Modifiee", nullptr), 0);

  // A null figure, or a record that is not an open figure: 0, nothing changed.
  EXPECT_EQ(kvt_lit_champ_c(nullptr, "Modifiee", &ok), -1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(kvt_ecrit_champ_c(nullptr, "Modifiee", 1), 0);
  // This record was not made by CreeFigure, so the exports must not take it for an open figure,
  // even though the pointer is valid.
  auto fermee = std::make_unique<Figure>();
  const std::vector<uint8_t> avant = OctetsDe(*fermee);
  EXPECT_EQ(kvt_lit_champ_c(fermee.get(), "Modifiee", &ok), -1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(kvt_ecrit_champ_c(fermee.get(), "Modifiee", 1), 0);
  EXPECT_EQ(ECRITREELFIGUREKV(fermee.get(), "FacteurZoom", VersOctets(Reel(2))), 0);
  KvReel6 r;
  EXPECT_EQ(LITREELFIGUREKV(fermee.get(), "FacteurZoom", &r), 0);
  EXPECT_EQ(OctetsDe(*fermee), avant);
}

}  // namespace
}  // namespace kv::essai
