/*
 * Puts a picture on the clipboard in several formats and takes the program's own recording back
 * from it. The clipboard carries only a number under the private type; the recording itself waits
 * in a map in this process, and CollerImage uses the number to find it.
 */
#include "platform/pressepapiers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cmath>
#include <map>

#include "platform/application.h"

namespace kvp {

namespace {

// Recordings this process put on the clipboard, by number.
std::map<int, ImagePressePapiers>& Copies() {
  static std::map<int, ImagePressePapiers> copies;
  return copies;
}

// 2540 units make an inch, so 5080 gives 192 pixels. The sign is dropped, and a tiny size such as
// 10 rounds to 0 and is raised to 1.
int Pixels(int himetrique) { return std::max(1, int(std::lround(std::abs(himetrique) * 96.0 / 2540.0))); }

bool echecSimule = false;

QClipboard* PressePapiers() {
  if (echecSimule) return nullptr;
  AssureApplication();
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

bool PressePapiersDisponible() { return PressePapiers() != nullptr; }

void SimuleEchecPressePapiers(bool echec) { echecSimule = echec; }

bool CopieImage(const ImagePressePapiers& image) {
  QClipboard* pp = PressePapiers();
  if (!pp || !image.metafichier) return false;
  static int numero = 0;
  // Only the last copy can still be on the clipboard.
  Copies().clear();
  // Numbers start at 1 and grow with each copy, so a number from an earlier copy in this process
  // finds nothing.
  Copies()[++numero] = image;
  const int l = Pixels(image.largeurHimetrique), h = Pixels(image.hauteurHimetrique);
  auto* donnees = new QMimeData;
  donnees->setData("image/svg+xml",
                   image.metafichier->VersSvg(l, h, std::abs(image.largeurHimetrique) / 100.0,
                                              std::abs(image.hauteurHimetrique) / 100.0));
  donnees->setImageData(image.metafichier->VersImage(l, h));
  donnees->setData(TypeImageKorvelin, QByteArray::number(numero) + ' ' + QByteArray::number(image.largeurHimetrique) +
                                          ' ' + QByteArray::number(image.hauteurHimetrique));
  // The clipboard takes ownership of the data object.
  pp->setMimeData(donnees);
  return true;
}

bool CollerImage(ImagePressePapiers& image) {
  QClipboard* pp = PressePapiers();
  if (!pp) return false;
  const QMimeData* donnees = pp->mimeData();
  if (!donnees || !donnees->hasFormat(TypeImageKorvelin)) return false;
  const QList<QByteArray> champs = donnees->data(TypeImageKorvelin).split(' ');
  if (champs.size() != 3) return false;
  // Text that is not a number gives 0, which no copy uses. The sizes come from the stored copy,
  // and on failure the caller's image is left untouched.
  auto it = Copies().find(champs[0].toInt());
  if (it == Copies().end()) return false;
  image = it->second;
  return true;
}

}  // namespace kvp
