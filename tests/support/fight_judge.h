// An independent judge of the game's rules for the harnesses that watch whole games: its own
// picture of the seventeen tiles, of the area in play, of how a placed tile fights its four
// neighbours and of the final count. It shares nothing with the rules code but the types of the
// game state, so that a fault in the rules cannot hide in the check as well.
#pragma once

#include <array>

#include "rules/game_state.h"

namespace tarnivel::testing {

// What a placed tile shows towards board side `boardSide`: 'S' Sword, 'O' Open, 'H' Shield.
char sideShown(const PlacedTile& tile, int boardSide);

// The number of Open sides of a tile, what it scores at the end.
int openSidesOf(TileId tile);

// Whether `cell` lies in the area in play for `playerCount` seats.
bool cellInPlay(Cell cell, int playerCount);

// The board that the placement of `tile` on `cell`, an Empty cell of `before`, must leave once
// resolved: the old barring cleared, every neighbour that loses its fight emptied, the placed
// tile emptied when it loses one, and the free cells in play around it barred when it stands.
Board judgedBoard(const Board& before, Cell cell, const PlacedTile& tile, int playerCount);

// Whether two cells show the same: the same state, and for Occupied the same tile.
bool sameCell(const BoardCell& a, const BoardCell& b);

// Tiles and Open sides on the board per seat.
struct Count {
    std::array<int, kSeats> tiles{};
    std::array<int, kSeats> score{};
};
Count countBoard(const Board& board);

}  // namespace tarnivel::testing
