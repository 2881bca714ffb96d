// The configuration file (*.cf2): "oui"/"non" keys in the sections "Menu
// Fichier", "Menu Fenêtre" and "Autres Choix" of the profile syntax, and a
// last raw section "[Nouvelle figure]" holding the text run in every new
// figure. Section and key names match ignoring case; the profile code stops
// at "[Nouvelle figure]", whose tail it never parses nor changes.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace kvprog {

using Options = std::bitset<256>;

inline constexpr int OptionPremiere = 101;
inline constexpr int OptionDerniere = 119;
inline constexpr int OptionNouvelleFigure = 121;
inline constexpr size_t TailleMaxConfiguration = 61000;
inline constexpr size_t TailleMaxNouvelleFigure = 60000;

// Every menu option present, invalid objects allowed.
Options OptionsParDefaut();

// The value of a key (profile syntax), "rien" when missing.
std::string ValeurProfil(std::string_view texte, std::string_view section, std::string_view cle);

struct LectureConfiguration {
  Options options;
  // The raw section's text, when the file has one it can use.
  std::optional<std::string> nouvelleFigure;
  // The file or its raw section is too long: the section is not used.
  bool sectionTropLongue = false;
};

// What the file's bytes hold; no test run of the raw section.
LectureConfiguration AnalyseConfiguration(std::string_view octets);

// The file's new bytes from its old ones: the raw section and the sections
// "Fichier", "Fenêtre", "Autres Choix" removed, every key written, and the
// raw section (when given) last, after one empty line.
std::string ConstruitConfiguration(std::string_view ancien, const Options& options,
                                   const std::string* nouvelleFigure);

}  // namespace kvprog

namespace kvprog {

// The options of the file, and in 'nouvelleFigure' the text of its raw
// section when a figure without window runs it without error (else the
// "ERREUR" box). A file that cannot be read gives no option.
Options LitConfiguration(const std::string& chemin, std::optional<std::string>& nouvelleFigure);

}  // namespace kvprog
