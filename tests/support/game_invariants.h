// The invariants of a game that hold whatever the players did, counted from the board and the
// racks independently of the rules' own helpers. Shared by the random games, the monkeys and the
// fuzz target, none of which may use GoogleTest here (the fuzz target has its own main).
#pragma once

#include <array>
#include <string>

#include "rules/game_state.h"
#include "support/fight_judge.h"

namespace tarnivel::testing {

// Tiles per seat, indexed by seat.
using SeatCounts = std::array<int, kSeats>;

// Whether `cell` lies in the 3 x 3 square around `centre`.
bool inSquareAround(Cell cell, Cell centre);
int emptyCellsInPlay(const GameState& state);
int tilesInRacksInPlay(const GameState& state);
// The seat after `seat` in turn order whose name is not empty. @pre some seat is named.
Seat seatAfter(const GameState& state, Seat seat);

// Where a check is made: between steps, or inside a placement's pause, when the placed tile
// stands on the board but has not been judged and the turn has not passed.
enum class Moment { Settled, MidPlacement };

// Every invariant of `state`, given the tiles each seat has lost in captures; returns the first
// violation, or an empty text:
// - a state before the first set-up is the program's first state;
// - the area in play matches the count of named seats, which is 2..4, and the computer seats are
//   those named "computer";
// - every tile of a seat in play is in exactly one place: on the board (once), in its rack, or
//   captured, so that the three add up to 17; a seat out of play owns nothing;
// - settled, the barred cells are exactly the free cells in play around the last placement, when
//   its tile still stands;
// - settled, a game that runs has a free cell, tiles left and a named seat to move that holds a
//   tile, and a game without a free cell or a tile left is over.
std::string stateViolation(const GameState& state, const SeatCounts& captured,
                           Moment moment = Moment::Settled);

// Compares the board after a placement with the board before its drop: only the placed cell
// and its four neighbours may lose a tile, and every other change is barring. Adds the tiles
// that disappeared to `captured`; returns the first violation, or an empty text.
std::string takeCaptures(const Board& before, const Board& after, Cell placed,
                         const PlacedTile& tile, SeatCounts& captured);

}  // namespace tarnivel::testing
