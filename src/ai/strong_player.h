// The Strong computer level: a Monte Carlo search that plays each promising placement out to
// the end of the game and keeps the one that wins most often. It works on its own copy of the
// game, bounded by a number of playouts rather than by time, so that a seed always gives the
// same move; StrongThinker runs it on a worker thread. The Expert level is the same search with
// a budget whose playouts explore more widely.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "ai/computer_player.h"
#include "rules/game_state.h"

namespace tarnivel {

class Random;

// The most placements an exploring playout move chooses among.
inline constexpr int kMostExplored = 16;

// How much work one Strong move may do, and how its playouts move.
struct StrongBudget {
    // Placements the search weighs, the evaluator's best first; the rest are never tried.
    int candidates = 48;
    // Games played to the end over all candidates; the search stops there.
    int playouts = 1024;
    // With this chance a seat in a playout plays one of the evaluator's best `exploreTop`
    // placements (at most kMostExplored), each as likely, instead of the best one; at 0 every
    // seat plays as the Standard level does. `exploreOthers` is the chance for the other seats
    // than the mover.
    double explore = 0;
    double exploreOthers = 0;
    int exploreTop = 1;
    // When at most this many distinct placements are left, the search weighs them all instead
    // of the best `candidates`.
    int weighAllUpTo = 0;
};

// The budget used for a game of `playerCount` seats: larger boards have longer playouts, so
// they get fewer, keeping the worst move well inside a second of one processor core.
StrongBudget strongBudget(int playerCount);

// The Expert level's budget for a game of `playerCount` seats: the Strong search with playouts
// that stray further and wider, tuned for each board, at a little more processor time a move.
StrongBudget expertBudget(int playerCount);

// Playout moves by the evaluator's rank of the placement played (0: its best, as far as the scan
// order breaks ties), for the mover ([0]) and for the other seats ([1]).
using PlayedByRank = std::array<std::array<long, kMostExplored>, 2>;

// What a search did, for tests and measurements.
struct StrongReport {
    int candidates = 0;
    int playouts = 0;
    long placements = 0;  // placements simulated over all playouts
    int lastRound = 0;    // candidates still in the running in the last round of halving
    // The playout moves after the candidates' placements, by rank.
    PlayedByRank playedByRank{};
};

// What a finished playout is worth to the mover, by its margin over the best other seat: a win
// counts most, a tie some, and the margin of points shades results of the same kind.
double playoutReward(int margin);

// The margin of a game for `seat`: its score less the best score of the other seats in play.
int finalMargin(const GameState& game, Seat seat);

// Plays `move` for the seat to move on a copy of `state`, then the game out to its end with the
// seats moving as `budget`'s exploring chances say, drawing from `random`. Returns the finished
// game, or nothing when `stop` became true first. `onPlacement`, when set, runs after every
// simulated placement, and `playedByRank`, when given, counts the playout moves by rank.
// @pre `move` is a legal placement for the seat to move.
std::optional<GameState> playOut(const GameState& state, const CandidateMove& move,
                                 const StrongBudget& budget, Random& random,
                                 const std::atomic<bool>& stop,
                                 const std::function<void()>& onPlacement = {},
                                 PlayedByRank* playedByRank = nullptr);

// A move for the seat to move in a playout: the evaluator's best placement, or with chance
// `explore` one of its best `top` (at most kMostExplored), each as likely. Nothing when the seat
// has no placement; else `rank`, when given, gets the place of the move among the best.
std::optional<CandidateMove> exploringReply(const GameState& game, Random& random, double explore,
                                            int top, int* rank = nullptr);

// The seed of a Strong search from two draws of `random`: 53 bits from the first, the low 11
// bits from the second.
std::uint64_t strongSearchSeed(Random& random);

// Chooses the move of `state.currentSeat`, which must be in play with a tile left and a free
// cell on the board: weighs every placement with the evaluator, keeps the best
// `budget.candidates` of them (all when `budget.weighAllUpTo` or fewer), and shares
// `budget.playouts` playouts among them by successive halving, the seats in a playout moving as
// the budget's exploring chances say. A playout scores a win for the mover over the best other
// seat first and the margin of points second. The move's score is the evaluator's score of the
// placement chosen. Only `state`'s copy is touched; the same state, seed and budget always give
// the same move. Returns nothing when `stop` becomes true before the search ends, which it
// checks after every simulated placement. `onPlayout`, when set, runs after every playout, and
// `onPlacement` after every simulated placement.
std::optional<CandidateMove> searchStrongMove(const GameState& state, std::uint64_t seed,
                                              const StrongBudget& budget,
                                              const std::atomic<bool>& stop,
                                              StrongReport* report = nullptr,
                                              const std::function<void()>& onPlayout = {},
                                              const std::function<void()>& onPlacement = {});

// Runs searchStrongMove on a worker thread over a copy of the state taken when it is built.
// The thread shares nothing with the caller but a stop flag and the result. Destroying the
// thinker tells the search to stop and waits for the thread, which takes a few microseconds.
class StrongThinker {
public:
    // `search`, when set, runs instead of searchStrongMove.
    StrongThinker(const GameState& state, std::uint64_t seed, const StrongBudget& budget,
                  StrongSearch search = {});
    ~StrongThinker();
    StrongThinker(const StrongThinker&) = delete;
    StrongThinker& operator=(const StrongThinker&) = delete;

    // Whether the search has ended.
    bool done() const;
    // Waits at most `seconds` for the search to end; true when it has.
    bool waitFor(double seconds);
    // The move found, or nothing when the search was stopped. @pre done()
    std::optional<CandidateMove> move() const;

private:
    void run(std::uint64_t seed, StrongBudget budget, const StrongSearch& search);

    const GameState m_state;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::optional<CandidateMove> m_move;
    std::thread m_thread;
};

}  // namespace tarnivel
