/*
 * Takes a placement back by repairing the board first and the turn last. Barring is cleared, the
 * placed cell and its saved neighbours are rewritten, and the barring of the earlier placement is
 * then worked out from that repaired board, so these steps cannot be swapped.
 */
#include "rules/undo.h"

#include "rules/game_view.h"
#include "rules/placement.h"

namespace tarnivel {

void UndoLastMove(GameState& state, GameView& view) {
    switchCommand(state, view, Command::Undo, true, false);
    UndoRecord& undo = state.undo;
    if (undo.lastCell == kNoCell) {
        return;
    }
    ++state.generation;

    clearBarring(state, view);

    state.board[undo.lastCell] = BoardCell{CellState::Empty, {}};
    view.drawCell(undo.lastCell);

    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(undo.lastCell, side);
        if (neighbour != kNoCell && undo.snapshot[side]) {
            state.board[neighbour] = *undo.snapshot[side];
            view.drawCell(neighbour);
        }
    }

    state.racks[undo.undoSeat].slots[undo.lastTile] = RackSlot{true, 0};
    view.drawRackSlot(undo.undoSeat, undo.lastTile);

    // The earlier tile may have lost its own fight; its cell is then not Occupied and gets no
    // barring.
    if (undo.previousLastCell != kNoCell &&
        state.board[undo.previousLastCell].state == CellState::Occupied) {
        barSurroundings(state, view, undo.previousLastCell);
    }

    // The rack is hidden before currentSeat changes, while it still names the seat that loses the
    // turn.
    view.showRack(state.currentSeat, false);
    state.currentSeat = undo.undoSeat;
    view.setTurnIndicator(state.seats[state.currentSeat].name, true);
    view.showRack(state.currentSeat, true);

    undo.lastCell = undo.previousLastCell;
    state.interruptRequested = true;
    view.stepTaken(GameStep{GameStep::Kind::Undo, state.currentSeat});
}

}  // namespace tarnivel
