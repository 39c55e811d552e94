// Watches one game state through a whole session of play, from checkpoint to checkpoint, and
// tells whether each change between two checkpoints is one the game allows: a placement that
// starts, its resolution, an undo of the last human placement, a set-up from the entries just
// played, the end of the game, or nothing. It also knows from the history which commands must be
// on and what the screen must show, so that a monkey can check a view or a window against it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "rules/game_state.h"
#include "support/game_invariants.h"

namespace tarnivel::testing {

// What the screen shows of a game: as a fake view was told to show it, or as read off the
// window's widgets.
struct ShownGame {
    static constexpr int kNothing = -1;
    static constexpr int kBarred = -2;

    std::array<CommandState, kCommands> commands{};
    bool turnShown = false;
    // The name of the seat whose turn the turn indicator says it is.
    std::string turnName;
    bool busy = false;
    std::array<bool, kSeats> rackShown{};
    std::array<bool, kBoardCells> cellShown{};
    // kNothing, kBarred or a picture number (pictureIndex).
    std::array<int, kBoardCells> cells{};
    // kNothing or a picture number.
    std::array<std::array<int, kTiles>, kSeats> slots{};
    std::array<std::array<bool, kTiles>, kSeats> draggable{};
    // Whether `draggable` also holds the flags of the slots of hidden racks. A window can tell
    // only whether a slot that it shows would start a drag; it leaves this false, and the flags
    // of a hidden rack are then judged once the rack is shown.
    bool hiddenDraggableKnown = true;
    std::array<std::string, kSeats> names;
};

// What the window shows when it first opens: every cell in play and empty, every rack full at
// rotation 0 and shown, nobody named, the commands as the window opens with them.
ShownGame firstScreen();

// What a cell of `state` shows, and a rack slot.
int shownCell(const GameState& state, Cell cell);
int shownSlot(const GameState& state, Seat seat, TileId slot);
bool slotDraggable(const GameState& state, Seat seat, TileId slot);

// Whether anything that a computer move depends on differs between two states: the board, the
// seats, the seat to move, the end and quit flags, or which rack tiles are left.
bool gameMoved(const GameState& a, const GameState& b);

// Counts of what a session went through, for the run's figures.
struct WatchedCounts {
    int checks = 0;
    int setUps = 0;
    int refusedSetUps = 0;
    int placements = 0;
    int captures = 0;
    int undos = 0;
    int ends = 0;
    int scoresShown = 0;

    WatchedCounts& operator+=(const WatchedCounts& more) {
        checks += more.checks;
        setUps += more.setUps;
        refusedSetUps += more.refusedSetUps;
        placements += more.placements;
        captures += more.captures;
        undos += more.undos;
        ends += more.ends;
        scoresShown += more.scoresShown;
        return *this;
    }
};

// What the End of Game dialog shows in each seat's row: tiles and score, or nothing for a seat
// out of play.
struct ShownScores {
    std::array<std::string, kSeats> tiles;
    std::array<std::string, kSeats> scores;
};

// The rows the End of Game dialog shows for `state`, from the rules' tally, for harnesses
// without a dialog of their own.
ShownScores tallyRows(const GameState& state);

class GameWatcher {
public:
    // Starts from `state` as it is now (the program's first state); the state must outlive the
    // watcher. `closed`, when given, tells whether the program is ending (Quit has been chosen):
    // a game then ends without End Game, and nothing more is shown or set up.
    explicit GameWatcher(const GameState& state, std::function<bool()> closed = {});

    // The New Game dialog's Play button is about to try `entries`; the next check judges the
    // set-up (or its refusal) against them.
    void playing(const SeatEntries& entries);

    // Checks the change since the last check and the state as it is now, and `shown` (when
    // given) against what the screen must show. Returns the first violation, or an empty text.
    // After a violation the watcher takes the state as it is for the next check.
    std::string check(Moment moment, const ShownGame* shown = nullptr);

    // The game on screen has been replaced by one read from a record (Open Game, or the game
    // restored at start): the watcher takes it as it is now, a game set up whose tiles not on the
    // board or in a rack were captured, and whose last placement, when Undo is on, the rules'
    // Undo takes back.
    void gameReplaced();

    // The user has asked for the scores again (Show Scores): when the command is on, the End
    // of Game dialog may open once more for the game that has ended.
    void scoresAsked();
    // The End of Game dialog has opened, showing `shown`. It opens once for each end of a game
    // and once more for each Show Scores, and shows the tally of the board as it is. Returns
    // the first violation, or an empty text.
    std::string scoresOpened(const ShownScores& shown);

    // Whether the Undo command must be on now.
    bool undoExpected() const { return m_undoOn; }
    const SeatCounts& captured() const { return m_captured; }
    const WatchedCounts& counts() const { return m_counts; }

private:
    struct Placement {
        GameState before;
        Cell cell = kNoCell;
        PlacedTile tile;
        SeatCounts capturedBefore{};
    };

    std::string transitionViolation(Moment moment);
    std::string placementStartViolation();
    std::string resolutionViolation();
    std::string setUpViolation(const SeatEntries& entries);
    bool isUndo() const;
    bool closed() const;
    std::string shownViolation(const ShownGame& shown) const;

    const GameState& m_state;
    GameState m_last;
    std::function<bool()> m_closed;
    bool m_lastClosed = false;
    SeatCounts m_captured{};
    bool m_everSetUp = false;
    bool m_undoOn = false;
    // Whether the running or last game's end has had its End of Game dialog, and whether a Show
    // Scores may open it once more.
    bool m_endShown = false;
    bool m_scoresAsked = false;
    std::optional<Placement> m_resolving;
    std::optional<Placement> m_undoable;
    std::optional<SeatEntries> m_entries;
    WatchedCounts m_counts;
};

}  // namespace tarnivel::testing
