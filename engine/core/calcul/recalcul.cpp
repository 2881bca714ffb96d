#include "core/calcul/recalcul.h"

#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/vue/services_dessin.h"

namespace kv {

void EnsembleARecalculer(const Figure& f, EnsembleObjets& e) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (e.Contient(i)) continue;
    if (EnsembleAntecedents(f, i).Rencontre(e) ||
        (EstDessine(f.Objets[i].Style) && VueTexteApresNom(f, i).find("val(") != std::string_view::npos))
      e.Ajoute(i);
  }
}

void RecalculeEtRedessineEnsemble(Figure& f, EnsembleObjets e) {
  EnsembleARecalculer(f, e);
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) {
      CalculeObjet(f, uint8_t(i));
      CalculeDessinObjet(f, i);
    }
  DessineViaBitmap(f);
  f.Modifiee = 1;
}

void EcritParametresLibres(Figure& f, const EnsembleObjets& e, const Reel* valeurs,
                           bool redessine) {
  if (e.EstVide()) return;
  int k = 0;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (!e.Contient(i)) continue;
    k += PoseParametresLibres(f, i, valeurs + k);
  }
  EnsembleObjets r = e;
  EnsembleARecalculer(f, r);
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (r.Contient(i)) {
      CalculeObjet(f, uint8_t(i));
      if (redessine) CalculeDessinObjet(f, i);
    }
  if (redessine) DessineViaBitmap(f);
}

void MarqueDependantsPilote(Figure& f) {
  const int pilote = f.ObjetPilote;
  EnsembleObjets marques = EnsembleObjets::VideE();
  marques.Ajoute(pilote);
  for (int k = PremierObjetUtilisateur; k <= f.NombreObjets; ++k) {
    // A locus of the piloted object itself is drawn from its own sampling.
    const bool lieuDuPilote =
        f.Objets[k].CodeConstruction == Code::Lieu && Antecedent2(f, k) == pilote;
    const bool marque =
        k == pilote || (k > pilote && !lieuDuPilote && EnsembleAntecedents(f, k).Rencontre(marques));
    if (marque) marques.Ajoute(k);
    ChangeAttribut(f, AttrMarquePilotage, marque, k);
  }
}

}  // namespace kv
