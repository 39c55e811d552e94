#include "ai/computer_player.h"

#include "ai/evaluation.h"
#include "ai/strong_player.h"
#include "rules/game_view.h"
#include "rules/placement.h"
#include "seams/clock.h"
#include "seams/random.h"

namespace tarnivel {

namespace {

constexpr int kScanSteps = kBoardSide;

// Whether a move that began at `generation` may go on after a yield.
bool moveStillWanted(const GameState& state, std::uint64_t generation) {
    return !state.interruptRequested && !state.gameOver && !state.quitRequested &&
           state.generation == generation;
}

// Any legal placement with equal chance: one draw over every (cell, tile, rotation).
std::optional<CandidateMove> randomMove(const GameState& state, Seat seat, Random& random) {
    std::array<Cell, kBoardCells> cells{};
    std::array<TileId, kTiles> tiles{};
    int freeCount = 0;
    int tileCount = 0;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (state.board[cell].state == CellState::Empty) {
            cells[freeCount++] = cell;
        }
    }
    for (TileId tile = 0; tile < kTiles; ++tile) {
        if (state.racks[seat].slots[tile].available) {
            tiles[tileCount++] = tile;
        }
    }
    if (freeCount == 0 || tileCount == 0) {
        return std::nullopt;
    }
    const int pick = random.below(freeCount * tileCount * kRotations);
    return CandidateMove{cells[pick / (tileCount * kRotations)],
                         tiles[pick / kRotations % tileCount], pick % kRotations, 0};
}

// How often a move whose five seconds are up looks at the user interface while it waits for
// the worker, in seconds.
constexpr double kWorkerPoll = 0.005;

// Runs the Strong search with `budget` on a worker and waits, handling the user interface, until
// both the five seconds and the search are over. Nothing when a yield ended the move or the search
// found nothing.
std::optional<CandidateMove> thinkStrongly(GameState& state, GameView& view, Clock& clock,
                                           Random& random, double start, std::uint64_t generation,
                                           const StrongBudget& budget, const StrongSearch& search) {
    StrongThinker thinker(state, strongSearchSeed(random), budget, search);
    for (double elapsed = clock.now() - start; elapsed < kThinkingTime || !thinker.done();
         elapsed = clock.now() - start) {
        state.interruptRequested = false;
        if (elapsed < kThinkingTime) {
            view.idleForUi(kThinkingTime - elapsed);
        } else {
            // Past the floor the clock is left alone, so that on virtual time the move takes
            // exactly five seconds however long the worker needs.
            thinker.waitFor(kWorkerPoll);
            view.idleForUi(0);
        }
        if (!moveStillWanted(state, generation)) {
            return std::nullopt;
        }
    }
    return thinker.move();
}

}  // namespace

void commitComputerMove(GameState& state, GameView& view, Clock& clock, const CandidateMove& best) {
    const Seat seat = state.currentSeat;
    RackSlot& slot = state.racks[seat].slots[best.tile];
    switchCommand(state, view, Command::Undo, true, false);
    view.setBusy(true);
    slot.rotation = best.rotation;
    view.drawRackSlot(seat, best.tile);
    state.board[best.cell] =
        BoardCell{CellState::Occupied, PlacedTile{seat, best.tile, best.rotation}};
    view.refreshCell(best.cell);
    slot.available = false;
    view.drawRackSlot(seat, best.tile);
    PlaceTile(state, view, clock, best.cell, best.tile, best.rotation);
}

Cell scanPosition(Seat seat, int i, int k) {
    const int last = kScanSteps - 1;
    switch (seat) {
        case 0:
            return k + kBoardSide * (last - i);
        case 1:
            return i + kBoardSide * k;
        case 2:
            return (last - k) + kBoardSide * i;
        default:
            return (last - i) + kBoardSide * (last - k);
    }
}

std::optional<CandidateMove> searchBestMove(const GameState& state, Seat seat, Random& random,
                                            const std::function<bool()>& afterEachStep) {
    WeightTable table;
    const auto survey = buildSurvey(state, afterEachStep);
    if (!survey) {
        return std::nullopt;
    }
    CandidateMove best;
    const int offset = random.below(kBoardCells);
    const Rack& rack = state.racks[seat];
    for (int i = 0; i < kScanSteps; ++i) {
        for (int k = 0; k < kScanSteps; ++k) {
            const Cell cell = (scanPosition(seat, i, k) + offset) % kBoardCells;
            if (state.board[cell].state == CellState::Empty) {
                const CellWeights weights = weighCell(*survey, table, seat, cell);
                scoreRack(rack, weights, random.below(kTiles),
                          [&](TileId tile, Rotation rotation, double score) {
                              if (score > best.score) {
                                  best = CandidateMove{cell, tile, rotation, score};
                              }
                          });
            }
            if (!afterEachStep()) {
                return std::nullopt;
            }
        }
    }
    return best;
}

std::optional<CandidateMove> ComputerMove(GameState& state, GameView& view, Clock& clock,
                                          Random& random, MoveChoice choice,
                                          const StrongSearch& search) {
    const Seat seat = state.currentSeat;
    const std::uint64_t generation = state.generation;
    const auto yieldPoint = [&] {
        state.interruptRequested = false;
        view.yieldToUi();
        return moveStillWanted(state, generation);
    };

    random.reseed(clock.seed());
    const double start = clock.now();

    std::optional<CandidateMove> chosen;
    const bool searching = choice == MoveChoice::Strong || choice == MoveChoice::Expert;
    if (searching) {
        const StrongBudget budget = choice == MoveChoice::Expert ? expertBudget(state.playerCount)
                                                                 : strongBudget(state.playerCount);
        chosen = thinkStrongly(state, view, clock, random, start, generation, budget, search);
    } else if (choice == MoveChoice::Best) {
        chosen = searchBestMove(state, seat, random, yieldPoint);
    } else if (yieldPoint()) {
        chosen = randomMove(state, seat, random);
    }
    if (!moveStillWanted(state, generation)) {
        return std::nullopt;
    }
    // A search that found nothing without being interrupted falls back on the Standard move,
    // and that on any legal placement, so that a computer seat moves whenever it can.
    if ((!chosen || chosen->cell < 0) && searching) {
        chosen = searchBestMove(state, seat, random, [] { return true; });
    }
    if (!chosen || chosen->cell < 0) {
        chosen = randomMove(state, seat, random);
    }
    if (!chosen) {
        return std::nullopt;
    }

    // Wait out the floor without spinning: each turn of the loop handles what is waiting, or
    // sleeps until the next event arrives (and handles it) or the floor is reached.
    for (double elapsed = clock.now() - start; elapsed < kThinkingTime;
         elapsed = clock.now() - start) {
        state.interruptRequested = false;
        view.idleForUi(kThinkingTime - elapsed);
        if (!moveStillWanted(state, generation)) {
            return std::nullopt;
        }
    }

    commitComputerMove(state, view, clock, *chosen);
    return chosen;
}

}  // namespace tarnivel
