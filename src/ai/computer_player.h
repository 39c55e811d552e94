// The computer player: one placement of look-ahead, paced so that a move takes five seconds.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "rules/game_state.h"

namespace tarnivel {

class Clock;
class GameView;
class Random;
struct StrongBudget;

// The shortest time a computer move takes before its tile appears, in seconds.
inline constexpr double kThinkingTime = 5.0;

struct CandidateMove {
    Cell cell = -1;
    TileId tile = -1;
    Rotation rotation = -1;
    double score = -100;

    friend bool operator==(const CandidateMove&, const CandidateMove&) = default;
};

// How a computer seat picks its placement.
enum class MoveChoice {
    Best,           // the best-scoring candidate, ties to the first met in a random order
    UniformRandom,  // any legal placement, all equally likely (a sparring partner)
    Strong,         // a search that plays placements out to the end, on a worker thread
    Expert,         // the same search with playouts that explore more widely
};

// The cell that the seat's scan visits at step (i, k) of its order, before the random offset:
// Blue walks the rows from the bottom up, Green the columns from the left, Red the rows from
// the top down, Black the columns from the right.
Cell scanPosition(Seat seat, int i, int k);

// Steps through every candidate of `seat` and returns the best one. The random draws are the
// cell offset, then one first tile per candidate cell in scan order. `afterEachStep` runs after
// each of the 49 scan steps; the search is abandoned when it returns false.
std::optional<CandidateMove> searchBestMove(const GameState& state, Seat seat, Random& random,
                                            const std::function<bool()>& afterEachStep);

// Commits the move chosen for `currentSeat`: Undo goes off, the busy pointer on, the rack slot
// shows the tile turned as chosen, the tile goes on the board and PlaceTile resolves it.
// @pre `best` is a legal placement for the seat to move.
void commitComputerMove(GameState& state, GameView& view, Clock& clock, const CandidateMove& best);

// The search a Strong move runs on its worker: searchStrongMove unless a test says otherwise.
using StrongSearch = std::function<std::optional<CandidateMove>(
    const GameState&, std::uint64_t, const StrongBudget&, const std::atomic<bool>&)>;

// Plays one turn for `currentSeat`, a computer seat in play with a tile left: reseeds from the
// clock, surveys the board and scores every candidate while yielding to the user interface,
// waits until five seconds have passed, then puts the tile on the board and resolves it with
// PlaceTile. At the Strong and Expert levels the search runs on a worker thread over a copy of the
// game instead, and the move waits for the longer of the five seconds and the search. Gives up
// without moving as soon as a yield has ended the game, asked for Undo, begun quitting, or changed
// the game in any other way. Returns the move played, if any.
std::optional<CandidateMove> ComputerMove(GameState& state, GameView& view, Clock& clock,
                                          Random& random, MoveChoice choice = MoveChoice::Best,
                                          const StrongSearch& search = {});

}  // namespace tarnivel
