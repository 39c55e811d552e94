#include "rules/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/game_state.h"
#include "support/case_names.h"
#include "support/fight_judge.h"
#include "support/positions.h"

namespace tarnivel {
namespace {

using testing::boardOf;
using testing::dropTile;
using testing::leaveInRacksOnly;
using testing::positionFrom;

// ---- Resolution: Ann (seat 0) drops a tile, Bob (seat 1) owns most of the rest -------------

struct ResolutionCase {
    const char* name;
    const char* before;
    int row, column;
    TileId tile;
    Rotation rotation;
    const char* after;
    SeatEntries names = {"Ann", "Bob", "", ""};

    friend void PrintTo(const ResolutionCase& c, std::ostream* out) { *out << c.name; }
};

class ResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionTest, LeavesThisBoard) {
    const ResolutionCase& c = GetParam();
    GameState state = positionFrom(c.before, c.names);

    const Board before = state.board;
    dropTile(state, cellAt(c.row, c.column), c.tile, c.rotation);

    EXPECT_EQ(state.board, boardOf(c.after));
    // The harnesses' own judge of a fight reads every case of this table the same way.
    const Board judged = testing::judgedBoard(before, cellAt(c.row, c.column),
                                              PlacedTile{0, c.tile, c.rotation}, state.playerCount);
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        EXPECT_TRUE(testing::sameCell(judged[cell], boardOf(c.after)[cell])) << "cell " << cell;
    }
}

// Tiles used below, as they stand at rotation 0 (top, right, bottom, left):
// 0 S O O O, 1 S O O S, 2 S O S O, 3 S S S O, 4 H O O O, 5 H O O H, 6 H O H O, 9 H S O O.
INSTANTIATE_TEST_SUITE_P(
    Boards, ResolutionTest,
    ::testing::Values(
        // The Sword on the right takes Bob's Open left side; the emptied cell is barred at once.
        // The barring around Bob's tile at the bottom right is cleared first.
        ResolutionCase{"SwordCapturesAnOpenSideAndTheEmptiedCellIsBarred", R"(
            x x x x     x     x     x
            x . . .     .     .     x
            x . . .     .     .     x
            x . . .     1/4/0 .     x
            x . . .     #     #     x
            x . . .     #     1/7/2 x
            x x x x     x     x     x)",
                       3, 3, 0, 1, R"(
            x x x     x     x x     x
            x . .     .     . .     x
            x . #     #     # .     x
            x . #     0/0/1 # .     x
            x . #     #     # .     x
            x . .     .     . 1/7/2 x
            x x x     x     x x     x)"},
        ResolutionCase{"SwordCapturesTheMoversOwnTile", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     .     . x
            x . . .     0/4/0 . x
            x . . .     .     . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 0, 1, R"(
            x x x     x     x x x
            x . .     .     . . x
            x . #     #     # . x
            x . #     0/0/1 # . x
            x . #     #     # . x
            x . .     .     . . x
            x x x     x     x x x)"},
        ResolutionCase{"SwordAgainstShieldDoesNothing", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     .     . x
            x . . .     1/5/0 . x
            x . . .     .     . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 0, 1, R"(
            x x x     x     x     x x
            x . .     .     .     . x
            x . #     #     #     . x
            x . #     0/0/1 1/5/0 . x
            x . #     #     #     . x
            x . .     .     .     . x
            x x x     x     x     x x)"},
        ResolutionCase{"ShieldStopsASword", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     .     . x
            x . . .     1/0/3 . x
            x . . .     .     . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 4, 1, R"(
            x x x     x     x     x x
            x . .     .     .     . x
            x . #     #     #     . x
            x . #     0/4/1 1/0/3 . x
            x . #     #     #     . x
            x . .     .     .     . x
            x x x     x     x     x x)"},
        // Sword against Sword: Ann's 2/1 shows Swords right and left and Open sides up and
        // down; Bob's 0/3 on the right shows its Sword back. Shields above and below decide.
        ResolutionCase{"ClashWithMoreSupportRemovesTheNeighbour", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     .     . x
            x . . .     1/0/3 . x
            x . . 1/6/0 .     . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 2, 1, R"(
            x x x     x     x x x
            x . .     .     . . x
            x . #     #     # . x
            x . #     0/2/1 # . x
            x . #     1/6/0 # . x
            x . .     .     . . x
            x x x     x     x x x)"},
        // Bob's Sword has a Sword and an Open side turned towards it: neither lends support.
        ResolutionCase{"ClashCountsOnlyShieldsAsSupport", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     0/0/2 . x
            x . . .     1/0/3 . x
            x . . 1/6/0 1/7/1 . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 2, 1, R"(
            x x x     x     x     x x
            x . .     .     .     . x
            x . #     #     0/0/2 . x
            x . #     0/2/1 #     . x
            x . #     1/6/0 1/7/1 . x
            x . .     .     .     . x
            x x x     x     x     x x)"},
        ResolutionCase{"ClashTwoShieldsAgainstOneRemovesTheNeighbour", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . 0/4/2 .     . x
            x . . .     1/0/3 . x
            x . . 1/6/0 1/4/0 . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 2, 1, R"(
            x x x     x     x     x x
            x . .     .     .     . x
            x . #     0/4/2 #     . x
            x . #     0/2/1 #     . x
            x . #     1/6/0 1/4/0 . x
            x . .     .     .     . x
            x x x     x     x     x x)"},
        ResolutionCase{"ClashWithoutShieldsRemovesBoth", R"(
            x x x x x     x x
            x . . . .     . x
            x . . . .     . x
            x . . . 1/0/3 . x
            x . . . .     . x
            x . . . .     . x
            x x x x x     x x)",
                       3, 3, 2, 1, R"(
            x x x x x x x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x x x x x x x)"},
        ResolutionCase{"ClashWithEqualSupportRemovesBoth", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     .     . x
            x . . .     1/0/3 . x
            x . . 1/6/0 1/4/0 . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 2, 1, R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     .     . x
            x . . .     .     . x
            x . . 1/6/0 1/4/0 . x
            x . . .     .     . x
            x x x x     x     x x)"},
        ResolutionCase{"ClashWithLessSupportRemovesThePlacedTile", R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     0/6/0 . x
            x . . .     1/0/3 . x
            x . . 1/6/0 1/4/0 . x
            x . . .     .     . x
            x x x x     x     x x)",
                       3, 3, 2, 1, R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     0/6/0 . x
            x . . .     1/0/3 . x
            x . . 1/6/0 1/4/0 . x
            x . . .     .     . x
            x x x x     x     x x)"},
        // As above, and the left Sword of the losing tile still takes Bob's Open right side.
        ResolutionCase{"LosingClashStillCapturesOnAnotherSide", R"(
            x x x     x     x     x x
            x . .     .     .     . x
            x . .     .     0/6/0 . x
            x . 1/5/0 .     1/0/3 . x
            x . .     1/6/0 1/4/0 . x
            x . .     .     .     . x
            x x x     x     x     x x)",
                       3, 3, 2, 1, R"(
            x x x x     x     x x
            x . . .     .     . x
            x . . .     0/6/0 . x
            x . . .     1/0/3 . x
            x . . 1/6/0 1/4/0 . x
            x . . .     .     . x
            x x x x     x     x x)"},
        // Ann's 0/1 takes Bob's Open side on the right, but its Open left side faces Bob's
        // Sword: it is removed as well, and nothing is barred.
        ResolutionCase{"OpenSideFacingASwordRemovesThePlacedTileThatCaptured", R"(
            x x x     x x     x x
            x . .     . .     . x
            x . .     . .     . x
            x . 1/0/1 . 1/4/0 . x
            x . .     . .     . x
            x . .     . .     . x
            x x x     x x     x x)",
                       3, 3, 0, 1, R"(
            x x x     x x x x
            x . .     . . . x
            x . .     . . . x
            x . 1/0/1 . . . x
            x . .     . . . x
            x . .     . . . x
            x x x     x x x x)"},
        // Ann's 3/0 in the top left corner shows Swords up, right and down and its Open side
        // left: up and left lie out of play and count as no neighbour, the right takes Bob's.
        ResolutionCase{"CornerNextToOutOfPlayFightsOnlyTiles", R"(
            x x x     x x x x
            x . 1/4/0 . . . x
            x . .     . . . x
            x . .     . . . x
            x . .     . . . x
            x . .     . . . x
            x x x     x x x x)",
                       1, 1, 3, 0, R"(
            x x     x x x x x
            x 0/3/0 # . . . x
            x #     # . . . x
            x .     . . . . x
            x .     . . . . x
            x .     . . . . x
            x x     x x x x x)"},
        // The bottom right corner: Ann's 1/2 shows Swords right and down, out of play, and Open
        // sides up and left to the Open backs of Bob's tiles, so nothing fights.
        ResolutionCase{"OtherCornerNextToOutOfPlay", R"(
            x x x x x     x     x
            x . . . .     .     x
            x . . . .     .     x
            x . . . .     .     x
            x . . . .     1/9/0 x
            x . . . 1/0/2 .     x
            x x x x x     x     x)",
                       5, 5, 1, 2, R"(
            x x x x x     x     x
            x . . . .     .     x
            x . . . .     .     x
            x . . . .     .     x
            x . . . #     1/9/0 x
            x . . . 1/0/2 0/1/2 x
            x x x x x     x     x)"},
        // Four seats, the top right corner of the whole grid: the square is cut at row 0 and
        // column 6 and does not run on into the next row; the barring that reaches the bottom
        // right corner, cell 48 included, is cleared first.
        ResolutionCase{"FourSeatTopRightCornerBarsOnlyInsideTheGrid",
                       R"(
            . . . . . . .
            . . . . . . .
            . . . . . . .
            . . . . . . .
            . . . . # #     #
            . . . . # 1/4/0 #
            . . . . # #     #)",
                       0,
                       6,
                       0,
                       0,
                       R"(
            . . . . . #     0/0/0
            . . . . . #     #
            . . . . . .     .
            . . . . . .     .
            . . . . . .     .
            . . . . . 1/4/0 .
            . . . . . .     .)",
                       {"Ann", "Bob", "Cy", "Di"}},
        // The bottom left corner: cut at row 6 and column 0, nothing barred at the right end of
        // the rows above; the barring around the top left corner is cleared.
        ResolutionCase{"FourSeatBottomLeftCornerBarsOnlyInsideTheGrid",
                       R"(
            1/4/2 # . . . . .
            #     # . . . . .
            .     . . . . . .
            .     . . . . . .
            .     . . . . . .
            .     . . . . . .
            .     . . . . . .)",
                       6,
                       0,
                       0,
                       2,
                       R"(
            1/4/2 . . . . . .
            .     . . . . . .
            .     . . . . . .
            .     . . . . . .
            .     . . . . . .
            #     # . . . . .
            0/0/2 # . . . . .)",
                       {"Ann", "Bob", "Cy", "Di"}}),
    testing::caseName);

// ---- The undo snapshot ---------------------------------------------------------------------

// Every cell of a four-seat board, each neighbour a different whole cell (state, owner, tile,
// rotation): the snapshot holds exactly the grid neighbours, each as it was before the drop.
TEST(UndoSnapshotTest, HoldsEachGridNeighbourWholeAndNothingBeyondTheGrid) {
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        SCOPED_TRACE("placed on cell " + std::to_string(cell));
        GameState state = positionFrom(R"(
            . . . . . . .
            . . . . . . .
            . . . . . . .
            . . . . . . .
            . . . . . . .
            . . . . . . .
            . . . . . . .)",
                                       {"Ann", "Bob", "Cid", "Dee"}, 0);
        for (Cell other = 0; other < kBoardCells; ++other) {
            if (other % 5 == 0) {
                state.board[other].state = CellState::Blocked;
            } else if (other % 5 != 1) {
                state.board[other] =
                    BoardCell{CellState::Occupied,
                              PlacedTile{1 + other % 3, other % kTiles, other % kRotations}};
            }
        }
        state.board[cell] = BoardCell{CellState::Empty, {}};
        const Board before = state.board;

        dropTile(state, cell, 7, 0);

        const int row = rowOf(cell);
        const int column = columnOf(cell);
        const std::array<bool, kSides> onGrid{row > 0, column < 6, row<6, column> 0};
        const std::array<Cell, kSides> neighbour{cell - 7, cell + 1, cell + 7, cell - 1};
        for (Side side = 0; side < kSides; ++side) {
            if (onGrid[side]) {
                EXPECT_EQ(state.undo.snapshot[side], before[neighbour[side]]) << "side " << side;
            } else {
                EXPECT_EQ(state.undo.snapshot[side], std::nullopt) << "side " << side;
            }
        }
    }
}

// Next to the edge of a two-seat area the out-of-play neighbour is on the grid: it is kept.
TEST(UndoSnapshotTest, KeepsAnOutOfPlayNeighbourOnTheGrid) {
    GameState state = positionFrom(R"(
        x x x x x x x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x x x x x x x)");

    dropTile(state, cellAt(1, 5), 4, 0);

    const std::optional<BoardCell> outOfPlay = BoardCell{CellState::OutOfPlay, {}};
    const std::optional<BoardCell> empty = BoardCell{CellState::Empty, {}};
    EXPECT_EQ(state.undo.snapshot,
              (std::array<std::optional<BoardCell>, kSides>{outOfPlay, outOfPlay, empty, empty}));
}

TEST(UndoRecordTest, RecordsTheMoverThePlacementAndThePlacementBefore) {
    GameState state = positionFrom(R"(
        x x x x x x x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x x x x x x x)",
                                   {"Ann", "Bob", "", ""}, 1);
    state.undo.lastCell = cellAt(5, 5);

    dropTile(state, cellAt(2, 2), 9, 3);

    EXPECT_EQ(state.undo.undoSeat, 1);
    EXPECT_EQ(state.undo.lastCell, cellAt(2, 2));
    EXPECT_EQ(state.undo.lastTile, 9);
    EXPECT_EQ(state.undo.previousLastCell, cellAt(5, 5));
}

// ---- The end test --------------------------------------------------------------------------

struct EndCase {
    const char* name;
    const char* board;
    int row, column;
    TileId tile;
    bool onlyThisTileLeft;  // every other slot of every rack has been used
    bool ends;

    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class EndTestTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTestTest, EndsExactlyWhenNoFreeCellOrNoTileIsLeft) {
    const EndCase& c = GetParam();
    GameState state = positionFrom(c.board);
    if (c.onlyThisTileLeft) {
        leaveInRacksOnly(state, {{0, c.tile}});
    }

    const Placement placement = dropTile(state, cellAt(c.row, c.column), c.tile, 0);

    EXPECT_EQ(state.gameOver, c.ends);
    EXPECT_EQ(placement.gameOver, c.ends);
}

// The fuller boards hold tiles of Ann's and Bob's that never fight each other here.
INSTANTIATE_TEST_SUITE_P(
    Positions, EndTestTest,
    ::testing::Values(
        // Ann's tile 7 at rotation 0 shows Shields up, right and down and Open on the left,
        // so it fights nothing wherever it goes below.
        EndCase{"LastTileEndsWithFreeCellsLeft", R"(
            x x x x x x x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x x x x x x x)",
                3, 3, 7, true, true},
        EndCase{"LastFreeCellEndsWithTilesLeft", R"(
            x x      x      x      x      x      x
            x .      0/1/0  0/2/0  0/3/0  0/4/0  x
            x 0/5/0  0/6/0  0/8/0  0/9/0  0/10/0 x
            x 0/11/0 0/12/0 0/13/0 0/14/0 1/0/0  x
            x 1/1/0  1/2/0  1/3/0  1/4/0  1/5/0  x
            x 1/6/0  1/7/0  1/8/0  1/9/0  1/10/0 x
            x x      x      x      x      x      x)",
                1, 1, 7, false, true},
        EndCase{"OnlyBarredFreeCellsLeftEnds", R"(
            x x      x      x      x      x      x
            x .      .      0/2/0  0/3/0  0/4/0  x
            x .      .      0/8/0  0/9/0  0/10/0 x
            x 0/11/0 0/12/0 0/13/0 0/14/0 1/0/0  x
            x 1/1/0  1/2/0  1/3/0  1/4/0  1/5/0  x
            x 1/6/0  1/7/0  1/8/0  1/9/0  1/10/0 x
            x x      x      x      x      x      x)",
                1, 1, 7, false, true},
        EndCase{"FreeCellOutsideTheBarredSquareGoesOn", R"(
            x x      x      x      x      x      x
            x .      .      0/2/0  0/3/0  0/4/0  x
            x .      .      0/8/0  0/9/0  0/10/0 x
            x 0/11/0 0/12/0 0/13/0 0/14/0 1/0/0  x
            x 1/1/0  1/2/0  1/3/0  1/4/0  1/5/0  x
            x 1/6/0  1/7/0  1/8/0  1/9/0  .      x
            x x      x      x      x      x      x)",
                1, 1, 7, false, false},
        // Ann's tile 0 at rotation 0 shows its Sword up, out of play, and Open sides to Bob's
        // Sword on the right (1/0/3): it is removed, and its cell is free again.
        EndCase{"LastFreeCellFreedAgainByARemovedTileGoesOn", R"(
            x x      x      x      x      x      x
            x .      1/0/3  0/2/0  0/3/0  0/4/0  x
            x 0/5/0  0/6/0  0/8/0  0/9/0  0/10/0 x
            x 0/11/0 0/12/0 0/13/0 0/14/0 1/11/0 x
            x 1/1/0  1/2/0  1/3/0  1/4/0  1/5/0  x
            x 1/6/0  1/7/0  1/8/0  1/9/0  1/10/0 x
            x x      x      x      x      x      x)",
                1, 1, 0, false, false},
        EndCase{"TilesAndFreeCellsLeftGoesOn", R"(
            x x x x x x x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x x x x x x x)",
                3, 3, 7, false, false}),
    testing::caseName);

// Ann places her last tile but Bob still holds one: the game goes on, Bob to move.
TEST(EndTest, TilesOfAnotherSeatKeepTheGameGoing) {
    GameState state = positionFrom(R"(
        x x x x x x x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x . . . . . x
        x x x x x x x)");
    leaveInRacksOnly(state, {{0, 7}, {1, 16}});

    dropTile(state, cellAt(3, 3), 7, 0);

    EXPECT_FALSE(state.gameOver);
    EXPECT_EQ(state.currentSeat, 1);
}

// ---- Passing the turn and the flags --------------------------------------------------------

TEST(PlaceTileTest, TurnPassesOnlyBetweenSeatsInPlay) {
    GameState state = positionFrom(R"(
        . . . . . . .
        . . . . . . .
        . . . . . . .
        . . . . . . .
        . . . . . . .
        . . . . . . .
        . . . . . . .)",
                                   {"Ann", "", "", "Dee"}, 0);

    EXPECT_EQ(dropTile(state, cellAt(1, 1), 7, 0).nextSeat, 3);
    EXPECT_EQ(state.currentSeat, 3);
    EXPECT_EQ(dropTile(state, cellAt(5, 5), 7, 0).nextSeat, 0);
    EXPECT_EQ(state.currentSeat, 0);
}

// ---- What a placement reports -------------------------------------------------------------

// The cells of a set, in cell order.
std::vector<Cell> cellsOf(CellSet cells) {
    std::vector<Cell> list;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (contains(cells, cell)) {
            list.push_back(cell);
        }
    }
    return list;
}

std::vector<Cell> removedBy(const Placement& placement) {
    return {placement.removed.begin(), placement.removed.begin() + placement.removedCount};
}

// The barring cleared, the tiles removed and the barring around the surviving tile, and the
// turn passed, as the placement changed them.
TEST(PlaceTileTest, ReportsACapture) {
    GameState state = positionFrom(R"(
        x x x x x     x     x
        x . . . .     .     x
        x . . . .     .     x
        x . . . .     1/4/0 x
        x . . . .     #     x
        x . . . 1/7/0 #     x
        x x x x x     x     x)");

    const Placement placement = dropTile(state, cellAt(3, 4), 0, 1);

    EXPECT_EQ(placement.placer, 0);
    EXPECT_EQ(placement.cell, cellAt(3, 4));
    EXPECT_EQ(placement.tile, 0);
    EXPECT_EQ(placement.rotation, 1);
    EXPECT_EQ(cellsOf(placement.unbarred), (std::vector<Cell>{33, 40}));
    EXPECT_EQ(removedBy(placement), (std::vector<Cell>{26}));
    EXPECT_EQ(cellsOf(placement.barred), (std::vector<Cell>{17, 18, 19, 24, 26, 31, 32, 33}));
    EXPECT_EQ(placement.nextSeat, 1);
    EXPECT_FALSE(placement.gameOver);
}

// Bob's last tile takes Ann's tile on its left and is taken by the Sword below it: the captured
// one is removed first, nothing is barred, and as no tile is left the game ends after the turn
// has passed.
TEST(PlaceTileTest, ReportsALosingLastTileAndTheEnd) {
    GameState state = positionFrom(R"(
        x x x x x     x     x
        x . . . .     .     x
        x . . . 0/4/0 .     x
        x . . . .     0/0/0 x
        x . . . .     .     x
        x . . . .     .     x
        x x x x x     x     x)",
                                   {"Ann", "Bob", "", ""}, 1);
    leaveInRacksOnly(state, {{1, 0}});

    const Placement placement = dropTile(state, cellAt(2, 5), 0, 3);

    EXPECT_TRUE(state.gameOver);
    EXPECT_TRUE(placement.gameOver);
    EXPECT_EQ(removedBy(placement), (std::vector<Cell>{18, 19}));
    EXPECT_EQ(placement.barred, CellSet{0});
    EXPECT_EQ(placement.nextSeat, 0);
}

// The end of a game keeps the board, names, racks, turn and commands as they were, and its
// tally is the board's.
TEST(EndOfGameTest, KeepsTheGameAndGivesItsTally) {
    GameState state = positionFrom(R"(
        . . . . . . .
        . . . . . . .
        . . . . . . .
        . . . 2/3/1 . . .
        . . . . . . .
        . . . . . . .
        . . . . . . .)",
                                   {"", "Bob", "Cid", "Dee"}, 2);
    GameState expected = state;
    expected.gameOver = true;

    const FinalTally tally = EndOfGame(state);

    EXPECT_EQ(state, expected);
    EXPECT_EQ(tally, computeFinalTally(state.board));
    EXPECT_EQ(tally.tiles[2], 1);
}

}  // namespace
}  // namespace tarnivel
