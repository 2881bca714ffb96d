// Closing and saving a figure window: the close test, saving under the
// figure's name and under a new name.
#include <QMdiSubWindow>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/dialogue_fichier.h"
#include "program/fenetre_figure.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace {

constexpr uint16_t CommandeEnregistrer = 24333;
constexpr uint16_t CommandeEnregistrerSous = 24334;

// The second argument goes into message 'numero', the third is the string number of the box title;
// a warning with no question, whose callers ignore the result.
int Message(unsigned numero, const std::string& parametre, unsigned titre) {
  return kv::BoiteMessageStyle(kv::MessageParametre(numero, parametre, 0), kv::ChaineRessource(titre),
                               kvp::MB_ICONEXCLAMATION);
}

// The last component, upper-cased, names an unnamed figure.
bool NomSansFichier(std::string_view nom) {
  // The words are looked for anywhere in the upper-cased last component, so "sansnom3.kvf" counts
  // as unnamed, while a folder of that name in the path does not. An empty name is not matched and
  // has to be tested apart.
  const std::string dernier = kv::Majuscules(ApresChemin(nom));
  return dernier.find("DEFAUT") != std::string::npos || dernier.find("SANSNOM") != std::string::npos;
}

// The final extension is ".kvd", any case.
bool ExtensionKvd(std::string_view nom) { return kv::Majuscules(ExtensionDe(nom)) == ".KVD"; }

// SAUVECONSTRUCTION's failures that the program reports itself.
void SignaleEchecSauvegarde(int16_t resultat) {
  // Result 3 gets no box here: EnregistreFigure answers it by asking for another name,
  // EnregistreFigureSous by opening its dialog again.
  if (resultat == 1) BoiteMessageNum(6137, 6144, kvp::MB_ICONEXCLAMATION);
  if (resultat == 2) BoiteMessageNum(6139, 6144, kvp::MB_ICONEXCLAMATION);
}

// Returns SAUVECONSTRUCTION's result unchanged: 0 is success, and the callers sort out the other
// values.
int16_t Sauve(const std::string& nom, Figure* figure) {
  uint8_t chaine[256];
  kv::VersChaineK(chaine, nom);
  return SAUVECONSTRUCTION(chaine, figure);
}

// Writes the save into the figure's action log, only while EspionActif is set. Both save paths
// call it after a save that succeeded.
void Journal(Figure* figure, const std::string& nom) {
  if (!figure->EspionActif) return;
  uint8_t chaine[256];
  kv::VersChaineK(chaine, kv::RemplaceParametres(6087, nom));
  SAUVEACTION(figure, chaine);
}

}  // namespace

// True lets the window close. No question is asked without a figure, under either of the frame's
// two silencing settings, or when Modifiee is clear. "No" drops the changes, an answer other than
// Yes or No keeps the window, and Yes closes only if the save returns 1, so a failed or cancelled
// save loses nothing.
bool TFenetreFigure::PeutFermerFigure() {
  if (!figure_ || cadre_->SansQuestions() || cadre_->SansMessageSauvegarde() || !figure_->Modifiee) return true;
  std::string nom = figure_->NomCourt.str();
  // The name is only for the box title: the short name first, then the one drawn from nomFigure_,
  // and the window title, cut to 120 bytes, when there is no file name at all.
  if (nom.empty()) nom = nomFigure_.empty() ? kvp::VersCp1252(windowTitle()).substr(0, 120) : kv::NomCourtFichier(nomFigure_);
  const std::string titre = kv::RemplaceParametres(nomFigure_.empty() ? 6117 : 6118, nom);
  const int reponse = kvp::MontreBoite(kv::ChaineRessource(6119), titre,
                                       kvp::MB_YESNOCANCEL | kvp::MB_ICONQUESTION | kvp::MB_TASKMODAL);
  if (reponse == kvp::IDNO) return true;
  if (reponse != kvp::IDYES) return false;
  if (NomSansFichier(nomFigure_)) figure_->NomCourt.Vide();
  // Option 104 saves straight under the present name; without it the file dialog is shown even for
  // a figure that has one.
  return (cadre_->OptionPresente(104) ? EnregistreFigure() : EnregistreFigureSous()) == 1;
}

// Returns 1 once saved, 0 otherwise; Modifiee is cleared only on success, so the close test asks
// again after a failure.
int TFenetreFigure::EnregistreFigure() {
  if (!figure_) return 0;
  if (!nomFigure_.empty() && figure_->NomCourt.EstVide()) figure_->NomCourt = kv::NomCourtFichier(nomFigure_);
  // Must follow the line that fills an empty short name: for "SANSNOM1.KVF" that line sets it,
  // this one empties it again, and the test below then leads to the file dialog.
  if (NomSansFichier(nomFigure_)) figure_->NomCourt.Vide();
  if (figure_->NomCourt.EstVide() || ExtensionKvd(nomFigure_)) return EnregistreFigureSous();
  nomFigure_ = CheminComplet(nomFigure_);
  if (!VaAuRepertoire(nomFigure_)) {
    kv::BoiteMessageStyle(kv::ChaineRessource(6138), kv::RemplaceParametres(6146, nomFigure_),
                          kvp::MB_ICONEXCLAMATION);
    return 0;
  }
  if (NatureFichier(nomFigure_) == 2) {
    Message(6136, nomFigure_, 6144);
    return 0;
  }
  const int16_t resultat = Sauve(nomFigure_, figure_);
  if (resultat == 3) return EnregistreFigureSous();  // name refused: ask for another
  if (resultat != 0) {
    SignaleEchecSauvegarde(resultat);
    return 0;
  }
  Journal(figure_, nomFigure_);
  figure_->Modifiee = 0;
  return 1;
}

// Asks until a name is saved or the dialog is cancelled; a refused name or a reported failure goes
// round the loop again. The figure's own names change only after the save succeeded.
int TFenetreFigure::EnregistreFigureSous() {
  if (!figure_) return 0;
  const std::string ancien = figure_->NomFichier.str();
  std::string propose = !nomFigure_.empty() && !NomSansFichier(nomFigure_) ? nomFigure_ : "*.KVF";
  std::string aside;
  bool misDeCote = false;
  // A ".kvd" name is offered as ".kvf": "cercle.kvd" loses its last three letters and becomes
  // "cercle.kvf". The old name is kept aside and put back when the dialog is cancelled.
  if (ExtensionKvd(nomFigure_)) {
    aside = nomFigure_;
    misDeCote = true;
    nomFigure_ = nomFigure_.substr(0, nomFigure_.size() - 3) + "kvf";
    propose = nomFigure_;
  }
  for (;;) {
    std::string choisi = propose;
    if (!ChoisitFichier(this, ModeleEnregistrerSous, choisi, CommandeEnregistrerSous, cadre_->Poignee())) {
      if (misDeCote) nomFigure_ = aside;
      return 0;
    }
    std::string q = choisi;
    if (q.ends_with('.')) q.pop_back();
    // "cercle" or "cercle." is refused by the next test, but the dialog comes back with
    // "cercle.kvf" ready to accept.
    if (ExtensionDe(q).empty()) propose = q + ".kvf";
    // The length test comes first because size() - 4 would wrap round on a shorter name.
    if (q.size() < 4 || kv::Majuscules(q.substr(q.size() - 4)) != ".KVF") {
      std::string nu(ApresChemin(q));
      Message(6133, nu, 6144);
      continue;
    }
    if (!NomValide(q)) {
      std::string nu(ApresChemin(q));
      if (const auto point = nu.rfind('.'); point != std::string::npos) nu.resize(point);
      Message(6133, nu, 6144);
      continue;
    }
    uint8_t chaine[256];
    kv::VersChaineK(chaine, q);
    // A name already loaded is refused unless it is this figure's own, compared byte for byte with
    // the name read on entry.
    if (FIGUREDEJACHARGEE(chaine) && q != ancien) {
      Message(6134, q, 6144);
      continue;
    }
    const int nature = NatureFichier(q);
    if (nature == 2) {
      Message(6136, q, 6144);
      continue;
    }
    // Nature 1 needs a Yes before the save; No is the default button, so a bare Enter returns to
    // the dialog.
    if (nature == 1 &&
        kvp::MontreBoite(kv::MessageParametre(6135, q, 0), ApresChemin(choisi),
                         kvp::MB_YESNO | kvp::MB_ICONEXCLAMATION | kvp::MB_DEFBUTTON2 | kvp::MB_TASKMODAL) !=
            kvp::IDYES)
      continue;
    const int16_t resultat = Sauve(q, figure_);
    if (resultat == 1 || resultat == 2 || resultat == 3) {
      SignaleEchecSauvegarde(resultat);
      continue;
    }
    if (resultat != 0) return 0;
    nomFigure_ = q;
    figure_->NomCourt = kv::NomCourtFichier(q);
    figure_->NomFichier = q;
    Journal(figure_, q);
    FixeNomFigure(q);
    figure_->Modifiee = 0;
    return 1;
  }
}

}  // namespace kvprog
