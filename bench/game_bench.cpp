// The computer player's search, one placement's resolution and whole self-play games, all on
// fixed seeds so that two runs measure the same work.
#include <benchmark/benchmark.h>

#include "ai/computer_player.h"
#include "flow/headless_view.h"
#include "flow/session_loop.h"
#include "flow/turn_controller.h"
#include "rules/placement.h"
#include "seams/random.h"

namespace tarnivel {
namespace {

// A four-seat game after `placements` random placements, with Blue... whoever is to move.
GameState positionAfter(int placements, std::uint64_t seed) {
    XoshiroRandom random(seed);
    GameState state;
    SetUpNewGame(state, random, {"Ann", "Bob", "Cy", "Di"});
    for (int move = 0; move < placements && !state.gameOver; ++move) {
        std::vector<Cell> free;
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            if (state.board[cell].state == CellState::Empty) {
                free.push_back(cell);
            }
        }
        std::vector<TileId> tiles;
        for (TileId tile = 0; tile < kTiles; ++tile) {
            if (state.racks[state.currentSeat].slots[tile].available) {
                tiles.push_back(tile);
            }
        }
        const Cell cell = free[random.below(static_cast<int>(free.size()))];
        const TileId tile = tiles[random.below(static_cast<int>(tiles.size()))];
        const Rotation rotation = random.below(kRotations);
        putTileDown(state, cell, tile, rotation);
        PlaceTile(state, cell, tile, rotation);
    }
    return state;
}

// Survey and every candidate of one move, without yields or pacing.
void BM_Search(benchmark::State& bench) {
    const GameState position = positionAfter(static_cast<int>(bench.range(0)), 1);
    XoshiroRandom random(2);
    for (auto _ : bench) {
        const auto best =
            searchBestMove(position, position.currentSeat, random, [] { return true; });
        benchmark::DoNotOptimize(best);
    }
    bench.SetLabel(std::to_string(freeCells(position)) + " free cells");
}
BENCHMARK(BM_Search)->Arg(0)->Arg(12)->Arg(30)->Unit(benchmark::kMicrosecond);

// PlaceTile on a middle-game position.
void BM_PlaceTile(benchmark::State& bench) {
    const GameState position = positionAfter(12, 3);
    XoshiroRandom random(4);
    const auto best = searchBestMove(position, position.currentSeat, random, [] { return true; });
    for (auto _ : bench) {
        GameState state = position;
        putTileDown(state, best->cell, best->tile, best->rotation);
        PlaceTile(state, best->cell, best->tile, best->rotation);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_PlaceTile)->Unit(benchmark::kNanosecond);

// Whole two-seat games between computer seats through the turn controller, pacing included
// (on virtual time).
void BM_SelfPlayGame(benchmark::State& bench) {
    VirtualSessionLoop loop(5);
    HeadlessView view;
    XoshiroRandom random(5);
    TurnController controller(view, loop, random);
    view.setEntries({"computer", "", "computer", ""});
    for (auto _ : bench) {
        controller.onNewGameCommand();
        loop.run();
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_SelfPlayGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnivel
