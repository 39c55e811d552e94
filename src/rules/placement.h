// The one rule of the game: what happens after a tile has been put on the board.
#pragma once

#include "rules/game_state.h"

namespace tarnivel {

class Clock;
class GameView;

// How long a placed tile is seen before it fights, in seconds.
inline constexpr double kPlacementPause = 2.0;

// Resolves the tile that `currentSeat` has just put on `cell`: pauses so that the tile is seen,
// records what Undo needs, judges the four neighbours, removes the losers, bars the 3 x 3
// square around a surviving tile, passes the turn and ends the game when no free cell or no
// tile is left. @pre `cell` is Occupied by (currentSeat, tile, rotation) and drawn, the rack
// slot `tile` of currentSeat is no longer available, and the busy pointer is on.
void PlaceTile(GameState& state, GameView& view, Clock& clock, Cell cell, TileId tile,
               Rotation rotation);

// The end-of-game handling: hides the turn indicator and the racks, sets the end-of-game
// command states (Undo included) and shows the scores, unless the program is closing; returns
// when the End of Game dialog has closed. The board, names and racks keep their contents.
void EndOfGame(GameState& state, GameView& view);

// Bars every in-play Empty cell of the 3 x 3 square around `cell` (cut to the grid) and draws it.
void barSurroundings(GameState& state, GameView& view, Cell cell);

// Turns every Blocked cell back to Empty and draws it.
void clearBarring(GameState& state, GameView& view);

}  // namespace tarnivel
