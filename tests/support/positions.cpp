/*
 * Builds game states from board pictures and prints boards and states back as text, so that a test
 * can write a position by hand and read it in a failure. positionFrom starts from boardOf and
 * derives the racks and the player count from the names and the board; leaveInRacksOnly can then
 * trim the racks, and dropTile plays on the result. Both printers lay the board out through
 * boardPicture.
 */
#include "support/positions.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "rules/board_text.h"
#include "rules/placement.h"

namespace tarnivel {

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the printed
// type, not in testing.
void PrintTo(const Board& board, std::ostream* out) {
    *out << '\n' << testing::boardPicture(board);
}

void PrintTo(const GameState& state, std::ostream* out) {
    *out << "\nplayerCount " << state.playerCount << ", currentSeat " << state.currentSeat
         << ", gameOver " << state.gameOver << '\n';
    for (Seat seat = 0; seat < kSeats; ++seat) {
        *out << "seat " << seat << " \"" << state.seats[seat].name << '"'
             << (state.seats[seat].isComputer() ? " computer" : "") << ", rack";
        // A dash marks a used slot; an available one prints its rotation.
        for (const RackSlot& slot : state.racks[seat].slots) {
            *out << ' ' << (slot.available ? std::to_string(slot.rotation) : "-");
        }
        *out << '\n';
    }
    const UndoRecord& undo = state.undo;
    *out << "undo: seat " << undo.undoSeat << ", lastCell " << undo.lastCell << ", lastTile "
         << undo.lastTile << ", previousLastCell " << undo.previousLastCell << ", snapshot";
    for (const auto& cell : undo.snapshot) {
        *out << ' ' << (cell ? cellToken(*cell) : "none");
    }
    *out << '\n' << testing::boardPicture(state.board);
}

}  // namespace tarnivel

namespace tarnivel::testing {

GameState positionFrom(std::string_view picture, const SeatEntries& names, Seat toMove) {
    GameState state;
    state.board = boardOf(picture);
    state.playerCount = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        // Only the exact text "computer" makes a computer seat; "Computer" or " computer" gives a
        // person of that name.
        state.seats[seat] = SeatInfo{
            names[seat], names[seat] == "computer" ? SeatKind::Standard : SeatKind::Person};
        if (!names[seat].empty()) {
            ++state.playerCount;
        }
        for (RackSlot& slot : state.racks[seat].slots) {
            slot = RackSlot{!names[seat].empty(), 0};
        }
    }
    // Has to follow the loop above, which fills whole racks and would turn these slots on again.
    for (const BoardCell& cell : state.board.cells) {
        if (cell.state == CellState::Occupied) {
            state.racks[cell.placed.owner].slots[cell.placed.tile].available = false;
        }
    }
    state.currentSeat = toMove;
    state.gameOver = false;
    return state;
}

void leaveInRacksOnly(GameState& state, std::initializer_list<std::pair<Seat, TileId>> left) {
    for (Rack& rack : state.racks) {
        for (RackSlot& slot : rack.slots) {
            slot.available = false;
        }
    }
    for (const auto& [seat, tile] : left) {
        state.racks[seat].slots[tile].available = true;
    }
}

Board boardOf(std::string_view picture) {
    const auto board = boardFromText(picture);
    // EXPECT_TRUE records the failure without stopping the test, hence the fallback board below.
    EXPECT_TRUE(board.has_value()) << "malformed board picture:\n" << picture;
    return board.value_or(Board{});
}

std::string boardPicture(const Board& board) {
    std::size_t width = 1;
    for (const BoardCell& cell : board.cells) {
        width = std::max(width, cellToken(cell).size());
    }
    std::string text;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const std::string token = cellToken(board[cell]);
        text += token;
        if (columnOf(cell) == kBoardSide - 1) {
            text += '\n';
        } else {
            // With a widest token of 5 characters, a one-character token gets 5 spaces and a full
            // one gets 1, so each column takes 6.
            text.append(width - token.size() + 1, ' ');
        }
    }
    return text;
}

Placement dropTile(GameState& state, Cell cell, TileId tile, Rotation rotation) {
    putTileDown(state, cell, tile, rotation);
    return PlaceTile(state, cell, tile, rotation);
}

}  // namespace tarnivel::testing
