// Measures how a computer move paces itself on the real clock: the share of its wall time
// that the thread spends on the CPU, and how soon an event that arrives while it thinks is
// handled. A second thread stands in for the user, posting events at random moments to an
// event queue that the move drains through its yields, as the window's event loop would.
//
// Usage: tarnivel_pacing_measure [MOVES]   (each move takes about seven seconds)
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "ai/computer_player.h"
#include "flow/clock.h"
#include "flow/headless_view.h"
#include "flow/random.h"
#include "rules/game_state.h"

namespace tarnivel {
namespace {

using Instant = std::chrono::steady_clock::time_point;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A view whose only events are the ones another thread posts; yielding handles those waiting,
// idling sleeps on a condition variable until one arrives or the time is up.
class EventQueueView final : public UndrawnView {
public:
    void post() {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(std::chrono::steady_clock::now());
        m_arrived.notify_one();
    }
    const std::vector<double>& latencies() const { return m_latencies; }
    // Forgets the events that piled up while nothing was handled (the placement pause).
    void discardWaiting() {
        const std::lock_guard lock(m_mutex);
        m_events.clear();
    }

    bool confirm(const std::string&, const std::string&) override { return false; }
    void showNewGameDialog(const PlayHandler&) override {}
    void showScores() override {}
    void yieldToUi() override {
        std::unique_lock lock(m_mutex);
        handleWaiting(lock);
    }
    void idleForUi(double seconds) override {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                           [&] { return !m_events.empty(); });
        handleWaiting(lock);
    }

private:
    void handleWaiting(std::unique_lock<std::mutex>&) {
        const Instant now = std::chrono::steady_clock::now();
        for (const Instant posted : m_events) {
            m_latencies.push_back(std::chrono::duration<double>(now - posted).count());
        }
        m_events.clear();
    }

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Instant> m_events;
    std::vector<double> m_latencies;
};

GameState middleGame() {
    GameState state;
    state.seats = {SeatInfo{"computer", true}, SeatInfo{"Ann", false}, {}, {}};
    state.playerCount = 2;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const bool inArea = isInPlay(rowOf(cell), 2) && isInPlay(columnOf(cell), 2);
        state.board[cell].state = inArea ? CellState::Empty : CellState::OutOfPlay;
    }
    state.board[cellAt(3, 3)] = BoardCell{CellState::Occupied, PlacedTile{1, 4, 0}};
    state.racks[1].slots[4].available = false;
    for (TileId tile = 0; tile < kTiles; ++tile) {
        state.racks[2].slots[tile].available = state.racks[3].slots[tile].available = false;
    }
    state.gameOver = false;
    return state;
}

}  // namespace
}  // namespace tarnivel

int main(int argc, char** argv) {
    using namespace tarnivel;
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    SteadyClock clock;
    XoshiroRandom random(1);
    EventQueueView view;

    std::atomic<bool> running{true};
    std::thread user([&] {
        XoshiroRandom gaps(99);
        while (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + gaps.below(130)));
            view.post();
        }
    });

    double cpu = 0;
    double wall = 0;
    for (int move = 0; move < moves; ++move) {
        GameState state = middleGame();
        view.discardWaiting();
        const double cpuStart = threadCpuSeconds();
        const double wallStart = clock.now();
        ComputerMove(state, view, clock, random);
        cpu += threadCpuSeconds() - cpuStart;
        wall += clock.now() - wallStart;
    }
    running = false;
    user.join();

    // Events that arrive during the two-second placement pause wait for it by design, so the
    // backlog is dropped before each move and only events handled while it thinks count.
    std::vector<double> latencies = view.latencies();
    std::sort(latencies.begin(), latencies.end());
    const double worst = latencies.empty() ? 0 : latencies.back();
    const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    std::printf("moves %d, wall %.2f s, cpu %.4f s, cpu share %.3f%%\n", moves, wall, cpu,
                100 * cpu / wall);
    std::printf("events handled while thinking %zu, latency median %.3f ms, worst %.3f ms\n",
                latencies.size(), 1000 * median, 1000 * worst);
    return 0;
}
