// A board written as text, one token a cell: "x" out of play, "." empty, "#" barred, and
// "s/t/r" for a tile of seat s, tile t, rotation r. The self-play log and the tests use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace tarnivel {

std::string cellToken(const BoardCell& cell);

// The cell a token stands for, or nothing when the token is malformed.
std::optional<BoardCell> parseCellToken(std::string_view token);

// The 49 tokens of a board in cell order, separated by single spaces.
std::string boardToText(const Board& board);

// Reads 49 tokens separated by any white space (so a board can be written as seven rows).
// Nothing when a token is malformed or the count is wrong.
std::optional<Board> boardFromText(std::string_view text);

}  // namespace tarnivel
