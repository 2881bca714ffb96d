// A free point in the plane that sticks to a partner point: after the point
// moved, it is tried at the partner's position, and stays there when the two
// then coincide. Shared by the mouse drag and the arrow keys.
#pragma once

#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

struct EtatCollage {
  Reel x, y;              // position before the move
  bool confondu = false;  // it coincided with its valid partner
};
enum class IssueCollage {
  Annule,  // the partner is gone while they coincided: the move is undone
  Libre,   // the point stays where it was moved
  Colle,   // the point is at its partner's position
};

// The piloted object is a code-1 point with a partner.
bool ACollage(const Figure& f);
// Taken before the piloted point's free values change.
EtatCollage AvantCollage(const Figure& f);
// After they changed: the marked dependants recomputed, the partner tried.
IssueCollage EssaieCollage(Figure& f, const EtatCollage& avant);

}  // namespace kv
