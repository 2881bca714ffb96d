/*
 * Draws the start-up picture into an image and shows it in a centred pop-up. Qt events pass
 * through event() to the window handle, whose WM_PAINT handler draws the border, copies the stored
 * image and posts MessageLogo to the frame. Attente stands apart: it blocks its calling thread by
 * polling the clock.
 */
#include "program/logo.h"

#include <QPainter>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/bureau.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"
#include "platform/horloge.h"
#include "program/messages.h"

namespace kvprog {

void Attente(int secondes) {
  constexpr long Jour = 86400;
  const auto seconde = [] { return long(std::floor(kvp::SecondesDuJour())); };
  // Adding Jour before the modulo keeps the difference positive past midnight: from 86399 to 0
  // gives 1. With secondes = 1 the loop ends once the difference reaches 2.
  const long debut = seconde();
  while ((seconde() - debut + Jour) % Jour <= secondes) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

QImage ImageLogo() {
  // Drawn in the sixteen colours: a circle and a triangle inscribed in it
  // beside the name and the version.
  QImage image(384, 256, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 128));
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setPen(QPen(QColor(255, 255, 0), 3));
  p.drawEllipse(QPointF(96, 128), 64, 64);
  p.setPen(QPen(QColor(0, 255, 255), 2));
  // Vertices lie on the circle of radius 64 around (96, 128): the base is 32 below the centre, and
  // 55.4 is about 64 × √3 / 2.
  const QPointF triangle[] = {{96, 64}, {96 + 55.4, 160}, {96 - 55.4, 160}};
  p.drawPolygon(triangle, 3);
  p.setPen(QColor(255, 255, 255));
  QFont nom("Liberation Serif");
  nom.setPixelSize(34);
  nom.setBold(true);
  p.setFont(nom);
  p.drawText(QRect(164, 80, 212, 56), Qt::AlignCenter, "KORVELIN");
  QFont version("Liberation Sans");
  version.setPixelSize(24);
  p.setFont(version);
  p.drawText(QRect(164, 140, 212, 40), Qt::AlignCenter, "2.04");
  return image;
}

TFenetreLogo::TFenetreLogo(QWidget* cadre, uintptr_t poigneeCadre)
    : QWidget(cadre, Qt::Window | Qt::FramelessWindowHint), cadre_(poigneeCadre), image_(ImageLogo()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Two extra pixels each way leave a one-pixel border around the picture, hence the copy at (1,
  // 1).
  const int largeur = image_.width() + 2, hauteur = image_.height() + 2;
  setGeometry((kvp::MetriqueSysteme(kvp::Metrique::LargeurEcran) - largeur) / 2,
              (kvp::MetriqueSysteme(kvp::Metrique::HauteurEcran) - hauteur) / 2, largeur, hauteur);
  poignee_ = kvp::CreeFenetre(
      [this](const kvp::Message& m) -> intptr_t {
        if (m.numero != kvp::WM_PAINT) return 0;
        kvp::ContexteFenetre dc(poignee_);
        // The border, then the picture inside it.
        dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire));
        // With the null brush, Rectangle draws the outline only.
        dc.Selectionne(kvp::ObjetStock(kvp::Stock::BrosseNulle));
        dc.Rectangle(0, 0, width(), height());
        dc.CopieImage(1, 1, image_.width(), image_.height(), image_, 0, 0);
        kvp::PosteMessage(cadre_, MessageLogo, 0, 0);
        return 0;
      },
      this);
}

// The handler captures this, so its handle is destroyed with the object.
TFenetreLogo::~TFenetreLogo() { kvp::DetruitFenetre(poignee_); }

bool TFenetreLogo::event(QEvent* e) {
  if (kvp::TraduitEvenement(poignee_, this, e)) return true;
  return QWidget::event(e);
}

}  // namespace kvprog
