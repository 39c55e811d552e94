// The one rule of the game: what happens after a tile has been put on the board.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_state.h"
#include "rules/tally.h"

namespace tarnivel {

// A set of board cells, one bit per cell (bit `cell`).
using CellSet = std::uint64_t;

constexpr bool contains(CellSet cells, Cell cell) {
    return (cells >> cell & 1U) != 0;
}

// What a placement changed, in the order it changed it: the barring that was cleared, the tiles
// removed by the fight (the neighbours in side order, then the placed tile itself), the barring
// around a surviving tile, and the turn.
struct Placement {
    Seat placer = 0;
    Cell cell = kNoCell;
    TileId tile = 0;
    Rotation rotation = 0;
    CellSet unbarred = 0;
    std::array<Cell, kSides + 1> removed{};
    int removedCount = 0;
    CellSet barred = 0;
    Seat nextSeat = 0;
    // True when no free cell or no tile is left: the game has ended.
    bool gameOver = false;
};

// Puts the tile `tile` of `currentSeat`, turned to `rotation`, on `cell`: its rack slot keeps
// that rotation and is no longer available. @pre `cell` is Empty and the slot available.
void putTileDown(GameState& state, Cell cell, TileId tile, Rotation rotation);

// Resolves the tile that `currentSeat` has just put on `cell`: records what Undo needs, judges
// the four neighbours, removes the losers, bars the 3 x 3 square around a surviving tile, passes
// the turn and ends the game when no free cell or no tile is left. @pre `cell` is Occupied by
// (currentSeat, tile, rotation) and the rack slot `tile` of currentSeat is no longer available.
Placement PlaceTile(GameState& state, Cell cell, TileId tile, Rotation rotation);

// Ends the game as it stands (the board, names and racks keep their contents) and returns its
// tally.
FinalTally EndOfGame(GameState& state);

// Bars every in-play Empty cell of the 3 x 3 square around `cell` (cut to the grid); returns
// the cells barred.
CellSet barSurroundings(GameState& state, Cell cell);

// Turns every Blocked cell back to Empty; returns those cells.
CellSet clearBarring(GameState& state);

}  // namespace tarnivel
