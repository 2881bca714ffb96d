// The clipboard. A picture copied "as a metafile picture" goes on it as SVG
// ("image/svg+xml") and PNG (as an image), and, for this program's own paste,
// as the recording itself under the private type below together with its
// size in HIMETRIC units (hundredths of a millimetre). The recording stays in
// this process: another program finds the SVG and PNG only.
#pragma once

#include <memory>

#include "platform/metafichier.h"

namespace kvp {

inline constexpr const char* TypeImageKorvelin = "application/x-korvelin-metafichier";

struct ImagePressePapiers {
  std::shared_ptr<const Metafichier> metafichier;
  int largeurHimetrique = 0;
  int hauteurHimetrique = 0;
};

// Whether the clipboard can be reached now (the engine asks before it builds
// a picture to copy).
bool PressePapiersDisponible();
// For tests: while set, the clipboard cannot be reached (as when another
// program holds it open): copies fail and nothing is pasted.
void SimuleEchecPressePapiers(bool echec);

// The picture's size in pixels is its HIMETRIC size at 96 pixels per inch
// (at least one pixel). False when no clipboard can be reached.
bool CopieImage(const ImagePressePapiers& image);
// The recording put there by CopieImage, when the clipboard still holds it.
bool CollerImage(ImagePressePapiers& image);

}  // namespace kvp
