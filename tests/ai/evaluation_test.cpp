#include "ai/evaluation.h"

#include <gtest/gtest.h>

#include "seams/random.h"
#include "support/positions.h"

namespace tarnivel {
namespace {

using testing::positionFrom;

const SeatEntries kFourSeats = {"Ann", "Bob", "Cy", "Di"};
const SeatEntries kTwoSeats = {"Ann", "Bob", "", ""};

PositionSurvey surveyOf(const GameState& state) {
    const auto survey = buildSurvey(state, [] { return true; });
    EXPECT_TRUE(survey.has_value());
    return survey.value_or(PositionSurvey{});
}

// One candidate on a small picture, scored for Blue (seat 0). Sides of the candidate that face
// an empty cell add -2 for Open, -0.25 for a Sword and 0 for a Shield.
struct WeightCase {
    const char* what;
    const char* picture;
    Cell cell;
    TileId tile;
    Rotation rotation;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const WeightCase& c) {
    return out << c.what;
}

class CandidateScoreTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(CandidateScoreTest, AddsOneWeightPerSide) {
    const WeightCase& c = GetParam();
    const GameState state = positionFrom(c.picture, kFourSeats, 0);
    WeightTable table;
    EXPECT_DOUBLE_EQ(scoreCandidate(surveyOf(state), table, 0, c.cell, c.tile, c.rotation),
                     c.expected);
}

// Tile 0 is a Sword with three Open sides; rotation r points the Sword at board side r.
INSTANTIATE_TEST_SUITE_P(
    Weights, CandidateScoreTest,
    ::testing::Values(
        WeightCase{"Sword at an opponent's Open side: +15",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 1/4/0 . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   24, 0, 1, 15 - 6},
        WeightCase{"Sword at one's own Open side: -15",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 0/4/0 . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   24, 0, 1, -15 - 6},
        WeightCase{"Open side facing an opponent's Sword: -15",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 1/0/3 . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   24, 0, 0, -0.25 - 15 - 4},
        WeightCase{"Open side facing one's own Sword: -15",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 0/0/3 . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   24, 0, 0, -0.25 - 15 - 4},
        WeightCase{"Sword clash won: the cell has a Shield facing it, the opponent none: +15",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 1/0/3 . .  "
                   ". . . 1/4/0 . . .  . . . . . . .  . . . . . . .",
                   24, 0, 1, -2 + 15 + 1 - 2},
        WeightCase{"Sword clash tied: -5",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 1/0/3 . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   24, 0, 1, -5 - 6},
        WeightCase{"Sword clash against a better-supported Sword: -5",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 1/0/3 . .  "
                   ". . . 1/4/0 1/4/0 . .  . . . . . . .  . . . . . . .",
                   24, 0, 1, -2 - 5 + 1 - 2},
        WeightCase{"Sword against one's own Sword: -20 whatever the support",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . 0/0/3 . .  "
                   ". . . 1/4/0 . . .  . . . . . . .  . . . . . . .",
                   24, 0, 1, -2 - 20 + 1 - 2},
        WeightCase{"Off the grid: Open +1.25, Sword -0.5",
                   ". . . . . . .  . . . . . . .  . . . . . . .  . . . . . . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   0, 0, 0, -0.5 - 2 - 2 + 1.25},
        WeightCase{"Out of play: Open +1.25, Shield -0.5",
                   "x x x x x x x  x . . . . . x  x . . . . . x  x . . . . . x  "
                   "x . . . . . x  x . . . . . x  x x x x x x x",
                   8, 4, 0, -0.5 - 2 - 2 + 1.25},
        WeightCase{"Shield towards an empty or barred cell: 0",
                   ". . . . . . .  . . . . . . .  . . . # . . .  . . . . . . .  "
                   ". . . . . . .  . . . . . . .  . . . . . . .",
                   24, 4, 0, 0 - 6}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Every entry W[a][b][c] of the weight table, read off a candidate whose top side b faces a
// neighbour in state a above it, owned by the seat to move when c is 1. The candidate's other
// three sides face empty cells: tile 0 at rotation 0 (Sword up) and tile 4 at rotation 0
// (Shield up) show Open sides there, -2 each; tile 4 at rotation 2 (Open up) shows Open, Shield
// and Open, -4 in all. The neighbour above shows a Sword down (tile 0 at rotation 2), an Open
// side (tile 0 at rotation 0) or a Shield (tile 4 at rotation 2); state 3 is a cell out of
// play; state 4 an empty cell, or a barred one when c is 1. No Shield faces either Sword of a
// clash, so it is a tie.
struct WeightEntryCase {
    int a, b, c;
    double weight;

    friend void PrintTo(const WeightEntryCase& e, std::ostream* out) {
        *out << "W[" << e.a << "][" << e.b << "][" << e.c << "]";
    }
};

class WeightEntryTest : public ::testing::TestWithParam<WeightEntryCase> {};

TEST_P(WeightEntryTest, ScoresItsWeightOnThatSide) {
    const WeightEntryCase& e = GetParam();
    // Seat 1 moves, against seat 2's tiles or its own. Cells without a tile read as seat 0's,
    // so the rows of a = 3 and a = 4 are read with c = 1 for a mover of seat 0.
    const Seat mover = e.a >= 3 && e.c == 1 ? 0 : 1;
    const Seat owner = e.c == 1 ? mover : 2;
    // Two seats' area, rows and columns 1..5: the candidate stands at row 2, column 3, below the
    // neighbour B, or for a = 3 at row 1, below the out-of-play row 0.
    std::string picture =
        "x x x x x x x  x . . B . . x  x . . . . . x  x . . . . . x  "
        "x . . . . . x  x . . . . . x  x x x x x x x";
    const char* const aboveTiles[3] = {"/0/2", "/0/0", "/4/2"};
    std::string above = ".";
    if (e.a < 3) {
        above = std::to_string(owner) + aboveTiles[e.a];
    } else if (e.a == 4 && e.c == 1) {
        above = "#";
    }
    picture.replace(picture.find('B'), 1, above);
    const Cell candidate = e.a == 3 ? cellAt(1, 3) : cellAt(2, 3);
    const GameState state = positionFrom(picture, {"Ann", "Bob", "Cy", ""}, mover);
    const TileId tiles[3] = {0, 4, 4};
    const Rotation rotations[3] = {0, 2, 0};
    const double rest[3] = {-6, -4, -6};
    WeightTable table;

    EXPECT_DOUBLE_EQ(
        scoreCandidate(surveyOf(state), table, mover, candidate, tiles[e.b], rotations[e.b]),
        e.weight + rest[e.b]);
}

INSTANTIATE_TEST_SUITE_P(
    AllThirty, WeightEntryTest,
    ::testing::Values(
        // The neighbour shows a Sword; the clash entry is a tie here.
        WeightEntryCase{0, 0, 0, -5}, WeightEntryCase{0, 0, 1, -20}, WeightEntryCase{0, 1, 0, -15},
        WeightEntryCase{0, 1, 1, -15}, WeightEntryCase{0, 2, 0, 0}, WeightEntryCase{0, 2, 1, 0},
        // The neighbour shows an Open side.
        WeightEntryCase{1, 0, 0, 15}, WeightEntryCase{1, 0, 1, -15}, WeightEntryCase{1, 1, 0, -1},
        WeightEntryCase{1, 1, 1, 1}, WeightEntryCase{1, 2, 0, -1}, WeightEntryCase{1, 2, 1, 1},
        // The neighbour shows a Shield.
        WeightEntryCase{2, 0, 0, 0}, WeightEntryCase{2, 0, 1, 0}, WeightEntryCase{2, 1, 0, 1},
        WeightEntryCase{2, 1, 1, 1}, WeightEntryCase{2, 2, 0, 0}, WeightEntryCase{2, 2, 1, 0},
        // A cell out of play.
        WeightEntryCase{3, 0, 0, -0.5}, WeightEntryCase{3, 0, 1, -0.5},
        WeightEntryCase{3, 1, 0, 1.25}, WeightEntryCase{3, 1, 1, 1.25},
        WeightEntryCase{3, 2, 0, -0.5}, WeightEntryCase{3, 2, 1, -0.5},
        // An empty or barred cell.
        WeightEntryCase{4, 0, 0, -0.25}, WeightEntryCase{4, 0, 1, -0.25},
        WeightEntryCase{4, 1, 0, -2}, WeightEntryCase{4, 1, 1, -2}, WeightEntryCase{4, 2, 0, 0},
        WeightEntryCase{4, 2, 1, 0}),
    [](const auto& info) {
        const WeightEntryCase& e = info.param;
        return "W" + std::to_string(e.a) + std::to_string(e.b) + std::to_string(e.c);
    });

TEST(CandidateScoreTest, AnOwnNeighbourTurnsTheOpenRowsAround) {
    // An Open or Shield side of the candidate against an Open side scores -1 for an opponent's
    // tile and +1 for one's own.
    const char* picture =
        ". . . . . . .  . . . . . . .  . . . . . . .  . . . . X . .  "
        ". . . . . . .  . . . . . . .  . . . . . . .";
    for (const auto& [token, expected] : {std::pair{"1/4/0", -1.0}, std::pair{"0/4/0", 1.0}}) {
        std::string board = picture;
        board.replace(board.find('X'), 1, token);
        const GameState state = positionFrom(board, kFourSeats, 0);
        WeightTable table;
        // Tile 4 at rotation 0: a Shield at the top and Open sides elsewhere.
        EXPECT_DOUBLE_EQ(scoreCandidate(surveyOf(state), table, 0, 24, 4, 0), 0 + expected - 4)
            << token;
    }
}

TEST(BuildSurveyTest, RecordsEdgesOwnersAndShieldSupport) {
    const GameState state = positionFrom(
        "x x x x x x x  x . . . . . x  x . 1/9/0 . . . x  x . . . . . x  "
        "x . . . . . x  x . . . . . x  x x x x x x x",
        kTwoSeats, 0);
    const PositionSurvey survey = surveyOf(state);
    // Tile 9 at rotation 0: Shield top, Sword right, Open bottom and left.
    const Cell tile = cellAt(2, 2);
    EXPECT_EQ(survey.edge[kTop][tile], 1);
    EXPECT_EQ(survey.edge[kRight][tile], -1);
    EXPECT_EQ(survey.edge[kBottom][tile], 0);
    EXPECT_EQ(survey.edge[kLeft][tile], 0);
    EXPECT_EQ(survey.owner[tile], 1);
    EXPECT_EQ(survey.edge[kTop][cellAt(1, 1)], kSurveyNoTile);
    EXPECT_EQ(survey.edge[kTop][0], kSurveyOutOfPlay);
    EXPECT_EQ(survey.owner[cellAt(1, 1)], 0);
    // The Shield points up at the empty cell above: support counts for cells without tiles.
    EXPECT_EQ(survey.support[cellAt(1, 2)], 1);
    EXPECT_EQ(survey.support[tile], 0);
    EXPECT_EQ(survey.support[cellAt(2, 3)], 0);
}

TEST(BuildSurveyTest, CallsBackAfterEachCellAndStopsWhenTold) {
    const GameState state;
    int calls = 0;
    EXPECT_TRUE(buildSurvey(state, [&] {
                    ++calls;
                    return true;
                }).has_value());
    EXPECT_EQ(calls, kBoardCells);

    calls = 0;
    EXPECT_FALSE(buildSurvey(state, [&] { return ++calls < 10; }).has_value());
    EXPECT_EQ(calls, 10);
}

// Every candidate on many random boards scores at least -80, so the first candidate of a
// search always beats the starting best of -100.
TEST(CandidateScoreTest, NeverBelowMinusEighty) {
    XoshiroRandom random(7);
    for (int board = 0; board < 200; ++board) {
        GameState state = positionFrom(
            ". . . . . . .  . . . . . . .  . . . . . . .  . . . . . . .  "
            ". . . . . . .  . . . . . . .  . . . . . . .",
            kFourSeats, 0);
        for (BoardCell& cell : state.board.cells) {
            if (random.uniform() < 0.6) {
                cell = BoardCell{CellState::Occupied,
                                 PlacedTile{random.below(kSeats), random.below(kTiles),
                                            random.below(kRotations)}};
            }
        }
        const PositionSurvey survey = surveyOf(state);
        WeightTable table;
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            for (TileId tile = 0; tile < kTiles; ++tile) {
                for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
                    ASSERT_GE(
                        scoreCandidate(survey, table, random.below(kSeats), cell, tile, rotation),
                        -80);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarnivel
