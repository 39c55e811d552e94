#include "rules/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/game_state.h"
#include "support/case_names.h"
#include "support/positions.h"
#include "support/recording_view.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using testing::dropTile;
using testing::positionFrom;
using testing::RecordingClock;
using testing::RecordingView;
using testing::ScriptedRandom;
using testing::WatchingView;

struct Move {
    int row, column;
    TileId tile;
    Rotation rotation;
};

// Turns the slot as the player's clicks would, then drops the tile.
void play(GameState& state, GameView& view, Clock& clock, const Move& move) {
    state.racks[state.currentSeat].slots[move.tile].rotation = move.rotation;
    dropTile(state, view, clock, cellAt(move.row, move.column), move.tile, move.rotation);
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
    RecordingView view;
    RecordingClock clock(view);
    play(state, view, clock, c.ann);
    GameState expected = state;
    play(state, view, clock, c.bob);
    ASSERT_FALSE(state.gameOver);

    UndoLastMove(state, view);

    EXPECT_EQ(state.board, expected.board);
    EXPECT_EQ(state.racks, expected.racks);
    EXPECT_EQ(state.currentSeat, 1);
    EXPECT_TRUE(state.interruptRequested);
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
    RecordingView view;
    RecordingClock clock(view);
    ScriptedRandom random;
    random.setFallback(0);
    if (c.previousGameLastCell != kNoCell) {
        ASSERT_TRUE(SetUpNewGame(state, view, random, {"Ann", "Bob", "Cid", "Dee"}));
        dropTile(state, view, clock, c.previousGameLastCell, 7, 0);
        state.gameOver = true;
    }
    ASSERT_TRUE(SetUpNewGame(state, view, random, {"Ann", "Bob", "", ""}));
    const GameState setUp = state;

    play(state, view, clock, {rowOf(c.firstCell), columnOf(c.firstCell), 4, 1});
    UndoLastMove(state, view);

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
    RecordingView view;
    ScriptedRandom random({0.0});
    ASSERT_TRUE(SetUpNewGame(state, view, random, {"Ann", "Bob", "", ""}));
    ASSERT_EQ(state.undo.lastCell, kNoCell);
    const GameState before = state;
    view.log.clear();

    UndoLastMove(state, view);

    EXPECT_EQ(state.board, before.board);
    EXPECT_EQ(state.racks, before.racks);
    EXPECT_EQ(state.currentSeat, before.currentSeat);
    EXPECT_EQ(state.undo, before.undo);
    EXPECT_EQ(view.linesStartingWith("drawCell"), std::vector<std::string>{});
    EXPECT_EQ(view.linesStartingWith("drawRackSlot"), std::vector<std::string>{});
}

// ---- What the view sees --------------------------------------------------------------------

// Ann's last tile stands on (1,1) with its barring; Bob's Sword from (1,3) has taken Ann's tile
// on (1,4). Undo clears Bob's barring, empties his cell, puts back each grid neighbour (the
// out-of-play cell above, the captured tile, the empty cell below, the barred cell on the left),
// returns his tile, bars the rest of the square around Ann's tile and gives Bob the turn.
TEST(UndoLastMoveTest, ShowsTheUndoInThisOrder) {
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
    WatchingView view(state);
    RecordingClock clock(view);
    play(state, view, clock, {1, 3, 0, 1});
    ASSERT_EQ(state.board[cellAt(1, 4)].state, CellState::Blocked);
    view.log.clear();

    UndoLastMove(state, view);

    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "setCommandState Undo shown off",
                            "drawCell 9 .",
                            "drawCell 11 .",
                            "drawCell 16 .",
                            "drawCell 17 .",
                            "drawCell 18 .",
                            "drawCell 10 .",
                            "drawCell 3 x",
                            "drawCell 11 0/4/0",
                            "drawCell 17 .",
                            "drawCell 9 #",
                            "drawRackSlot 1 0 r0 draggable",
                            "drawCell 15 #",
                            "drawCell 16 #",
                            "showRack 0 hidden",
                            "setTurnIndicator Bob | shown",
                            "showRack 1 shown",
                        }));
}

}  // namespace
}  // namespace tarnivel
