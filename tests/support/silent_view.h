// A GameView that shows nothing, for long runs where a log of every call would only cost time.
#pragma once

#include "flow/game_view.h"

namespace tarnivel::testing {

class SilentView final : public GameView {
public:
    void drawCell(Cell) override {}
    void refreshCell(Cell) override {}
    void drawRackSlot(Seat, TileId) override {}
    void showRack(Seat, bool) override {}
    void setBoardArea(int) override {}
    void setTurnIndicator(const std::string&, bool) override {}
    void setBusy(bool) override {}
    void setCommandState(Command, bool, bool) override {}
    void repaintAll() override {}
    // Nothing is asked in these runs; a question would be answered No.
    bool confirm(const std::string&, const std::string&) override { return false; }
    void showNewGameDialog(const PlayHandler&) override {}
    void showScores() override {}
    void yieldToUi() override {}
};

}  // namespace tarnivel::testing
