// A GameView that shows nothing, for long runs where a log of every call would only cost time.
#pragma once

#include "flow/headless_view.h"

namespace tarnivel::testing {

class SilentView final : public UndrawnView {
public:
    // Nothing is asked in these runs; a question would be answered No.
    bool confirm(const std::string&, const std::string&) override { return false; }
    void showNewGameDialog(const PlayHandler&) override {}
    void showScores() override {}
    void yieldToUi() override {}
    void idleForUi(double) override {}
};

}  // namespace tarnivel::testing
