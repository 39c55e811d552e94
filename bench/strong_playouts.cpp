// Strong playouts per second: one Strong search from the opening position of each board size,
// on a fixed seed and budget, so that two runs measure the same work. The position is built
// field by field, so that the measure does not depend on how a game is set up.
#include <benchmark/benchmark.h>

#include <atomic>

#include "ai/strong_player.h"
#include "rules/game_state.h"

namespace tarnivel {
namespace {

// The first move of a game of `seats` seats (Blue and Red for two, Blue, Green and Red for
// three, all four for four), Blue to move.
GameState opening(int seats) {
    GameState state;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (seats == 4 || seat % 2 == 0 || (seats == 3 && seat == 1)) {
            state.seats[seat].name = "computer";
        }
    }
    state.playerCount = seats;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const bool cellInPlay = isInPlay(rowOf(cell), seats) && isInPlay(columnOf(cell), seats);
        state.board[cell] = BoardCell{cellInPlay ? CellState::Empty : CellState::OutOfPlay, {}};
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            state.racks[seat].slots[slot] = RackSlot{inPlay(state, seat), 0};
        }
    }
    state.currentSeat = 0;
    state.gameOver = false;
    return state;
}

void BM_StrongPlayouts(benchmark::State& bench) {
    const int seats = static_cast<int>(bench.range(0));
    const GameState position = opening(seats);
    const StrongBudget budget = strongBudget(seats);
    const std::atomic<bool> stop = false;
    long playouts = 0;
    for (auto _ : bench) {
        StrongReport report;
        const auto move = searchStrongMove(position, 11, budget, stop, &report);
        benchmark::DoNotOptimize(move);
        playouts += report.playouts;
    }
    bench.counters["playouts/s"] =
        benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StrongPlayouts)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivel
