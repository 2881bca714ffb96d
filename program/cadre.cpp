#include "program/cadre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>

#include "common/chaines.h"
#include "common/garde_mode.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "platform/texte.h"
#include "program/a_propos.h"
#include "program/aide.h"
#include "program/barre_menus.h"
#include "program/barre_outils.h"
#include "program/configuration.h"
#include "program/dialogue_fichier.h"
#include "program/fenetre_figure.h"
#include "program/logo.h"
#include "program/utilitaires.h"
#include "program/messages.h"
#include "program/preferences.h"

namespace kvprog {

namespace {

// Frame commands.
enum : uint16_t {
  CommandeFichier = 208,
  CommandeFermerFigure = 209,
  CommandeImprimer = 210,
  CommandeConfigurerImprimante = 211,
  CommandePreferences = 212,
  CommandeAspect = 214,
  CommandeFenetre = 215,
  CommandeBarreOutils = 216,
  CommandeBarreCachee = 217,
  CommandeBarreHorizontale = 218,
  CommandeBarreGauche = 219,
  CommandeBarreDroite = 220,
  CommandePleinEcran = 221,
  CommandeFondNoir = 222,
  CommandeAide = 223,
  CommandeIndex = 224,
  CommandeEtatMemoire = 225,
  CommandeAPropos = 226,
  CommandeCharger = 24332,
  CommandeEnregistrer = 24333,
  CommandeEnregistrerSous = 24334,
  CommandeArrangeIcones = 24335,
  CommandeMosaique = 24336,
  CommandeCascade = 24337,
  CommandeFermerTout = 24338,
  CommandeNouvelleFigure = 24339,
  CommandeQuitter = 24340,
};

// The tool bar's commands: the load button (bitmap 4), then the figure
// buttons.
constexpr uint16_t CommandesBarre[] = {CommandeCharger, 124, 136, 133, 134, 165, 128, 127, 169, 139, 129, 130};
// Bitmap of the load button.
constexpr int BoutonCharger = 4;

// Items greyed while no figure window exists.
constexpr uint16_t ItemsSansFigure[] = {CommandeFermerFigure, CommandeEnregistrerSous, CommandeEnregistrer,
                                        CommandeImprimer, CommandeConfigurerImprimante, 179, CommandeFenetre};

void Option(kvp::Menu menu, uint16_t commande) {
  kvp::AjouteOption(menu, kv::ChaineRessource(commande), commande);
}

kvp::Menu Popup(kvp::Menu barre, uint16_t numero) {
  kvp::Menu sous = kvp::CreeMenu();
  kvp::AjouteSousMenu(barre, kv::ChaineRessource(numero), sous);
  return sous;
}

// The upper-cased argument holds the text (".KVF", ".CF2").
bool Contient(std::string_view argument, std::string_view texte) {
  return kv::Majuscules(argument).find(texte) != std::string::npos;
}

}  // namespace

TFenetrePrincipale::TFenetrePrincipale(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
  LitLigneDeCommande();
  setWindowTitle("KORVELIN");
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  ConstruitMenu();
  zone_ = new QWidget(this);
  setCentralWidget(zone_);
  zone_->installEventFilter(this);
  client_ = new QMdiArea(zone_);
  client_->setActivationOrder(QMdiArea::CreationOrder);
  connect(client_, &QMdiArea::subWindowActivated, this,
          [this](QMdiSubWindow* sous) { FenetreActivee(sous); });
  CreeBarreOutils();
  // Mono-window mode: a window with only its caption and close button.
  if (monoFenetre_)
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (QScreen* ecran = QGuiApplication::primaryScreen()) setGeometry(ecran->availableGeometry());
  DessineBarreMenus();
}

void TFenetrePrincipale::CreeBarreOutils() {
  if (!options_.test(102)) barreMasques_ = {BoutonCharger};
  auto* barre = new TBarreOutils(zone_, poignee_, "Toolbar_1", BarreHorizontale, barreMasques_, {});
  // A bar that cannot be made leaves the frame without one.
  if (barre->Valide()) {
    barreOutils_ = barre;
  } else {
    delete barre;
  }
  barreVisible_ = !sansBarreOutils_ && barreOutils_;
  if (barreOutils_) barreOutils_->setVisible(barreVisible_);
}

void TFenetrePrincipale::MasqueBarre() {
  if (barreOutils_) barreOutils_->hide();
  client_->setGeometry(zone_->rect());
  barreVisible_ = false;
}

void TFenetrePrincipale::OrienteBarre(uint16_t orientation) {
  if (!barreOutils_) return;
  barreOutils_->hide();
  barreOutils_->OrienteBarre(orientation);
  barreOutils_->show();
  if (orientation != BarreADroite) client_->update();
  barreVisible_ = true;
  PlaceBarreEtClient();
}

void TFenetrePrincipale::MetAJourBarre(const std::set<int>& masques, const std::set<int>& grises) {
  if (masques != barreMasques_) {
    barreMasques_ = masques;
    barreGrises_ = grises;
    if (barreOutils_) barreOutils_->ChangeEtats(masques, grises);
    return;
  }
  if (barreOutils_) {
    barreOutils_->ActiveBouton(CommandeCharger, !grises.count(BoutonCharger));
    for (uint16_t c : std::span(CommandesBarre).subspan(1)) barreOutils_->ActiveBouton(c, !grises.count(c));
  }
  barreGrises_ = grises;
}

void TFenetrePrincipale::TermineSansQuestion() {
  sansQuestions_ = true;
  close();
  QCoreApplication::exit(0);
}

bool TFenetrePrincipale::FermeToutes() {
  const QList<QMdiSubWindow*> sous = client_->subWindowList(QMdiArea::CreationOrder);
  for (QMdiSubWindow* s : sous)
    if (auto* f = dynamic_cast<TFenetreFigure*>(s->widget()); f && !f->PeutFermerFigure()) return false;
  for (QMdiSubWindow* s : sous) delete s;
  return true;
}

bool TFenetrePrincipale::RefuseFichier(const std::string& chemin) {
  uint8_t nom[256];
  kv::VersChaineK(nom, chemin);
  const unsigned message = !kv::FichierExiste(chemin) ? 6217u
                           : FichierIllisible(chemin) ? 6227u
                           : FIGUREDEJACHARGEE(nom)   ? 6223u
                                                      : 0u;
  if (message)
    kv::BoiteMessageStyle(kv::MessageParametre(message, chemin, 0), kv::ChaineRessource(6216),
                          kvp::MB_ICONEXCLAMATION);
  return message != 0;
}

void TFenetrePrincipale::EtatMemoire() {
  // The free memory the system reports; the window and drawing resources of
  // this system have no fixed pool: always 100 %.
  long long libre = 0;
  std::ifstream meminfo("/proc/meminfo");
  for (std::string cle; meminfo >> cle;) {
    long long valeur = 0;
    meminfo >> valeur;
    meminfo.ignore(64, '\n');
    if (cle == "MemAvailable:") {
      libre = valeur * 1024;
      break;
    }
  }
  kv::BoiteMessage("M\xE9moire totale libre:=" + std::to_string(libre) +
                       "\r\nM\xE9moire User (handles de menu,fen\xEAtres..) : 100%   \r\n"
                       "M\xE9moire GDI (DC, brosses,crayons,r\xE9gions..) : 100%  \r\n",
                   "M\xE9moires libres");
}

void TFenetrePrincipale::ChargeFigure() {
  if (monoFenetre_ && !DemandeRemplacement()) return;
  std::string chemin = "*.kvf";
  if (!ChoisitFichier(this, ModeleCharger, chemin, CommandeCharger, poignee_)) return;
  if (RefuseFichier(chemin)) return;
  PREVIENTFONDNOIR(fondNoir_);
  TFenetreFigure* f = nullptr;
  if (monoFenetre_) {
    DetruitFilleUnique();
    f = filleUnique_ = CreeFenetreFigure(chemin, true, fondNoir_);
  } else {
    RemplaceFigureInitiale();
    f = CreeFenetreFigure(chemin, DoitMaximiser(), fondNoir_);
  }
  if (f && traitEpais_) f->FigureFenetre()->AffichageEnGros = 1;
  if (f) VerifieChargement(f);
  EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();
}

bool TFenetrePrincipale::DemandeRemplacement() {
  if (!filleUnique_ || !filleUnique_->FigureFenetre()) return true;
  if (filleUnique_->FigureFenetre()->Modifiee) {
    kv::BoiteMessageStyle(kv::ChaineRessource(6218), kv::ChaineRessource(6219),
                          kvp::MB_ICONHAND | kvp::MB_TASKMODAL);
    return false;
  }
  return kv::BoiteMessageStyle(kv::ChaineRessource(6221), kv::ChaineRessource(6222),
                               kvp::MB_YESNO | kvp::MB_ICONQUESTION | kvp::MB_TASKMODAL) == kvp::IDYES;
}

void TFenetrePrincipale::DetruitFilleUnique() {
  if (filleUnique_) delete filleUnique_->SousFenetre();
  filleUnique_ = nullptr;
}

void TFenetrePrincipale::OuvreFichierTransmis() {
  if (isMinimized()) showNormal();
  if (monoFenetre_ && !DemandeRemplacement()) return;
  uint8_t parametres[256];
  GETPARAMETRESKORVELIN(parametres);
  std::string chemin(kv::VueChaineK(parametres));
  if (!kv::FichierExiste(chemin)) chemin.clear();
  uint8_t nom[256];
  kv::VersChaineK(nom, chemin);
  if (!chemin.empty() && FIGUREDEJACHARGEE(nom)) {
    kv::BoiteMessageStyle(kv::MessageParametre(6223, chemin, 0), kv::ChaineRessource(6216),
                          kvp::MB_ICONEXCLAMATION);
    return;
  }
  PREVIENTFONDNOIR(0);
  TFenetreFigure* f = nullptr;
  if (monoFenetre_) {
    DetruitFilleUnique();
    f = filleUnique_ = CreeFenetreFigure(chemin, true, false);
  } else {
    f = CreeFenetreFigure(chemin, pleinEcran_, false);
  }
  if (f && !chemin.empty()) VerifieChargement(f);
  EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();
}

TFenetrePrincipale::~TFenetrePrincipale() {
  if (cache_) {
    cache_->disconnect(this);
    delete cache_.data();
  }
  // The figure windows go first: their destruction notifies the frame.
  for (QMdiSubWindow* sous : client_->subWindowList()) delete sous;
  SETFENETREKORVELIN(0);
  kvp::DetruitFenetre(poignee_);
  kvp::DetruitMenu(menuCadre_);
}

void TFenetrePrincipale::LitLigneDeCommande() {
  // The last ".CF2" argument names the configuration; its folder becomes
  // the current one.
  for (const std::string& a : arguments_) {
    if (!Contient(a, ".CF2")) continue;
    cheminConfiguration_ = CheminComplet(a);
    if (!VaAuRepertoire(cheminConfiguration_)) {
      cheminConfiguration_.clear();
      VaAuPremierDisque();
    }
  }
  const bool configurationLue = !cheminConfiguration_.empty() && kv::FichierExiste(cheminConfiguration_);
  options_ = configurationLue ? LitConfiguration(cheminConfiguration_, texteNouvelleFigure_) : OptionsParDefaut();
  sansAide_ = options_.test(112);
  traitEpais_ = options_.test(113);
  fondNoir_ = options_.test(114);
  avecLogo_ = !options_.test(115);
  sansBarreOutils_ = options_.test(116);
  sansMessageSauvegarde_ = options_.test(118) || (!options_.test(104) && !options_.test(105));
  monoFenetre_ = options_.test(117);
  creerInvalides_ = options_.test(119);
  for (const std::string& a : arguments_) {
    const std::string mot = kv::Majuscules(a);
    if (mot == "MONO") {
      monoFenetre_ = true;
      options_.set(117);
    } else if (mot == "NOIR") {
      fondNoir_ = true;
      options_.set(114);
    } else if (mot == "NMS") {
      sansMessageSauvegarde_ = true;
      options_.set(118);
    } else if (mot == "SANSTITRE") {
      avecLogo_ = false;
      options_.set(115);
    } else if (mot == "E") {
      kv::BoiteMessage("Cette version de KORVELIN \"n'espionne\" pas.", "Attention");
    }
  }
}

void TFenetrePrincipale::ConstruitMenu() {
  menuCadre_ = kvp::CreeMenu();
  auto present = [this](int option) { return options_.test(size_t(option)); };
  kvp::Menu fichier = Popup(menuCadre_, CommandeFichier);
  kvp::Menu fenetre = Popup(menuCadre_, monoFenetre_ ? CommandeAspect : CommandeFenetre);
  itemsBarre_[6] = monoFenetre_ ? CommandeAspect : CommandeFenetre;
  kvp::Menu aide = sansAide_ ? 0 : Popup(menuCadre_, CommandeAide);
  // Each command of the file menu, or pair, is followed by a separator.
  auto groupe = [&](std::initializer_list<std::pair<uint16_t, int>> commandes) {
    bool un = false;
    for (auto [c, option] : commandes)
      if (present(option)) {
        Option(fichier, c);
        un = true;
      }
    if (un) kvp::AjouteSeparateur(fichier);
  };
  groupe({{CommandeNouvelleFigure, 101}});
  groupe({{CommandeCharger, 102}});
  groupe({{CommandeFermerFigure, 103}});
  groupe({{CommandeEnregistrer, 104}, {CommandeEnregistrerSous, 105}});
  groupe({{CommandeImprimer, 106}, {CommandeConfigurerImprimante, 107}});
  groupe({{CommandePreferences, 108}});
  Option(fichier, CommandeQuitter);

  if (!monoFenetre_) {
    for (uint16_t c : {CommandeCascade, CommandeMosaique, CommandeArrangeIcones, CommandeFermerTout})
      Option(fenetre, c);
    if (present(109) || present(110) || present(111)) kvp::AjouteSeparateur(fenetre);
  }
  if (present(109)) {
    kvp::Menu barre = Popup(fenetre, CommandeBarreOutils);
    for (uint16_t c : {CommandeBarreCachee, CommandeBarreHorizontale, CommandeBarreGauche, CommandeBarreDroite})
      Option(barre, c);
  }
  if (present(110)) Option(fenetre, CommandePleinEcran);
  if (present(111)) Option(fenetre, CommandeFondNoir);

  if (aide) {
    Option(aide, CommandeIndex);
    kvp::AjouteSeparateur(aide);
    Option(aide, CommandeAPropos);
    kvp::AjouteSeparateur(aide);
    Option(aide, CommandeEtatMemoire);
  }
  if (fondNoir_) kv::CocheOption(menuCadre_, CommandeFondNoir);
}

void TFenetrePrincipale::DessineBarreMenus() {
  RendBarreMenus(menuBar(), menuCadre_, poignee_,
                 [this](QMenu* menu, kvp::Menu modele) { ListeFenetres(menu, modele); });
}

void TFenetrePrincipale::ListeFenetres(QMenu* menu, kvp::Menu modele) {
  // The window popup ends with the list of figure windows.
  if (kv::SousMenuDuTexte(menuCadre_, kv::ChaineRessource(CommandeCascade)) != modele) return;
  const QList<QMdiSubWindow*> sous = client_->subWindowList();
  if (!sous.isEmpty()) menu->addSeparator();
  for (int i = 0; i < sous.size(); ++i) {
    QMdiSubWindow* s = sous[i];
    QAction* action = menu->addAction(QString("&%1 %2").arg(i + 1).arg(s->windowTitle()));
    action->setCheckable(true);
    action->setChecked(s == client_->activeSubWindow());
    connect(action, &QAction::triggered, s, [this, s] { client_->setActiveSubWindow(s); });
  }
}

void TFenetrePrincipale::PlaceBarreEtClient() {
  const QRect zone = zone_->rect();
  kvp::Rect r{zone.left(), zone.top(), zone.left() + zone.width(), zone.top() + zone.height()};
  if (barreOutils_ && !barreOutils_->isHidden())
    kvp::EnvoieMessage(barreOutils_->Poignee(), MessagePlaceBarre, 1, intptr_t(&r));
  client_->setGeometry(r.gauche, r.haut, r.droite - r.gauche, r.bas - r.haut);
}

TFenetreFigure* TFenetrePrincipale::FenetreActive() const { return active_.data(); }

bool TFenetrePrincipale::DoitMaximiser() const {
  if (nombreFilles_ == 0 || pleinEcran_) return true;
  QMdiSubWindow* sous = client_->activeSubWindow();
  return sous && sous->isMaximized();
}

TFenetreFigure* TFenetrePrincipale::CreeFenetreFigure(const std::string& nom, bool maximise, bool noir) {
  if (FenetresFigures().size() >= size_t(MaxFenetresFigures)) {
    kv::BoiteMessageStyle(kv::ChaineRessource(6232), kv::ChaineRessource(6216), kvp::MB_ICONEXCLAMATION);
    return nullptr;
  }
  auto* fenetre = new TFenetreFigure(this, nom, noir);
  if (!fenetre->Installe()) {
    delete fenetre;
    return nullptr;
  }
  auto* sous = new SousFenetreFigure;
  sous->setWidget(fenetre);
  sous->setWindowTitle(fenetre->windowTitle());
  client_->addSubWindow(sous);
  // At a background switch the new window takes the old one's place.
  if (!fenetre->PlacePrecedente().isNull()) sous->setGeometry(fenetre->PlacePrecedente());
  if (maximise)
    sous->showMaximized();
  else
    sous->show();
  return fenetre;
}

bool TFenetrePrincipale::VerifieChargement(TFenetreFigure* fenetre) {
  if (fenetre->NomFigure() == "NonKVD") {
    delete fenetre->SousFenetre();
    return false;
  }
  Figure* figure = fenetre->FigureFenetre();
  if (figure && figure->ErreurChargement) {
    figure->Modifiee = 1;
    ++compteurSansNom_;
    fenetre->FixeNomFigure(kv::RemplaceParametres(6228, "n\xB0" + std::to_string(compteurSansNom_)));
    kv::BoiteMessageStyle(kv::ChaineRessourceLignes(6226), kv::ChaineRessource(6216), kvp::MB_ICONEXCLAMATION);
    kvp::EnvoieMessage(fenetre->Poignee(), kvp::WM_COMMAND, 166, 0);
    kvp::EnvoieMessage(fenetre->Poignee(), MessageExecuteTexte, 0, 0);
  }
  return true;
}

QWidget* TFenetrePrincipale::FenetreLogo() const { return fenetreLogo_.data(); }

void TFenetrePrincipale::GereLogo(uintptr_t wParam) {
  if (wParam == 1) {
    fenetreLogo_ = new TFenetreLogo(this, poignee_);
    fenetreLogo_->show();
    return;
  }
  // The logo has painted: it stays about a second.
  if (!fenetreLogo_) return;
  Attente(1);
  delete fenetreLogo_.data();
  if (monoFenetre_) PlaceBarreEtClient();
  if (filleUnique_) {
    filleUnique_->SousFenetre()->showMaximized();
    EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();
  }
}

void TFenetrePrincipale::Demarre() {
  if (avecLogo_) kvp::EnvoieMessage(poignee_, MessageLogo, 1, 0);
  SETFENETREKORVELIN(poignee_);
  std::string chemin;
  for (const std::string& a : arguments_) {
    if (!Contient(a, ".KVF")) continue;
    std::error_code erreur;
    const auto absolu = std::filesystem::absolute(kv::CheminFichier(a), erreur);
    chemin = erreur ? std::string() : kvp::VersCp1252(QString::fromStdString(absolu.string()));
    if (!kv::FichierExiste(chemin)) chemin.clear();
    break;
  }
  if (sansBarreOutils_) MasqueBarre();
  if (monoFenetre_ && !avecLogo_) kvp::PosteMessage(poignee_, kvp::WM_COMMAND, CommandeBarreHorizontale, 0);
  PREVIENTFONDNOIR(fondNoir_);
  filleUnique_ = CreeFenetreFigure(chemin, true, fondNoir_);
  if (filleUnique_ && !chemin.empty() && !VerifieChargement(filleUnique_)) filleUnique_ = nullptr;
  if (filleUnique_ && traitEpais_) filleUnique_->FigureFenetre()->AffichageEnGros = 1;
  // The figure shows once the logo has gone.
  if (filleUnique_ && fenetreLogo_) filleUnique_->SousFenetre()->hide();
  demarrageDiffere_ = true;
  kvp::EnvoieMessage(poignee_, MessageNotification, NotificationOutilFerme, 0);
}

void TFenetrePrincipale::RemplaceFigureInitiale() {
  if (figureInitiale_ && filleUnique_) {
    Figure* f = filleUnique_->FigureFenetre();
    if (f && !f->Modifiee && f->NomCourt.EstVide()) {
      delete filleUnique_->SousFenetre();
      filleUnique_ = nullptr;
    }
  }
  figureInitiale_ = false;
}

void TFenetrePrincipale::NouvelleFigure() {
  if (monoFenetre_ && !ChangementFond()) {
    if (!DemandeRemplacement()) return;
    DetruitFilleUnique();
  }
  if (!ChangementFond()) ++compteurSansNom_;
  PREVIENTFONDNOIR(fondNoir_);
  const bool maximise = monoFenetre_ || (ChangementFond() ? maximiseeAuChangement_ : DoitMaximiser());
  if (!monoFenetre_ && figureInitiale_) RemplaceFigureInitiale();
  TFenetreFigure* f = CreeFenetreFigure("", maximise, fondNoir_);
  if (monoFenetre_ && !ChangementFond()) filleUnique_ = f;
}

void TFenetrePrincipale::ChangeFond() {
  if (fondNoir_)
    kv::DecocheOption(menuCadre_, CommandeFondNoir);
  else
    kv::CocheOption(menuCadre_, CommandeFondNoir);
  fondNoir_ = !fondNoir_;
  if (!FenetresFigures().empty()) {
    // Each window, in table order, hands its figure to a new window of the
    // other colour.
    const std::vector<TFenetreFigure*> copie = FenetresFigures();
    const bool unique = !filleUnique_.isNull();
    const kv::GardeMode<bool> changement(ChangementFond(), true);
    maximiseeAuChangement_ = DoitMaximiser();
    for (TFenetreFigure* f : copie) {
      delete f->SousFenetre();
      NouvelleFigure();
    }
    if (unique && !FenetresFigures().empty()) filleUnique_ = FenetresFigures().front();
  }
  DessineBarreMenus();
}

namespace {

// The cover of the full-screen mode: a pop-up over the frame's caption and
// menu bar, of the active figure's background colour, whose one button ends
// the mode.
class TFenetreCache : public QWidget {
 public:
  TFenetreCache(QWidget* cadre, bool noire, const QRect& place) : QWidget(cadre, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(noire ? "Cache Noire" : "Cache Blanche");
    setWindowTitle("cache");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, noire ? Qt::black : Qt::white);
    setPalette(p);
    setGeometry(place);
    auto* bouton = new QPushButton("X", this);
    bouton->setProperty("id", 104);
    bouton->setGeometry(0, kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre), 16, 16);
    connect(bouton, &QPushButton::clicked, this, &QObject::deleteLater);
  }
};

}  // namespace

void TFenetrePrincipale::PleinEcran() {
  showMaximized();
  // The bar goes as when hidden, but is shown again at the end.
  if (barreOutils_) barreOutils_->hide();
  client_->setGeometry(zone_->rect());
  TFenetreFigure* active = FenetreActive();
  if (active) active->SousFenetre()->showMaximized();
  if (!active || cache_) return;
  const int titre = kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre);
  const QRect place(0, -titre, kvp::MetriqueSysteme(kvp::Metrique::LargeurEcran),
                    2 * titre + kvp::MetriqueSysteme(kvp::Metrique::HauteurMenu));
  cache_ = new TFenetreCache(this, active->Noire(), place);
  connect(cache_.data(), &QObject::destroyed, this, [this] { FinPleinEcran(); });
  cache_->show();
  active->setFocus();
  pleinEcran_ = true;
}

void TFenetrePrincipale::FinPleinEcran() {
  pleinEcran_ = false;
  if (barreVisible_ && barreOutils_) {
    barreOutils_->show();
    PlaceBarreEtClient();
  }
}

void TFenetrePrincipale::FenetreActivee(QMdiSubWindow* sous) {
  TFenetreFigure* nouvelle = sous ? dynamic_cast<TFenetreFigure*>(sous->widget()) : nullptr;
  if (nouvelle == active_.data()) return;
  // The frame lost the focus to one of its tool windows (an entry box, the
  // palette, a list): the figure window stays the active child.
  if (!sous && active_ && !isActiveWindow() && client_->subWindowList().contains(active_->SousFenetre())) return;
  // The old window's deactivation comes before the new one's activation.
  if (TFenetreFigure* ancienne = active_.data()) kvp::EnvoieMessage(ancienne->Poignee(), kvp::WM_MDIACTIVATE, 0, 0);
  active_ = nouvelle;
  if (nouvelle) kvp::EnvoieMessage(nouvelle->Poignee(), kvp::WM_MDIACTIVATE, 1, 0);
}

void TFenetrePrincipale::Notification(uintptr_t code, intptr_t lParam) {
  // The first six items of the bar: "&Fichier" and the figure's popups.
  const auto premiers = std::span(itemsBarre_).first(6);
  switch (code) {
    case NotificationFilleDetruite:
      if (figureInitiale_) {
        figureInitiale_ = false;
        filleUnique_ = nullptr;
      }
      if (nombreFilles_ > 0 && --nombreFilles_ == 0) {
        if (options_.test(102)) kv::ActiveOption(menuCadre_, CommandeFichier);
        for (uint16_t c : ItemsSansFigure) kv::GriseOption(menuCadre_, c == CommandeFenetre ? itemsBarre_[6] : c);
        std::set<int> masques = {2, 3, 6, 7, 124, 127, 128, 129, 130, 133, 134, 136, 139, 165, 169};
        if (!options_.test(102)) masques.insert(BoutonCharger);
        MetAJourBarre(masques, {});
      }
      break;
    case NotificationFilleCreee:
      if (++nombreFilles_ == 1)
        for (uint16_t c : ItemsSansFigure) kv::ActiveOption(menuCadre_, c == CommandeFenetre ? itemsBarre_[6] : c);
      break;
    case NotificationOutilOuvert:
      for (uint16_t c : premiers) kv::GriseOption(menuCadre_, c);
      kv::GriseOption(menuCadre_, CommandeAPropos);
      kv::GriseOption(menuCadre_, CommandeFermerTout);
      barreGrises_ = {BoutonCharger};
      if (barreOutils_) barreOutils_->ActiveBouton(CommandeCharger, false);
      for (uint16_t c : std::span(CommandesBarre).subspan(1)) {
        if (barreOutils_) barreOutils_->ActiveBouton(c, false);
        barreGrises_.insert(c);
      }
      break;
    case NotificationOutilFerme:
      kv::ActiveOption(menuCadre_, CommandeFermerTout);
      kv::ActiveOption(menuCadre_, CommandeAPropos);
      if (lParam)
        for (uint16_t c : premiers)
          if (!itemsGrisesFigure_.count(c)) kv::ActiveOption(menuCadre_, c);
      if (barreOutils_) {
        barreOutils_->ActiveBouton(CommandeCharger, !barreGrisesFigure_.count(BoutonCharger));
        for (uint16_t c : std::span(CommandesBarre).subspan(1))
          if (!barreGrisesFigure_.count(c)) barreOutils_->ActiveBouton(c, true);
      }
      barreGrises_ = barreGrisesFigure_;
      break;
    case NotificationItemsGrises: {
      barreGrisesFigure_ = barreGrises_;
      itemsGrisesFigure_.clear();
      if (const auto* grises = reinterpret_cast<const kv::EnsembleObjets*>(lParam))
        for (uint16_t c : itemsBarre_)
          if (c <= 255 && grises->Contient(c)) {
            itemsGrisesFigure_.insert(c);
            kv::GriseOption(menuCadre_, c);
          }
      break;
    }
    default:
      break;
  }
  DessineBarreMenus();
  if (demarrageDiffere_) {
    kvp::FixeMinuterie(poignee_, MinuterieDemarrage, 1);
    ticsDemarrage_ = 0;
    demarrageDiffere_ = false;
  }
}

TFenetreAPropos* TFenetrePrincipale::FenetreAPropos() const { return fenetreAPropos_.data(); }

void TFenetrePrincipale::APropos(bool fermer) {
  if (fermer) {
    if (!fenetreAPropos_) return;
    delete fenetreAPropos_.data();
    kvp::EnvoieMessage(poignee_, MessageNotification, NotificationOutilFerme, 1);
    if (barreVisible_ && barreOutils_) barreOutils_->show();
    return;
  }
  if (fenetreAPropos_) return;
  kvp::EnvoieMessage(poignee_, MessageNotification, NotificationOutilOuvert, 0);
  if (barreVisible_ && barreOutils_) barreOutils_->hide();
  fenetreAPropos_ = new TFenetreAPropos(this, poignee_);
}

void TFenetrePrincipale::Commande(uint16_t commande, intptr_t lParam) {
  QMdiSubWindow* activeSous = client_->activeSubWindow();
  switch (commande) {
    case CommandeNouvelleFigure:
      NouvelleFigure();
      return;
    case CommandeFermerFigure:
      if (TFenetreFigure* f = FenetreActive()) kvp::EnvoieMessage(f->Poignee(), kvp::WM_SYSCOMMAND, kvp::SC_CLOSE, 0);
      return;
    case CommandeCascade:
      client_->cascadeSubWindows();
      return;
    case CommandeMosaique:
      client_->tileSubWindows();
      return;
    case CommandeArrangeIcones:
      return;
    case CommandeFermerTout:
      FermeToutes();
      return;
    case CommandeCharger:
      ChargeFigure();
      return;
    case CommandePreferences: {
      TDialoguePreferences preferences(this, options_, cheminConfiguration_);
      preferences.exec();
      return;
    }
    case CommandeEtatMemoire:
      EtatMemoire();
      return;
    case CommandeAPropos:
      APropos((uintptr_t(lParam) >> 16) == 1);
      return;
    case CommandeBarreCachee:
      MasqueBarre();
      return;
    case CommandeFondNoir:
      ChangeFond();
      return;
    case CommandePleinEcran:
      PleinEcran();
      return;
    case CommandeBarreHorizontale:
      OrienteBarre(BarreHorizontale);
      return;
    case CommandeBarreGauche:
      OrienteBarre(BarreAGauche);
      return;
    case CommandeBarreDroite:
      OrienteBarre(BarreADroite);
      return;
    case CommandeIndex:
      MontreAide(uint16_t(uintptr_t(lParam) >> 16));
      return;
    case CommandeQuitter:
      close();
      return;
    default:
      if (activeSous)
        if (auto* f = dynamic_cast<TFenetreFigure*>(activeSous->widget()))
          kvp::EnvoieMessage(f->Poignee(), kvp::WM_COMMAND, commande, lParam);
      return;
  }
}

intptr_t TFenetrePrincipale::Traite(const kvp::Message& m) {
  switch (m.numero) {
    case kvp::WM_COMMAND:
      Commande(uint16_t(m.wParam), m.lParam);
      return 0;
    case MessageNotification:
      Notification(m.wParam, m.lParam);
      return 0;
    case MessageAutreInstance:
      OuvreFichierTransmis();
      return 0;
    case MessageFermeFille:
      DetruitFilleUnique();
      return 0;
    case MessageLogo:
      GereLogo(m.wParam);
      return 0;
    case kvp::WM_TIMER:
      if (m.wParam == MinuterieDemarrage && ++ticsDemarrage_ >= 11) {
        kvp::ArreteMinuterie(poignee_, MinuterieDemarrage);
        ticsDemarrage_ = 0;
        EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();
      }
      return 0;
    case kvp::WM_SIZE:
      PlaceBarreEtClient();
      return 0;
    default:
      return 0;
  }
}

bool TFenetrePrincipale::eventFilter(QObject* objet, QEvent* e) {
  if (objet == zone_ && e->type() == QEvent::Resize) PlaceBarreEtClient();
  return QMainWindow::eventFilter(objet, e);
}

void TFenetrePrincipale::closeEvent(QCloseEvent* e) {
  if (FermeToutes())
    e->accept();
  else
    e->ignore();
}

}  // namespace kvprog
