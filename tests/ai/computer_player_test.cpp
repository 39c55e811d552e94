#include "ai/computer_player.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/evaluation.h"
#include "rules/tally.h"
#include "support/positions.h"
#include "support/scripted_random.h"

namespace tarnivel {

void PrintTo(const CandidateMove& move, std::ostream* out) {
    *out << "{cell " << move.cell << ", tile " << move.tile << ", rotation " << move.rotation
         << ", score " << move.score << "}";
}

namespace {

using testing::positionFrom;
using testing::ScriptedRandom;

const SeatEntries kComputerAndAnn = {"computer", "", "Ann", ""};

const char* const kEmpty7x7 =
    ". . . . . . .  . . . . . . .  . . . . . . .  . . . . . . .  "
    ". . . . . . .  . . . . . . .  . . . . . . .";

const auto keepGoing = [] { return true; };
const std::atomic<bool> noStop = false;

// The move chosen for the seat to move, played straight through the rules.
std::optional<CandidateMove> playComputerMove(GameState& state, Random& random,
                                              MoveChoice choice = MoveChoice::Best) {
    const auto played = chooseComputerMove(state, random, choice, noStop);
    if (played) {
        testing::dropTile(state, played->cell, played->tile, played->rotation);
    }
    return played;
}

struct ScanCase {
    Seat seat;
    std::vector<Cell> firstCells;  // (0,0), (0,1), (0,2), then (1,0)
};

std::ostream& operator<<(std::ostream& out, const ScanCase& c) {
    return out << "seat " << c.seat;
}

class ScanOrderTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanOrderTest, WalksItsOwnWayAndVisitsEveryCellOnce) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(scanPosition(c.seat, 0, 0), c.firstCells[0]);
    EXPECT_EQ(scanPosition(c.seat, 0, 1), c.firstCells[1]);
    EXPECT_EQ(scanPosition(c.seat, 0, 2), c.firstCells[2]);
    EXPECT_EQ(scanPosition(c.seat, 1, 0), c.firstCells[3]);
    std::set<Cell> visited;
    for (int i = 0; i < 7; ++i) {
        for (int k = 0; k < 7; ++k) {
            visited.insert(scanPosition(c.seat, i, k));
        }
    }
    EXPECT_EQ(visited.size(), 49u);
    EXPECT_EQ(*visited.begin(), 0);
    EXPECT_EQ(*visited.rbegin(), 48);
}

INSTANTIATE_TEST_SUITE_P(Seats, ScanOrderTest,
                         ::testing::Values(ScanCase{0, {42, 43, 44, 35}},  // rows from the bottom
                                           ScanCase{1, {0, 7, 14, 1}},     // columns from the left
                                           ScanCase{2, {6, 5, 4, 13}},     // rows from the top
                                           ScanCase{3, {48, 41, 34, 47}}   // columns from the right
                                           ));

// On an empty 7 x 7 board the best placement is tile 5 in a corner with both Open sides towards
// the edges (+2.5); the four corners tie, so each seat takes the first corner its scan meets.
struct CornerCase {
    Seat seat;
    double offsetDraw;
    CandidateMove expected;
};

std::ostream& operator<<(std::ostream& out, const CornerCase& c) {
    return out << "seat " << c.seat << " offset draw " << c.offsetDraw;
}

class TieBreakTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(TieBreakTest, GoesToTheFirstCandidateMetFromTheRandomOffset) {
    const CornerCase& c = GetParam();
    const GameState state = positionFrom(kEmpty7x7, {"Ann", "Bob", "Cy", "Di"}, c.seat);
    ScriptedRandom random({c.offsetDraw});
    random.setFallback(0);
    const auto best = searchBestMove(state, c.seat, random, keepGoing);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(*best, c.expected);
    // One draw for the offset, then one first tile for each of the 49 candidate cells.
    EXPECT_EQ(random.draws(), 1 + 49);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, TieBreakTest,
    ::testing::Values(CornerCase{0, 0.0, {42, 5, 1, 2.5}}, CornerCase{1, 0.0, {0, 5, 2, 2.5}},
                      CornerCase{2, 0.0, {6, 5, 3, 2.5}}, CornerCase{3, 0.0, {48, 5, 0, 2.5}},
                      // Blue with offset 1 starts at cell 43 and meets corner 48 first.
                      CornerCase{0, 1.5 / 49, {48, 5, 0, 2.5}},
                      // Offset 48 starts Blue's walk at cell 41 (42 + 48 mod 49): 42 comes next.
                      CornerCase{0, 48.5 / 49, {42, 5, 1, 2.5}}));

// A lone free cell whose neighbours are all out of play: tiles 8 and 9 score the same in every
// rotation, so the random first tile decides between them, and rotation 0 wins the rest.
TEST(TieBreakTest, TheRandomFirstTileDecidesBetweenEqualTiles) {
    GameState state = positionFrom(
        "x x x x x x x  x x x x x x x  x x x x x x x  x x x . x x x  "
        "x x x x x x x  x x x x x x x  x x x x x x x",
        {"Ann", "Bob", "", ""}, 0);
    for (TileId tile = 0; tile < kTiles; ++tile) {
        state.racks[0].slots[tile].available = tile == 8 || tile == 9;
    }
    for (const auto& [firstTile, expectedTile] :
         {std::pair{0, 8}, std::pair{8, 8}, std::pair{9, 9}, std::pair{16, 8}}) {
        ScriptedRandom random({0.0, (firstTile + 0.5) / 17});
        const auto best = searchBestMove(state, 0, random, keepGoing);
        ASSERT_TRUE(best.has_value());
        EXPECT_EQ(*best, (CandidateMove{24, expectedTile, 0, 1.5})) << "first tile " << firstTile;
    }
}

// An opponent's Shield tile in the middle of a 5 x 5 board shows three Open sides.
const char* const kOpenTarget =
    "x x x x x x x  x . . . . . x  x . . . . . x  x . . 2/4/0 . . x  "
    "x . . . . . x  x . . . . . x  x x x x x x x";

TEST(ComputerMoveTest, TakesACaptureWorthFifteen) {
    XoshiroRandom random(3);
    GameState state = positionFrom(kOpenTarget, kComputerAndAnn, 0);

    const auto played = playComputerMove(state, random);
    ASSERT_TRUE(played.has_value());
    // A Sword at the target's Open side beside Shields and one Open side towards an empty cell
    // scores 15 + 0 + 0 - 2 = 13; no placement that captures nothing scores above 2.5.
    const Cell target = cellAt(3, 3);
    const std::map<Cell, Side> towardsTarget = {
        {target - 1, kRight}, {target + 1, kLeft}, {target + 7, kTop}};
    ASSERT_TRUE(towardsTarget.count(played->cell)) << "played cell " << played->cell;
    EXPECT_EQ(edgeToward(played->tile, played->rotation, towardsTarget.at(played->cell)),
              EdgeKind::Sword);
    EXPECT_DOUBLE_EQ(played->score, 13);
    EXPECT_EQ(state.board[target].state, CellState::Blocked) << "the target was captured";
}

TEST(ComputerMoveTest, PrefersADoubleCaptureToASingleOne) {
    XoshiroRandom random(5);
    GameState state = positionFrom(
        "x x x x x x x  x . . . . . x  x . . . . . x  x 2/4/0 . 2/4/0 . . x  "
        "x . . . . . x  x . . . . . x  x x x x x x x",
        kComputerAndAnn, 0);

    const auto played = playComputerMove(state, random);
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->cell, cellAt(3, 2));
    EXPECT_EQ(edgeToward(played->tile, played->rotation, kLeft), EdgeKind::Sword);
    EXPECT_EQ(edgeToward(played->tile, played->rotation, kRight), EdgeKind::Sword);
    EXPECT_EQ(computeFinalTally(state.board).tiles[2], 0) << "both targets were captured";
}

// The sparring partner picks any legal placement with equal chance: on a board with three
// free cells and two tiles left, draws spread evenly over [0, 1) reach each of the 3 x 2 x 4
// placements exactly once.
TEST(RandomMoverTest, EvenlySpreadDrawsReachEveryPlacementOnce) {
    constexpr int kPlacements = 3 * 2 * 4;
    const char* const picture =
        "x x x x x x x  x . # # # # x  x # # # # # x  x # # . # # x  "
        "x # # # # # x  x # # # # . x  x x x x x x x";
    std::set<std::tuple<Cell, TileId, Rotation>> reached;
    for (int draw = 0; draw < kPlacements; ++draw) {
        GameState state = positionFrom(picture, kComputerAndAnn, 0);
        testing::leaveInRacksOnly(state, {{0, 5}, {0, 12}, {2, 0}});
        ScriptedRandom random({(draw + 0.5) / kPlacements});

        const auto played = playComputerMove(state, random, MoveChoice::UniformRandom);

        ASSERT_TRUE(played.has_value()) << "draw " << draw;
        EXPECT_EQ(random.draws(), 1);
        EXPECT_THAT(played->cell, ::testing::AnyOf(cellAt(1, 1), cellAt(3, 3), cellAt(5, 5)));
        EXPECT_THAT(played->tile, ::testing::AnyOf(5, 12));
        EXPECT_THAT(played->rotation, ::testing::AllOf(::testing::Ge(0), ::testing::Lt(4)));
        reached.insert({played->cell, played->tile, played->rotation});
    }
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(kPlacements));
}

// The Standard move's draws: the offset, then one first tile for each free cell; and nothing is
// drawn or played once the search has been told to stop.
TEST(ChooseComputerMoveTest, DrawsOffsetAndFirstTilesAndStopsWhenTold) {
    const GameState state = positionFrom(kOpenTarget, kComputerAndAnn, 0);
    ScriptedRandom random;
    random.setFallback(0.5);
    ASSERT_TRUE(chooseComputerMove(state, random, MoveChoice::Best, noStop).has_value());
    // The offset, then one first tile for each of the 24 free cells of the 5 x 5 board.
    EXPECT_EQ(random.draws(), 1 + 24);

    for (const MoveChoice choice :
         {MoveChoice::Best, MoveChoice::UniformRandom, MoveChoice::Strong}) {
        const std::atomic<bool> stop = true;
        EXPECT_EQ(chooseComputerMove(state, random, choice, stop), std::nullopt);
    }
}

}  // namespace
}  // namespace tarnivel
