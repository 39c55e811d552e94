#include "ai/strong_player.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "ai/evaluation.h"
#include "rules/placement.h"
#include "rules/tally.h"
#include "seams/random.h"

namespace tarnivel {

namespace {

// A playout's placements, played straight through the rules.
struct Simulation {
    void play(GameState& game, const CandidateMove& move) {
        putTileDown(game, move.cell, move.tile, move.rotation);
        PlaceTile(game, move.cell, move.tile, move.rotation);
    }
};

struct Arm {
    CandidateMove move;
    double tieKey = 0;
    int playouts = 0;
    double reward = 0;

    double mean() const { return playouts > 0 ? reward / playouts : -1.0; }
};

// How a finished game looks from `seat`.
double rewardOf(const GameState& game, Seat seat) {
    return playoutReward(finalMargin(game, seat));
}

// Whether `tile` turned to `rotation` shows every side as some smaller rotation already does.
bool repeatsAnEarlierRotation(TileId tile, Rotation rotation) {
    for (Rotation earlier = 0; earlier < rotation; ++earlier) {
        bool same = true;
        for (Side side = 0; side < kSides; ++side) {
            same = same && edgeToward(tile, rotation, side) == edgeToward(tile, earlier, side);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// Every distinct placement for `seat`, the evaluator's best first. Rotations that turn the same
// kinds of side the same ways count once; among equal scores the seeded keys decide.
std::vector<Arm> candidatesOf(const GameState& state, Seat seat, Random& random) {
    const auto survey = buildSurvey(state, [] { return true; });
    WeightTable table;
    std::vector<Arm> arms;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (state.board[cell].state != CellState::Empty) {
            continue;
        }
        const CellWeights weights = weighCell(*survey, table, seat, cell);
        for (TileId tile = 0; tile < kTiles; ++tile) {
            if (!state.racks[seat].slots[tile].available) {
                continue;
            }
            for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
                if (!repeatsAnEarlierRotation(tile, rotation)) {
                    arms.push_back(
                        Arm{CandidateMove{cell, tile, rotation, scoreWith(weights, tile, rotation)},
                            random.uniform()});
                }
            }
        }
    }
    std::sort(arms.begin(), arms.end(), [](const Arm& a, const Arm& b) {
        return a.move.score != b.move.score ? a.move.score > b.move.score : a.tieKey < b.tieKey;
    });
    return arms;
}

}  // namespace

// A playout move for the seat to move in one pass of the evaluator: the best placement, or with
// chance `explore` one of the best `top` (at most kMostExplored), each as likely. Cells are
// visited from a random offset and each cell's tiles from a random first one, so that equal
// scores go to no fixed placement. Nothing when the seat has no placement.
std::optional<CandidateMove> exploringReply(const GameState& game, Random& random, double explore,
                                            int top, int* rank) {
    const Seat seat = game.currentSeat;
    const auto survey = buildSurvey(game, [] { return true; });
    WeightTable table;
    std::array<CandidateMove, kMostExplored> best;
    const int kept = std::clamp(top, 1, kMostExplored);
    int found = 0;
    const Rack& rack = game.racks[seat];
    const int offset = random.below(kBoardCells);
    for (int step = 0; step < kBoardCells; ++step) {
        const Cell cell = (step + offset) % kBoardCells;
        if (game.board[cell].state != CellState::Empty) {
            continue;
        }
        const CellWeights weights = weighCell(*survey, table, seat, cell);
        scoreRack(rack, weights, random.below(kTiles),
                  [&](TileId tile, Rotation rotation, double score) {
                      if (found == kept && score <= best[kept - 1].score) {
                          return;
                      }
                      int at = std::min(found, kept - 1);
                      while (at > 0 && best[at - 1].score < score) {
                          best[at] = best[at - 1];
                          --at;
                      }
                      best[at] = CandidateMove{cell, tile, rotation, score};
                      found = std::min(found + 1, kept);
                  });
    }
    if (found == 0) {
        return std::nullopt;
    }
    int chosen = 0;
    if (found > 1 && random.uniform() < explore) {
        chosen = random.below(found);
    }
    if (rank != nullptr) {
        *rank = chosen;
    }
    return best[chosen];
}

double playoutReward(int margin) {
    const double outcome = margin > 0 ? 1.0 : (margin == 0 ? 0.3 : 0.0);
    return outcome + 0.004 * margin;
}

int finalMargin(const GameState& game, Seat seat) {
    const FinalTally tally = computeFinalTally(game.board);
    int bestOther = -1;
    for (Seat other = 0; other < kSeats; ++other) {
        if (other != seat && inPlay(game, other)) {
            bestOther = std::max(bestOther, tally.score[other]);
        }
    }
    return tally.score[seat] - bestOther;
}

std::optional<GameState> playOut(const GameState& state, const CandidateMove& move,
                                 const StrongBudget& budget, Random& random,
                                 const std::atomic<bool>& stop,
                                 const std::function<void()>& onPlacement,
                                 PlayedByRank* playedByRank) {
    const Seat seat = state.currentSeat;
    Simulation simulation;
    GameState game = state;
    simulation.play(game, move);
    if (onPlacement) {
        onPlacement();
    }
    while (!game.gameOver) {
        if (stop) {
            return std::nullopt;
        }
        const bool mover = game.currentSeat == seat;
        const double explore = mover ? budget.explore : budget.exploreOthers;
        int rank = 0;
        const auto reply =
            explore > 0 ? exploringReply(game, random, explore, budget.exploreTop, &rank)
                        : searchBestMove(game, game.currentSeat, random, [] { return true; });
        if (!reply || reply->cell < 0) {
            // Only a broken state leaves the seat to move without a placement: the playout
            // ends with the board as it stands.
            break;
        }
        if (playedByRank != nullptr) {
            ++(*playedByRank)[mover ? 0 : 1][static_cast<std::size_t>(rank)];
        }
        simulation.play(game, *reply);
        if (onPlacement) {
            onPlacement();
        }
    }
    return game;
}

std::uint64_t strongSearchSeed(Random& random) {
    const auto high = static_cast<std::uint64_t>(random.uniform() * 9007199254740992.0);
    const auto low = static_cast<std::uint64_t>(random.uniform() * 2048.0);
    return high << 11 | low;
}

StrongBudget strongBudget(int playerCount) {
    // Playouts in which every seat strays from the evaluator's favourite half of the time, to
    // one of its best three, sample the games that can follow instead of replaying one line.
    // The larger boards, with fewer playouts, share them among fewer candidates.
    StrongBudget budget{48, 2048, 0.5, 0.5, 3, 128};
    if (playerCount == 3) {
        budget.candidates = 24;
        budget.playouts = 1280;
    } else if (playerCount >= 4) {
        budget.candidates = 24;
        budget.playouts = 768;
    }
    return budget;
}

StrongBudget expertBudget(int playerCount) {
    // Three playout moves in four stray to one of the evaluator's best ten, for every seat: the
    // playouts see far more of the games that can follow than the Strong level's do. With three
    // other seats straying that widely the playouts of the largest board are too wild to tell
    // the candidates apart, so there they stray among the best five.
    StrongBudget budget = strongBudget(playerCount);
    budget.explore = 0.75;
    budget.exploreOthers = 0.75;
    budget.exploreTop = playerCount >= 4 ? 5 : 10;
    return budget;
}

std::optional<CandidateMove> searchStrongMove(const GameState& state, std::uint64_t seed,
                                              const StrongBudget& budget,
                                              const std::atomic<bool>& stop, StrongReport* report,
                                              const std::function<void()>& onPlayout,
                                              const std::function<void()>& onPlacement) {
    const Seat seat = state.currentSeat;
    XoshiroRandom random(seed);
    std::vector<Arm> arms = candidatesOf(state, seat, random);
    if (arms.empty() || stop) {
        return std::nullopt;
    }
    const int weighed = static_cast<int>(arms.size()) <= budget.weighAllUpTo
                            ? static_cast<int>(arms.size())
                            : budget.candidates;
    const int armCount = std::clamp(std::min(weighed, std::max(budget.playouts, 1)), 1,
                                    static_cast<int>(arms.size()));
    arms.resize(static_cast<std::size_t>(armCount));

    long placements = 0;
    int playouts = 0;
    PlayedByRank playedByRank{};
    const auto onEachPlacement = [&] {
        ++placements;
        if (onPlacement) {
            onPlacement();
        }
    };
    const auto playOutArm = [&](Arm& arm) {
        const auto game =
            playOut(state, arm.move, budget, random, stop, onEachPlacement, &playedByRank);
        if (!game) {
            return false;
        }
        arm.reward += rewardOf(*game, seat);
        ++arm.playouts;
        ++playouts;
        if (onPlayout) {
            onPlayout();
        }
        return !stop;
    };

    // Successive halving: every round shares an equal part of what is left among the
    // candidates still in the running, then keeps the better half.
    std::vector<Arm*> running;
    for (Arm& arm : arms) {
        running.push_back(&arm);
    }
    int rounds = 0;
    for (int width = 1; width < armCount; width *= 2) {
        ++rounds;
    }
    int lastRound = static_cast<int>(running.size());
    for (int round = 0; round < rounds && running.size() > 1; ++round) {
        lastRound = static_cast<int>(running.size());
        const int share = (budget.playouts - playouts) / (rounds - round);
        const int each = std::max(1, share / static_cast<int>(running.size()));
        for (Arm* arm : running) {
            for (int k = 0; k < each && playouts < budget.playouts; ++k) {
                if (!playOutArm(*arm)) {
                    return std::nullopt;
                }
            }
        }
        // Stable, so that equal means keep the evaluator's order.
        std::stable_sort(running.begin(), running.end(),
                         [](const Arm* a, const Arm* b) { return a->mean() > b->mean(); });
        running.resize((running.size() + 1) / 2);
    }
    if (report != nullptr) {
        *report = StrongReport{armCount, playouts, placements, lastRound, playedByRank};
    }
    return running.front()->move;
}

StrongThinker::StrongThinker(const GameState& state, std::uint64_t seed, const StrongBudget& budget,
                             StrongSearch search)
    : m_state(state) {
    m_thread = std::thread(
        [this, seed, budget, search = std::move(search)] { run(seed, budget, search); });
}

StrongThinker::~StrongThinker() {
    m_stop = true;
    m_thread.join();
}

void StrongThinker::run(std::uint64_t seed, StrongBudget budget, const StrongSearch& search) {
    auto found = search ? search(m_state, seed, budget, m_stop)
                        : searchStrongMove(m_state, seed, budget, m_stop);
    const std::lock_guard lock(m_mutex);
    m_move = found;
    m_done = true;
    m_finished.notify_all();
}

bool StrongThinker::done() const {
    const std::lock_guard lock(m_mutex);
    return m_done;
}

bool StrongThinker::waitFor(double seconds) {
    std::unique_lock lock(m_mutex);
    return m_finished.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                               [this] { return m_done; });
}

std::optional<CandidateMove> StrongThinker::move() const {
    const std::lock_guard lock(m_mutex);
    return m_move;
}

}  // namespace tarnivel
