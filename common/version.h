#pragma once
// Version text that the program and both libraries must agree on.
namespace kv {
inline constexpr char VersionKorvelin[] = "2.04";
}
