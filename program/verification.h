// Start-up checks of the program.
#pragma once
#include <string>

namespace kvprog {

// Version text of a loaded library, read through that library's own handle
// (each library exports NUMERODEVERSION under the same name). "" when the
// library is not loaded or has no such export.
std::string VersionBibliotheque(const char* fichier);

// Compares the program's version with formulix and then kvexport; on a
// difference returns false and sets 'message' to the text of the fatal box.
bool VerifieVersions(std::string& message);

}  // namespace kvprog
