// Whole games with random legal moves and random undos, every invariant of the rules checked
// after every step.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "rules/board_text.h"
#include "rules/game_state.h"
#include "rules/undo.h"
#include "seams/random.h"
#include "support/game_invariants.h"
#include "support/positions.h"

namespace tarnivel {
namespace {

using testing::dropTile;

using testing::emptyCellsInPlay;
using testing::seatAfter;
using testing::SeatCounts;
using testing::stateViolation;
using testing::takeCaptures;
using testing::tilesInRacksInPlay;

constexpr std::uint64_t kFirstSeed = 20240611;
constexpr int kGames = 1000;
// Far more steps than a game can take (at most 68 placements, each undone at most once).
constexpr int kStepLimit = 1000;

int total(const SeatCounts& counts) {
    return counts[0] + counts[1] + counts[2] + counts[3];
}

// Every invariant that holds between steps; these games end only by the rules, so a game is
// over exactly when no free cell or no tile is left.
std::string violation(const GameState& state, const SeatCounts& captured) {
    std::string found = stateViolation(state, captured);
    const bool nothingLeft = emptyCellsInPlay(state) == 0 || tilesInRacksInPlay(state) == 0;
    if (found.empty() && state.gameOver != nothingLeft) {
        found = "the game is over with moves left";
    }
    return found;
}

// A random set-up of two, three or four human seats; seats left out get an empty entry or one
// of spaces alone.
SeatEntries randomEntries(Random& random, int seats) {
    static const std::array<std::string, kSeats> kNames = {"Ann", "Bob", "Cid", "Dee"};
    std::array<bool, kSeats> chosen{};
    for (int picked = 0; picked < seats;) {
        const Seat seat = random.below(kSeats);
        if (!chosen[seat]) {
            chosen[seat] = true;
            ++picked;
        }
    }
    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        entries[seat] = chosen[seat] ? kNames[seat] : std::string(random.below(3), ' ');
    }
    return entries;
}

// The numbers 0..count-1 that `pick` accepts (count at most 49).
struct Choices {
    std::array<int, kBoardCells> items{};
    int size = 0;

    int draw(Random& random) const { return items[random.below(size)]; }
};

template <typename Pick>
Choices allOf(int count, Pick pick) {
    Choices found;
    for (int i = 0; i < count; ++i) {
        if (pick(i)) {
            found.items[found.size++] = i;
        }
    }
    return found;
}

struct Move {
    TileId tile;
    Rotation rotation;
    Cell cell;
};

// Whether the move would remove nothing: no Sword of it meets an Open side or a Sword, and no
// Open side of it meets a Sword.
bool removesNothing(const GameState& state, const Move& move) {
    for (Side side = 0; side < kSides; ++side) {
        const Cell neighbour = neighbourOf(move.cell, side);
        if (neighbour == kNoCell || state.board[neighbour].state != CellState::Occupied) {
            continue;
        }
        const PlacedTile& other = state.board[neighbour].placed;
        const EdgeKind own = edgeToward(move.tile, move.rotation, side);
        const EdgeKind facing = edgeToward(other.tile, other.rotation, opposite(side));
        if ((own == EdgeKind::Sword && facing != EdgeKind::Shield) ||
            (own == EdgeKind::Open && facing == EdgeKind::Sword)) {
            return false;
        }
    }
    return true;
}

// A random legal move of the seat to move. Random play captures so often that the board never
// fills up; a peaceful game tries a few moves for one that removes nothing, so that games also
// end on their cells.
Move chooseMove(const GameState& state, Random& random, bool peaceful) {
    constexpr int kTries = 30;
    const Choices tiles = allOf(
        kTiles, [&](int slot) { return state.racks[state.currentSeat].slots[slot].available; });
    const Choices cells =
        allOf(kBoardCells, [&](int cell) { return state.board[cell].state == CellState::Empty; });
    if (tiles.size == 0 || cells.size == 0) {
        return Move{-1, 0, kNoCell};
    }
    Move move{};
    for (int attempt = 0; attempt < kTries; ++attempt) {
        move.tile = tiles.draw(random);
        move.cell = cells.draw(random);
        move.rotation = random.below(kRotations);
        if (!peaceful || removesNothing(state, move)) {
            break;
        }
    }
    return move;
}

// What the games went through, so that the run can show it reached every kind of step.
struct Seen {
    int captures = 0;
    int placedRemoved = 0;
    int undos = 0;
    int endedWithFreeCells = 0;
    int endedWithTiles = 0;
};

// One game with random drops and random undos on the shared state; stops at the first
// violation. The seed decides every choice of the game.
void playRandomGame(GameState& state, std::uint64_t seed, int seats, bool peaceful, Seen& seen) {
    XoshiroRandom random(seed);
    ASSERT_TRUE(SetUpNewGame(state, random, randomEntries(random, seats)));
    ASSERT_EQ(state.playerCount, seats);
    SeatCounts captured{};
    ASSERT_EQ(violation(state, captured), "") << "after set-up";

    for (int step = 0; !state.gameOver; ++step) {
        ASSERT_LT(step, kStepLimit) << "the game does not end";
        const Seat mover = state.currentSeat;
        const Move move = chooseMove(state, random, peaceful);
        ASSERT_GE(move.tile, 0) << "step " << step;
        ASSERT_GE(move.cell, 0) << "step " << step;
        const auto [tile, rotation, cell] = move;
        // Only built when an assertion fails.
        const auto what = [&, tile = tile, rotation = rotation, cell = cell](const char* when) {
            return "step " + std::to_string(step) + ", " + when + " tile " + std::to_string(tile) +
                   " at rotation " + std::to_string(rotation) + " on cell " + std::to_string(cell);
        };
        // The player's clicks turn the slot before it is dragged.
        state.racks[mover].slots[tile].rotation = rotation;
        const Board boardBefore = state.board;
        const auto racksBefore = state.racks;
        const SeatCounts capturedBefore = captured;

        dropTile(state, cell, tile, rotation);

        ASSERT_EQ(takeCaptures(boardBefore, state.board, cell, {mover, tile, rotation}, captured),
                  "")
            << what("placing");
        ASSERT_EQ(violation(state, captured), "") << what("after placing");
        ASSERT_EQ(state.currentSeat, seatAfter(state, mover)) << what("after placing");
        seen.captures += total(captured) - total(capturedBefore);
        seen.placedRemoved += state.board[cell].state == CellState::Empty ? 1 : 0;

        if (!state.gameOver && random.below(4) == 0) {
            UndoLastMove(state);
            captured = capturedBefore;
            auto racksExpected = racksBefore;
            racksExpected[mover].slots[tile].rotation = 0;
            ASSERT_EQ(state.board, boardBefore) << what("after undoing");
            ASSERT_EQ(state.racks, racksExpected) << what("after undoing");
            ASSERT_EQ(state.currentSeat, mover) << what("after undoing");
            ASSERT_EQ(violation(state, captured), "") << what("after undoing");
            ++seen.undos;
        }
    }
    if (emptyCellsInPlay(state) > 0) {
        ++seen.endedWithFreeCells;
    }
    if (tilesInRacksInPlay(state) > 0) {
        ++seen.endedWithTiles;
    }
}

// One state for the whole run, as the program keeps one: each game starts with the undo
// record the game before left behind.
TEST(RandomGamesTest, EveryStepKeepsTheInvariants) {
    GameState state;
    Seen seen;
    for (int game = 0; game < kGames; ++game) {
        const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(game);
        const int seats = 2 + game % 3;
        const bool peaceful = game % 2 == 1;
        SCOPED_TRACE("game " + std::to_string(game) + ", seed " + std::to_string(seed) + ", " +
                     std::to_string(seats) + " seats" + (peaceful ? ", peaceful" : ""));
        playRandomGame(state, seed, seats, peaceful, seen);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(seen.captures, 0);
    EXPECT_GT(seen.placedRemoved, 0);
    EXPECT_GT(seen.undos, 0);
    EXPECT_GT(seen.endedWithFreeCells, 0) << "no game ended on its tiles";
    EXPECT_GT(seen.endedWithTiles, 0) << "no game ended on its cells";
}

}  // namespace
}  // namespace tarnivel
