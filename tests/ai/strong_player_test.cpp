#include "ai/strong_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "rules/tally.h"
#include "seams/random.h"
#include "support/positions.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using testing::leaveInRacksOnly;
using testing::positionFrom;
using testing::ScriptedRandom;

const SeatEntries kBlueAndRed = {"computer", "", "computer", ""};
const auto keepGoing = [] { return true; };

// Plays the game to its end from `state`, every seat as the Standard level plays, and tells
// whether `seat` then has more points than every other seat.
bool winsOutright(GameState state, Seat seat, std::uint64_t seed) {
    XoshiroRandom random(seed);
    while (!state.gameOver) {
        const auto best = searchBestMove(state, state.currentSeat, random, keepGoing);
        testing::dropTile(state, best->cell, best->tile, best->rotation);
    }
    const FinalTally tally = computeFinalTally(state.board);
    for (Seat other = 0; other < kSeats; ++other) {
        if (other != seat && inPlay(state, other) && tally.score[other] >= tally.score[seat]) {
            return false;
        }
    }
    return true;
}

GameState after(GameState state, const CandidateMove& move) {
    testing::dropTile(state, move.cell, move.tile, move.rotation);
    return state;
}

// End games of a single row in which the evaluator's favourite placement throws the game away
// and only a look past the reply keeps it; a seat's last tiles are named with the position.
struct SoundMoveCase {
    const char* name;
    const char* picture;
    Seat toMove;
    std::vector<std::pair<Seat, TileId>> racks;
};

std::ostream& operator<<(std::ostream& out, const SoundMoveCase& c) {
    return out << c.name;
}

class SoundMoveTest : public ::testing::TestWithParam<SoundMoveCase> {
protected:
    GameState position() const {
        const SoundMoveCase& c = GetParam();
        GameState state = positionFrom(c.picture, kBlueAndRed, c.toMove);
        for (Rack& rack : state.racks) {
            for (RackSlot& slot : rack.slots) {
                slot.available = false;
            }
        }
        for (const auto& [seat, tile] : c.racks) {
            state.racks[seat].slots[tile].available = true;
        }
        return state;
    }
};

TEST_P(SoundMoveTest, TheStandardMoveLosesTheWinAndTheStrongMoveKeepsIt) {
    const Seat seat = GetParam().toMove;
    const GameState state = position();

    XoshiroRandom random(1);
    const auto standard = searchBestMove(state, seat, random, keepGoing);
    ASSERT_TRUE(standard.has_value());
    EXPECT_FALSE(winsOutright(after(state, *standard), seat, 2)) << "the Standard move wins too";

    const std::atomic<bool> stop = false;
    const auto strong = searchStrongMove(state, 3, strongBudget(2), stop);
    ASSERT_TRUE(strong.has_value());
    EXPECT_TRUE(winsOutright(after(state, *strong), seat, 2))
        << "Strong played cell " << strong->cell << " tile " << strong->tile << " rotation "
        << strong->rotation;
}

// Row 3 of a 5 x 5 board, the rest out of play. "Barring": the evaluator captures Red's tile at
// the left end (+15), and Red then captures Blue's at the right end through the cell left open
// beside it, a tie; putting the last tile beside Blue's own bars that cell and wins 6 to 5.
// "Worth most": two captures on offer; the evaluator takes the two-point tile, which its cell
// scores higher, and ties 3 to 3; taking the three-point tile wins 3 to 2.
// "Clash": Blue's last tile, a Sword tile with one Open side, either stands alone (the
// evaluator's choice, 3 to 3) or meets Red's only tile Sword to Sword with no Shields on either
// side, which removes both and wins 2 to 0.
INSTANTIATE_TEST_SUITE_P(
    EndGames, SoundMoveTest,
    ::testing::Values(
        SoundMoveCase{"BlueBarsTheCellItsTileWouldBeCapturedFrom",
                      "x x x x x x x  x x x x x x x  x x x x x x x  x 2/2/0 . x . 0/4/0 x  "
                      "x x x x x x x  x x x x x x x  x x x x x x x",
                      0,
                      {{0, 0}, {2, 0}}},
        SoundMoveCase{"RedBarsTheCellItsTileWouldBeCapturedFrom",
                      "x x x x x x x  x x x x x x x  x x x x x x x  x 0/2/0 . x . 2/4/0 x  "
                      "x x x x x x x  x x x x x x x  x x x x x x x",
                      2,
                      {{2, 0}, {0, 0}}},
        SoundMoveCase{"BlueTakesTheCaptureThatWinsTheGame",
                      "x x x x x x x  x x x x x x x  x x . x x x x  x 2/4/0 . x . 2/6/0 x  "
                      "x x x x x x x  x x x x x x x  x x x x x x x",
                      0,
                      {{0, 0}}},
        SoundMoveCase{"BlueTradesItsLastTileInAClashThatWins",
                      "x x x x x x x  x x x x x x x  x x x x x x x  x 2/0/1 . x . x x  "
                      "x x x x x x x  x x x x x 0/2/0 x  x x x x x x x",
                      0,
                      {{0, 3}}},
        SoundMoveCase{"RedTakesTheCaptureThatWinsTheGame",
                      "x x x x x x x  x x x x x x x  x x . x x x x  x 0/4/0 . x . 0/6/0 x  "
                      "x x x x x x x  x x x x x x x  x x x x x x x",
                      2,
                      {{2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A middle game of four seats, reached by Standard moves from a seeded start.
GameState middleGame() {
    XoshiroRandom random(17);
    GameState state;
    SetUpNewGame(state, random, {"computer", "computer", "computer", "computer"});
    for (int move = 0; move < 10; ++move) {
        const auto best = searchBestMove(state, state.currentSeat, random, keepGoing);
        testing::dropTile(state, best->cell, best->tile, best->rotation);
    }
    return state;
}

// The Standard playouts, and the exploring ones of the Expert level on its largest board.
class SameSeedTest : public ::testing::TestWithParam<StrongBudget> {};

TEST_P(SameSeedTest, TheSameSeedGivesTheSameMoveOnTheWorkerAsInline) {
    const GameState state = middleGame();
    const StrongBudget budget = GetParam();
    const std::atomic<bool> stop = false;
    StrongReport first;
    StrongReport second;
    const auto a = searchStrongMove(state, 99, budget, stop, &first);
    const auto b = searchStrongMove(state, 99, budget, stop, &second);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a, b);
    EXPECT_EQ(first.placements, second.placements);
    EXPECT_EQ(first.playedByRank, second.playedByRank);

    StrongThinker thinker(state, 99, budget);
    ASSERT_TRUE(thinker.waitFor(60));
    EXPECT_EQ(thinker.move(), a);
}

StrongBudget expertWithPlayouts(int playerCount, int playouts) {
    StrongBudget budget = expertBudget(playerCount);
    budget.playouts = playouts;
    return budget;
}

INSTANTIATE_TEST_SUITE_P(Budgets, SameSeedTest,
                         ::testing::Values(StrongBudget{16, 64}, expertWithPlayouts(4, 96)));

// How the seats of a playout move: with its chance a seat plays one of the evaluator's best
// `top`, each as likely, and otherwise the best. The shares are measured over thousands of
// playout moves of one seeded search, and must hold within four standard deviations (and a
// little for the last moves of a playout, which have fewer placements to choose among).
struct ExploringCase {
    const char* name;
    double explore;
    double others;
    int top;
};

void PrintTo(const ExploringCase& c, std::ostream* out) {
    *out << c.name;
}

class ExploringPlayoutTest : public ::testing::TestWithParam<ExploringCase> {};

TEST_P(ExploringPlayoutTest, SeatsStrayWithTheirChanceToEachOfTheBestAlike) {
    const ExploringCase& c = GetParam();
    const GameState state = middleGame();
    const std::atomic<bool> stop = false;
    StrongReport report;
    ASSERT_TRUE(
        searchStrongMove(state, 31, StrongBudget{4, 256, c.explore, c.others, c.top}, stop, &report)
            .has_value());
    for (const int side : {0, 1}) {
        const auto& byRank = report.playedByRank[static_cast<std::size_t>(side)];
        const double chance = side == 0 ? c.explore : c.others;
        long moves = 0;
        for (const long count : byRank) {
            moves += count;
        }
        // The mover has a quarter of the playout moves of four seats.
        ASSERT_GT(moves, 3000) << "side " << side;
        const auto share = [&](int rank) {
            return static_cast<double>(byRank[static_cast<std::size_t>(rank)]) /
                   static_cast<double>(moves);
        };
        const auto within = [&](double expected) {
            return 4 * std::sqrt(expected * (1 - expected) / static_cast<double>(moves)) + 0.005;
        };
        const double each = chance / c.top;
        for (int rank = 1; rank < kMostExplored; ++rank) {
            if (rank < c.top) {
                EXPECT_NEAR(share(rank), each, within(each))
                    << "side " << side << ", rank " << rank;
            } else {
                EXPECT_EQ(share(rank), 0) << "side " << side << ", rank " << rank;
            }
        }
        EXPECT_NEAR(share(0), 1 - chance + each, within(1 - chance + each)) << "side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, ExploringPlayoutTest,
                         ::testing::Values(ExploringCase{"EverySeatAlike", 0.6, 0.6, 10},
                                           ExploringCase{"TheMoverOnly", 1.0, 0, 5},
                                           ExploringCase{"TheOthersOnly", 0, 0.3, 3},
                                           ExploringCase{"TheWidestSet", 0.9, 0.45, kMostExplored},
                                           ExploringCase{"TheMoverLessThanTheOthers", 0.25, 0.75,
                                                         8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BudgetCase {
    StrongBudget budget;
    int expectedCandidates;
};

std::ostream& operator<<(std::ostream& out, const BudgetCase& c) {
    return out << c.budget.candidates << " candidates, " << c.budget.playouts << " playouts";
}

class StrongBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(StrongBudgetTest, ThePlayoutsStayWithinTheBudget) {
    const BudgetCase& c = GetParam();
    const GameState state = middleGame();
    const std::atomic<bool> stop = false;
    int counted = 0;
    StrongReport report;
    ASSERT_TRUE(
        searchStrongMove(state, 5, c.budget, stop, &report, [&] { ++counted; }).has_value());
    EXPECT_EQ(report.playouts, counted);
    EXPECT_LE(counted, c.budget.playouts);
    // The last round takes all that is left, which two candidates share with at most one
    // playout to spare; an extra round planned would leave half of it unspent.
    EXPECT_GE(counted, c.budget.playouts - 1);
    EXPECT_EQ(report.candidates, c.expectedCandidates);
    // Halving rounds up, so that the last round is always between two candidates.
    EXPECT_EQ(report.lastRound, std::min(2, c.expectedCandidates));
}

INSTANTIATE_TEST_SUITE_P(Budgets, StrongBudgetTest,
                         ::testing::Values(BudgetCase{{8, 2}, 2}, BudgetCase{{8, 8}, 8},
                                           BudgetCase{{8, 100}, 8}, BudgetCase{{48, 300}, 48},
                                           BudgetCase{{6, 120}, 6}));

TEST(StrongSearchTest, StopsAtTheStopFlagAndFindsNothing) {
    const GameState state = middleGame();
    std::atomic<bool> stop = false;
    int counted = 0;
    const auto move = searchStrongMove(state, 5, StrongBudget{48, 300}, stop, nullptr, [&] {
        if (++counted == 3) {
            stop = true;
        }
    });
    EXPECT_FALSE(move.has_value());
    EXPECT_EQ(counted, 3);
}

// A broken state: Green, the next to move, has no tile left while Red still has one, so a
// playout reaches a seat with no placement before the game is over. Each playout must end there
// instead of playing a reply that does not exist.
TEST(StrongSearchTest, APlayoutEndsWhereTheSeatToMoveHasNoPlacement) {
    XoshiroRandom random(4);
    GameState state;
    SetUpNewGame(state, random, {"computer", "computer", "computer", ""});
    state.currentSeat = 0;
    leaveInRacksOnly(state, {{0, 3}, {2, 7}});
    const std::atomic<bool> stop = false;
    StrongReport report;
    const auto move = searchStrongMove(state, 6, StrongBudget{4, 16}, stop, &report);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->tile, 3);
    EXPECT_EQ(state.board[move->cell].state, CellState::Empty);
    EXPECT_EQ(report.placements, report.playouts) << "a playout went past the seat without tiles";
}

TEST(StrongSearchTest, StopsInsideAPlayoutAtTheNextPlacement) {
    const GameState state = middleGame();
    std::atomic<bool> stop = false;
    int placements = 0;
    int playouts = 0;
    const auto move = searchStrongMove(
        state, 5, StrongBudget{48, 300}, stop, nullptr, [&] { ++playouts; },
        [&] {
            if (++placements == 5) {
                stop = true;
            }
        });
    EXPECT_FALSE(move.has_value());
    EXPECT_EQ(placements, 5) << "the playout went on after the stop";
    EXPECT_EQ(playouts, 0);
}

// With room for one candidate only, the search must keep the evaluator's favourite: the
// candidates are taken best first.
TEST(StrongSearchTest, TheCandidatesAreTheEvaluatorsBest) {
    const GameState state = middleGame();
    XoshiroRandom random(3);
    const auto standard = searchBestMove(state, state.currentSeat, random, keepGoing);
    ASSERT_TRUE(standard.has_value());
    const std::atomic<bool> stop = false;
    for (const std::uint64_t seed : {1, 2, 3}) {
        const auto strong = searchStrongMove(state, seed, StrongBudget{1, 4}, stop);
        ASSERT_TRUE(strong.has_value());
        EXPECT_EQ(strong->score, standard->score) << "seed " << seed;
    }
}

// Every placement's score for the seat to move, best first.
std::vector<double> placementScores(const GameState& state) {
    const auto survey = buildSurvey(state, keepGoing);
    WeightTable table;
    std::vector<double> scores;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        for (TileId tile = 0; tile < kTiles; ++tile) {
            if (state.board[cell].state != CellState::Empty ||
                !state.racks[state.currentSeat].slots[tile].available) {
                continue;
            }
            for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
                scores.push_back(
                    scoreCandidate(*survey, table, state.currentSeat, cell, tile, rotation));
            }
        }
    }
    std::sort(scores.begin(), scores.end(), std::greater<>());
    return scores;
}

// An exploring playout move is a legal placement among the evaluator's best few, each of them
// taken some of the time; with no chance to explore, or one placement to choose among, it is the
// best.
struct ExploringReplyCase {
    double explore;
    int top;
};

void PrintTo(const ExploringReplyCase& c, std::ostream* out) {
    *out << "explore " << c.explore << ", top " << c.top;
}

class ExploringReplyTest : public ::testing::TestWithParam<ExploringReplyCase> {};

TEST_P(ExploringReplyTest, ChoosesAmongTheEvaluatorsBestFew) {
    const auto [explore, top] = GetParam();
    const int among = explore > 0 ? top : 1;
    GameState state = middleGame();
    XoshiroRandom play(1);
    int explored = 0;
    for (int position = 0; position < 20; ++position) {
        SCOPED_TRACE("position " + std::to_string(position));
        const std::vector<double> scores = placementScores(state);
        ASSERT_GT(static_cast<int>(scores.size()), among);
        const auto survey = buildSurvey(state, keepGoing);
        WeightTable table;
        std::set<double> chosen;
        for (std::uint64_t seed = 0; seed < 100; ++seed) {
            XoshiroRandom random(seed);
            const auto reply = exploringReply(state, random, explore, top);
            ASSERT_TRUE(reply.has_value());
            ASSERT_GE(reply->cell, 0);
            ASSERT_LT(reply->cell, kBoardCells);
            ASSERT_EQ(state.board[reply->cell].state, CellState::Empty);
            ASSERT_TRUE(state.racks[state.currentSeat].slots[reply->tile].available);
            EXPECT_EQ(reply->score, scoreCandidate(*survey, table, state.currentSeat, reply->cell,
                                                   reply->tile, reply->rotation));
            EXPECT_GE(reply->score, scores[among - 1]) << "seed " << seed;
            chosen.insert(reply->score);
        }
        // Where the best few differ, each of their scores is chosen some of the time.
        if (scores[0] > scores[among - 1]) {
            ++explored;
            EXPECT_EQ(*chosen.begin(), scores[among - 1]);
        }
        EXPECT_EQ(*chosen.rbegin(), scores[0]);
        state = after(state, *searchBestMove(state, state.currentSeat, play, keepGoing));
    }
    if (among > 1) {
        EXPECT_GE(explored, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, ExploringReplyTest,
                         ::testing::Values(ExploringReplyCase{0, 3}, ExploringReplyCase{1, 1},
                                           ExploringReplyCase{1, 2}, ExploringReplyCase{1, 3},
                                           ExploringReplyCase{0.5, 3}, ExploringReplyCase{1, 4}));

// The reward of a playout by its margin: the step from a loss to a tie and from a tie to a win
// must each outweigh any difference of margin between results of the same kind (a board holds
// at most 68 points a seat).
TEST(PlayoutRewardTest, WinsTiesAndLossesComeBeforeTheMargin) {
    const double widest = playoutReward(68) - playoutReward(1);
    EXPECT_GT(playoutReward(1) - playoutReward(0), widest) << "a tie weighs like a win";
    EXPECT_GT(playoutReward(0) - playoutReward(-1), widest) << "a tie weighs like a loss";
    EXPECT_GT(playoutReward(-1), playoutReward(-68));
    EXPECT_GT(playoutReward(68), playoutReward(1)) << "the margin shades wins";
    EXPECT_GT(playoutReward(-1) - playoutReward(-68), 0);
}

// The two draws of a search's seed fill all 64 bits without overlapping.
struct SeedCase {
    double high;
    double low;
    std::uint64_t seed;
};

class StrongSeedTest : public ::testing::TestWithParam<SeedCase> {};

TEST_P(StrongSeedTest, TheTwoDrawsFillSeparateBits) {
    ScriptedRandom random({GetParam().high, GetParam().low});
    EXPECT_EQ(strongSearchSeed(random), GetParam().seed);
}

constexpr double kAlmostOne = 1.0 - 1.0 / 9007199254740992.0;

INSTANTIATE_TEST_SUITE_P(Draws, StrongSeedTest,
                         ::testing::Values(SeedCase{0, 0, 0},
                                           SeedCase{kAlmostOne, kAlmostOne,
                                                    std::numeric_limits<std::uint64_t>::max()},
                                           SeedCase{0.5, 0, std::uint64_t{1} << 63},
                                           SeedCase{1.0 / 9007199254740992.0, 0, 2048},
                                           SeedCase{0, kAlmostOne, 2047}, SeedCase{0, 0.5, 1024}));

// The worker tells a waiting caller as soon as it is done, and being destroyed stops a search
// that would otherwise run for minutes. The bounds are generous: a slip makes the wait last its
// whole timeout and the destruction as long as the search.
TEST(StrongThinkerTest, TellsTheWaiterWhenDone) {
    const GameState state = middleGame();
    StrongThinker thinker(state, 4, StrongBudget{48, 96});
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(thinker.waitFor(60));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
    EXPECT_TRUE(thinker.done());
    EXPECT_TRUE(thinker.move().has_value());
}

TEST(StrongThinkerTest, DestroyingTheThinkerStopsTheSearch) {
    const GameState state = middleGame();
    const auto before = std::chrono::steady_clock::now();
    { const StrongThinker thinker(state, 4, StrongBudget{48, 300'000}); }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

// A Strong search that ends without a move and without being stopped must not leave the seat
// without one: the move falls back on the Standard move, drawn after the search's seed.
TEST(StrongFallbackTest, ASearchThatFindsNothingFallsBackOnTheStandardMove) {
    const GameState state = middleGame();
    XoshiroRandom random(9);
    XoshiroRandom draws(9);
    strongSearchSeed(draws);
    const auto standard = searchBestMove(state, state.currentSeat, draws, keepGoing);
    ASSERT_TRUE(standard.has_value());

    const std::atomic<bool> stop = false;
    const auto played =
        chooseComputerMove(state, random, MoveChoice::Strong, stop,
                           [](const GameState&, std::uint64_t, const StrongBudget&,
                              const std::atomic<bool>&) { return std::optional<CandidateMove>(); });
    EXPECT_EQ(played, standard);
}

// Larger boards have longer playouts and get fewer of them.
TEST(StrongBoardsTest, LargerBoardsGetFewerPlayouts) {
    EXPECT_GT(strongBudget(2).playouts, strongBudget(3).playouts);
    EXPECT_GT(strongBudget(3).playouts, strongBudget(4).playouts);
    EXPECT_GT(strongBudget(4).playouts, 0);
}

// A computer move searches with the budget of its own board.
class StrongBoardBudgetTest : public ::testing::TestWithParam<int> {};

TEST_P(StrongBoardBudgetTest, AComputerMoveUsesItsBoardsBudget) {
    const int seats = GetParam();
    SeatEntries entries;
    for (Seat seat = 0; seat < seats; ++seat) {
        entries[seat] = "computer";
    }
    XoshiroRandom random(23);
    GameState state;
    SetUpNewGame(state, random, entries);
    std::optional<StrongBudget> given;
    const std::atomic<bool> stop = false;
    chooseComputerMove(state, random, MoveChoice::Strong, stop,
                       [&given](const GameState&, std::uint64_t, const StrongBudget& budget,
                                const std::atomic<bool>&) {
                           given = budget;
                           return std::optional<CandidateMove>();
                       });
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->playouts, strongBudget(seats).playouts);
    EXPECT_EQ(given->candidates, strongBudget(seats).candidates);
}

INSTANTIATE_TEST_SUITE_P(Boards, StrongBoardBudgetTest, ::testing::Values(2, 3, 4));

void expectSameBudget(const StrongBudget& given, const StrongBudget& expected) {
    EXPECT_EQ(given.candidates, expected.candidates);
    EXPECT_EQ(given.playouts, expected.playouts);
    EXPECT_EQ(given.explore, expected.explore);
    EXPECT_EQ(given.exploreOthers, expected.exploreOthers);
    EXPECT_EQ(given.exploreTop, expected.exploreTop);
    EXPECT_EQ(given.weighAllUpTo, expected.weighAllUpTo);
}

// An Expert move searches with the Expert budget of its own board, and the Strong move with the
// Strong one.
class ExpertBoardBudgetTest : public ::testing::TestWithParam<int> {};

TEST_P(ExpertBoardBudgetTest, AComputerMoveUsesItsLevelsBudgetForItsBoard) {
    const int seats = GetParam();
    SeatEntries entries;
    for (Seat seat = 0; seat < seats; ++seat) {
        entries[seat] = "computer";
    }
    for (const MoveChoice choice : {MoveChoice::Expert, MoveChoice::Strong}) {
        XoshiroRandom random(23);
        GameState state;
        SetUpNewGame(state, random, entries);
        std::optional<StrongBudget> given;
        const std::atomic<bool> stop = false;
        chooseComputerMove(state, random, choice, stop,
                           [&given](const GameState&, std::uint64_t, const StrongBudget& budget,
                                    const std::atomic<bool>&) {
                               given = budget;
                               return std::optional<CandidateMove>();
                           });
        ASSERT_TRUE(given.has_value());
        expectSameBudget(*given,
                         choice == MoveChoice::Expert ? expertBudget(seats) : strongBudget(seats));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ExpertBoardBudgetTest, ::testing::Values(2, 3, 4));

// The chance that a playout move leaves the evaluator's favourite.
double strayChance(double explore, int top) {
    return explore * (1 - 1.0 / std::clamp(top, 1, kMostExplored));
}

// Each board has its own Expert budget: no two boards share one, the larger boards' longer
// playouts get fewer, and on every board the Expert playouts leave the evaluator's favourite
// more often than the Strong ones, for the mover and for the other seats, among a set at least
// as wide.
TEST(ExpertBoardsTest, EveryBoardHasItsOwnBudgetExploringMoreThanStrong) {
    for (int seats = 2; seats <= 4; ++seats) {
        const StrongBudget expert = expertBudget(seats);
        const StrongBudget strong = strongBudget(seats);
        EXPECT_GT(strayChance(expert.explore, expert.exploreTop),
                  strayChance(strong.explore, strong.exploreTop))
            << seats << " seats";
        EXPECT_GT(strayChance(expert.exploreOthers, expert.exploreTop),
                  strayChance(strong.exploreOthers, strong.exploreTop))
            << seats << " seats";
        EXPECT_GE(expert.exploreTop, strong.exploreTop) << seats << " seats";
        EXPECT_LE(expert.exploreTop, kMostExplored) << seats << " seats";
        EXPECT_GT(expert.candidates, 0) << seats << " seats";
        for (int other = seats + 1; other <= 4; ++other) {
            const StrongBudget larger = expertBudget(other);
            EXPECT_GT(expert.playouts, larger.playouts) << seats << " and " << other << " seats";
        }
    }
}

TEST(StrongSearchTest, TheMoveCarriesTheEvaluatorsScore) {
    const GameState state = middleGame();
    const std::atomic<bool> stop = false;
    const auto move = searchStrongMove(state, 8, StrongBudget{8, 16}, stop);
    ASSERT_TRUE(move.has_value());
    const auto survey = buildSurvey(state, keepGoing);
    WeightTable table;
    EXPECT_EQ(move->score, scoreCandidate(*survey, table, state.currentSeat, move->cell, move->tile,
                                          move->rotation));
}

}  // namespace
}  // namespace tarnivel
