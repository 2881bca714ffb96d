// Time of day, from the system clock or from a source that tests install.
#pragma once

#include <functional>

namespace kvp {

// Seconds since local midnight (with milliseconds), from the current source.
double SecondesDuJour();

// Installs a source of the time of day; an empty function puts the system
// clock back.
void RemplaceHorloge(std::function<double()> source);

}  // namespace kvp
