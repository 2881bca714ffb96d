// The version check at start-up.
#include <gtest/gtest.h>

#include "program/verification.h"

namespace {

TEST(Verification, LesBibliothequesChargeesSontDeLaVersionDuProgramme) {
  std::string message;
  EXPECT_TRUE(kvprog::VerifieVersions(kvprog::VersionBibliotheque("libformulix.so"),
                                      kvprog::VersionBibliotheque("libkvexport.so"), message));
  // Fixes the number itself, since two libraries that only agree with the program would pass the
  // check above. The messages in the table below spell out 2.04 as well, so a change of version
  // touches both tests.
  EXPECT_EQ(kvprog::VersionBibliotheque("libformulix.so"), "2.04");
}

TEST(Verification, LaPremiereDifferenceDonneLeMessage) {
  struct Cas {
    const char* formulix;
    const char* kvexport;
    const char* message;  // "" when both match
  };
  const Cas cas[] = {
      {"2.04", "2.04", ""},
      // FORMULIX is named even when KVEXPORT differs too.
      {"2.03", "1.0", "La version 2.04 de KORVELIN.EXE ne peut fonctionner avec la version 2.03 de FORMULIX.DLL."},
      {"2.04", "2.05", "La version 2.04 de KORVELIN.EXE ne peut fonctionner avec la version 2.05 de KVEXPORT.DLL."},
      {"2.04 ", "2.04", "La version 2.04 de KORVELIN.EXE ne peut fonctionner avec la version 2.04  de FORMULIX.DLL."},
      {"", "2.04", "La version 2.04 de KORVELIN.EXE ne peut fonctionner avec la version  de FORMULIX.DLL."},
  };
  for (const Cas& c : cas) {
    std::string message;
    // An empty expected message means success, so its first character gives the expected result.
    // Versions compare as exact text: "2.04 " with its trailing space is refused.
    EXPECT_EQ(kvprog::VerifieVersions(c.formulix, c.kvexport, message), *c.message == 0) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
