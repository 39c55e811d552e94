// What the Strong level's measuring programs share: the processor time of this thread, a
// placement played straight through the rules, as a computer move plays it without its pauses,
// and the seats of a game of computers.
#pragma once

#include <ctime>
#include <vector>

#include "ai/computer_player.h"
#include "rules/game_state.h"
#include "rules/placement.h"

namespace tarnivel::bench {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline void play(GameState& state, const CandidateMove& move) {
    putTileDown(state, move.cell, move.tile, move.rotation);
    PlaceTile(state, move.cell, move.tile, move.rotation);
}

// The seats of a game of `seats` computer seats (Blue and Red for two, Blue, Green and Red for
// three, all four for four), with their entries set to "computer".
inline std::vector<Seat> computerSeats(int seats, SeatEntries& entries) {
    std::vector<Seat> inPlay;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (seats == 4 || seat % 2 == 0 || (seats == 3 && seat == 1)) {
            entries[seat] = "computer";
            inPlay.push_back(seat);
        }
    }
    return inPlay;
}

}  // namespace tarnivel::bench
