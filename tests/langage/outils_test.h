// Small helpers shared by the language tests.
#pragma once

#include <QString>
#include <string>

#include "platform/texte.h"

namespace kv::test {

// Engine text (Windows-1252) from a UTF-8 literal of the test source.
inline std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }

}  // namespace kv::test
