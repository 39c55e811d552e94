/*
 * Takes back the recorded placement by working through the undo record in the state, noting each
 * change in the result for the caller.
 */
#include "rules/undo.h"

namespace tarnivel {

std::optional<TakenBack> UndoLastMove(GameState& state) {
    UndoRecord& undo = state.undo;
    if (undo.lastCell == kNoCell) {
        return std::nullopt;
    }
    TakenBack taken;
    taken.unbarred = clearBarring(state);

    taken.cell = undo.lastCell;
    state.board[undo.lastCell] = BoardCell{CellState::Empty, {}};

    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(undo.lastCell, side);
        if (neighbour != kNoCell && undo.snapshot[side]) {
            state.board[neighbour] = *undo.snapshot[side];
            taken.restored[side] = true;
        }
    }

    taken.seat = undo.undoSeat;
    taken.tile = undo.lastTile;
    state.racks[undo.undoSeat].slots[undo.lastTile] = RackSlot{true, 0};

    // Tested only now that the neighbours are back: if the undone placement had removed the tile
    // at this cell, the cell counts as Occupied again.
    if (undo.previousLastCell != kNoCell &&
        state.board[undo.previousLastCell].state == CellState::Occupied) {
        taken.barred = barSurroundings(state, undo.previousLastCell);
    }

    // Read before the next line overwrites it.
    taken.previousSeat = state.currentSeat;
    state.currentSeat = undo.undoSeat;
    undo.lastCell = undo.previousLastCell;
    return taken;
}

}  // namespace tarnivel
