/*
 * Wraps the rule calls that set up, place, take back and end a game, writing the matching command
 * states into the same GameState. A placement takes two calls, putDown and then resolve, with Undo
 * off between them.
 */
#include "flow/game_steps.h"

namespace tarnivel {

void setCommand(GameState& state, Command command, bool shown, bool on) {
    state.commands[static_cast<int>(command)] = CommandState{shown, on};
}

bool setUpGame(GameState& state, Random& random, const SeatEntries& entries) {
    if (!SetUpNewGame(state, random, entries)) {
        return false;
    }
    setCommand(state, Command::Undo, true, false);
    setCommand(state, Command::ShowScores, true, false);
    setCommand(state, Command::NewGame, false, false);
    setCommand(state, Command::EndGame, true, true);
    return true;
}

void putDown(GameState& state, Cell cell, TileId tile, Rotation rotation) {
    setCommand(state, Command::Undo, true, false);
    putTileDown(state, cell, tile, rotation);
}

Placement resolve(GameState& state, Cell cell, TileId tile, Rotation rotation, bool byPerson) {
    const Placement placement = PlaceTile(state, cell, tile, rotation);
    // Tested first, so that a person's game-ending tile leaves Undo off. After a computer's tile
    // Undo simply stays off, as putDown set it.
    if (placement.gameOver) {
        endCommands(state);
    } else if (byPerson) {
        setCommand(state, Command::Undo, true, true);
    }
    return placement;
}

std::optional<TakenBack> takeBack(GameState& state) {
    // Goes off whatever UndoLastMove returns, and stays off until resolve turns it on again.
    setCommand(state, Command::Undo, true, false);
    return UndoLastMove(state);
}

FinalTally endGame(GameState& state) {
    const FinalTally tally = EndOfGame(state);
    endCommands(state);
    return tally;
}

// Writes fixed values, so running it from resolve and again from endGame gives the same states.
void endCommands(GameState& state) {
    setCommand(state, Command::ShowScores, true, true);
    setCommand(state, Command::NewGame, true, true);
    setCommand(state, Command::EndGame, false, false);
    setCommand(state, Command::Undo, true, false);
}

}  // namespace tarnivel
