/*
 * Finds the first broken rule in a game state and returns it as text, where an empty text means
 * that no rule was broken. stateViolation looks at one state by itself: it settles first whether
 * any game was set up, then gathers the seat, tile and board checks, and judges the turn when no
 * placement is pending. takeCaptures compares two boards instead and adds the lost tiles to the
 * per-seat counts, which stateViolation needs later so that each seat's tiles still add up.
 */
#include "support/game_invariants.h"

#include <cstdlib>

#include "rules/board_text.h"

namespace tarnivel::testing {

namespace {

std::string cellText(Cell cell, const BoardCell& is) {
    return "cell " + std::to_string(cell) + " (" + cellToken(is) + ")";
}

std::string describe(Cell cell, const BoardCell& was, const BoardCell& is) {
    return "cell " + std::to_string(cell) + " went from " + cellToken(was) + " to " + cellToken(is);
}

// Cells are numbered row by row, seven to a row, so the row and column distances must add up to
// one. Cells 6 and 7 follow each other in number but give 1 + 6 = 7, since one ends a row and the
// other starts the next.
bool isNeighbour(Cell cell, Cell of) {
    return std::abs(cell / 7 - of / 7) + std::abs(cell % 7 - of % 7) == 1;
}

// The program's first state: nobody named, every cell empty, full racks at rotation 0.
std::string firstStateViolation(const GameState& state) {
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (state.seats[seat] != SeatInfo{}) {
            return "seat " + std::to_string(seat) + " is set before the first game";
        }
        if (state.racks[seat] != Rack{}) {
            return "rack " + std::to_string(seat) + " changed before the first game";
        }
    }
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (state.board[cell] != BoardCell{}) {
            return cellText(cell, state.board[cell]) + " changed before the first game";
        }
    }
    if (!state.gameOver) {
        return "a game runs with nobody named";
    }
    return {};
}

std::string seatsViolation(const GameState& state) {
    int named = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        const SeatInfo& info = state.seats[seat];
        named += info.name.empty() ? 0 : 1;
        if (info.isComputer() != (info.name == "computer")) {
            return "seat " + std::to_string(seat) + " named \"" + info.name + "\" is " +
                   (info.isComputer() ? "" : "not ") + "a computer seat";
        }
        if (!info.name.empty() && (info.name.front() == ' ' || info.name.back() == ' ')) {
            return "seat " + std::to_string(seat) + " keeps spaces around \"" + info.name + "\"";
        }
    }
    if (named != state.playerCount || named < 2) {
        return std::to_string(named) + " seats are named with a player count of " +
               std::to_string(state.playerCount);
    }
    return {};
}

// Each tile of a seat is in exactly one place; the captured ones are in neither the board nor
// the rack.
std::string tilesViolation(const GameState& state, const SeatCounts& captured) {
    std::array<std::array<int, kTiles>, kSeats> onBoard{};
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCell& is = state.board[cell];
        if (is.state != CellState::Occupied) {
            continue;
        }
        const PlacedTile& placed = is.placed;
        // These ranges must be tested before the owner and the tile serve as indexes into the
        // seats, the racks and onBoard below.
        if (placed.owner < 0 || placed.owner >= kSeats || placed.tile < 0 ||
            placed.tile >= kTiles || placed.rotation < 0 || placed.rotation >= kRotations) {
            return cellText(cell, is) + " holds no tile of the catalogue";
        }
        if (state.seats[placed.owner].name.empty()) {
            return cellText(cell, is) + " holds a tile of a seat out of play";
        }
        if (++onBoard[placed.owner][placed.tile] > 1) {
            return cellText(cell, is) + ": that tile stands on the board twice";
        }
        if (state.racks[placed.owner].slots[placed.tile].available) {
            return cellText(cell, is) + ": that tile is in its rack as well";
        }
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        int board = 0;
        int rack = 0;
        for (TileId tile = 0; tile < kTiles; ++tile) {
            const RackSlot& slot = state.racks[seat].slots[tile];
            if (slot.rotation < 0 || slot.rotation >= kRotations) {
                return "slot " + std::to_string(tile) + " of seat " + std::to_string(seat) +
                       " has rotation " + std::to_string(slot.rotation);
            }
            board += onBoard[seat][tile];
            rack += slot.available ? 1 : 0;
        }
        // A seat out of play must come to 0, so a capture booked to it is an error too. For a seat
        // in play with 3 tiles on the board and 1 captured, the rack must hold kTiles - 4.
        const int expected = state.seats[seat].name.empty() ? 0 : kTiles;
        if (board + rack + captured[seat] != expected) {
            return "seat " + std::to_string(seat) + " has " + std::to_string(board) +
                   " tiles on the board, " + std::to_string(rack) + " in its rack and " +
                   std::to_string(captured[seat]) + " captured";
        }
    }
    return {};
}

// Inside a placement's pause the record still names the placement before, and its cell may be
// the one just taken by the new tile, so the barring can only be judged between steps.
std::string boardViolation(const GameState& state, Moment moment) {
    // A tile that lost its own fight leaves its cell without a tile, and then no cell may be
    // barred. The range test keeps a record without a valid cell from indexing the board.
    const Cell last = state.undo.lastCell;
    const bool barring =
        last >= 0 && last < kBoardCells && state.board[last].state == CellState::Occupied;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCell& is = state.board[cell];
        // Both sides are truth values that should differ, so equality is the fault: a cell in play
        // marked OutOfPlay, or an outside cell marked anything else.
        if ((is.state == CellState::OutOfPlay) == cellInPlay(cell, state.playerCount)) {
            return cellText(cell, is) + " against the area in play";
        }
        const bool free = is.state == CellState::Empty || is.state == CellState::Blocked;
        const bool shouldBar = barring && free && inSquareAround(cell, last);
        if (moment == Moment::Settled && (is.state == CellState::Blocked) != shouldBar) {
            return cellText(cell, is) + " with the last placement on cell " + std::to_string(last);
        }
    }
    return {};
}

std::string turnViolation(const GameState& state) {
    const int free = emptyCellsInPlay(state);
    const int tiles = tilesInRacksInPlay(state);
    // The rule runs one way: a game may be over with cells and tiles left, as after End Game.
    // Barred cells do not count as free here.
    if ((free == 0 || tiles == 0) && !state.gameOver) {
        return "the game goes on with " + std::to_string(free) + " free cells and " +
               std::to_string(tiles) + " tiles";
    }
    if (!state.gameOver) {
        const Seat seat = state.currentSeat;
        if (seat < 0 || seat >= kSeats || state.seats[seat].name.empty()) {
            return "seat " + std::to_string(seat) + " is to move but not in play";
        }
        bool holdsTile = false;
        for (const RackSlot& slot : state.racks[seat].slots) {
            holdsTile = holdsTile || slot.available;
        }
        if (!holdsTile) {
            return "seat " + std::to_string(seat) + " is to move without a tile";
        }
    }
    return {};
}

}  // namespace

// The centre counts as inside. Around cell 8 (row 1, column 1) the square is 0 to 2, 7 to 9 and 14
// to 16; at the edge, the column test keeps cell 7 out of the square around cell 6.
bool inSquareAround(Cell cell, Cell centre) {
    return std::abs(cell / 7 - centre / 7) <= 1 && std::abs(cell % 7 - centre % 7) <= 1;
}

int emptyCellsInPlay(const GameState& state) {
    int count = 0;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (cellInPlay(cell, state.playerCount) && state.board[cell].state == CellState::Empty) {
            ++count;
        }
    }
    return count;
}

int tilesInRacksInPlay(const GameState& state) {
    int count = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (!state.seats[seat].name.empty()) {
            for (const RackSlot& slot : state.racks[seat].slots) {
                count += slot.available ? 1 : 0;
            }
        }
    }
    return count;
}

Seat seatAfter(const GameState& state, Seat seat) {
    // The step comes before the test, so the given seat itself is returned only after a full
    // round, when no other is named. With seats 0 and 2 named, the seat after 2 is 0. With none
    // named the loop would not end.
    do {
        seat = (seat + 1) % kSeats;
    } while (state.seats[seat].name.empty());
    return seat;
}

std::string stateViolation(const GameState& state, const SeatCounts& captured, Moment moment) {
    if (state.playerCount == 0) {
        return firstStateViolation(state);
    }
    // The list is built in full before the loop reads it, so all three checks run even when the
    // first finds something; their order just decides which violation is reported.
    for (const auto& check :
         {seatsViolation(state), tilesViolation(state, captured), boardViolation(state, moment)}) {
        if (!check.empty()) {
            return check;
        }
    }
    return moment == Moment::Settled ? turnViolation(state) : std::string();
}

std::string takeCaptures(const Board& before, const Board& after, Cell placed,
                         const PlacedTile& tile, SeatCounts& captured) {
    // Each cell is judged by what it was before the drop. The counts go up as the loop goes, so
    // after a violation `captured` may already hold some of the losses.
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCell& was = before[cell];
        const BoardCell& is = after[cell];
        const bool freeNow = is.state == CellState::Empty || is.state == CellState::Blocked;
        if (cell == placed) {
            if (was.state != CellState::Empty) {
                return "the tile was placed on a cell that was not empty";
            }
            // An emptied cell means that the placed tile lost its own fight, and its owner is
            // charged. Blocked is refused here, because barring needs a placed tile that stands.
            if (is.state == CellState::Empty) {
                ++captured[tile.owner];
            } else if (is != BoardCell{CellState::Occupied, tile}) {
                return "placed " + describe(cell, was, is);
            }
        } else if (was.state == CellState::Occupied) {
            if (is == was) {
                continue;
            }
            if (!isNeighbour(cell, placed) || !freeNow) {
                return describe(cell, was, is);
            }
            ++captured[was.placed.owner];
        } else if (was.state == CellState::OutOfPlay) {
            if (is != was) {
                return describe(cell, was, is);
            }
        } else if (!freeNow) {
            // A free cell may switch between Empty and Blocked as the barring moves, but may not
            // gain a tile or leave the area in play.
            return describe(cell, was, is);
        }
    }
    return {};
}

}  // namespace tarnivel::testing
