/*
 * Rates a move against the search's own choice in two stages: one search picks a placement, then
 * full playouts under the same budget give each placement a mean margin. A stop during either
 * stage discards the partial work, so the caller gets a whole appraisal or nothing.
 */
#include "ai/move_review.h"

#include "ai/strong_player.h"
#include "seams/random.h"

namespace tarnivel {

namespace {

// The mover's mean final margin over kAppraisalPlayouts playouts of `move`.
std::optional<double> expectedMargin(const GameState& before, const CandidateMove& move,
                                     const StrongBudget& budget, std::uint64_t seed,
                                     const std::atomic<bool>& stop,
                                     const std::function<void()>& onPlacement) {
    // Built afresh in each call, so two calls given one seed start from the same draws.
    XoshiroRandom random(seed);
    long total = 0;
    for (int k = 0; k < kAppraisalPlayouts; ++k) {
        const auto game = playOut(before, move, budget, random, stop, onPlacement);
        if (!game) {
            return std::nullopt;
        }
        total += finalMargin(*game, before.currentSeat);
    }
    // The cast comes before the division to keep the fraction: a total of 96 gives 0.5, not 0.
    return static_cast<double>(total) / kAppraisalPlayouts;
}

// The score is left out, since a played move may carry a different one from the search's.
bool sameMove(const CandidateMove& a, const CandidateMove& b) {
    return a.cell == b.cell && a.tile == b.tile && a.rotation == b.rotation;
}

}  // namespace

std::optional<MoveAppraisal> appraiseMove(const GameState& before, const CandidateMove& played,
                                          std::uint64_t seed, const std::atomic<bool>& stop,
                                          const std::function<void()>& onPlacement) {
    const StrongBudget budget = expertBudget(before.playerCount);
    const auto best = searchStrongMove(before, seed, budget, stop, nullptr, {}, onPlacement);
    if (!best) {
        return std::nullopt;
    }
    // Always differs from `seed`, so the playouts don't rerun the random stream that chose `best`.
    const std::uint64_t playSeed = seed ^ 0x5DEECE66DULL;
    const auto bestMargin = expectedMargin(before, *best, budget, playSeed, stop, onPlacement);
    if (!bestMargin) {
        return std::nullopt;
    }
    // Both margins start equal, so a matching move loses exactly 0 without a second set of
    // playouts.
    MoveAppraisal appraisal{*best, *bestMargin, *bestMargin};
    if (!sameMove(*best, played)) {
        const auto playedMargin =
            expectedMargin(before, played, budget, playSeed, stop, onPlacement);
        if (!playedMargin) {
            return std::nullopt;
        }
        appraisal.playedMargin = *playedMargin;
    }
    return appraisal;
}

}  // namespace tarnivel
