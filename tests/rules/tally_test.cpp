#include "rules/tally.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/placement.h"
#include "support/fight_judge.h"
#include "support/positions.h"

namespace tarnivel {
namespace {

using testing::boardOf;
using testing::positionFrom;

// Black has placed all 17 tiles and lost none, from cell 0 on; Green played but lost every
// tile; Blue has two tiles and Red three, one on cell 48, the last cell, in play with four seats.
constexpr const char* kEndedGame = R"(
    3/0/0 3/1/1 3/2/2  3/3/3  3/4/0  3/5/1  3/6/2
    3/7/3 3/8/0 3/9/1  3/10/2 3/11/3 3/12/0 3/13/1
    3/14/2 3/15/3 3/16/0 .    #      .      .
    0/0/3 .     0/16/1 .      .      #      .
    .     .     .      .      2/4/2  .      .
    .     #     .      .      .      2/7/1  .
    .     .     .      .      .      .      2/0/2)";

const std::array<int, kSeats> kEndedTiles = {2, 0, 3, 17};
const std::array<int, kSeats> kEndedScores = {3 + 1, 0, 3 + 1 + 3, 28};

TEST(FinalTallyTest, CountsTilesAndOpenSidesPerSeat) {
    const FinalTally tally = computeFinalTally(boardOf(kEndedGame));

    EXPECT_EQ(tally.tiles, kEndedTiles);
    EXPECT_EQ(tally.score, kEndedScores);
    // The harnesses' own count, which judges every end of game, agrees.
    const testing::Count count = testing::countBoard(boardOf(kEndedGame));
    EXPECT_EQ(count.tiles, kEndedTiles);
    EXPECT_EQ(count.score, kEndedScores);
}

// Counted twice with no placement between, through the end of the game each time.
TEST(FinalTallyTest, CountingAgainGivesTheSameNumbers) {
    GameState state = positionFrom(kEndedGame, {"Ann", "Bob", "Cid", "Dee"});
    std::vector<FinalTally> shown;

    shown.push_back(EndOfGame(state));
    shown.push_back(EndOfGame(state));

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], computeFinalTally(boardOf(kEndedGame)));
    EXPECT_EQ(shown[1].tiles, kEndedTiles);
    EXPECT_EQ(shown[1].score, kEndedScores);
}

// A cell's tile counts only while the cell is Occupied: a cell emptied, barred or out of play
// may still hold the data of a tile that stood there, and it must not score.
TEST(FinalTallyTest, CellsWithoutATileAddNothing) {
    Board board = boardOf(R"(
        x x x x x x x
        x . . . . . x
        x . # # # . x
        x . # 1/4/0 # . x
        x . # # # . x
        x . . . . . x
        x x x x x x x)");
    for (BoardCell& cell : board.cells) {
        if (cell.state != CellState::Occupied) {
            cell.placed = PlacedTile{2, 0, 1};
        }
    }

    const FinalTally tally = computeFinalTally(board);

    EXPECT_EQ(tally.tiles, (std::array<int, kSeats>{0, 1, 0, 0}));
    EXPECT_EQ(tally.score, (std::array<int, kSeats>{0, 3, 0, 0}));
}

struct TileScoreCase {
    TileId tile;
    int score;

    friend void PrintTo(const TileScoreCase& c, std::ostream* out) { *out << "tile " << c.tile; }
};

class TileScoreTest : public ::testing::TestWithParam<TileScoreCase> {};

// Every tile at every rotation, for the seat that owns it: what it scores does not depend on
// how it is turned.
TEST_P(TileScoreTest, ScoresItsOpenSidesWhateverItsRotation) {
    const TileScoreCase& c = GetParam();
    for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
        Board board;
        const Seat owner = rotation;
        board[cellAt(3, 3)] = BoardCell{CellState::Occupied, PlacedTile{owner, c.tile, rotation}};

        const FinalTally tally = computeFinalTally(board);

        std::array<int, kSeats> tiles{};
        std::array<int, kSeats> score{};
        tiles[owner] = 1;
        score[owner] = c.score;
        EXPECT_EQ(tally.tiles, tiles) << "rotation " << rotation;
        EXPECT_EQ(tally.score, score) << "rotation " << rotation;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, TileScoreTest,
    ::testing::Values(TileScoreCase{0, 3}, TileScoreCase{1, 2}, TileScoreCase{2, 2},
                      TileScoreCase{3, 1}, TileScoreCase{4, 3}, TileScoreCase{5, 2},
                      TileScoreCase{6, 2}, TileScoreCase{7, 1}, TileScoreCase{8, 2},
                      TileScoreCase{9, 2}, TileScoreCase{10, 2}, TileScoreCase{11, 1},
                      TileScoreCase{12, 1}, TileScoreCase{13, 1}, TileScoreCase{14, 1},
                      TileScoreCase{15, 1}, TileScoreCase{16, 1}),
    [](const auto& info) { return "Tile" + std::to_string(info.param.tile); });

}  // namespace
}  // namespace tarnivel
