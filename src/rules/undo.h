// One level of undo: the last placement taken back with everything it removed and barred.
#pragma once

#include "rules/game_state.h"

namespace tarnivel {

class GameView;

// Takes back the last placement: its tile returns to the undo seat's rack at rotation 0, the
// neighbours it removed come back whole, the barring of the placement before is rebuilt, the
// undo seat is to move again, and a thinking computer move is asked to stop. Does nothing when
// no placement has been recorded.
void UndoLastMove(GameState& state, GameView& view);

}  // namespace tarnivel
