// Messages filled from a list of values: every message of the engine's
// string table, filled the way the utility unit fills it, reads as when its
// markers are replaced one after the other.
#include <gtest/gtest.h>

#include <string>

#include "common/chaines.h"
#include "common/utilitaires.h"

namespace kv {
namespace {

// "#1", "#2" ... replaced in turn, each by the next field of the list (the
// whole rest when one "#" is left), every step's text cut to 255 characters.
std::string ParEtapes(std::string texte, std::string liste) {
  for (int k = 1; !liste.empty(); ++k) {
    std::string valeur;
    std::size_t diese = 0;
    for (char c : texte) diese += c == '#';
    const std::size_t pv = liste.find(';');
    if (diese == 1 || pv == std::string::npos) {
      valeur = liste;
      liste.clear();
    } else {
      valeur = liste.substr(0, pv);
      liste.erase(0, pv + 1);
    }
    for (char& c : valeur)
      if (c == char(255)) c = ';';
    const std::string marque = "#" + std::to_string(k);
    std::string r;
    std::size_t d = 0;
    for (std::size_t p; (p = texte.find(marque, d)) != std::string::npos; d = p + marque.size())
      r += texte.substr(d, p - d) + valeur;
    r += texte.substr(d);
    texte = r.substr(0, 255);
  }
  return texte;
}

TEST(RemplaceParametres, CommeLesRemplacementsUnAUn) {
  const std::string long100(100, 'x');
  const std::string listes[] = {
      "", "A", "A;B", "A;B;C;D;E;F;G;H;I;J;K", "a\xFF" "b;c", ";;", "A;;C", "#1;#2", "x#;y",
      "1;2;3", long100 + ";" + long100 + ";" + long100, std::string(300, 'y'), "A;" + long100,
  };
  int messages = 0;
  for (std::size_t k = 0; k < NombreChaines; ++k) {
    const unsigned n = TableChaines[k].numero;
    const std::string texte = ChaineRessource(n);
    if (texte.find('#') == std::string::npos) continue;
    ++messages;
    for (const std::string& l : listes) {
      ASSERT_EQ(RemplaceParametres(n, l), ParEtapes(texte, l)) << n << " " << l;
      ASSERT_EQ(MessageParametre(n, l, 3), "\r\n   " + ParEtapes(texte, l)) << n << " " << l;
    }
  }
  EXPECT_GT(messages, 100);
}

}  // namespace
}  // namespace kv
