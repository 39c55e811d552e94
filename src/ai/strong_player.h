// The Strong computer level: a Monte Carlo search that plays each promising placement out to
// the end of the game and keeps the one that wins most often. It works on its own copy of the
// game, bounded by a number of playouts rather than by time, so that a seed always gives the
// same move; StrongThinker runs it on a worker thread.
#pragma once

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

// How much work one Strong move may do.
struct StrongBudget {
    // Placements the search weighs, the evaluator's best first; the rest are never tried.
    int candidates = 48;
    // Games played to the end over all candidates; the search stops there.
    int playouts = 1024;
};

// The budget used for a game of `playerCount` seats: larger boards have longer playouts, so
// they get fewer, keeping the worst move well inside a second of one processor core.
StrongBudget strongBudget(int playerCount);

// What a search did, for tests and measurements.
struct StrongReport {
    int candidates = 0;
    int playouts = 0;
    long placements = 0;  // placements simulated over all playouts
};

// Chooses the move of `state.currentSeat`, which must be in play with a tile left and a free
// cell on the board: weighs every placement with the evaluator, keeps the best
// `budget.candidates` of them, and shares `budget.playouts` playouts among them by successive
// halving, every seat in a playout moving as the Standard level does. A playout scores a win
// for the mover over the best other seat first and the margin of points second. The move's
// score is the evaluator's score of the placement chosen. Only `state`'s copy is touched; the
// same state, seed and budget always give the same move. Returns nothing when `stop` becomes
// true before the search ends, which it checks after every simulated placement. `onPlayout`,
// when set, runs after every playout.
std::optional<CandidateMove> searchStrongMove(const GameState& state, std::uint64_t seed,
                                              const StrongBudget& budget,
                                              const std::atomic<bool>& stop,
                                              StrongReport* report = nullptr,
                                              const std::function<void()>& onPlayout = {});

// Runs searchStrongMove on a worker thread over a copy of the state taken when it is built.
// The thread shares nothing with the caller but a stop flag and the result. Destroying the
// thinker tells the search to stop and waits for the thread, which takes a few microseconds.
class StrongThinker {
public:
    StrongThinker(const GameState& state, std::uint64_t seed, const StrongBudget& budget);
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
    void run(std::uint64_t seed, StrongBudget budget);

    const GameState m_state;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::optional<CandidateMove> m_move;
    std::thread m_thread;
};

}  // namespace tarnivel
