// Arbitrary bytes executed as a figure text in a fresh figure without window,
// then every drawing record built and painted at 800 x 600 and at 37 x 11
// (white and black backgrounds, a move in trace mode, a stand-in printer
// page, a half-size rectangle): no crash, no hang, no sanitizer report,
// whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/boites.h"
#include "core/calcul/calcul.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "core/vue/transformation.h"
#include "core/calcul/recalcul.h"
#include "core/figure/acces.h"
#include "display/services_affichage.h"
#include "kvexport.h"
#include "kvplateforme.h"
#include "platform/contexte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  // A figure text holds at most 60000 characters and ends at its first zero.
  std::string texte(reinterpret_cast<const char*>(donnees), taille < 60000 ? taille : 60000);
  texte = texte.c_str();
  kvp::EnregistreurBoites boites;
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  if (!f) return 0;
  EXECUTETEXTEFIGURE(f, texte.c_str(), 1);
  for (auto [largeur, hauteur] : {std::pair{800, 600}, std::pair{37, 11}}) {
    f->Largeur = int16_t(largeur);
    f->Hauteur = int16_t(hauteur);
    kv::CalculeTransformation(*f);
    kv::CalculeObjetsDuCadre(*f);
    kv::REDESSINEBRUTAL(*f);
    kvp::ContexteImage image(largeur, hauteur);
    REPEINTFIGUREKV(f, image.Poignee());
    const uint8_t fond = f->FondBlanc;
    f->FondBlanc = 0;
    REPEINTFIGUREKV(f, image.Poignee());
    f->FondBlanc = fond;
  }
  // Every user object traced while the free objects move once.
  kv::EnsembleObjets libres = kv::EnsembleObjets::VideE();
  f->SelectionTraces.Vide();
  for (int i = kv::PremierObjetUtilisateur; i <= f->NombreObjets; ++i) {
    f->SelectionTraces.Ajoute(i);
    if (kv::EstObjetLibre(*f, i)) libres.Ajoute(i);
  }
  kv::EntreModeTrace(*f);
  std::vector<kv::Reel> valeurs;
  kv::LitParametresLibres(*f, libres, valeurs);
  for (kv::Reel& v : valeurs) v = v + kv::Reel(0.5);
  kv::EcritParametresLibres(*f, libres, valeurs, true);
  kvp::ContexteImage trace(37, 11);
  REPEINTFIGUREKV(f, trace.Poignee());
  kv::QuitteModeTrace(*f);
  const uintptr_t page = KVP_CREECONTEXTEAPPAREIL(1275, 1650, 216, 279);
  KVP_FIXEPROJECTION(page, 8, f->Largeur, f->Hauteur, f->Largeur, f->Hauteur);
  f->Impression = 1;
  REPEINTFIGUREKV(f, page);
  f->Impression = 0;
  KVP_DETRUITCONTEXTE(page);
  kvp::ContexteImage moitie(400, 300);
  int16_t l = int16_t(f->Largeur / 2), h = int16_t(f->Hauteur / 2);
  DESSINEFIGUREDANSRECTANGLE(moitie.Poignee(), 0, 0, &l, &h, f, 0);
  kv::DetruitFigure(f);
  return 0;
}
