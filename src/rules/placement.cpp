/*
 * Resolves a tile placement on the board. putTileDown moves the tile from rack to board, and
 * PlaceTile must follow while currentSeat is still the placer. PlaceTile saves the undo record,
 * lifts the old barring, judges the neighbours against an unchanged board, and only then removes
 * the losers, bars around a survivor and passes the turn. Owners play no part in the fight: a
 * seat's own tiles strike and support like any others.
 */
#include "rules/placement.h"

#include <algorithm>

namespace tarnivel {

namespace {

// What one side of the placed tile found: the neighbour, what it shows back, and its support.
struct NeighbourProbe {
    // Stays kNoCell when the side has no occupied neighbour, and the judging loop skips such a
    // side.
    Cell cell = kNoCell;
    TileId tile = 0;
    Rotation rotation = 0;
    EdgeKind facing = EdgeKind::Open;
    int support = 0;
    bool remove = false;
};

bool isOccupied(const GameState& state, Cell cell) {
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

CellSet clearBarring(GameState& state) {
    CellSet cleared = 0;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (state.board[cell].state == CellState::Blocked) {
            state.board[cell].state = CellState::Empty;
            // The one must be 64 bits wide before the shift, since cell numbers run up to 48.
            cleared |= CellSet{1} << cell;
        }
    }
    return cleared;
}

CellSet barSurroundings(GameState& state, Cell cell) {
    CellSet barred = 0;
    const int row = rowOf(cell);
    const int column = columnOf(cell);
    // The square is cut at the grid's edges: around row 0, column 6 it covers rows 0..1 and
    // columns 5..6. The centre needs no special case, as an Occupied cell is not Empty.
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kBoardSide - 1); ++r) {
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, kBoardSide - 1); ++c) {
            BoardCell& around = state.board[cellAt(r, c)];
            if (around.state == CellState::Empty) {
                around.state = CellState::Blocked;
                barred |= CellSet{1} << cellAt(r, c);
            }
        }
    }
    return barred;
}

void putTileDown(GameState& state, Cell cell, TileId tile, Rotation rotation) {
    const Seat seat = state.currentSeat;
    RackSlot& slot = state.racks[seat].slots[tile];
    slot.rotation = rotation;
    slot.available = false;
    state.board[cell] = BoardCell{CellState::Occupied, PlacedTile{seat, tile, rotation}};
}

Placement PlaceTile(GameState& state, Cell cell, TileId tile, Rotation rotation) {
    Placement placement;
    placement.placer = state.currentSeat;
    placement.cell = cell;
    placement.tile = tile;
    placement.rotation = rotation;

    UndoRecord& undo = state.undo;
    // Has to be read before lastCell is overwritten two lines down.
    undo.previousLastCell = undo.lastCell;
    undo.undoSeat = state.currentSeat;
    undo.lastCell = cell;
    undo.lastTile = tile;
    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(cell, side);
        // Taken before the barring is cleared, so a neighbour that was Blocked is remembered as
        // Blocked.
        undo.snapshot[side] =
            neighbour == kNoCell ? std::nullopt : std::optional<BoardCell>(state.board[neighbour]);
    }

    // Comes before barSurroundings, as clearing later would wipe out the new barring as well.
    placement.unbarred = clearBarring(state);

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
        // A neighbour faces the placed tile with its opposite edge: the one on the right answers
        // with its left.
        probe.facing = edgeToward(probe.tile, probe.rotation, opposite(side));
        if (value(probe.facing) > 0) {
            ++placedSupport;
        }
        // The placed tile is already on the board, so it is among the tiles looked at around the
        // neighbour.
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
            // Sword against Sword is settled by support. With 2 for the placed tile and 1 for the
            // neighbour, c = 1 and only the neighbour goes; at 1 and 1, c = 0 and both go; at 0
            // and 1, c = -1 and only the placed tile goes.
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
            // At most one neighbour a side and then the placed tile are listed, which just fits
            // the kSides + 1 entries.
            placement.removed[placement.removedCount++] = probe.cell;
        }
    }
    if (removePlaced) {
        state.board[cell] = BoardCell{CellState::Empty, {}};
        placement.removed[placement.removedCount++] = cell;
    }

    // Runs after the removals, so cells just vacated by beaten neighbours are barred too. A placed
    // tile that fell bars nothing.
    if (state.board[cell].state == CellState::Occupied) {
        placement.barred = barSurroundings(state, cell);
    }

    state.currentSeat = nextSeat(state, state.currentSeat);
    placement.nextSeat = state.currentSeat;
    // Counted after the new barring: Blocked cells are not free, so the game can end while barred
    // cells remain.
    placement.gameOver = freeCells(state) == 0 || availableTiles(state) == 0;
    state.gameOver = placement.gameOver;
    return placement;
}

FinalTally EndOfGame(GameState& state) {
    state.gameOver = true;
    // The tally is worked out from the board alone; tiles still in the racks do not enter it.
    return computeFinalTally(state.board);
}

}  // namespace tarnivel
