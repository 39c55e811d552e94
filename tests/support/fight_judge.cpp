/*
 * Resolves a placement on a copy of the board and counts what stands on a board. Each side of a
 * tile is looked up in a table and corrected for its rotation, and the placed tile then fights its
 * neighbours by the two sides that touch. Two Swords are settled by how many Shields face each
 * tile. Losers are only marked during the fights and removed afterwards, so the order of the sides
 * does not matter; barring comes last, as it needs to know whether the placed tile stands.
 */
#include "support/fight_judge.h"

#include <string_view>

namespace tarnivel::testing {

namespace {

// Cells are numbered row by row, so cell 24 is row 24 / 7 = 3 and column 24 % 7 = 3.
constexpr int kSide = 7;

// Top, right, bottom and left of each tile as it lies in its rack.
constexpr std::array<std::string_view, 17> kTileSides = {
    "SOOO", "SOOS", "SOSO", "SSSO", "HOOO", "HOOH", "HOHO", "HHHO", "SHOO",
    "HSOO", "HOSO", "SHSO", "HSHO", "HOSH", "HSOH", "SOHS", "SHOS"};

// The cell beside `cell` towards board side `side` (0 up, 1 right, 2 down, 3 left), or -1 off
// the grid.
Cell besides(Cell cell, int side) {
    const int row = cell / kSide;
    const int column = cell % kSide;
    const int rowStep[4] = {-1, 0, 1, 0};
    const int columnStep[4] = {0, 1, 0, -1};
    const int r = row + rowStep[side];
    const int c = column + columnStep[side];
    // Row and column are tested apart because cell numbers run on across the edge: right of cell 6
    // would be 7, which is the start of the next row.
    if (r < 0 || r >= kSide || c < 0 || c >= kSide) {
        return -1;
    }
    return r * kSide + c;
}

// How many tiles around `cell` turn a Shield towards it.
int shieldsFacing(const Board& board, Cell cell) {
    int shields = 0;
    for (int side = 0; side < 4; ++side) {
        // The neighbour touches `cell` with its opposite side: one to the right (1) is asked for
        // its left, (1 + 2) % 4 = 3.
        const Cell next = besides(cell, side);
        if (next >= 0 && board[next].state == CellState::Occupied &&
            sideShown(board[next].placed, (side + 2) % 4) == 'H') {
            ++shields;
        }
    }
    return shields;
}

// What one fight does, by the side the placed tile turns to its neighbour and the side the
// neighbour turns back.
enum class Outcome { Nothing, NeighbourLoses, PlacedLoses, BySupport };

Outcome fight(char own, char facing) {
    // Rows: own Sword, Open, Shield; columns: facing Sword, Open, Shield.
    constexpr Outcome kTable[3][3] = {
        {Outcome::BySupport, Outcome::NeighbourLoses, Outcome::Nothing},
        {Outcome::PlacedLoses, Outcome::Nothing, Outcome::Nothing},
        {Outcome::Nothing, Outcome::Nothing, Outcome::Nothing},
    };
    const auto index = [](char kind) { return kind == 'S' ? 0 : kind == 'O' ? 1 : 2; };
    return kTable[index(own)][index(facing)];
}

}  // namespace

char sideShown(const PlacedTile& tile, int boardSide) {
    // A tile turned once shows its top to the right: for board side 1 and rotation 1 the index is
    // (1 - 1 + 4) % 4 = 0. Adding 4 keeps the index from going negative, as for side 0 with
    // rotation 1, which gives 3.
    return kTileSides[static_cast<std::size_t>(tile.tile)]
                     [static_cast<std::size_t>((boardSide - tile.rotation + 4) % 4)];
}

int openSidesOf(TileId tile) {
    int open = 0;
    for (const char side : kTileSides[static_cast<std::size_t>(tile)]) {
        open += side == 'O' ? 1 : 0;
    }
    return open;
}

bool cellInPlay(Cell cell, int playerCount) {
    if (cell < 0 || cell >= kSide * kSide) {
        return false;
    }
    const int row = cell / kSide;
    const int column = cell % kSide;
    switch (playerCount) {
        case 2:  // the 5 x 5 square of rows and columns 1..5
            return row >= 1 && row <= 5 && column >= 1 && column <= 5;
        case 3:  // the 6 x 6 square of rows and columns 1..6
            return row >= 1 && column >= 1;
        case 4:  // the whole grid
            return true;
        default:
            return false;
    }
}

Board judgedBoard(const Board& before, Cell cell, const PlacedTile& tile, int playerCount) {
    Board board = before;
    board[cell] = BoardCell{CellState::Occupied, tile};
    for (BoardCell& each : board.cells) {
        if (each.state == CellState::Blocked) {
            each.state = CellState::Empty;
        }
    }
    // Support is counted with every tile still standing, so a neighbour that falls in this same
    // placement still lends its Shield.
    const int placedSupport = shieldsFacing(board, cell);
    std::array<bool, 4> neighbourLoses{};
    bool placedLoses = false;
    for (int side = 0; side < 4; ++side) {
        const Cell next = besides(cell, side);
        if (next < 0 || board[next].state != CellState::Occupied) {
            continue;
        }
        switch (fight(sideShown(tile, side), sideShown(board[next].placed, (side + 2) % 4))) {
            case Outcome::Nothing:
                break;
            case Outcome::NeighbourLoses:
                neighbourLoses[side] = true;
                break;
            case Outcome::PlacedLoses:
                placedLoses = true;
                break;
            case Outcome::BySupport: {
                const int neighbourSupport = shieldsFacing(board, next);
                // Equal support removes both tiles: 1 against 1 sets both marks, 2 against 1 only
                // the neighbour's. The placed tile's mark is or-ed, so that a later win cannot
                // wipe out an earlier loss.
                neighbourLoses[side] = placedSupport >= neighbourSupport;
                placedLoses = placedLoses || placedSupport <= neighbourSupport;
                break;
            }
        }
    }
    for (int side = 0; side < 4; ++side) {
        if (neighbourLoses[side]) {
            board[besides(cell, side)] = BoardCell{CellState::Empty, {}};
        }
    }
    if (placedLoses) {
        board[cell] = BoardCell{CellState::Empty, {}};
        return board;
    }
    // The square includes the diagonals and the cells just emptied. Row and column are checked
    // before the cell is used, since row 1 with column -1 would come out as cell 6.
    for (int row = cell / kSide - 1; row <= cell / kSide + 1; ++row) {
        for (int column = cell % kSide - 1; column <= cell % kSide + 1; ++column) {
            const Cell around = row * kSide + column;
            if (row >= 0 && row < kSide && column >= 0 && column < kSide &&
                cellInPlay(around, playerCount) && board[around].state == CellState::Empty) {
                board[around].state = CellState::Blocked;
            }
        }
    }
    return board;
}

bool sameCell(const BoardCell& a, const BoardCell& b) {
    return a.state == b.state && (a.state != CellState::Occupied || a.placed == b.placed);
}

Count countBoard(const Board& board) {
    Count count;
    for (const BoardCell& each : board.cells) {
        // A tile with an owner or number out of range is left out of the count, as it would index
        // outside the arrays.
        if (each.state == CellState::Occupied && each.placed.owner >= 0 &&
            each.placed.owner < kSeats && each.placed.tile >= 0 && each.placed.tile < 17) {
            ++count.tiles[static_cast<std::size_t>(each.placed.owner)];
            count.score[static_cast<std::size_t>(each.placed.owner)] +=
                openSidesOf(each.placed.tile);
        }
    }
    return count;
}

}  // namespace tarnivel::testing
