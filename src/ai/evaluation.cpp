/*
 * Scores placements in two stages, so that the board is read once and each tile and rotation then
 * costs four look-ups. buildSurvey condenses the board into edges, owners and Shield counts, and
 * weighCell combines that survey with the weight table for one cell. The caller's table is scratch
 * space as well, since weighCell rewrites its clash entry, so two threads must not share one.
 */
#include "ai/evaluation.h"

namespace tarnivel {

WeightTable::WeightTable() {
    // {own Sword, own Open, own Shield}, each {other seat's neighbour, own neighbour}.
    m_weights = {{
        {{{-5, -20}, {-15, -15}, {0, 0}}},             // neighbour shows a Sword
        {{{15, -15}, {-1, 1}, {-1, 1}}},               // neighbour shows an Open side
        {{{0, 0}, {1, 1}, {0, 0}}},                    // neighbour shows a Shield
        {{{-0.5, -0.5}, {1.25, 1.25}, {-0.5, -0.5}}},  // out of play or off the grid
        {{{-0.25, -0.25}, {-2, -2}, {0, 0}}},          // an empty or barred cell
    }};
}

std::optional<PositionSurvey> buildSurvey(const GameState& state,
                                          const std::function<bool()>& onEachCell) {
    PositionSurvey survey;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCell& here = state.board[cell];
        for (Side side = 0; side < kSides; ++side) {
            int edge = kSurveyOutOfPlay;
            if (here.state == CellState::Occupied) {
                edge = value(edgeToward(here.placed.tile, here.placed.rotation, side));
            } else if (here.state != CellState::OutOfPlay) {
                edge = kSurveyNoTile;
            }
            survey.edge[side][cell] = static_cast<std::int8_t>(edge);
        }
        // An empty cell thus looks owned by seat 0, which is harmless only while the table's last
        // two rows hold equal pairs.
        survey.owner[cell] =
            static_cast<std::int8_t>(here.state == CellState::Occupied ? here.placed.owner : 0);
    }
    // A second pass, because a cell's count also reads neighbours that come later in cell order.
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        int shields = 0;
        for (Side side = 0; side < kSides; ++side) {
            const Cell neighbour = neighbourOf(cell, side);
            if (neighbour != kNoCell && survey.edge[opposite(side)][neighbour] == 1) {
                ++shields;
            }
        }
        survey.support[cell] = static_cast<std::int8_t>(shields);
        if (!onEachCell()) {
            return std::nullopt;
        }
    }
    return survey;
}

CellWeights weighCell(const PositionSurvey& survey, WeightTable& table, Seat seat, Cell cell) {
    CellWeights weights{};
    for (Side side = 0; side < kSides; ++side) {
        int neighbourState = kSurveyOutOfPlay;
        int ownNeighbour = 0;
        const Cell neighbour = neighbourOf(cell, side);
        if (neighbour != kNoCell) {
            neighbourState = survey.edge[opposite(side)][neighbour];
            ownNeighbour = survey.owner[neighbour] == seat ? 1 : 0;
            // Must precede the look-ups below, which read the entry for this neighbour. With 1
            // Shield behind the neighbour and 2 behind this cell, Sword against Sword weighs 15;
            // at 2 each it weighs -5.
            table.setClash(survey.support[neighbour], survey.support[cell]);
        }
        for (int own = 0; own < 3; ++own) {
            weights[side][own] = table.weight(neighbourState + 1, own, ownNeighbour);
        }
    }
    return weights;
}

double scoreCandidate(const PositionSurvey& survey, WeightTable& table, Seat seat, Cell cell,
                      TileId tile, Rotation rotation) {
    return scoreWith(weighCell(survey, table, seat, cell), tile, rotation);
}

}  // namespace tarnivel
