// Start-up checks of the program.
#pragma once
#include <string>
#include <string_view>

namespace kvprog {

// Version text of a loaded library, read through that library's own handle
// (each library exports NUMERODEVERSION under the same name). "" when the
// library is not loaded or has no such export.
std::string VersionBibliotheque(const char* fichier);

// Compares the program's version, as an exact text, with that of formulix
// and then of kvexport; at the first difference returns false and sets
// 'message' to the text of the fatal box (Windows-1252).
bool VerifieVersions(std::string_view formulix, std::string_view kvexport, std::string& message);

}  // namespace kvprog
