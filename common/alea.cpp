#include "common/alea.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/horloge.h"

namespace kv {

namespace {
uint32_t graine = 0;

// Seeded when the deliverable is loaded, before any module's start-up.
struct GraineAuChargement {
  GraineAuChargement() { InitialiseAlea(); }
} graineAuChargement;

uint32_t Suivant() {
  graine = graine * 134775813u + 1u;
  return graine;
}
}  // namespace

void FixeGraineAlea(uint32_t g) { graine = g; }
uint32_t GraineAlea() { return graine; }

void GraineAleaHorloge() {
  graine = uint32_t(std::llround(kvp::SecondesDuJour() * 1000.0));
}

void InitialiseAlea() {
  if (const char* v = std::getenv("KV_ALEA"); v && *v) {
    char* fin = nullptr;
    errno = 0;
    const long long n = std::strtoll(v, &fin, 10);
    if (errno == 0 && fin && *fin == '\0') {
      graine = uint32_t(n);
      return;
    }
  }
  GraineAleaHorloge();
}

int32_t AleaEntier(int32_t n) {
  if (n <= 0) return 0;
  return int32_t((uint64_t(Suivant()) * uint64_t(n)) >> 32);
}

// A 32-bit fraction is exactly a value of the six-byte format.
Reel AleaReel() { return Reel::Brut(double(Suivant()) / 4294967296.0); }

}  // namespace kv
