#include "program/routage.h"

namespace kvprog {

bool MessageAuMoteur(Figure* figure, const kvp::Message& message) {
  if (!figure) return false;
  if (message.numero == kvp::WM_SIZE) {
    const auto taille = uint32_t(message.lParam);
    const KvRect r{0, 0, int16_t(taille & 0xFFFF), int16_t(taille >> 16)};
    CHANGETAILLE(figure, &r);
    return true;
  }
  // Keys, characters, mouse and ticks: the engine's message handler drags,
  // pilots and runs the key-bound commands, and repaints what changed.
  MessageKV m{message.fenetre, message.numero, message.wParam, message.lParam, 0};
  return TRAITEMESSAGEKV(figure, &m) != 0;
}

void RepeintParMoteur(Figure* figure, uintptr_t fenetre) {
  if (!figure) return;
  kvp::ContexteFenetre contexte(fenetre);
  REPEINTFIGUREKV(figure, contexte.Poignee());
}

}  // namespace kvprog
