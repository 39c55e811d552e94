// A GameView that writes every call into a log, in order, and answers the dialogs from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "flow/game_view.h"

namespace tarnivel::testing {

class RecordingView : public GameView {
public:
    // Each call appends one line such as "drawCell 24" or "setCommandState Undo shown off".
    std::vector<std::string> log;

    // Answers for confirm(), oldest first; an unscripted question is answered No and logged.
    // While `holdAnswers` is set, a question's answer waits in `waitingAnswer` instead.
    std::deque<bool> confirmAnswers;
    bool holdAnswers = false;
    std::function<void(bool)> waitingAnswer;
    // One entry per opening of the New Game dialog: the entries to try with Play, in order,
    // until one is accepted; when none is, the dialog is cancelled. An unscripted opening
    // cancels.
    std::deque<std::vector<SeatEntries>> newGameScript;
    // Run inside showScores(), oldest first, e.g. to read the tally the dialog would show.
    std::deque<std::function<void()>> scoresScript;
    // Log lines that start with `prefix`.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const;
    // The position of the first line equal to `line` (after `skip` earlier ones), or -1.
    int indexOf(const std::string& line, int skip = 0) const;

    void drawCell(Cell cell) override;
    void refreshCell(Cell cell) override;
    void drawRackSlot(Seat seat, TileId slot) override;
    void showRack(Seat seat, bool shown) override;
    void setBoardArea(int playerCount) override;
    void setTurnIndicator(const std::string& name, bool shown) override;
    void setBusy(bool on) override;
    void setCommandState(Command command, bool shown, bool on) override;
    void repaintAll() override;
    void confirm(const std::string& text, const std::string& title,
                 std::function<void(bool)> answer) override;
    void showNewGameDialog(const PlayHandler& onPlay) override;
    void showScores() override;
    // Logged as "holdInput on" and "holdInput off": where the placement's pause begins and ends.
    void holdInput(bool held) override;
    void endProgram() override;

    // The last state each command was switched to, as the window would show it.
    std::map<Command, std::pair<bool, bool>> commands;
    // Whether input is held now.
    bool inputHeld = false;
};

// A RecordingView that also writes what a drawn cell or rack slot holds at the moment of the
// call ("drawCell 24 0/3/1", "refreshCell 25 .", "drawRackSlot 1 4 r0 draggable",
// "drawRackSlot 2 4 empty"), so that a test sees the state was changed before it was drawn.
class WatchingView final : public RecordingView {
public:
    explicit WatchingView(const GameState& state) : m_state(&state) {}
    // A view that watches the state it is told to later, for a state made after the view.
    WatchingView() = default;
    void watch(const GameState& state) { m_state = &state; }

    void drawCell(Cell cell) override;
    void refreshCell(Cell cell) override;
    void drawRackSlot(Seat seat, TileId slot) override;

private:
    const GameState* m_state = nullptr;
};

const char* commandName(Command command);

}  // namespace tarnivel::testing
