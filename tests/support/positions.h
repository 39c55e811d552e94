// Positions for tests, built from pictures of the board.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "rules/game_state.h"
#include "rules/placement.h"

namespace tarnivel {

// Boards print as seven rows of tokens and game states as their board and fields, so that a
// failed comparison shows the position.
void PrintTo(const Board& board, std::ostream* out);
void PrintTo(const GameState& state, std::ostream* out);

}  // namespace tarnivel

namespace tarnivel::testing {

// A running game: seats named by `names` ("" out of play, "computer" a computer seat), the
// board read from seven rows of tokens (see board_text.h), `toMove` to move, and every rack
// full except the tiles its seat has on the board. A malformed picture fails the test.
GameState positionFrom(std::string_view picture, const SeatEntries& names = {"Ann", "Bob", "", ""},
                       Seat toMove = 0);

// Uses up every rack slot except the given (seat, tile) pairs, as if those were the last tiles
// left in the game.
void leaveInRacksOnly(GameState& state, std::initializer_list<std::pair<Seat, TileId>> left);

// The board of a picture; a malformed picture fails the test and gives an all-empty board.
Board boardOf(std::string_view picture);

// The board as seven rows of tokens, the columns aligned.
std::string boardPicture(const Board& board);

// A placement straight through the rules: the tile of the seat to move goes on the board, its
// slot is emptied, and then PlaceTile resolves it.
Placement dropTile(GameState& state, Cell cell, TileId tile, Rotation rotation);

}  // namespace tarnivel::testing
