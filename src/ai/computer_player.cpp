/*
 * Picks the placement a computer seat makes, by a uniform draw, by scoring each candidate once, or
 * by handing a seeded search to the strong player. chooseComputerMove selects among these and,
 * unless stopped, falls from a search without a result to the scored scan and then to the uniform
 * draw. Two kinds of "nothing" travel between them: an empty optional, and a move whose cell is
 * still -1, so callers must test for both. The order of random draws is part of the result: a
 * changed order gives other moves from the same seed.
 */
#include "ai/computer_player.h"

#include "ai/evaluation.h"
#include "ai/strong_player.h"
#include "seams/random.h"

namespace tarnivel {

namespace {

constexpr int kScanSteps = kBoardSide;

}  // namespace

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
    // One draw numbers every (cell, tile, rotation) triple, with rotation varying fastest. With 2
    // free cells, 3 tiles and 4 rotations, pick 17 of 24 gives cell index 17 / 12 = 1, tile index
    // 17 / 4 % 3 = 1 and rotation 1.
    const int pick = random.below(freeCount * tileCount * kRotations);
    return CandidateMove{cells[pick / (tileCount * kRotations)],
                         tiles[pick / kRotations % tileCount], pick % kRotations, 0};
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
    // Local to this search because weighCell rewrites the clash entry as it goes.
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
            // The scan order visits each cell once, and adding a fixed offset modulo 49 keeps that
            // true: Blue's first step, cell 42, with offset 10 becomes cell 3.
            const Cell cell = (scanPosition(seat, i, k) + offset) % kBoardCells;
            if (state.board[cell].state == CellState::Empty) {
                const CellWeights weights = weighCell(*survey, table, seat, cell);
                scoreRack(rack, weights, random.below(kTiles),
                          [&](TileId tile, Rotation rotation, double score) {
                              // Strictly greater, so the first candidate met keeps a tie. The
                              // starting score of -100 lies below the -80 floor, so any candidate
                              // replaces it.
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
    // With no free cell or no tile left this is still the default move, cell -1, not an empty
    // optional.
    return best;
}

std::optional<CandidateMove> chooseComputerMove(const GameState& state, Random& random,
                                                MoveChoice choice, const std::atomic<bool>& stop,
                                                const StrongSearch& search) {
    const Seat seat = state.currentSeat;
    std::optional<CandidateMove> chosen;
    const bool searching = choice == MoveChoice::Strong || choice == MoveChoice::Expert;
    if (searching) {
        const std::uint64_t seed = strongSearchSeed(random);
        const StrongBudget budget = choice == MoveChoice::Expert ? expertBudget(state.playerCount)
                                                                 : strongBudget(state.playerCount);
        chosen = search ? search(state, seed, budget, stop)
                        : searchStrongMove(state, seed, budget, stop);
    } else if (choice == MoveChoice::Best) {
        chosen = searchBestMove(state, seat, random, [&] { return !stop; });
    } else if (!stop) {
        chosen = randomMove(state, seat, random);
    }
    // A move already found is dropped too if the stop arrived meanwhile, though its draws from the
    // generator remain spent.
    if (stop) {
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
    return chosen;
}

}  // namespace tarnivel
