// GameViews without a window, for programs that play games on virtual time: the New Game
// dialog plays the entries it is given, and the scores dialog closes at once.
#pragma once

#include <functional>
#include <utility>

#include "flow/game_view.h"

namespace tarnivel {

// A GameView whose drawing operations do nothing, for programs without a window; what a
// subclass adds decides how time passes and what the dialogs answer.
class UndrawnView : public GameView {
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
    void endProgram() override {}
};

// A GameView that shows nothing and asks nothing (a question is answered No): for long runs
// where a log of every call would only cost time.
class BlankView final : public UndrawnView {
public:
    void confirm(const std::string&, const std::string&,
                 std::function<void(bool)> answer) override {
        answer(false);
    }
    void showNewGameDialog(const PlayHandler&) override {}
    void showScores() override {}
};

// A GameView that answers Yes to every question and plays the entries it is given in the New
// Game dialog.
class HeadlessView final : public UndrawnView {
public:
    // The entries the next New Game dialog plays.
    void setEntries(const SeatEntries& entries) { m_entries = entries; }
    // Called each time the New Game dialog has set a game up.
    void setOnSetUp(std::function<void()> onSetUp) { m_onSetUp = std::move(onSetUp); }
    // How many times the scores were shown since the last call.
    int takeScoresShown() { return std::exchange(m_scoresShown, 0); }

    void confirm(const std::string&, const std::string&,
                 std::function<void(bool)> answer) override {
        answer(true);
    }
    void showNewGameDialog(const PlayHandler& onPlay) override {
        if (onPlay(m_entries) && m_onSetUp) {
            m_onSetUp();
        }
    }
    void showScores() override { ++m_scoresShown; }

private:
    SeatEntries m_entries;
    std::function<void()> m_onSetUp;
    int m_scoresShown = 0;
};

}  // namespace tarnivel
