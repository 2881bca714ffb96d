// The alert sound. It is heard only in a graphical session: with no Qt GUI
// application, or on a platform without sound (offscreen), nothing plays.
// Every call is counted all the same, so that tests can see that a beep was
// asked for.
#pragma once

namespace kvp {

// Sounds the alert. `genre` is the alert kind of the original interface
// (0 for the default sound, or an MB_ICON* flag); Qt has a single alert
// sound, so the kind changes nothing heard.
void Bip(unsigned genre = 0);

// Number of beeps asked for since the process started.
unsigned long NombreBips();

}  // namespace kvp
