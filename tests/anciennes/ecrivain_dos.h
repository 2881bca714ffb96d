// A small writer of old binary figure files for the tests: fields appended
// in the order and widths the reader expects for the file's version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/reel.h"

namespace kv::test {

// Turns a figure described by plain fields into the bytes of a file of the chosen version. A test
// fills a FichierDos with its objects and curves, then calls Octets, which takes the counts from
// the list sizes and writes the sections in one fixed order, adding or leaving out bytes by
// version. Nothing is checked on the way, so a test can also write files the reader must refuse.
struct ObjetEcrit {
  uint8_t genre = 1;
  std::string nom;
  std::vector<uint8_t> antecedents = {};  // 1..8, the rest 0
  uint8_t nombreValeurs = 0;
  uint16_t premiereValeur = 0;
  uint8_t formule = 0;
  bool style = false;
  uint8_t couleur = 0;
  char aspect = 0;
  std::vector<uint8_t> polygone = {};  // bytes after the record (polygons)
};

struct CourbeEcrite {
  uint8_t points = 0;
  uint8_t b = 0;
  uint8_t marque = 0x8E;  // versions 8 to 13
  uint8_t c = 0;          // after marker 0x8D
  double debut = 0, fin = 0;
};

struct FichierDos {
  uint8_t version = 17;
  uint8_t marquageTouches = 0;  // versions 10 to 15
  double zoom = 1, decalageX = 160, decalageY = 100;
  uint8_t nomsAffiches = 0, affichageRepere = 1;
  // The list must never be empty: Octets writes size() - 1 as the last index and adds as many
  // zeros from version 4 on, which would wrap around without object 0.
  std::vector<ObjetEcrit> objets = {ObjetEcrit{11, "o"}};  // object 0 first
  std::vector<double> valeurs;
  std::string commentaires[3];
  std::vector<std::vector<uint8_t>> commandes;  // padded to 34 bytes
  std::vector<CourbeEcrite> courbes;
  std::vector<std::string> formulesLongues;
  std::vector<std::string> formulesCourtes;
  bool ensemble = false;  // version 10 on: the 32-byte set follows

  std::vector<uint8_t> Octets() const {
    std::vector<uint8_t> o;
    auto octet = [&](int b) { o.push_back(uint8_t(b)); };
    // Low byte first: 1150 (0x047E) is written 7E 04.
    auto mot = [&](int m) { octet(m & 0xFF), octet(m >> 8); };
    auto reel = [&](double d) {
      const KvReel6 r = VersOctets(Reel(d));
      for (int k = 0; k < 6; ++k) octet(reinterpret_cast<const uint8_t*>(&r)[k]);
    };
    auto texte = [&](const std::string& s) {
      octet(int(s.size()));
      for (char c : s) octet(uint8_t(c));
    };
    const int v = version;
    octet(v);
    if (v >= 10 && v <= 15) octet(marquageTouches);
    octet(int(objets.size()) - 1);
    mot(int(valeurs.size()));
    reel(zoom), reel(0), reel(decalageX), reel(decalageY);
    octet(nomsAffiches), octet(affichageRepere), octet(0);
    if (v >= 12) octet(0);
    for (const ObjetEcrit& x : objets) {
      octet(x.nombreValeurs);
      for (int k = 0; k < 8; ++k) octet(k < int(x.antecedents.size()) ? x.antecedents[k] : 0);
      octet(x.genre);
      mot(x.premiereValeur);
      mot(0);
      if (v >= 17) octet(0);
      if (v >= 5) octet(x.formule);
      octet(x.style);
      octet(int(x.nom.size()));
      // The length byte before is the real one, but two characters are always written: "ABC" gives
      // 3, 'A', 'B', so the record keeps its width.
      for (int k = 0; k < 2; ++k) octet(k < int(x.nom.size()) ? x.nom[k] : ' ');
      octet(0);
      // Without a style these two bytes are filler; the reader must give 0 for both, not 0x55.
      octet(x.style ? x.couleur : 0x55);
      octet(x.style ? x.aspect : 0x55);
      for (uint8_t b : x.polygone) octet(b);
    }
    for (double d : valeurs) reel(d);
    texte(commentaires[0]);
    texte(commentaires[1]);
    octet(int(commandes.size()));
    for (const auto& c : commandes)
      for (int k = 0; k < 34; ++k) octet(k < int(c.size()) ? c[k] : 0);
    if (v >= 16)
      for (std::size_t k = 0; k < commandes.size(); ++k) octet(0);
    texte(commentaires[2]);
    if (v >= 3) {
      octet(int(courbes.size()));
      for (const CourbeEcrite& c : courbes) {
        octet(c.points), octet(c.b);
        if (v <= 7) {
          // Before version 8 a fixed block takes the place of the bounds, so debut and fin are
          // lost.
          o.insert(o.end(), 1094, 0);
        } else if (v <= 13) {
          octet(c.marque);
          // With b = 3 and c = 5, (3 + 1) * 13 + 5 = 57 zeros follow. A marker other than 0x8D and
          // 0x8E has nothing after it.
          if (c.marque == 0x8D) octet(c.c), o.insert(o.end(), (c.b + 1) * 13 + c.c, 0);
          if (c.marque == 0x8E) reel(c.debut), reel(c.fin);
        } else {
          reel(c.debut), reel(c.fin);
        }
      }
    }
    if (v >= 4) o.insert(o.end(), objets.size() - 1, 0);
    if (v >= 6) {
      octet(int(formulesLongues.size()));
      for (const std::string& f : formulesLongues) {
        // The second byte counts the text alone, without the three letters that precede it.
        octet(3), octet(int(f.size()));
        octet('a'), octet('b'), octet('c');
        for (char c : f) octet(uint8_t(c));
      }
    }
    if (v >= 7) {
      octet(int(formulesCourtes.size()));
      for (const std::string& f : formulesCourtes) texte(f);
    }
    if (v >= 10) {
      octet(ensemble);
      if (ensemble) o.insert(o.end(), 32, 0xFF);
    }
    // The end depends on the version: two bytes for 10 to 15 if keys are marked, one for 16, none
    // for 17.
    if (v >= 10 && v <= 15 && marquageTouches) octet(0), octet(0);
    if (v == 16) octet(0);
    return o;
  }
};

}  // namespace kv::test
