// The configuration reader on arbitrary bytes, and the writer's output read
// back: the options written are the options read, and writing again gives
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "program/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string octets(reinterpret_cast<const char*>(data), size);
  const kvprog::LectureConfiguration lecture = kvprog::AnalyseConfiguration(octets);
  kvprog::Options options = lecture.options;
  options.flip(size_t(size % 19 + 101));
  const std::string section = "Figure Korveli\r\nFin de la figure\r\n";
  const std::string ecrit = kvprog::ConstruitConfiguration(octets, options, &section);
  const kvprog::LectureConfiguration relue = kvprog::AnalyseConfiguration(ecrit);
  for (int e = kvprog::OptionPremiere; e <= kvprog::OptionDerniere; ++e)
    if (relue.options.test(size_t(e)) != options.test(size_t(e))) std::abort();
  if (!relue.nouvelleFigure && !relue.sectionTropLongue) std::abort();
  if (relue.nouvelleFigure && *relue.nouvelleFigure != section) std::abort();
  if (kvprog::ConstruitConfiguration(ecrit, options, &section) != ecrit) std::abort();
  return 0;
}
