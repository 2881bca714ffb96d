/*
 * Gathers the helpers for message boxes, paths and menus. Paths arrive as Windows-1252 bytes;
 * Normalise turns them into Qt text with "/" separators before Qt sees them, and the functions
 * that change directory all end in Entre. That directory belongs to the whole process, so a change
 * alters how later relative paths resolve, including in CheminComplet and AccepteChemin.
 */
#include "program/utilitaires.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "platform/boites.h"
#include "platform/texte.h"

namespace kvprog {

namespace {

int BoiteGardantLeFocus(std::string_view texte, std::string_view titre, unsigned style) {
  // A QPointer becomes null if the widget is destroyed while the box is open, so the focus is
  // never given to a dead widget.
  QPointer<QWidget> focus = QApplication::focusWidget();
  const int reponse = kvp::MontreBoite(texte, titre, style | kvp::MB_TASKMODAL);
  if (focus) focus->setFocus();
  return reponse;
}

QString VersQt(std::string_view chemin) { return kvp::DepuisCp1252(chemin); }

// The directory part of a path ("" when it has none), separators kept.
std::string_view PartieRepertoire(std::string_view chemin) {
  const auto separateur = chemin.find_last_of("/\\");
  if (separateur == std::string_view::npos) return {};
  // A separator in first place is kept, so "/a.txt" gives "/" and not an empty part; "a/b/c.txt"
  // gives "a/b".
  return chemin.substr(0, separateur == 0 ? 1 : separateur);
}

bool Entre(const QString& repertoire) { return !repertoire.isEmpty() && QDir::setCurrent(repertoire); }

QString Normalise(std::string_view chemin) {
  QString s = VersQt(chemin);
  s.replace('\\', '/');
  return s;
}

}  // namespace

int BoiteMessageNum(unsigned texte, unsigned titre, unsigned style) {
  return BoiteGardantLeFocus(kv::ChaineRessource(texte), kv::ChaineRessource(titre), style);
}

int BoiteMessageTexte(std::string_view texte, std::string_view titre) {
  return BoiteGardantLeFocus(texte, titre, 0);
}

std::string_view ApresChemin(std::string_view chemin) {
  const auto separateur = chemin.find_last_of("/\\:");
  return separateur == std::string_view::npos ? chemin : chemin.substr(separateur + 1);
}

std::string_view ExtensionDe(std::string_view chemin) {
  // Searching the last component alone keeps a dot in a directory name from counting: "dir.x/abc"
  // has no extension.
  const std::string_view nom = ApresChemin(chemin);
  const auto point = nom.rfind('.');
  return point == std::string_view::npos ? nom.substr(nom.size()) : nom.substr(point);
}

bool AJoker(std::string_view texte) { return texte.find_first_of("*?") != std::string_view::npos; }

// What follows the dot is not checked: "fig_1.a-b" passes, while "1fig", ".abc" and "a.b.c" are
// refused. Bytes are compared as unsigned, and accented letters are refused before the dot.
bool NomValide(std::string_view nom) {
  const std::string_view n = ApresChemin(nom);
  auto lettre = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (n.empty() || !lettre(n[0])) return false;
  const auto point = n.find('.');
  if (point == std::string_view::npos) return true;
  if (n.find('.', point + 1) != std::string_view::npos) return false;
  for (unsigned char c : n.substr(0, point))
    if (!lettre(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

bool FichierIllisible(std::string_view chemin) {
  std::ifstream f(kv::CheminFichier(chemin), std::ios::binary);
  return !f.is_open();
}

int NatureFichier(std::string_view chemin) {
  const QFileInfo info(Normalise(chemin));
  if (!info.exists()) return 0;
  // Both tests are needed: access() can succeed for a privileged user although the owner's write
  // bit is clear, and that bit says nothing about the rights of another user.
  const bool ecritureProprietaire = info.permissions() & QFileDevice::WriteOwner;
  const bool inscriptible = ::access(kv::CheminFichier(chemin).c_str(), W_OK) == 0;
  return ecritureProprietaire && inscriptible ? 1 : 2;
}

bool VaAuRepertoire(std::string_view chemin) {
  // Separators beyond the first 80 bytes are ignored.
  const std::string_view repertoire = PartieRepertoire(chemin.substr(0, std::min<size_t>(chemin.size(), 80)));
  if (repertoire.empty()) return true;
  return Entre(Normalise(repertoire));
}

bool RepertoireUtilisable(std::string_view chemin) {
  // Stops at one character so that "/" stays the root. An empty text then means the current
  // directory.
  QString s = Normalise(chemin);
  while (s.size() > 1 && s.endsWith('/')) s.chop(1);
  if (s.isEmpty()) s = QDir::currentPath();
  return Entre(s);
}

bool VaAuPremierDisque() { return Entre(QDir::homePath()) || Entre("/"); }

std::string CheminComplet(std::string_view chemin) {
  if (chemin.empty()) return {};
  return kvp::VersCp1252(QFileInfo(Normalise(chemin)).absoluteFilePath());
}

bool CheminUtilisable(const QString& chemin) {
  const std::string octets = kvp::VersCp1252(chemin);
  // Characters outside Windows-1252 do not survive the round trip, which is how they are detected.
  return octets.size() <= 255 && kvp::DepuisCp1252(octets) == chemin;
}

bool AccepteChemin(const QString& chemin) {
  // Tested as an absolute path, so a short relative name can be refused in a deep directory.
  if (CheminUtilisable(QFileInfo(chemin).absoluteFilePath())) return true;
  kvp::MontreBoite(kv::MessageParametre(6231, kvp::VersCp1252(chemin).substr(0, 255), 0), kv::ChaineRessource(6216),
                   kvp::MB_ICONEXCLAMATION | kvp::MB_TASKMODAL);
  return false;
}

void ActiveMenu(kvp::Menu menu) {
  const int n = kvp::NombreOptions(menu);
  for (int i = 0; i < n; ++i) kvp::GriseOption(menu, i, false);
}

// Adding k to the position keeps the source order: three items inserted at 2 land at 2, 3 and 4.
// Texts are cut to 44 bytes, and grey or checked states are not passed on.
void InsereMenu(kvp::Menu destination, kvp::Menu source, int position) {
  const int n = kvp::NombreOptions(source);
  for (int k = 0; k < n; ++k) {
    const std::string texte = kvp::TexteOption(source, k).substr(0, 44);
    if (kvp::Menu sous = kvp::SousMenu(source, k))
      kvp::AjouteSousMenuEmprunte(destination, texte, sous, position + k);
    else if (kvp::EstSeparateur(source, k))
      kvp::AjouteSeparateur(destination, position + k);
    else
      kvp::AjouteOption(destination, texte, kvp::CommandeOption(source, k), position + k);
  }
}

}  // namespace kvprog
