// The layer draws text and runs timers through Qt, which needs one
// application object per process. The program creates its own; a library or
// a test used without it gets one here, created on first need.
#pragma once

namespace kvp {

void AssureApplication();

}  // namespace kvp
