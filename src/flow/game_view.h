// Everything the game session shows, asks or lets the user interface do goes through this
// interface. The main window implements it; tests use a recording fake. No call waits: a
// question's answer comes back through the function it is given.
#pragma once

#include <functional>
#include <string>

#include "rules/game_state.h"

namespace tarnivel {

// Called by the New Game dialog's Play button with the four typed entries; true when the game
// has been set up and the dialog may close.
using PlayHandler = std::function<bool(const SeatEntries&)>;

// One step of a game, as a game record keeps it: a game set up, a placement resolved (the seat
// that placed, where, which tile, turned how), the last placement taken back, the game ended.
struct GameStep {
    enum class Kind { Start, Placement, Undo, End };
    Kind kind = Kind::Start;
    Seat seat = 0;
    Cell cell = kNoCell;
    TileId tile = 0;
    Rotation rotation = 0;
    // For a placement: false when it ended the game, whose end follows.
    bool gameGoesOn = true;
};

class GameView {
public:
    virtual ~GameView() = default;

    // The cell shows its state at the next repaint: nothing for Empty and OutOfPlay, the
    // barred-cell picture for Blocked, its tile's picture for Occupied.
    virtual void drawCell(Cell cell) = 0;
    // As drawCell, and the cell has been repainted on screen when the call returns.
    virtual void refreshCell(Cell cell) = 0;
    // The slot shows its tile at the slot's rotation when available, nothing when not, and can
    // be dragged exactly when isDraggable says so; it has been repainted when the call returns.
    virtual void drawRackSlot(Seat seat, TileId slot) = 0;
    // All 17 slots of the seat are shown and usable, or hidden and unusable, together.
    virtual void showRack(Seat seat, bool shown) = 0;
    // Exactly the cells in play are shown, without pictures, in a square sized for the count.
    virtual void setBoardArea(int playerCount) = 0;
    // The turn indicator says that it is the turn of the seat called `name`, and is shown or
    // hidden. The view puts the words around the name.
    virtual void setTurnIndicator(const std::string& name, bool shown) = 0;
    // The wait pointer for the whole program, on or off (not counted: one off undoes any ons).
    virtual void setBusy(bool on) = 0;
    virtual void setCommandState(Command command, bool shown, bool on) = 0;
    // The seats' name labels show the current names, and the window has been repainted.
    virtual void repaintAll() = 0;
    // Asks a modal Yes/No question with Yes the default; `answer` is called once with true for
    // Yes, false for No (or a dialog that went away), unless the program ends first.
    virtual void confirm(const std::string& text, const std::string& title,
                         std::function<void(bool)> answer) = 0;
    // Opens the New Game dialog; its Play button calls `onPlay`, and the dialog closes when that
    // returns true or when it is cancelled.
    virtual void showNewGameDialog(const PlayHandler& onPlay) = 0;
    // Opens the End of Game dialog.
    virtual void showScores() = 0;
    // The placement's pause begins (true) or ends. The session drops every command that comes
    // meanwhile but Quit; a view may also hold the user's input back, so that no menu opens.
    virtual void holdInput(bool /*held*/) {}
    // Closes the help viewer and the main window and ends the event loop.
    virtual void endProgram() = 0;
    // Told after each step of the game, once the state shows it: a set-up, a placement resolved
    // and the turn passed (before the end test, so before any End of Game dialog), an undo, the
    // end of the game (each time the End of Game handling runs). Draws nothing; a view may keep a
    // record of the game or tell what happened, and one that does neither ignores it.
    virtual void stepTaken(const GameStep& /*step*/) {}
};

}  // namespace tarnivel
