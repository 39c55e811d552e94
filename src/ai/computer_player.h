// The computer player: the move a computer seat chooses, searched in full on the caller's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "rules/game_state.h"
#include "rules/seats.h"

namespace tarnivel {

class Random;
struct StrongBudget;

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

// The kind of a computer seat that plays at `choice` (a random mover plays as a Standard seat).
constexpr SeatKind seatKindAt(MoveChoice choice) {
    switch (choice) {
        case MoveChoice::Strong:
            return SeatKind::Strong;
        case MoveChoice::Expert:
            return SeatKind::Expert;
        default:
            return SeatKind::Standard;
    }
}

// The cell that the seat's scan visits at step (i, k) of its order, before the random offset:
// Blue walks the rows from the bottom up, Green the columns from the left, Red the rows from
// the top down, Black the columns from the right.
Cell scanPosition(Seat seat, int i, int k);

// Steps through every candidate of `seat` and returns the best one. The random draws are the
// cell offset, then one first tile per candidate cell in scan order. `afterEachStep` runs after
// each of the 49 scan steps; the search is abandoned when it returns false.
std::optional<CandidateMove> searchBestMove(const GameState& state, Seat seat, Random& random,
                                            const std::function<bool()>& afterEachStep);

// Any legal placement for `seat`, all equally likely: one draw over every (cell, tile,
// rotation). Nothing when the seat has no placement.
std::optional<CandidateMove> randomMove(const GameState& state, Seat seat, Random& random);

// The search a Strong move runs: searchStrongMove unless a test says otherwise.
using StrongSearch = std::function<std::optional<CandidateMove>(
    const GameState&, std::uint64_t, const StrongBudget&, const std::atomic<bool>&)>;

// The move `choice` plays for `currentSeat`, a computer seat in play with a tile left, drawing
// from `random`: at the Strong and Expert levels two draws seed the search, which plays over
// its own copy of the game; a search that finds nothing falls back on the Standard move, and
// that on any legal placement, so that a computer seat moves whenever it can. Nothing when `stop`
// became true before the search ended, or when the seat has no placement. Touches nothing but
// `random`, so it may run on a worker over a copy of the game.
std::optional<CandidateMove> chooseComputerMove(const GameState& state, Random& random,
                                                MoveChoice choice, const std::atomic<bool>& stop,
                                                const StrongSearch& search = {});

}  // namespace tarnivel
