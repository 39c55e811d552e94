// The computer's view of a move already played: the move the strongest search would have played
// in its place, and the final margin each is expected to bring the mover.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "ai/computer_player.h"
#include "rules/game_state.h"

namespace tarnivel {

struct MoveAppraisal {
    CandidateMove best;
    // The mover's expected score less the best other seat's at the end of the game.
    double bestMargin = 0;
    double playedMargin = 0;

    // How much the move played is expected to cost against the search's move.
    double loss() const { return bestMargin - playedMargin; }
};

// Games played out from each of the two moves to weigh it.
inline constexpr int kAppraisalPlayouts = 192;

// Searches `before` at the strongest level (Expert) for its seat to move, then plays both that move
// and `played` out kAppraisalPlayouts times each, on the same random draws, so that the two margins
// differ by the moves and not by chance. The same state, move and seed always give the same
// appraisal. Nothing when `stop` becomes true first; `onPlacement` runs after every simulated
// placement. @pre the seat to move in `before` has a tile and a free cell, and `played` is
// legal for it.
std::optional<MoveAppraisal> appraiseMove(const GameState& before, const CandidateMove& played,
                                          std::uint64_t seed, const std::atomic<bool>& stop,
                                          const std::function<void()>& onPlacement = {});

}  // namespace tarnivel
