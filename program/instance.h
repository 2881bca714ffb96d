// The hand-over between running copies of the program, for one user: the
// first copy listens on a local socket ("korvelin-<uid>", KV_INSTANCE
// overrides it, user access only); a later copy hands its first figure file
// over ("ouvre <absolute path>"), or asks the frame to show itself
// ("montre") when it has no argument, waits for "ok" and ends.
#pragma once

#include <string>
#include <vector>

namespace kvprog {

class TFenetrePrincipale;

// True when a running copy took the request: this copy ends (exit code 0).
// Otherwise this copy listens for later ones (or runs alone when it cannot).
bool TransmetOuEcoute(const std::vector<std::string>& arguments);
// The frame that serves the requests; those that came before it wait for
// it. nullptr at shut-down.
void FixeCadreDesAutresCopies(TFenetrePrincipale* cadre);
// Stops listening (program end).
void TermineEcoute();

}  // namespace kvprog
