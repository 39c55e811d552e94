// One level of undo: the last placement taken back with everything it removed and barred.
#pragma once

#include <array>
#include <optional>

#include "rules/game_state.h"
#include "rules/placement.h"

namespace tarnivel {

// What taking a placement back changed, in the order it changed it: the barring cleared, the
// placed tile's cell emptied, the neighbours it removed returned whole (on the sides in
// `restored`), its tile back in the undo seat's rack, the barring of the placement before
// rebuilt, and the turn back with the undo seat.
struct TakenBack {
    CellSet unbarred = 0;
    Cell cell = kNoCell;
    std::array<bool, kSides> restored{};
    Seat seat = 0;
    TileId tile = 0;
    CellSet barred = 0;
    // The seat that was to move before.
    Seat previousSeat = 0;
};

// Takes back the last placement: its tile returns to the undo seat's rack at rotation 0, the
// neighbours it removed come back whole, the barring of the placement before is rebuilt, and
// the undo seat is to move again. Nothing, with nothing changed, when no placement has been
// recorded.
std::optional<TakenBack> UndoLastMove(GameState& state);

}  // namespace tarnivel
