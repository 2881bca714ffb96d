// Reading old binary figure files: layouts of every version, updates of old
// versions, refusals and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/boites.h"
#include "tests/anciennes/ecrivain_dos.h"
#include "language/figure_dos.h"
#include "platform/son.h"

namespace kv {
namespace {

using test::FichierDos;
using test::ObjetEcrit;

// Decodes files made by the writer and checks the record they give, then reads real files from
// disk. Most tests start from Complet, change a field or a byte, and compare either the decoded
// fields or the verdict: read, refused or damaged. Dos keeps one record over several Decode calls,
// so a new decoding must not show what the previous one left. The last fixture goes through
// LitFigureDos instead, whose outcome is seen in two global flags, the recorded message boxes and
// the count of beeps.
struct Dos {
  std::unique_ptr<FigureDos> d{NouvelleFigureDos()};
  LectureDos Decode(const std::vector<uint8_t>& o) { return DecodeFigureDos(*d, o.data(), o.size()); }
};

// A file holding a bit of every field the version has.
FichierDos Complet(uint8_t version) {
  FichierDos f;
  f.version = version;
  f.zoom = 2;
  // The reader takes 160 and 100 off the offsets: 170 and 90 must come back as 10 and -10.
  f.decalageX = 170;
  f.decalageY = 90;
  f.nomsAffiches = 1;
  f.affichageRepere = 2;
  f.objets.push_back({1, "M", {}, 2, 1, 0, true, 4, 'M'});
  f.objets.push_back({1, "P", {}, 2, 3});  // no style: its last bytes are skipped
  f.valeurs = {2, 3, -1.5, 4};
  f.commentaires[0] = "un";
  f.commentaires[1] = "deux";
  f.commentaires[2] = "trois";
  // Type 1, in the second byte, has no member list to check: 9 would be an unknown object here,
  // where the last one is 2, yet the file is read.
  f.commandes = {{'K', 1, 7, 9}};
  f.courbes = {{50, 2, 0x8E, 0, -1, 1}};
  f.formulesLongues = {"x\x01+1"};
  f.formulesCourtes = {"B*2"};
  f.ensemble = true;
  return f;
}

TEST(LectureDos, ChaqueVersionEtSaFin) {
  for (int v = 0; v <= 17; ++v) {
    for (uint8_t marquage : {0, 1}) {
      // Marked keys exist in versions 10 to 15 alone, which makes 18 + 6 = 24 cases.
      if (marquage && (v < 10 || v > 15)) continue;
      SCOPED_TRACE("version " + std::to_string(v) + " marquage " + std::to_string(marquage));
      FichierDos f = Complet(uint8_t(v));
      f.marquageTouches = marquage;
      std::vector<uint8_t> o = f.Octets();
      Dos d;
      ASSERT_EQ(d.Decode(o), LectureDos::Lue);
      const FigureDos& r = *d.d;
      EXPECT_EQ(r.Version, v);
      EXPECT_EQ(r.DernierObjet, 2);
      EXPECT_EQ(r.FacteurZoom, Reel(2));
      EXPECT_EQ(r.DecalageX, Reel(10));
      EXPECT_EQ(r.DecalageY, Reel(-10));
      EXPECT_EQ(r.NomsPointsAffiches, 1);
      EXPECT_EQ(r.AffichageRepere, 2);
      EXPECT_EQ(r.Objets[1].Nom, "M");
      EXPECT_EQ(r.Objets[1].Couleur, 4);
      EXPECT_EQ(r.Objets[1].Aspect, 'M');
      EXPECT_EQ(r.Objets[2].Nom, "P");
      EXPECT_EQ(r.Objets[2].Couleur, 0);
      EXPECT_EQ(r.Objets[2].Aspect, 0);
      EXPECT_EQ(r.Objets[2].PremiereValeur, 3);
      EXPECT_EQ(r.NombreValeurs, 4);
      EXPECT_EQ(r.Valeurs[3], Reel(-1.5));
      EXPECT_EQ(r.Commentaires[0], "un");
      EXPECT_EQ(r.Commentaires[1], "deux");
      EXPECT_EQ(r.Commentaires[2], "trois");
      EXPECT_EQ(r.NombreCommandes, 1);
      // Commands are numbered from 1, but the bytes inside one from 0.
      EXPECT_EQ(r.Commandes[1].Octets[0], 'K');
      EXPECT_EQ(r.Commandes[1].Octets[3], 9);
      EXPECT_EQ(r.NombreCourbes, v >= 3 ? 1 : 0);
      if (v >= 3) {
        EXPECT_EQ(r.Courbes[1].NombrePoints, 50);
      }
      // Versions 3 to 7 store no bounds, so the -1 and 1 given to the writer must come back as 0.
      EXPECT_EQ(r.Courbes[1].Debut, Reel(v >= 8 ? -1 : 0));
      EXPECT_EQ(r.Courbes[1].Fin, Reel(v >= 8 ? 1 : 0));
      EXPECT_EQ(r.NombreFormulesLongues, v >= 6 ? 1 : 0);
      EXPECT_EQ(r.FormulesLongues[1], v >= 6 ? "x\x01+1" : "");
      EXPECT_EQ(r.FormulesCourtes[1], v >= 7 ? "B*2" : "");
      // The origin and axes of the default frame.
      EXPECT_EQ(r.Objets[0].Nom, "o");
      EXPECT_EQ(r.Objets[253].Nom, "oy");
      // The default frame lives above what a file can fill: its values start past 1150, the most a
      // file may hold, so reading the file's own values leaves it whole.
      EXPECT_EQ(r.Objets[253].PremiereValeur, 1157);
      EXPECT_EQ(r.Valeurs[1155], Reel(1));
      EXPECT_EQ(r.Valeurs[1160], Reel(1));
      // The last field is needed; what follows it is ignored.
      o.pop_back();
      EXPECT_EQ(d.Decode(o), LectureDos::Endommagee);
      // This zero need not equal the byte removed: in version 17 it replaces a 0xFF of the set.
      // Just the length matters here.
      o.push_back(0);
      o.push_back(0x42);
      EXPECT_EQ(d.Decode(o), LectureDos::Lue);
    }
  }
}

TEST(LectureDos, MarquesDesCourbesDesVersions8a13) {
  FichierDos f = Complet(9);
  // One curve for each way of ending: 0x8D followed by (3 + 1) * 13 + 5 = 57 bytes, 0x33 followed
  // by nothing, 0x8E followed by two reals. A wrong skip would shift the curves after it, which is
  // why the second and third are checked.
  f.courbes = {{10, 3, 0x8D, 5}, {20, 0, 0x33}, {30, 0, 0x8E, 0, 2, 5}};
  Dos d;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  EXPECT_EQ(d.d->Courbes[2].NombrePoints, 20);
  EXPECT_EQ(d.d->Courbes[3].NombrePoints, 30);
  EXPECT_EQ(d.d->Courbes[3].Fin, Reel(5));
}

TEST(LectureDos, PolygonesEtSommets) {
  FichierDos f = Complet(17);
  // For kinds 131 and 132 the first-value field is the number of the vertex list, here 2. The
  // bytes after the record are the count, 3, then the vertices 1, 2, 1.
  f.objets.push_back({131, "Q", {}, 0, 2, 0, false, 0, 0, {3, 1, 2, 1}});
  // With 0 as third parent, a single byte follows, the count 6, and it goes into list 3.
  f.objets.push_back({132, "R", {1, 2, 0}, 0, 3, 0, false, 0, 0, {6}});
  f.objets.push_back({132, "S", {1, 2, 7}, 0, 0});  // count given by an object: no byte, no list
  Dos d;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  EXPECT_EQ(d.d->ListesSommets[2].Nombre, 3);
  // Vertices are numbered from 1, so the third is the last byte written.
  EXPECT_EQ(d.d->ListesSommets[2].Sommets[3], 1);
  EXPECT_EQ(d.d->ListesSommets[3].Nombre, 6);
  EXPECT_EQ(d.d->Objets[5].Nom, "S");
}

TEST(LectureDos, MisesAJourDesAnciennesVersions) {
  // A free integer of [0,10] at 5 gets 0.5, and the values after it move up.
  FichierDos f = Complet(12);
  // The integer owns values 5 to 7 (5, 0, 10). The new one takes slot 8, so 7 and 8 go to slots 9
  // and 10 and Z starts at 9 instead of 8; M, which starts before the insertion, stays at 1.
  f.objets.push_back({227, "n", {}, 3, 5});
  f.objets.push_back({1, "Z", {}, 2, 8});
  f.valeurs = {2, 3, -1.5, 4, 5, 0, 10, 7, 8};
  Dos d;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  EXPECT_EQ(d.d->NombreValeurs, 10);
  EXPECT_EQ(d.d->Valeurs[8], Reel(0.5));
  EXPECT_EQ(d.d->Valeurs[9], Reel(7));
  EXPECT_EQ(d.d->Objets[4].PremiereValeur, 9);
  EXPECT_EQ(d.d->Objets[1].PremiereValeur, 1);
  // An empty interval gives 0 rather than a division by zero.
  f.valeurs = {2, 3, -1.5, 4, 5, 5, 5, 7, 8};
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  EXPECT_EQ(d.d->Valeurs[8], Reel(0));
  // Version 13 has it already.
  f.version = 13;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  // The same record held 10 values after the previous decoding; the count must come down again.
  EXPECT_EQ(d.d->NombreValeurs, 9);

  // Kinds renumbered before version 15.
  FichierDos g = Complet(14);
  // Kind 23 becomes 21 and its parents 1, 2, 3, 4 become 1, 255, 2, 255.
  g.objets.push_back({23, "I", {1, 2, 3, 4}});
  // For kind 10 the third parent changes from 200 to 55, that is 255 - 200.
  g.objets.push_back({10, "J", {1, 2, 200}});
  Dos e;
  ASSERT_EQ(e.Decode(g.Octets()), LectureDos::Lue);
  EXPECT_EQ(e.d->Objets[3].GenreDos, 21);
  // Parents are numbered from 1 in the record; the leading 0 just fills the unused place.
  const uint8_t attendu[] = {0, 1, 255, 2, 255};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(e.d->Objets[3].Antecedents[k], attendu[k]) << k;
  EXPECT_EQ(e.d->Objets[4].Antecedents[3], 55);
  g.version = 15;
  ASSERT_EQ(e.Decode(g.Octets()), LectureDos::Lue);
  EXPECT_EQ(e.d->Objets[3].GenreDos, 23);
}

TEST(LectureDos, AspectsDesCommandesAvantLaVersion12) {
  FichierDos f = Complet(11);
  f.objets.push_back({161, "C", {}, 0, 0, 0, true, 2, 'T'});
  f.objets.push_back({161, "D", {}, 0, 0, 0, true, 2, 'c'});
  // Command of type 0 on M, C, D; one member shown at the start; the letters
  // the command kept: t, T, V.
  std::vector<uint8_t> c(34, 0);
  // For type 0, byte 2 is the number of members, byte 3 how many are shown at the start, and the
  // members begin at byte 4: objects 1, 3 and 4. Their letters begin at byte 19, in the same
  // order. With 15 members at most, 4 + 15 + 15 fills the 34 bytes.
  c[0] = 'A', c[1] = 0, c[2] = 3, c[3] = 1, c[4] = 1, c[5] = 3, c[6] = 4;
  c[19] = 't', c[20] = 'T', c[21] = 'V';
  f.commandes = {c};
  Dos d;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  // M, the one member shown, takes the command's letter 't' in place of its own 'M'; C and D start
  // hidden and get 'N'.
  EXPECT_EQ(d.d->Objets[1].Aspect, 't');
  EXPECT_EQ(d.d->Objets[3].Aspect, 'N');
  EXPECT_EQ(d.d->Objets[4].Aspect, 'N');
  EXPECT_EQ(d.d->Commandes[1].Octets[20], 'c');  // T of a circle became c
  EXPECT_EQ(d.d->Commandes[1].Octets[21], 'V');
  // 255: every member hidden at the start.
  f.commandes[0][3] = 255;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  EXPECT_EQ(d.d->Objets[1].Aspect, 'N');
  // From version 12 the objects keep their own letters.
  f.version = 12;
  ASSERT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
  EXPECT_EQ(d.d->Objets[3].Aspect, 'T');
}

TEST(LectureDos, VersionsRefusees) {
  for (int v : {18, 19, 255}) {
    FichierDos f = Complet(17);
    std::vector<uint8_t> o = f.Octets();
    // The body stays that of version 17, so the refusal can come from the version byte alone.
    o[0] = uint8_t(v);
    Dos d;
    EXPECT_EQ(d.Decode(o), LectureDos::Refusee) << v;
  }
  Dos d;
  const uint8_t seul[] = {18};
  // The version is judged before the length: a lone 18 is refused, not damaged. With a size of 0
  // that byte must not even be looked at.
  EXPECT_EQ(DecodeFigureDos(*d.d, seul, 1), LectureDos::Refusee);
  EXPECT_EQ(DecodeFigureDos(*d.d, seul, 0), LectureDos::Endommagee);
}

// Every count and index that would leave a table of the record.
TEST(LectureDos, CapacitesDepassees) {
  struct Cas {
    const char* quoi;
    // Each function spoils one thing in a figure that is otherwise readable; having no captures,
    // the lambdas convert to plain function pointers.
    void (*abime)(FichierDos&);
  } cas[] = {
      {"252 objets", [](FichierDos& f) { f.objets.resize(253, ObjetEcrit{}); }},
      {"1151 valeurs", [](FichierDos& f) { f.valeurs.resize(1151); }},
      {"11 commandes", [](FichierDos& f) { f.commandes.resize(11, {'A', 1}); }},
      {"5 courbes", [](FichierDos& f) { f.courbes.resize(5); }},
      {"51 formules longues", [](FichierDos& f) { f.formulesLongues.resize(51, "x"); }},
      {"formule longue de 34", [](FichierDos& f) { f.formulesLongues[0] = std::string(34, 'x'); }},
      {"26 formules courtes", [](FichierDos& f) { f.formulesCourtes.resize(26, "x"); }},
      {"formule courte de 16", [](FichierDos& f) { f.formulesCourtes[0] = std::string(16, 'x'); }},
      {"nom de 3", [](FichierDos& f) { f.objets[1].nom = "ABC"; }},
      {"valeurs hors table", [](FichierDos& f) { f.objets[1].premiereValeur = 1150; }},
      {"valeur 0", [](FichierDos& f) { f.objets[1].premiereValeur = 0; }},
      {"liste 11", [](FichierDos& f) { f.objets.push_back({131, "Q", {}, 0, 11, 0, false, 0, 0, {0}}); }},
      {"liste 0", [](FichierDos& f) { f.objets.push_back({132, "Q", {}, 0, 0, 0, false, 0, 0, {3}}); }},
      {"101 sommets", [](FichierDos& f) {
         // 102 bytes are the count and its 101 vertices, all present: the file is refused for the
         // count, not for being cut short.
         std::vector<uint8_t> p(102, 1);
         p[0] = 101;
         f.objets.push_back({131, "Q", {}, 0, 1, 0, false, 0, 0, p});
       }},
      {"courbe 5", [](FichierDos& f) { f.objets.push_back({142, "G", {}, 0, 5}); }},
      {"formule courte 26", [](FichierDos& f) { f.objets.push_back({249, "s", {}, 0, 0, 26}); }},
      {"formule longue 51", [](FichierDos& f) { f.objets.push_back({250, "s", {}, 0, 0, 51}); }},
      {"fonction sans formule", [](FichierDos& f) { f.objets.push_back({200, "f", {}, 0, 0, 0}); }},
      {"16 membres", [](FichierDos& f) { f.commandes = {{'A', 0, 16}}; }},
      {"32 membres", [](FichierDos& f) { f.commandes = {{'A', 2, 32}}; }},
      {"31 membres", [](FichierDos& f) { f.commandes = {{'A', 7, 31}}; }},
      {"membre inconnu", [](FichierDos& f) { f.commandes = {{'A', 2, 1, 3}}; }},
      {"entier au bout des valeurs", [](FichierDos& f) {
         // The 1150 values are allowed by themselves, but version 12 needs one more for the free
         // integer, which makes 1151.
         f.version = 12;
         f.valeurs.resize(1150);
         f.objets.push_back({227, "n", {}, 3, 1});
       }},
  };
  for (const Cas& c : cas) {
    FichierDos f = Complet(17);
    c.abime(f);
    Dos d;
    EXPECT_EQ(d.Decode(f.Octets()), LectureDos::Endommagee) << c.quoi;
  }
  // At the limits the file is read.
  FichierDos f = Complet(17);
  // 252 records are objects 0 to 251. The added ones have no values, so their first value of 0 is
  // accepted, unlike in the case "valeur 0".
  f.objets.resize(252, ObjetEcrit{});
  f.valeurs.resize(1150);
  // Members of type 2 begin at byte 3, so 31 of them end exactly at the 34th byte. Those left at 0
  // are accepted.
  f.commandes.resize(10, {'A', 2, 31, 1});
  f.formulesLongues.resize(50, std::string(33, 'x'));
  Dos d;
  EXPECT_EQ(d.Decode(f.Octets()), LectureDos::Lue);
}

struct LectureFichier : ::testing::Test {
  kvp::EnregistreurBoites boites;
  std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("kv_anciennes_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::create_directories(dossier);
    // These flags are global and outlive a test, so they are cleared before each one.
    FigureDosRefusee = EchecLectureFichier = 0;
  }
  void TearDown() override { std::filesystem::remove_all(dossier); }
  std::string Ecrit(const std::string& nom, const std::vector<uint8_t>& o) {
    const std::string chemin = (dossier / nom).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is used. Its folder must already exist.
    std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<const char*>(o.data()), std::streamsize(o.size()));
    return chemin;
  }
};

TEST_F(LectureFichier, IssuesDeLaLecture) {
  std::vector<uint8_t> refusee = Complet(17).Octets();
  refusee[0] = 18;
  std::vector<uint8_t> courte = Complet(17).Octets();
  // Half the file keeps a good version byte, so it counts as damaged, not refused.
  courte.resize(courte.size() / 2);
  struct Cas {
    const char* quoi;
    std::string chemin;
    uint8_t refus, echec;
    bool boite, bip = false;
  };
  // A refused version and a damaged file show the same box and differ by the flag set; a missing
  // file sets the failure flag too, but beeps instead of opening a box.
  std::vector<Cas> cas = {{"lue", Ecrit("a.kvd", Complet(17).Octets()), 0, 0, false},
             {"version 18", Ecrit("b.kvd", refusee), 1, 0, true},
             {"coupee", Ecrit("c.kvd", courte), 0, 1, true},
             {"absente", (dossier / "absent.kvd").string(), 0, 1, false, true}};
  // A path longer than 80 characters is read whole.
  const std::string profond = std::string(60, 'd') + "/" + std::string(40, 'e') + ".kvd";
  std::filesystem::create_directories(dossier / std::string(60, 'd'));
  cas.push_back({"chemin long", Ecrit(profond, Complet(17).Octets()), 0, 0, false});
  for (const Cas& c : cas) {
    boites.Efface();
    FigureDosRefusee = EchecLectureFichier = 0;
    std::unique_ptr<FigureDos> d{NouvelleFigureDos()};
    // The count of beeps keeps running, so the difference is what is compared.
    const unsigned long bips = kvp::NombreBips();
    LitFigureDos(*d, c.chemin);
    EXPECT_EQ(kvp::NombreBips() - bips, c.bip ? 1u : 0u) << c.quoi;
    EXPECT_EQ(FigureDosRefusee, c.refus) << c.quoi;
    EXPECT_EQ(EchecLectureFichier, c.echec) << c.quoi;
    ASSERT_EQ(boites.Boites().size(), c.boite ? 1u : 0u) << c.quoi;
    if (c.boite) {
      EXPECT_EQ(boites.Boites()[0].texte, "Ce n'est pas une figure Korveli Dos !");
      EXPECT_EQ(boites.Boites()[0].titre, " Erreur !");
      EXPECT_EQ(boites.Boites()[0].style & kvp::MB_ICONMASK, kvp::MB_ICONEXCLAMATION);
    }
  }
}

}  // namespace
}  // namespace kv
