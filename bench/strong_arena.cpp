// An arena for the Strong level: seeded games of one hero seat against seats that all play
// another level, every search run inline on this thread so that its processor time can be
// measured. Prints the hero's outright wins (a tie wins nothing), ties, games, and the mean
// and the worst processor time a move of each side; bench/strong_arena.sh spreads a match over
// processes and adds up the parts with a 95% interval.
//
//   tarnivel_strong_arena HERO OPPONENT SEATS GAMES [FIRST-GAME]
//
// A level is "standard", "today" (the Strong level as it was first shipped: the evaluator's
// best 48 placements, every playout seat moving as the Standard level does), or "strong" (the
// Strong level as shipped now), or "expert" (the Expert level), optionally followed by changes:
// "today:x=4" has four times the playouts, "strong:eps=0.2,others=0.1,top=3,all=128,cand=32". Game
// g uses seed g; the hero takes the seats in turn (two seats: Blue in even games, Red in odd ones).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "ai/strong_player.h"
#include "rules/tally.h"
#include "seams/random.h"
#include "strong_bench.h"

namespace {

using namespace tarnivel;

using bench::play;
using bench::threadSeconds;

// A level of play: the Standard evaluator, or a Strong search with its budget for each board.
struct Level {
    bool standard = false;
    bool today = false;
    bool expert = false;
    double times = 1;
    std::optional<double> explore, others;
    std::optional<int> top, weighAll, candidates;

    StrongBudget budget(int seats) const {
        StrongBudget budget = expert ? expertBudget(seats) : strongBudget(seats);
        if (today) {
            // The first Strong level: no exploration, the best 48 always.
            budget = StrongBudget{48, seats == 2 ? 2048 : (seats == 3 ? 1280 : 768)};
        }
        budget.playouts = static_cast<int>(budget.playouts * times + 0.5);
        budget.explore = explore.value_or(budget.explore);
        budget.exploreOthers = others.value_or(budget.exploreOthers);
        budget.exploreTop = top.value_or(budget.exploreTop);
        budget.weighAllUpTo = weighAll.value_or(budget.weighAllUpTo);
        budget.candidates = candidates.value_or(budget.candidates);
        return budget;
    }
};

std::optional<Level> parseLevel(const std::string& text) {
    Level level;
    const auto colon = text.find(':');
    const std::string base = text.substr(0, colon);
    if (base == "standard") {
        level.standard = true;
    } else if (base == "today") {
        level.today = true;
    } else if (base == "expert") {
        level.expert = true;
    } else if (base != "strong") {
        return std::nullopt;
    }
    if (colon == std::string::npos) {
        return level;
    }
    std::istringstream changes(text.substr(colon + 1));
    std::string change;
    while (std::getline(changes, change, ',')) {
        const auto equals = change.find('=');
        if (equals == std::string::npos) {
            return std::nullopt;
        }
        const std::string key = change.substr(0, equals);
        const double value = std::atof(change.c_str() + equals + 1);
        if (key == "x") {
            level.times = value;
        } else if (key == "eps") {
            level.explore = value;
        } else if (key == "others") {
            level.others = value;
        } else if (key == "top") {
            level.top = static_cast<int>(value);
        } else if (key == "all") {
            level.weighAll = static_cast<int>(value);
        } else if (key == "cand") {
            level.candidates = static_cast<int>(value);
        } else {
            return std::nullopt;
        }
    }
    return level;
}

struct Spent {
    double seconds = 0;
    long moves = 0;
    double worst = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s HERO OPPONENT SEATS GAMES [FIRST-GAME]\n", argv[0]);
        return 2;
    }
    const auto hero = parseLevel(argv[1]);
    const auto opponent = parseLevel(argv[2]);
    const int seats = std::atoi(argv[3]);
    const int games = std::atoi(argv[4]);
    const int first = argc > 5 ? std::atoi(argv[5]) : 0;
    if (!hero || !opponent || seats < 2 || seats > 4 || games < 1) {
        std::fprintf(stderr, "bad level or count\n");
        return 2;
    }
    SeatEntries entries;
    const std::vector<Seat> inPlay = bench::computerSeats(seats, entries);
    const std::atomic<bool> stop = false;
    int wins = 0;
    int ties = 0;
    Spent heroSide;
    Spent opponentSide;
    for (int game = first; game < first + games; ++game) {
        XoshiroRandom random(static_cast<std::uint64_t>(game));
        GameState state;
        SetUpNewGame(state, random, entries);
        const Seat heroSeat = inPlay[static_cast<std::size_t>(game) % inPlay.size()];
        while (!state.gameOver) {
            const bool heroToMove = state.currentSeat == heroSeat;
            const Level& level = heroToMove ? *hero : *opponent;
            Spent& side = heroToMove ? heroSide : opponentSide;
            const double before = threadSeconds();
            std::optional<CandidateMove> move;
            if (level.standard) {
                move = searchBestMove(state, state.currentSeat, random, [] { return true; });
            } else {
                move = searchStrongMove(state, random.below(1 << 30) + 1ULL, level.budget(seats),
                                        stop);
            }
            const double spent = threadSeconds() - before;
            side.seconds += spent;
            side.worst = std::max(side.worst, spent);
            ++side.moves;
            play(state, *move);
        }
        const FinalTally tally = computeFinalTally(state.board);
        int bestOther = -1;
        for (const Seat seat : inPlay) {
            if (seat != heroSeat) {
                bestOther = std::max(bestOther, tally.score[seat]);
            }
        }
        wins += tally.score[heroSeat] > bestOther ? 1 : 0;
        ties += tally.score[heroSeat] == bestOther ? 1 : 0;
    }
    std::printf(
        "games %d wins %d ties %d hero-seconds %.6f hero-moves %ld opponent-seconds %.6f "
        "opponent-moves %ld hero-worst %.6f opponent-worst %.6f\n",
        games, wins, ties, heroSide.seconds, heroSide.moves, opponentSide.seconds,
        opponentSide.moves, heroSide.worst, opponentSide.worst);
    return 0;
}
