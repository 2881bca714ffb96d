// Texts on an image drawn without Qt's text layout, which costs several
// microseconds a call: a repaint writes the same few fonts over and over.
//
// For each font (its description in device pixels), the glyph of every byte
// 0x20..0xFF is drawn once by Qt alone, exactly as a text is drawn
// (PeintTexteQt), and kept as runs of ink; a text is then stamped glyph by
// glyph at the sum of the advances before it. A font qualifies only when its
// advances are whole pixels and a calibration (every byte, in runs of text,
// and pairs a layout could join or kern) comes out pixel for pixel as Qt
// draws it; fonts with a width scale, underline or strike-out, taller than
// 200 pixels, and texts with a byte below 0x20 keep going through Qt.
#pragma once

#include <QImage>

#include "platform/contexte.h"

namespace kvp {

// Draws the text of `e` (bytes and Unicode text), its top-left corner at
// `coin`, inside `limites` (device pixels within the image, which is RGB32).
// False when it cannot be drawn so: the caller draws it through Qt.
bool PeintTexteGlyphes(QImage& image, const Rect& limites, Point coin, const Contexte::Ecriture& e);

// Whether texts in this font (in device pixels) are stamped; the byte, when
// given, also qualifies.
bool TexteTamponne(const DescriptionPolice& police, int octet = 'a');

}  // namespace kvp
