// A string standing in for the editor's edit control.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>

#include "program/editeur/texte_en_parties.h"

namespace kv::editeur::essai {

class PartieChaine : public PartieAffichee {
 public:
  std::string texte;
  Selection selection;
  bool modifie = false;
  long affichages = 0;
  long limiteAffichages = 1'000'000;  // a loop that never ends fails here instead

  std::string Texte() const override { return texte; }
  void FixeTexte(std::string_view t) override {
    if (++affichages > limiteAffichages) throw std::runtime_error("trop d'affichages");
    texte = t;
    selection = {};
  }
  bool Modifie() const override { return modifie; }
  void FixeModifie(bool m) override { modifie = m; }
  Selection LitSelection() const override { return selection; }
  void FixeSelection(Selection s) override { selection = s; }
  void RemplaceSelection(std::string_view t) override {
    texte.replace(selection.debut, selection.fin - selection.debut, t);
    selection.debut = selection.fin = selection.debut + t.size();
    modifie = true;
  }
  int NombreLignes() const override { return static_cast<int>(std::count(texte.begin(), texte.end(), '\n')) + 1; }

  std::string Choisi() const { return texte.substr(selection.debut, selection.fin - selection.debut); }
  // Types over the selection as a user would (the model is not asked).
  void Tape(std::string_view t) { RemplaceSelection(t); }
};

}  // namespace kv::editeur::essai
