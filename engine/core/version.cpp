// NUMERODEVERSION of the engine.
#include <cstring>

#include "kvexport.h"
#include "common/version.h"

// Writes a length byte, then the characters without their final zero; resultat must hold both.
extern "C" KV_EXPORT void NUMERODEVERSION(uint8_t* resultat) {
  const size_t n = sizeof(kv::VersionKorvelin) - 1;
  resultat[0] = uint8_t(n);
  std::memcpy(resultat + 1, kv::VersionKorvelin, n);
}
