// The score of a game, counted from the board.
#pragma once

#include <array>

#include "rules/game_state.h"

namespace tarnivel {

// For each seat: how many cells in play hold its tiles, and how many Open sides they show.
struct FinalTally {
    std::array<int, kSeats> tiles{};
    std::array<int, kSeats> score{};

    friend bool operator==(const FinalTally&, const FinalTally&) = default;
};

// Counts the tally from the board alone; Swords and Shields score nothing.
FinalTally computeFinalTally(const Board& board);

}  // namespace tarnivel
