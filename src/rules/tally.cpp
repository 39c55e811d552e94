/*
 * Walks the board once and credits a tile to the cell's present owner, so a removed tile counts
 * for nobody.
 */
#include "rules/tally.h"

namespace tarnivel {

FinalTally computeFinalTally(const Board& board) {
    FinalTally tally;
    for (const BoardCell& cell : board.cells) {
        if (cell.state == CellState::Occupied) {
            tally.tiles[cell.placed.owner] += 1;
            tally.score[cell.placed.owner] += openSides(cell.placed.tile);
        }
    }
    return tally;
}

}  // namespace tarnivel
