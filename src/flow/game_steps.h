// The steps of a game as the session takes them, without a view or a pause: each is the rule's
// change of the game with the command states that go with it. The session shows them and puts
// the placement's pause between a tile's put-down and its fight; a game record's replay takes
// the same steps straight through, so that a replayed game is the game that was played.
#pragma once

#include <optional>

#include "rules/game_state.h"
#include "rules/placement.h"
#include "rules/tally.h"
#include "rules/undo.h"

namespace tarnivel {

class Random;

// Records the new state of a command.
void setCommand(GameState& state, Command command, bool shown, bool on);

// Sets up a new game as SetUpNewGame does; on success Undo and Show Scores are off, New Game
// off and End Game on. False, with nothing changed, when SetUpNewGame refuses the entries.
bool setUpGame(GameState& state, Random& random, const SeatEntries& entries);

// The first half of every placement, a person's, a computer's or a replayed one: Undo goes off
// and the tile of the seat to move goes on `cell`, turned to `rotation`, its slot emptied.
// @pre a legal placement for the seat to move.
void putDown(GameState& state, Cell cell, TileId tile, Rotation rotation);

// The second half: PlaceTile resolves the tile put down; when that ends the game the end's
// command states follow (endCommands), and a person's tile that leaves the game going on turns
// Undo on. @pre putDown(state, cell, tile, rotation) was the last change of the game.
Placement resolve(GameState& state, Cell cell, TileId tile, Rotation rotation, bool byPerson);

// Undo goes off, and UndoLastMove takes the last placement back, if there is one.
std::optional<TakenBack> takeBack(GameState& state);

// Ends the game (EndOfGame) with the end's command states; returns the tally.
FinalTally endGame(GameState& state);

// The command states of an ended game: Show Scores and New Game on, End Game hidden, Undo off
// (taken back on an ended game, a placement would show a rack and let a drop restart play).
void endCommands(GameState& state);

}  // namespace tarnivel
