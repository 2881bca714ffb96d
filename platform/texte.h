// Conversions between the engine's Windows-1252 bytes and Qt's Unicode text.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kvp {

QString DepuisCp1252(std::string_view octets);
// Characters without a Windows-1252 byte become '?'.
std::string VersCp1252(const QString& texte);

}  // namespace kvp
