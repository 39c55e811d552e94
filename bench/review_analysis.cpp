// A measuring program: the processor time of appraising every placement of a game, as Review
// Game's analysis does on its worker, and how soon a cancel stops it.
// usage: tarnivel_review_analysis [RECORD]  (default: a 30-placement two-seat game)
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "records/game_review.h"

using namespace tarnivel;

namespace {

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

struct Ending {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    int appraised = 0;
};

// Runs the analysis of `game` without a file; cancels it after `cancelAfter` seconds when set.
// Returns the wall seconds from the start (or from the cancel) to its end.
double run(const ReviewGame& game, Ending& ending, double cancelAfter) {
    const auto start = std::chrono::steady_clock::now();
    GameAnalysis analysis(
        game, std::string(),
        [&](int, const MoveAppraisal&) {
            const std::lock_guard lock(ending.mutex);
            ++ending.appraised;
        },
        [](int, int) {},
        [&](bool, const FileResult&) {
            const std::lock_guard lock(ending.mutex);
            ending.done = true;
            ending.ended.notify_all();
        });
    auto from = start;
    if (cancelAfter > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(cancelAfter));
        from = std::chrono::steady_clock::now();
        analysis.cancel();
    }
    std::unique_lock lock(ending.mutex);
    ending.ended.wait(lock, [&] { return ending.done; });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : TARNIVEL_THIRTY_MOVES;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const ReviewRecord record = reviewRecordText(text.str());
    if (!record.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path, record.error.c_str());
        return 1;
    }
    const ReviewGame& game = record.games.front();
    int placements = 0;
    for (const ReviewStep& step : game.steps) {
        placements += step.kind == ReviewStep::Kind::Placement ? 1 : 0;
    }
    Ending whole;
    const double before = processorSeconds();
    const double wall = run(game, whole, 0);
    const double processor = processorSeconds() - before;
    std::printf("placements %d\nappraised %d\nprocessor seconds %.2f\nwall seconds %.2f\n",
                placements, whole.appraised, processor, wall);
    double slowestCancel = 0;
    for (const double after : {0.05, 0.5, 1.5}) {
        Ending cancelled;
        slowestCancel = std::max(slowestCancel, run(game, cancelled, after));
    }
    std::printf("slowest cancel seconds %.4f\n", slowestCancel);
    return 0;
}
