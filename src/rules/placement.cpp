/*
 * Resolves a placed tile and ends the game when no further move is possible. PlaceTile expects the
 * tile to be on the board and gone from its rack already; it saves what Undo needs, lifts the old
 * barring, probes the four sides, judges them, removes the losers, bars the cells around a
 * survivor and passes the turn. That order matters, since each stage reads the board the one
 * before it left. Owners are never compared, so a seat's own tiles can fall to its placement.
 */
#include "rules/placement.h"

#include <algorithm>

#include "rules/game_view.h"
#include "seams/clock.h"

namespace tarnivel {

namespace {

// What one side of the placed tile found: the neighbour, what it shows back, and its support.
struct NeighbourProbe {
    // Stays kNoCell when the side has no tile, which the judging loop takes as nothing to fight.
    Cell cell = kNoCell;
    TileId tile = 0;
    Rotation rotation = 0;
    EdgeKind facing = EdgeKind::Open;
    // Shields turned towards this neighbour from the cells around it, whoever owns them.
    int support = 0;
    // The verdict is only noted here and carried out after all sides are judged.
    bool remove = false;
};

bool isOccupied(const GameState& state, Cell cell) {
    // The kNoCell test must come first, as it keeps -1 from being used as an index.
    return cell != kNoCell && state.board[cell].state == CellState::Occupied;
}

// What the tile on `cell` shows towards its neighbour in direction `towards`.
EdgeKind showsToward(const GameState& state, Cell cell, Side towards) {
    const PlacedTile& placed = state.board[cell].placed;
    return edgeToward(placed.tile, placed.rotation, towards);
}

// How many occupied grid neighbours of `cell` turn a Shield towards it.
int shieldsFacing(const GameState& state, Cell cell) {
    int count = 0;
    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(cell, side);
        if (isOccupied(state, neighbour) &&
            value(showsToward(state, neighbour, opposite(side))) > 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void clearBarring(GameState& state, GameView& view) {
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (state.board[cell].state == CellState::Blocked) {
            state.board[cell].state = CellState::Empty;
            view.drawCell(cell);
        }
    }
}

// Diagonal cells are barred too, and the limits keep the block on the grid: around cell 0 it
// covers rows 0..1 and columns 0..1. Only Empty cells change, so the tile in the middle and cells
// out of play keep their state.
void barSurroundings(GameState& state, GameView& view, Cell cell) {
    const int row = rowOf(cell);
    const int column = columnOf(cell);
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kBoardSide - 1); ++r) {
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, kBoardSide - 1); ++c) {
            BoardCell& around = state.board[cellAt(r, c)];
            if (around.state == CellState::Empty) {
                around.state = CellState::Blocked;
                view.drawCell(cellAt(r, c));
            }
        }
    }
}

void PlaceTile(GameState& state, GameView& view, Clock& clock, Cell cell, TileId tile,
               Rotation rotation) {
    clock.pause(kPlacementPause);
    ++state.generation;

    UndoRecord& undo = state.undo;
    // The old last cell must be copied before it is overwritten below.
    undo.previousLastCell = undo.lastCell;
    undo.undoSeat = state.currentSeat;
    undo.lastCell = cell;
    undo.lastTile = tile;
    // Taken before the barring is lifted and before any removal, so a barred neighbour is kept as
    // barred and a captured one as it stood.
    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(cell, side);
        undo.snapshot[side] =
            neighbour == kNoCell ? std::nullopt : std::optional<BoardCell>(state.board[neighbour]);
    }

    // Barring lasts for one turn. Left in place, it would pile up and lower the count of free
    // cells.
    clearBarring(state, view);

    std::array<NeighbourProbe, kSides> probes;
    int placedSupport = 0;
    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(cell, side);
        if (!isOccupied(state, neighbour)) {
            continue;
        }
        NeighbourProbe& probe = probes[side];
        probe.cell = neighbour;
        probe.tile = state.board[neighbour].placed.tile;
        probe.rotation = state.board[neighbour].placed.rotation;
        // The neighbour above shows its bottom edge to the placed tile, hence the opposite side.
        probe.facing = edgeToward(probe.tile, probe.rotation, opposite(side));
        if (value(probe.facing) > 0) {
            ++placedSupport;
        }
        probe.support = shieldsFacing(state, neighbour);
    }

    // Every side is judged against the board as it stands now; removals wait until all four
    // sides are judged, and a placed tile that loses on one side still fights on the others.
    bool removePlaced = false;
    for (Side side = 0; side < kSides; ++side) {
        NeighbourProbe& probe = probes[side];
        if (probe.cell == kNoCell) {
            continue;
        }
        const EdgeKind own = edgeToward(tile, rotation, side);
        if (own == EdgeKind::Sword && probe.facing == EdgeKind::Sword) {
            // Sword against Sword goes to the better supported tile, and equal support removes
            // both. With 2 against 1, c is 1 and the neighbour falls; with 1 against 2, c is -1
            // and the placed tile falls. Support plays no part in the Sword against Open cases
            // below.
            const int c = placedSupport - probe.support;
            probe.remove = c >= 0;
            removePlaced = removePlaced || c <= 0;
        } else if (own == EdgeKind::Sword && probe.facing == EdgeKind::Open) {
            probe.remove = true;
        } else if (own == EdgeKind::Open && probe.facing == EdgeKind::Sword) {
            removePlaced = true;
        }
    }

    for (const NeighbourProbe& probe : probes) {
        if (probe.remove) {
            state.board[probe.cell] = BoardCell{CellState::Empty, {}};
            view.refreshCell(probe.cell);
        }
    }
    if (removePlaced) {
        state.board[cell] = BoardCell{CellState::Empty, {}};
        view.refreshCell(cell);
    }

    // A placed tile that lost bars nothing, and its own cell is free again for the next seat.
    if (state.board[cell].state == CellState::Occupied) {
        barSurroundings(state, view, cell);
    }

    // Kept because the turn passes before the step is reported.
    const Seat placer = state.currentSeat;
    view.showRack(state.currentSeat, false);
    state.currentSeat = nextSeat(state, state.currentSeat);
    view.setTurnIndicator(state.seats[state.currentSeat].name, true);
    view.showRack(state.currentSeat, true);

    state.interruptRequested = false;
    view.setBusy(false);
    // Counted after removals and barring, and before the report, which carries the result.
    const bool goesOn = freeCells(state) > 0 && availableTiles(state) > 0;
    view.stepTaken(GameStep{GameStep::Kind::Placement, placer, cell, tile, rotation, goesOn});

    if (goesOn) {
        state.gameOver = false;
        return;
    }
    state.gameOver = true;
    EndOfGame(state, view);
}

// Leaves gameOver alone; PlaceTile sets it before calling. The command switches reverse those of
// the set-up: New Game comes back and End Game goes.
void EndOfGame(GameState& state, GameView& view) {
    ++state.generation;
    view.setTurnIndicator(state.seats[state.currentSeat].name, false);
    switchCommand(state, view, Command::ShowScores, true, true);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (inPlay(state, seat)) {
            view.showRack(seat, false);
        }
    }
    switchCommand(state, view, Command::NewGame, true, true);
    switchCommand(state, view, Command::EndGame, false, false);
    // Taken back on an ended game, a placement would show a rack and let a drop restart play.
    switchCommand(state, view, Command::Undo, true, false);
    // Reported before the scores open, since that dialog is modal and would hold the report back
    // until it closed.
    view.stepTaken(GameStep{GameStep::Kind::End});
    if (!state.quitRequested) {
        view.showScores();
    }
}

}  // namespace tarnivel
