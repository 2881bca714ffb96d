#include "program/verification.h"

#include <dlfcn.h>

#include <cstdint>

#include "common/version.h"

namespace kvprog {

std::string VersionBibliotheque(const char* fichier) {
  void* poignee = dlopen(fichier, RTLD_NOW | RTLD_NOLOAD);
  if (!poignee) return {};
  using Fonction = void (*)(uint8_t*);
  auto f = reinterpret_cast<Fonction>(dlsym(poignee, "NUMERODEVERSION"));
  std::string r;
  if (f) {
    uint8_t tampon[256] = {};
    f(tampon);
    r.assign(reinterpret_cast<const char*>(tampon + 1), tampon[0]);
  }
  dlclose(poignee);
  return r;
}

bool VerifieVersions(std::string& message) {
  for (const char* bib : {"libformulix.so", "libkvexport.so"}) {
    const std::string v = VersionBibliotheque(bib);
    if (v != kv::VersionKorvelin) {
      message = std::string("Version de ") + bib + " incorrecte : " + (v.empty() ? "absente" : v) +
                " au lieu de " + kv::VersionKorvelin;
      return false;
    }
  }
  return true;
}

}  // namespace kvprog
