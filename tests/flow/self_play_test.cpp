// Whole games between computer seats through the turn controller, on virtual time.
#include <gtest/gtest.h>

#include "flow/headless_view.h"
#include "flow/session_loop.h"
#include "flow/turn_controller.h"
#include "rules/tally.h"
#include "seams/random.h"
#include "support/game_invariants.h"

namespace tarnivel {
namespace {

struct Match {
    explicit Match(std::uint64_t seed) : loop(seed), random(seed) {}

    // Sets a game up with the view's entries and plays it to its end.
    void playGame() {
        controller.onNewGameCommand();
        loop.run();
    }

    VirtualSessionLoop loop;
    HeadlessView view;
    XoshiroRandom random;
    TurnController controller{view, loop, random};
};

// The evaluator against a seat that plays any legal move: it should lose almost never.
TEST(SelfPlayTest, EvaluatorBeatsARandomMover) {
    Match match(2024);
    match.view.setEntries({"computer", "", "computer", ""});
    int evaluatorWins = 0;
    for (int game = 0; game < 200; ++game) {
        // The random mover changes seat every game, so neither seat's scan order is favoured.
        const Seat randomSeat = game % 2 == 0 ? 2 : 0;
        const Seat evaluatorSeat = 2 - randomSeat;
        match.controller.setMoveChoice(randomSeat, MoveChoice::UniformRandom);
        match.controller.setMoveChoice(evaluatorSeat, MoveChoice::Best);
        match.playGame();
        ASSERT_TRUE(match.controller.state().gameOver);
        const FinalTally tally = computeFinalTally(match.controller.state().board);
        if (tally.score[evaluatorSeat] > tally.score[randomSeat]) {
            ++evaluatorWins;
        }
    }
    EXPECT_GE(evaluatorWins, 194);
}

// After every move of seeded games of 2, 3 and 4 computer seats: each seat's tiles on the
// board, in its rack and captured add up to 17, barring surrounds only the last surviving
// tile, and while the game runs the seat to move is in play with a tile and a free cell.
TEST(SelfPlayTest, WholeGamesKeepTheirInvariants) {
    const std::vector<SeatEntries> lineUps = {{"computer", "", "computer", ""},
                                              {"computer", "computer", "", "computer"},
                                              {"computer", "computer", "computer", "computer"}};
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const SeatEntries& entries = lineUps[seed % lineUps.size()];
        SCOPED_TRACE("seed " + std::to_string(seed));
        Match match(seed);
        const GameState& state = match.controller.state();
        std::array<int, kSeats> captured{};
        Board before;
        int moves = 0;
        match.view.setOnSetUp([&] { before = state.board; });
        match.controller.setMoveObserver([&](Seat seat, const CandidateMove& move) {
            ++moves;
            EXPECT_FALSE(state.racks[seat].slots[move.tile].available);
            // Only the placed cell and its four neighbours may lose or gain a tile; whatever
            // left the board was captured.
            for (Cell cell = 0; cell < kBoardCells; ++cell) {
                const BoardCell& was = before[cell];
                const BoardCell& now = state.board[cell];
                const bool touched =
                    cell == move.cell || std::abs(rowOf(cell) - rowOf(move.cell)) +
                                                 std::abs(columnOf(cell) - columnOf(move.cell)) ==
                                             1;
                if (was.state == CellState::Occupied && now != was) {
                    EXPECT_TRUE(touched) << "cell " << cell << " lost its tile";
                    // Barred around a surviving tile, else simply empty.
                    EXPECT_EQ(now.state, state.board[move.cell].state == CellState::Occupied
                                             ? CellState::Blocked
                                             : CellState::Empty);
                    ++captured[was.placed.owner];
                }
                if (now.state == CellState::Occupied && now != was) {
                    EXPECT_EQ(cell, move.cell) << "a tile appeared on cell " << cell;
                    EXPECT_EQ(now.placed, (PlacedTile{seat, move.tile, move.rotation}));
                }
            }
            if (state.board[move.cell].state != CellState::Occupied) {
                ++captured[seat];
            }
            before = state.board;
            for (Seat s = 0; s < kSeats; ++s) {
                if (!inPlay(state, s)) {
                    continue;
                }
                int onBoard = 0;
                for (const BoardCell& cell : state.board.cells) {
                    onBoard += cell.state == CellState::Occupied && cell.placed.owner == s;
                }
                EXPECT_EQ(onBoard + tilesInRack(state, s) + captured[s], kTiles) << "seat " << s;
            }
            const Cell last = state.undo.lastCell;
            const bool survived = state.board[last].state == CellState::Occupied;
            for (Cell cell = 0; cell < kBoardCells; ++cell) {
                const bool near = std::abs(rowOf(cell) - rowOf(last)) <= 1 &&
                                  std::abs(columnOf(cell) - columnOf(last)) <= 1;
                if (state.board[cell].state == CellState::Blocked) {
                    EXPECT_TRUE(survived && near) << "cell " << cell;
                }
            }
            // Free cells and tiles counted by the tests' own reading of the area in play, not
            // by the rules' helpers that decide the end.
            const int free = testing::emptyCellsInPlay(state);
            const int tiles = testing::tilesInRacksInPlay(state);
            if (!state.gameOver) {
                EXPECT_TRUE(inPlay(state, state.currentSeat));
                EXPECT_GT(free, 0);
                EXPECT_GT(tiles, 0);
                EXPECT_GT(tilesInRack(state, state.currentSeat), 0);
            } else {
                EXPECT_TRUE(free == 0 || tiles == 0);
            }
        });
        match.view.setEntries(entries);
        match.playGame();
        EXPECT_TRUE(state.gameOver);
        EXPECT_GT(moves, 0);
        EXPECT_EQ(match.view.takeScoresShown(), 1);
    }
}

// The same seed plays the same game.
TEST(SelfPlayTest, SameSeedSameGame) {
    const auto play = [](std::uint64_t seed) {
        Match match(seed);
        match.view.setEntries({"computer", "computer", "computer", ""});
        match.playGame();
        return match.controller.state().board;
    };
    EXPECT_EQ(play(77), play(77));
    EXPECT_NE(play(77), play(78));
}

}  // namespace
}  // namespace tarnivel
