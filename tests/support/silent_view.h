// A GameView that shows nothing, for long runs where a log of every call would only cost time.
#pragma once

#include "flow/headless_view.h"

namespace tarnivel::testing {

// Nothing is asked in these runs; a question would be answered No.
using SilentView = BlankView;

}  // namespace tarnivel::testing
