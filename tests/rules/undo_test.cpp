#include "rules/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/game_state.h"
#include "support/case_names.h"
#include "support/positions.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using testing::dropTile;
using testing::positionFrom;
using testing::ScriptedRandom;

struct Move {
    int row, column;
    TileId tile;
    Rotation rotation;
};

// Turns the slot as the player's clicks would, then drops the tile.
void play(GameState& state, const Move& move) {
    state.racks[state.currentSeat].slots[move.tile].rotation = move.rotation;
    dropTile(state, cellAt(move.row, move.column), move.tile, move.rotation);
}

// ---- Undo of a reply: Ann moves, then Bob, and Bob's move is taken back ---------------------

struct ReplyCase {
    const char* name;
    const char* before;  // Ann to move
    Move ann;
    Move bob;

    friend void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }
};

class UndoReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// The board comes back exactly as Ann's move left it (what Bob removed, and the barring around
// Ann's tile), Bob's tile is back in his rack at rotation 0 and Bob is to move again.
TEST_P(UndoReplyTest, RestoresThePositionBeforeTheReply) {
    const ReplyCase& c = GetParam();
    GameState state = positionFrom(c.before);
    play(state, c.ann);
    GameState expected = state;
    play(state, c.bob);
    ASSERT_FALSE(state.gameOver);

    UndoLastMove(state);

    EXPECT_EQ(state.board, expected.board);
    EXPECT_EQ(state.racks, expected.racks);
    EXPECT_EQ(state.currentSeat, 1);
    EXPECT_FALSE(state.gameOver);
    EXPECT_EQ(state.undo.lastCell, cellAt(c.ann.row, c.ann.column));
}

// Ann's tile 4 at rotation 0 shows a Shield up and Open sides elsewhere; on (2,2) it fights
// nothing and bars rows and columns 1..3.
INSTANTIATE_TEST_SUITE_P(
    Positions, UndoReplyTest,
    ::testing::Values(
        // Bob's Sword takes Ann's 9/1 (Open on its left); the captured tile must come back with
        // its owner, tile and rotation, not just as an occupied cell.
        ReplyCase{"CapturedTileComesBackWithOwnerTileAndRotation",
                  R"(
            x x x x x     x x
            x . . . .     . x
            x . . . .     . x
            x . . . .     . x
            x . . . 0/9/1 . x
            x . . . .     . x
            x x x x x     x x)",
                  {2, 2, 4, 0},
                  {4, 3, 0, 1}},
        ReplyCase{"TwoCapturedTilesComeBack",
                  R"(
            x x x     x x     x x
            x . .     . .     . x
            x . .     . .     . x
            x . .     . .     . x
            x . 0/5/0 . 0/9/1 . x
            x . .     . .     . x
            x x x     x x     x x)",
                  {2, 2, 4, 0},
                  {4, 3, 2, 1}},
        // Bob's 4/2 shows an Open side to Ann's Sword and removes itself, barring nothing.
        ReplyCase{"SelfDestroyingReplyIsUndone",
                  R"(
            x x x x x     x x
            x . . . .     . x
            x . . . .     . x
            x . . . .     . x
            x . . . 0/0/3 . x
            x . . . .     . x
            x x x x x     x x)",
                  {2, 2, 4, 0},
                  {4, 3, 4, 2}},
        ReplyCase{"QuietReplyIsUndone",
                  R"(
            x x x x x x x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x . . . . . x
            x x x x x x x)",
                  {2, 2, 4, 0},
                  {5, 5, 7, 3}},
        // Ann's tile removes itself against Bob's Sword, so there is no barring to rebuild.
        ReplyCase{"ReplyAfterASelfDestroyedMoveLeavesNothingBarred",
                  R"(
            x x x x     x x x
            x . . .     . . x
            x . . 1/0/3 . . x
            x . . .     . . x
            x . . .     . . x
            x . . .     . . x
            x x x x     x x x)",
                  {2, 2, 4, 0},
                  {4, 4, 7, 2}}),
    testing::caseName);

// ---- Undo of a game's first placement ------------------------------------------------------

struct FirstMoveCase {
    const char* name;
    Cell previousGameLastCell;  // kNoCell: no game was played before
    Cell firstCell;

    friend void PrintTo(const FirstMoveCase& c, std::ostream* out) { *out << c.name; }
};

class UndoFirstMoveTest : public ::testing::TestWithParam<FirstMoveCase> {};

// The undo record survives new games, so the placement "before" the first one may be the last
// of the game before: it must not bring any barring back onto the new board.
TEST_P(UndoFirstMoveTest, LeavesTheBoardOfTheSetUp) {
    const FirstMoveCase& c = GetParam();
    GameState state;
    ScriptedRandom random;
    random.setFallback(0);
    if (c.previousGameLastCell != kNoCell) {
        ASSERT_TRUE(SetUpNewGame(state, random, {"Ann", "Bob", "Cid", "Dee"}));
        dropTile(state, c.previousGameLastCell, 7, 0);
        state.gameOver = true;
    }
    ASSERT_TRUE(SetUpNewGame(state, random, {"Ann", "Bob", "", ""}));
    const GameState setUp = state;

    play(state, {rowOf(c.firstCell), columnOf(c.firstCell), 4, 1});
    UndoLastMove(state);

    EXPECT_EQ(state.board, setUp.board);
    EXPECT_EQ(state.racks, setUp.racks);
    EXPECT_EQ(state.currentSeat, setUp.currentSeat);
}

INSTANTIATE_TEST_SUITE_P(
    Games, UndoFirstMoveTest,
    ::testing::Values(FirstMoveCase{"FirstGame", kNoCell, cellAt(3, 3)},
                      FirstMoveCase{"PreviousGameEndedOnTheSameCell", cellAt(3, 3), cellAt(3, 3)},
                      FirstMoveCase{"PreviousGameEndedNextToIt", cellAt(3, 4), cellAt(3, 3)},
                      FirstMoveCase{"PreviousGameEndedOutOfTheNewArea", cellAt(0, 0),
                                    cellAt(1, 1)}),
    testing::caseName);

// ---- Nothing to undo -----------------------------------------------------------------------

TEST(UndoLastMoveTest, WithNoPlacementRecordedChangesNoCellAndNoRack) {
    GameState state;
    ScriptedRandom random({0.0});
    ASSERT_TRUE(SetUpNewGame(state, random, {"Ann", "Bob", "", ""}));
    ASSERT_EQ(state.undo.lastCell, kNoCell);
    const GameState before = state;

    EXPECT_EQ(UndoLastMove(state), std::nullopt);

    EXPECT_EQ(state, before);
}

// ---- What an undo reports -----------------------------------------------------------------

// Ann's last tile stands on (1,1) with its barring; Bob's Sword from (1,3) has taken Ann's tile
// on (1,4). Undo clears Bob's barring, empties his cell, puts back each grid neighbour (the
// out-of-play cell above, the captured tile, the empty cell below, the barred cell on the left),
// returns his tile, bars the rest of the square around Ann's tile and gives Bob the turn.
TEST(UndoLastMoveTest, ReportsWhatItChanged) {
    GameState state = positionFrom(R"(
        x x     x x x     x x
        x 0/7/0 # . 0/4/0 . x
        x #     # . .     . x
        x .     . . .     . x
        x .     . . .     . x
        x .     . . .     . x
        x x     x x x     x x)",
                                   {"Ann", "Bob", "", ""}, 1);
    state.undo.lastCell = cellAt(1, 1);
    play(state, {1, 3, 0, 1});
    ASSERT_EQ(state.board[cellAt(1, 4)].state, CellState::Blocked);

    const std::optional<TakenBack> taken = UndoLastMove(state);

    ASSERT_TRUE(taken.has_value());
    std::vector<Cell> unbarred;
    std::vector<Cell> barred;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (contains(taken->unbarred, cell)) {
            unbarred.push_back(cell);
        }
        if (contains(taken->barred, cell)) {
            barred.push_back(cell);
        }
    }
    EXPECT_EQ(unbarred, (std::vector<Cell>{9, 11, 16, 17, 18}));
    EXPECT_EQ(taken->cell, cellAt(1, 3));
    EXPECT_EQ(taken->restored, (std::array<bool, kSides>{true, true, true, true}));
    EXPECT_EQ(taken->seat, 1);
    EXPECT_EQ(taken->tile, 0);
    EXPECT_EQ(barred, (std::vector<Cell>{15, 16}));
    EXPECT_EQ(taken->previousSeat, 0);
    EXPECT_EQ(state.currentSeat, 1);
    EXPECT_EQ(state.board[cellAt(1, 4)], (BoardCell{CellState::Occupied, PlacedTile{0, 4, 0}}));
}

}  // namespace
}  // namespace tarnivel
