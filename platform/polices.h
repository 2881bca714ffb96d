// Fonts of the drawing layer: the faces the system names are drawn with the
// free fonts installed here, and texts of the face "Symbol" go through the
// Symbol encoding (see contexte.h for the rules).
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include <string_view>

#include "platform/contexte.h"

namespace kvp {

// True for the face "Symbol" (any case).
bool EstPoliceSymbole(const std::string& nom);

// The Unicode text of single bytes in the Symbol encoding, and the
// character of one byte.
QString DepuisSymbole(std::string_view octets);
char16_t CaractereSymbole(unsigned char octet);

// A Qt font for a description whose height and width are in device pixels:
// its ascent plus descent equals the height. `echelleX` receives the
// horizontal scale that makes the average character as wide as asked (1 when
// the width is 0). No antialiasing.
QFont PoliceQt(const DescriptionPolice& appareil, double& echelleX);

// Draws a text by the top-left corner of its first character, with its
// background box in opaque mode; no antialiasing.
void PeintTexteQt(QPainter& peintre, Point coin, const Contexte::Ecriture& e);

}  // namespace kvp
