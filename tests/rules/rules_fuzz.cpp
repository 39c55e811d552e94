// A fuzz target over the rules: the input bytes decode into a sequence of set-ups, placements of
// any tile on any cell at any rotation, clicks, undos and end-of-game commands. A step the game
// would refuse is skipped exactly as the turn controller refuses it; every step that is taken is
// checked by a GameWatcher (the change it made and every invariant of the state), and the first
// violation aborts with its description.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/clock.h"
#include "flow/random.h"
#include "rules/game_state.h"
#include "rules/placement.h"
#include "rules/undo.h"
#include "support/game_watcher.h"
#include "support/silent_view.h"

namespace tarnivel {
namespace {

using testing::GameWatcher;
using testing::Moment;

// The input, read a byte at a time; past its end every byte reads as zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}
    bool empty() const { return m_left == 0; }
    int next() {
        if (m_left == 0) {
            return 0;
        }
        --m_left;
        return *m_data++;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

[[noreturn]] void violated(const std::string& what, int step) {
    std::fprintf(stderr, "step %d: %s\n", step, what.c_str());
    std::abort();
}

// Virtual time whose pause, inside every placement, is a checkpoint.
class WatchedClock final : public Clock {
public:
    explicit WatchedClock(GameWatcher& watcher, const int& step)
        : m_watcher(watcher), m_step(step) {}
    double now() override { return m_time.now(); }
    void pause(double seconds) override {
        m_time.advance(seconds);
        if (const std::string found = m_watcher.check(Moment::MidPlacement); !found.empty()) {
            violated(found, m_step);
        }
    }
    std::uint64_t seed() override { return m_time.seed(); }

private:
    GameWatcher& m_watcher;
    const int& m_step;
    VirtualClock m_time;
};

// Four entries from two bits each: empty, spaces, a name, or "computer" in some spelling.
SeatEntries decodeEntries(int bits, int spelling) {
    static const char* const kComputers[] = {"computer", " COMPUTER ", "Computer  ", "cOmPuTeR"};
    static const char* const kNames[] = {"Ann", " Bob", "Cid ", "  D e e  "};
    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        switch ((bits >> (2 * seat)) & 3) {
            case 0:
                break;
            case 1:
                entries[seat] = std::string(static_cast<std::size_t>(1 + seat % 2), ' ');
                break;
            case 2:
                entries[seat] = kNames[(seat + spelling) % 4];
                break;
            default:
                entries[seat] = kComputers[(seat + spelling) % 4];
        }
    }
    return entries;
}

// A tile of the seat to move placed as the controller places it: refused unless a game runs,
// the cell is on the board and Empty and the tile is still in the rack; Undo is off during the
// placement and on after a human's placement when the game goes on.
void placeTile(GameState& state, GameView& view, Clock& clock, Cell cell, TileId tile,
               Rotation rotation) {
    const Seat seat = state.currentSeat;
    if (state.gameOver || cell >= kBoardCells || tile >= kTiles ||
        state.board[cell].state != CellState::Empty || !state.racks[seat].slots[tile].available) {
        return;
    }
    switchCommand(state, view, Command::Undo, true, false);
    state.racks[seat].slots[tile] = RackSlot{false, rotation};
    state.board[cell] = BoardCell{CellState::Occupied, PlacedTile{seat, tile, rotation}};
    PlaceTile(state, view, clock, cell, tile, rotation);
    if (!state.gameOver && !state.seats[seat].isComputer) {
        switchCommand(state, view, Command::Undo, true, true);
    }
}

void runSteps(Bytes& bytes) {
    GameState state;
    testing::SilentView view;
    GameWatcher watcher(state);
    int step = 0;
    WatchedClock clock(watcher, step);
    for (; !bytes.empty(); ++step) {
        const int op = bytes.next() % 8;
        if (op == 0) {
            const SeatEntries entries = decodeEntries(bytes.next(), bytes.next());
            XoshiroRandom random(static_cast<std::uint64_t>(bytes.next()));
            if (commandState(state, Command::NewGame).on) {
                state.gameOver = true;
                watcher.playing(entries);
                SetUpNewGame(state, view, random, entries);
            }
        } else if (op <= 4) {
            const Cell cell = bytes.next() % 56;
            const TileId tile = bytes.next() % 20;
            placeTile(state, view, clock, cell, tile, bytes.next() % kRotations);
        } else if (op == 5) {
            if (commandState(state, Command::Undo).on) {
                UndoLastMove(state, view);
            }
        } else if (op == 6) {
            if (commandState(state, Command::EndGame).on) {
                state.gameOver = true;
                EndOfGame(state, view);
            } else if (commandState(state, Command::ShowScores).on) {
                EndOfGame(state, view);
            }
        } else {
            const Seat seat = bytes.next() % kSeats;
            const TileId slot = bytes.next() % kTiles;
            if (isDraggable(state, seat, slot)) {
                RackSlot& rackSlot = state.racks[seat].slots[slot];
                rackSlot.rotation = turnClockwise(rackSlot.rotation);
            }
        }
        if (const std::string found = watcher.check(Moment::Settled); !found.empty()) {
            violated(found, step);
        }
    }
}

}  // namespace
}  // namespace tarnivel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnivel::Bytes bytes(data, size);
    tarnivel::runSteps(bytes);
    return 0;
}
