// Host tool: turns the tool bar's text list of entries ("bitmap command" a
// line, '#' comments) into the binary block the bar reads: the number of
// entries, then each entry's bitmap and command, little-endian 16-bit words.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: genbarre LISTE SORTIE\n";
    return 2;
  }
  std::ifstream entree(argv[1]);
  if (!entree) {
    std::cerr << "genbarre: " << argv[1] << " illisible\n";
    return 1;
  }
  std::vector<uint16_t> mots{0};
  std::string ligne;
  for (int numero = 1; std::getline(entree, ligne); ++numero) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream l(ligne);
    long bitmap = -1, commande = -1;
    if (!(l >> bitmap >> commande) || bitmap < 0 || bitmap > 0xFFFF || commande < 0 || commande > 0xFFFF) {
      std::cerr << argv[1] << ':' << numero << ": entry expected\n";
      return 1;
    }
    mots.push_back(uint16_t(bitmap));
    mots.push_back(uint16_t(commande));
    ++mots[0];
  }
  std::ofstream sortie(argv[2], std::ios::binary);
  for (uint16_t m : mots) sortie.put(char(m & 0xFF)).put(char(m >> 8));
  return sortie ? 0 : 1;
}
