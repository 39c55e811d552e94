// How the computer player scores one placement: a survey of the board and a table of weights,
// one weight for each side of the candidate cell.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "rules/game_state.h"

namespace tarnivel {

// The board as the scoring sees it, built once per computer move.
struct PositionSurvey {
    // For each side and cell: the edge kind (-1, 0, +1) a tile in play turns that way, 3 for an
    // in-play cell without a tile, 2 for a cell out of play.
    std::array<std::array<std::int8_t, kBoardCells>, kSides> edge{};
    // The owner of the tile on each cell; 0 where there is none.
    std::array<std::int8_t, kBoardCells> owner{};
    // How many grid neighbours turn a Shield towards each cell, tile or not.
    std::array<std::int8_t, kBoardCells> support{};
};

// Edge values of the survey for cells without a tile.
inline constexpr int kSurveyOutOfPlay = 2;
inline constexpr int kSurveyNoTile = 3;

// Weights W[a][b][c]: a is what the neighbour shows (survey edge + 1: 0 Sword, 1 Open, 2 Shield,
// 3 out of play or off the grid, 4 no tile), b the candidate's own side (EdgeKind + 1), c = 1
// when the neighbour belongs to the seat to move. The clash entry W[0][0][0] changes with every
// look-up: see setClash.
class WeightTable {
public:
    WeightTable();

    // A Sword against another seat's Sword pays only when the neighbour has fewer Shields
    // facing it than the candidate cell will have: then the placement wins the clash.
    void setClash(int neighbourSupport, int cellSupport) {
        m_weights[0][0][0] = neighbourSupport < cellSupport ? 15.0 : -5.0;
    }
    double weight(int neighbourState, int ownSide, int ownNeighbour) const {
        return m_weights[neighbourState][ownSide][ownNeighbour];
    }

private:
    std::array<std::array<std::array<double, 2>, 3>, 5> m_weights{};
};

// Fills the survey from the board. `onEachCell` runs after the support of each cell has been
// counted (49 times, row by row); when it returns false the survey is abandoned.
std::optional<PositionSurvey> buildSurvey(const GameState& state,
                                          const std::function<bool()>& onEachCell);

// The score of placing `tile` at `rotation` on the free `cell` for `seat`: the sum of the four
// side weights. Sets the table's clash entry as it goes. Every candidate scores at least -80.
double scoreCandidate(const PositionSurvey& survey, WeightTable& table, Seat seat, Cell cell,
                      TileId tile, Rotation rotation);

// The weight each side of `cell` adds for each kind of side (Sword, Open, Shield) a candidate
// turns that way. Nothing here depends on the tile, so a search works it out once per cell.
using CellWeights = std::array<std::array<double, 3>, kSides>;
CellWeights weighCell(const PositionSurvey& survey, WeightTable& table, Seat seat, Cell cell);

// The score of `tile` at `rotation` on a cell weighed by weighCell.
inline double scoreWith(const CellWeights& weights, TileId tile, Rotation rotation) {
    double score = 0;
    for (Side side = 0; side < kSides; ++side) {
        score += weights[side][value(edgeToward(tile, rotation, side)) + 1];
    }
    return score;
}

// Calls `visit(tile, rotation, score)` for every tile left in `rack`, from `firstTile` on and
// wrapping, turned each of the four ways, on a cell weighed by weighCell.
template <typename Visit>
void scoreRack(const Rack& rack, const CellWeights& weights, int firstTile, Visit&& visit) {
    for (int t = 0; t < kTiles; ++t) {
        const TileId tile = (t + firstTile) % kTiles;
        if (!rack.slots[tile].available) {
            continue;
        }
        for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
            visit(tile, rotation, scoreWith(weights, tile, rotation));
        }
    }
}

}  // namespace tarnivel
