// A GameView that writes every call into a log, in order, and answers the dialogs from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rules/game_view.h"
#include "seams/clock.h"

namespace tarnivel::testing {

class RecordingView : public GameView {
public:
    // Each call appends one line such as "drawCell 24" or "setCommandState Undo shown off".
    std::vector<std::string> log;

    // Answers for confirm(), oldest first; an unscripted question is answered No and logged.
    std::deque<bool> confirmAnswers;
    // One entry per opening of the New Game dialog: the entries to try with Play, in order,
    // until one is accepted; when none is, the dialog is cancelled. An unscripted opening
    // cancels.
    std::deque<std::vector<SeatEntries>> newGameScript;
    // Run inside showScores(), oldest first, e.g. to read the tally the dialog would show.
    std::deque<std::function<void()>> scoresScript;
    // Actions run inside the n-th call of yieldToUi (counted from 1).
    std::map<int, std::function<void()>> atYield;

    int yields() const { return m_yields; }
    // Log lines that start with `prefix`.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
    // The position of the first line equal to `line`, or -1.
    int indexOf(const std::string& line) const;

    void drawCell(Cell cell) override;
    void refreshCell(Cell cell) override;
    void drawRackSlot(Seat seat, TileId slot) override;
    void showRack(Seat seat, bool shown) override;
    void setBoardArea(int playerCount) override;
    void setTurnIndicator(const std::string& name, bool shown) override;
    void setBusy(bool on) override;
    void setCommandState(Command command, bool shown, bool on) override;
    void repaintAll() override;
    bool confirm(const std::string& text, const std::string& title) override;
    void showNewGameDialog(const PlayHandler& onPlay) override;
    void showScores() override;
    void yieldToUi() override;
    // Counted and scripted like yieldToUi, as if an event arrived every kIdleStep seconds:
    // moves `clock` on by the time asked for, at most kIdleStep, when one is attached.
    void idleForUi(double seconds) override;
    static constexpr double kIdleStep = 0.01;
    void endProgram() override;

    // When set, idleForUi advances it by the time asked for.
    VirtualClock* clock = nullptr;
    // The last state each command was switched to, as the window would show it.
    std::map<Command, std::pair<bool, bool>> commands;

private:
    void runYieldAction();

    int m_yields = 0;
};

// A RecordingView that also writes what a drawn cell or rack slot holds at the moment of the
// call ("drawCell 24 0/3/1", "refreshCell 25 .", "drawRackSlot 1 4 r0 draggable",
// "drawRackSlot 2 4 empty"), so that a test sees the state was changed before it was drawn.
class WatchingView final : public RecordingView {
public:
    explicit WatchingView(const GameState& state) : m_state(state) {}

    void drawCell(Cell cell) override;
    void refreshCell(Cell cell) override;
    void drawRackSlot(Seat seat, TileId slot) override;

private:
    const GameState& m_state;
};

// A virtual clock whose pauses are written into a view's log, so that tests see where in the
// order of calls a pause falls.
class RecordingClock final : public Clock {
public:
    explicit RecordingClock(RecordingView& view) : m_view(view) {}

    double now() override { return m_clock.now(); }
    void pause(double seconds) override;
    std::uint64_t seed() override { return m_clock.seed(); }
    void advance(double seconds) { m_clock.advance(seconds); }
    VirtualClock& time() { return m_clock; }

private:
    RecordingView& m_view;
    VirtualClock m_clock;
};

const char* commandName(Command command);

}  // namespace tarnivel::testing
