#include "program/instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <unistd.h>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "kvexport.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/messages.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace {

constexpr int DelaiConnexionMs = 500;
constexpr int DelaiReponseMs = 2000;
constexpr int DelaiVerrouMs = 10000;
constexpr int EssaisAvantReprise = 5;
constexpr int PauseEntreEssaisMs = 100;

QLocalServer* serveur = nullptr;
TFenetrePrincipale* cadreServi = nullptr;
QStringList enAttente;

QString NomServeur() {
  const QString nom = qEnvironmentVariable("KV_INSTANCE");
  return nom.isEmpty() ? QString("korvelin-%1").arg(::getuid()) : nom;
}

// The request of this copy: "montre", "ouvre <path>", or "" (nothing to tell).
QString Demande(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return "montre";
  for (const std::string& a : arguments)
    if (kv::Majuscules(a).find(".KVF") != std::string::npos)
      return "ouvre " + kvp::DepuisCp1252(CheminComplet(a));
  return {};
}

bool Envoie(const QString& demande) {
  QLocalSocket socket;
  socket.connectToServer(NomServeur());
  if (!socket.waitForConnected(DelaiConnexionMs)) return false;
  if (!demande.isEmpty()) {
    socket.write((demande + '\n').toUtf8());
    socket.flush();
    socket.waitForBytesWritten(DelaiReponseMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(DelaiReponseMs)) {
    }
  }
  socket.disconnectFromServer();
  return true;
}

void Sert(const QString& demande) {
  if (!cadreServi) {
    enAttente << demande;
    return;
  }
  if (demande == "montre") {
    if (cadreServi->isMinimized()) cadreServi->showNormal();
    cadreServi->raise();
    cadreServi->activateWindow();
  } else if (demande.startsWith("ouvre ")) {
    uint8_t chemin[256];
    kv::VersChaineK(chemin, kvp::VersCp1252(demande.mid(6)));
    SETPARAMETRESKORVELIN(chemin);
    kvp::PosteMessage(cadreServi->Poignee(), MessageAutreInstance, 0, 0);
  }
}

void Accepte() {
  while (QLocalSocket* socket = serveur->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
      while (socket->canReadLine()) {
        const QString ligne = QString::fromUtf8(socket->readLine()).trimmed();
        socket->write("ok\n");
        socket->flush();
        Sert(ligne);
      }
    });
  }
}

bool Ecoute() {
  serveur = new QLocalServer;
  serveur->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(serveur, &QLocalServer::newConnection, serveur, Accepte);
  if (serveur->listen(NomServeur())) return true;
  delete serveur;
  serveur = nullptr;
  return false;
}

}  // namespace

bool TransmetOuEcoute(const std::vector<std::string>& arguments) {
  const QString demande = Demande(arguments);
  if (Envoie(demande)) return true;
  // Copies starting together take turns to ask and then listen, so that
  // only one of them serves: a copy that is making the name refuses
  // connections for a moment, and another copy taking that for a dead
  // copy's name and taking it over would leave two copies serving. The
  // lock is per user, and a lock left by a dead copy is taken over.
  QLockFile verrou(QDir(QDir::tempPath()).filePath(NomServeur() + ".verrou"));
  const bool tenu = verrou.tryLock(DelaiVerrouMs);
  if (Envoie(demande)) return true;
  if (Ecoute()) return false;
  // The name is in use but nobody answers: a copy that died left it.
  if (tenu) QLocalServer::removeServer(NomServeur());
  Ecoute();  // failing: this copy runs alone
  return false;
}

void FixeCadreDesAutresCopies(TFenetrePrincipale* cadre) {
  cadreServi = cadre;
  if (!cadre) return;
  const QStringList demandes = std::exchange(enAttente, {});
  for (const QString& d : demandes) Sert(d);
}

void TermineEcoute() {
  cadreServi = nullptr;
  delete serveur;
  serveur = nullptr;
}

}  // namespace kvprog
