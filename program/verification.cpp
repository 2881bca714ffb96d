/*
 * Reads the version that a loaded library reports and compares versions for equality, building a
 * French message at the first mismatch.
 */
#include "program/verification.h"

#include <dlfcn.h>

#include <cstdint>
#include <utility>

#include "common/version.h"

namespace kvprog {

std::string VersionBibliotheque(const char* fichier) {
  // RTLD_NOLOAD gives a handle only if the library is already loaded; that handle still counts as
  // a reference, hence the dlclose.
  void* poignee = dlopen(fichier, RTLD_NOW | RTLD_NOLOAD);
  if (!poignee) return {};
  using Fonction = void (*)(uint8_t*);
  auto f = reinterpret_cast<Fonction>(dlsym(poignee, "NUMERODEVERSION"));
  std::string r;
  if (f) {
    uint8_t tampon[256] = {};
    f(tampon);
    // The first byte is the length, the text follows: 3,'1','.','2' gives "1.2".
    r.assign(reinterpret_cast<const char*>(tampon + 1), tampon[0]);
  }
  dlclose(poignee);
  return r;
}

bool VerifieVersions(std::string_view formulix, std::string_view kvexport, std::string& message) {
  const std::pair<std::string_view, const char*> bibliotheques[] = {{formulix, " de FORMULIX.DLL."},
                                                                    {kvexport, " de KVEXPORT.DLL."}};
  for (const auto& [version, nom] : bibliotheques) {
    if (version == kv::VersionKorvelin) continue;
    message = std::string("La version ") + kv::VersionKorvelin +
              " de KORVELIN.EXE ne peut fonctionner avec la version " + std::string(version) + nom;
    return false;
  }
  return true;
}

}  // namespace kvprog
