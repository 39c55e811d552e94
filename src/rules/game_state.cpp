/*
 * Answers questions about a game state and sets up a new game in it. A seat takes part exactly
 * when its name is not empty, and turn order, dragging and tile counts all rest on that test. The
 * set-up first validates the entries on copies, then writes seats, board, racks and first mover in
 * an order where each step can read what the one before it stored.
 */
#include "rules/game_state.h"

#include <algorithm>
#include <string_view>

#include "rules/seat_names.h"
#include "seams/random.h"

namespace tarnivel {

bool isInPlay(int x, int playerCount) {
    if (x < 0 || x >= kBoardSide) {
        return false;
    }
    switch (playerCount) {
        case 2:
            return x >= 1 && x <= 5;
        case 3:
            return x >= 1;
        case 4:
            return true;
        default:
            return false;
    }
}

bool inPlay(const GameState& state, Seat seat) {
    return !state.seats[seat].name.empty();
}

Seat nextSeat(const GameState& state, Seat seat) {
    // The last step comes back to `seat` itself. From seat 3 with seats 1 and 3 playing, step 1
    // tries 0 and step 2 returns 1.
    for (int step = 1; step <= kSeats; ++step) {
        const Seat candidate = (seat + step) % kSeats;
        if (inPlay(state, candidate)) {
            return candidate;
        }
    }
    return seat;
}

bool isDraggable(const GameState& state, Seat seat, TileId slot) {
    // The range test must come before the arrays are indexed below.
    if (seat < 0 || seat >= kSeats || slot < 0 || slot >= kTiles) {
        return false;
    }
    return state.racks[seat].slots[slot].available && inPlay(state, seat) &&
           !state.seats[seat].isComputer();
}

int freeCells(const GameState& state) {
    return static_cast<int>(
        std::count_if(state.board.cells.begin(), state.board.cells.end(),
                      [](const BoardCell& cell) { return cell.state == CellState::Empty; }));
}

int tilesInRack(const GameState& state, Seat seat) {
    const auto& slots = state.racks[seat].slots;
    return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                          [](const RackSlot& slot) { return slot.available; }));
}

int availableTiles(const GameState& state) {
    int total = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        // In the default state the racks are full but no seat has a name, so this test makes the
        // total 0 there.
        if (inPlay(state, seat)) {
            total += tilesInRack(state, seat);
        }
    }
    return total;
}

CommandState commandState(const GameState& state, Command command) {
    // Relies on the enumerators of Command counting up from 0 in the order of state.commands.
    return state.commands[static_cast<int>(command)];
}

bool SetUpNewGame(GameState& state, Random& random, const SeatEntries& entries) {
    // Everything is worked out on copies first, so that a refused set-up changes nothing. A name
    // is cleaned before anything is told from it, and two seats may not share one.
    SeatEntries typed;
    std::transform(entries.begin(), entries.end(), typed.begin(), cleanSeatName);
    if (repeatedSeatName(typed) >= 0) {
        return false;
    }
    std::array<std::optional<SeatEntry>, kSeats> seats;
    int count = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        seats[seat] = readSeatEntry(typed[seat]);
        count += seats[seat] ? 1 : 0;
    }
    if (count == 0) {
        return false;
    }
    if (count == 1) {
        // The added opponent takes a seat whose entry is exactly empty. When every other entry
        // holds spaces there is none, and a game of one seat has no cell in play: refuse it
        // like an empty set-up, before drawing anything.
        if (std::none_of(typed.begin(), typed.end(),
                         [](const std::string& entry) { return entry.empty(); })) {
            return false;
        }
        // One draw picks where the search starts, and the first exactly empty entry from there on
        // is taken. With only seat 0 typed, r = 0 and r = 1 both give seat 1, while 2 and 3 give
        // themselves.
        const int r = random.below(kSeats);
        for (int i = 0; i < kSeats; ++i) {
            const Seat seat = (r + i) % kSeats;
            if (typed[seat].empty()) {
                seats[seat] = SeatEntry{std::string(kComputerName), SeatKind::Standard};
                ++count;
                break;
            }
        }
    }
    // Nothing can be refused from here on, so the state may change. The names go in first because
    // inPlay reads them for the racks and the first mover below.
    for (Seat seat = 0; seat < kSeats; ++seat) {
        state.seats[seat] =
            seats[seat] ? SeatInfo{seats[seat]->name, seats[seat]->kind} : SeatInfo{};
    }

    state.playerCount = count;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        // Row and column must both be in range, which gives 5 x 5 = 25 cells for two seats, 36 for
        // three and 49 for four.
        const bool cellInPlay =
            isInPlay(rowOf(cell), state.playerCount) && isInPlay(columnOf(cell), state.playerCount);
        state.board[cell] = BoardCell{cellInPlay ? CellState::Empty : CellState::OutOfPlay, {}};
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            // Slots of a seat out of play are marked unavailable, so its rack counts as empty.
            state.racks[seat].slots[slot] = RackSlot{inPlay(state, seat), 0};
        }
    }

    // Drawn separately from the opponent's seat, so setting up a lone seat draws twice and any
    // other set-up once. At least two seats are in play by now, so the loop always finds one.
    const int r = random.below(kSeats);
    for (int i = 0; i < kSeats; ++i) {
        const Seat seat = (r + i) % kSeats;
        if (inPlay(state, seat)) {
            state.currentSeat = seat;
            break;
        }
    }
    state.gameOver = false;
    return true;
}

}  // namespace tarnivel
