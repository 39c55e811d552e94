// Measures what a Strong move costs: the processor time of one core per search, worst and
// median, on the 5 x 5, 6 x 6 and 7 x 7 boards, and the program's memory peak. Plays seeded
// games of one Strong seat against Standard seats (the Strong seat taking each place in turn),
// running every Strong search inline on this thread, so that the thread's processor time is the
// search's.
//
// With "expert", the searching seat plays at the Expert level instead.
//
//   tarnivel_strong_move_times [GAMES-PER-BOARD] [expert]
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "ai/strong_player.h"
#include "seams/random.h"
#include "strong_bench.h"

namespace {

using namespace tarnivel;

using bench::play;
using bench::threadSeconds;

}  // namespace

int main(int argc, char* argv[]) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const bool expert = argc > 2 && std::string(argv[2]) == "expert";
    const std::atomic<bool> stop = false;
    double worstOverall = 0;
    for (int seats = 2; seats <= 4; ++seats) {
        SeatEntries entries;
        const std::vector<Seat> inPlay = bench::computerSeats(seats, entries);
        std::vector<double> times;
        long playouts = 0;
        for (int game = 0; game < games; ++game) {
            XoshiroRandom random(1000 + static_cast<std::uint64_t>(game));
            GameState state;
            SetUpNewGame(state, random, entries);
            const Seat strong = inPlay[static_cast<std::size_t>(game) % inPlay.size()];
            while (!state.gameOver) {
                if (state.currentSeat == strong) {
                    StrongReport report;
                    const double before = threadSeconds();
                    const auto move = searchStrongMove(
                        state, random.below(1 << 30) + 1ULL,
                        expert ? expertBudget(seats) : strongBudget(seats), stop, &report);
                    times.push_back(threadSeconds() - before);
                    playouts += report.playouts;
                    play(state, *move);
                } else {
                    play(state,
                         *searchBestMove(state, state.currentSeat, random, [] { return true; }));
                }
            }
        }
        std::sort(times.begin(), times.end());
        const int side = seats + 3;
        std::printf(
            "%d x %d board (%d seats): %zu %s moves, %ld playouts, processor time per "
            "move median %.3f s, worst %.3f s\n",
            side, side, seats, times.size(), expert ? "Expert" : "Strong", playouts,
            times[times.size() / 2], times.back());
        worstOverall = std::max(worstOverall, times.back());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("memory peak of the whole program: %.1f MB\n", peakMb);
    const bool within = worstOverall <= 1.0 && peakMb < 100;
    std::printf("%s: at most 1 s of one core per move and under 100 MB\n",
                within ? "within budget" : "OVER BUDGET");
    return within ? 0 : 1;
}
