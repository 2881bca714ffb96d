// Reading the configuration file at start-up: the options, and the text of
// its "[Nouvelle figure]" section once a figure without window has run it.
#include <fstream>
#include <iterator>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "kvexport.h"
#include "program/configuration.h"

namespace kvprog {

namespace {

void SectionRefusee(const std::string& chemin) {
  kv::BoiteMessage("La section [Nouvelle figure] du fichier " + chemin +
                       "\r\ncontient une erreur.\r\nCette section ne sera donc pas utilis\xE9" "e pour cette s\xE9" "ance.",
                   "ERREUR");
}

}  // namespace

Options LitConfiguration(const std::string& chemin, std::optional<std::string>& nouvelleFigure) {
  nouvelleFigure.reset();
  std::ifstream f(kv::CheminFichier(chemin), std::ios::binary);
  if (!f) return {};
  const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  LectureConfiguration lecture = AnalyseConfiguration(octets);
  if (lecture.sectionTropLongue) {
    SectionRefusee(chemin);
    return lecture.options;
  }
  if (!lecture.nouvelleFigure) return lecture.options;
  uint8_t vide[256] = {0};
  Figure* essai = CREEFIGUREKVSANSFENETRE(vide);
  const bool reussi = essai && EXECUTETEXTEFIGURE(essai, lecture.nouvelleFigure->c_str(), 1) == 0;
  if (essai) DETRUITFIGUREKV(&essai);
  if (reussi)
    nouvelleFigure = std::move(lecture.nouvelleFigure);
  else
    SectionRefusee(chemin);
  return lecture.options;
}

}  // namespace kvprog
