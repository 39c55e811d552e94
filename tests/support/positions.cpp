#include "support/positions.h"

#include <gtest/gtest.h>

#include "rules/board_text.h"
#include "rules/placement.h"

namespace tarnivel::testing {

GameState positionFrom(std::string_view picture, const SeatEntries& names, Seat toMove) {
    GameState state;
    const auto board = boardFromText(picture);
    EXPECT_TRUE(board.has_value()) << "malformed board picture:\n" << picture;
    if (board) {
        state.board = *board;
    }
    state.playerCount = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        state.seats[seat] = SeatInfo{names[seat], names[seat] == "computer"};
        if (!names[seat].empty()) {
            ++state.playerCount;
        }
        for (RackSlot& slot : state.racks[seat].slots) {
            slot = RackSlot{!names[seat].empty(), 0};
        }
    }
    for (const BoardCell& cell : state.board.cells) {
        if (cell.state == CellState::Occupied) {
            state.racks[cell.placed.owner].slots[cell.placed.tile].available = false;
        }
    }
    state.currentSeat = toMove;
    state.gameOver = false;
    return state;
}

void dropTile(GameState& state, GameView& view, Clock& clock, Cell cell, TileId tile,
              Rotation rotation) {
    state.board[cell] =
        BoardCell{CellState::Occupied, PlacedTile{state.currentSeat, tile, rotation}};
    state.racks[state.currentSeat].slots[tile].available = false;
    PlaceTile(state, view, clock, cell, tile, rotation);
}

}  // namespace tarnivel::testing
