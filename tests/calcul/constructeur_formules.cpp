// Formulas of the test builder, compiled by the engine's compiler.
#include <cstring>

#include "calcul/contexte_figure.h"
#include "compilateur.h"
#include "constructeur.h"

namespace kv::essai {

bool Constructeur::Formule(uint8_t i, int j, const std::string& texte, const std::string& muettes) {
  Figure& f = *f_;
  ContexteFigureCalcul contexte(f);
  ExpressionCompilee e;
  e.NombreMuettes = uint8_t(muettes.size());
  for (std::size_t k = 0; k < muettes.size(); ++k) {
    e.LettresMuettes[k] = uint8_t(muettes[k]);
    e.TypesMuettes[k] = 8;
  }
  e.TypeAttendu = 8;
  e.TexteTravail = texte;
  uint16_t erreur = 0;
  CompileExpression(contexte, e, false, erreur);
  if (erreur != 0 && erreur != 421) return false;
  DescripteurFormule& d = f.Formules[f.Objets[i].PremiereFormule + j - 1];
  d = DescripteurFormule{};
  d.FormuleConstante = e.ResultatConstant;
  d.LongueurCode = e.LongueurCode;
  d.PremierOctetCode = uint16_t(f.CodesUtilises + 1);
  std::memcpy(&f.CodesFormules[d.PremierOctetCode], e.CodeCompile, e.LongueurCode);
  f.CodesUtilises = uint16_t(f.CodesUtilises + e.LongueurCode);
  d.NombreConstantes = uint8_t(e.DernierePlaceConstante - 12);
  d.PremiereConstante = uint16_t(f.ConstantesUtilisees + 1);
  for (int k = 0; k < d.NombreConstantes; ++k)
    f.Constantes[d.PremiereConstante + k] = e.ValeursConstantes[k];
  f.ConstantesUtilisees = uint16_t(f.ConstantesUtilisees + d.NombreConstantes);
  return true;
}

}  // namespace kv::essai
