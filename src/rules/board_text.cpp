/*
 * Converts a board to text and back, one token for each cell in cell order. Writing joins the
 * tokens with single spaces; reading cuts the text at white space and gives each piece to the
 * token parser, which eats numbers and slashes from the front of its own view. A failure at any
 * level comes back as an empty optional, so a caller gets a whole board or nothing.
 */
#include "rules/board_text.h"

#include <algorithm>
#include <charconv>

namespace tarnivel {

namespace {

// Reads one small number in [0, limit) from the front of `text` and drops it.
std::optional<int> takeNumber(std::string_view& text, int limit) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The conversion accepts a minus sign, hence the test below zero; a number too large for an
    // int sets the error. With a limit of 4, "3" passes and "4" fails.
    if (error != std::errc() || end == text.data() || number < 0 || number >= limit) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

bool takeSlash(std::string_view& text) {
    if (text.empty() || text.front() != '/') {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string cellToken(const BoardCell& cell) {
    switch (cell.state) {
        case CellState::OutOfPlay:
            return "x";
        case CellState::Empty:
            return ".";
        case CellState::Blocked:
            return "#";
        case CellState::Occupied:
            break;
    }
    // Seat 2's tile 5 at rotation 1 becomes "2/5/1".
    return std::to_string(cell.placed.owner) + '/' + std::to_string(cell.placed.tile) + '/' +
           std::to_string(cell.placed.rotation);
}

std::optional<BoardCell> parseCellToken(std::string_view token) {
    if (token == "x") {
        return BoardCell{CellState::OutOfPlay, {}};
    }
    if (token == ".") {
        return BoardCell{CellState::Empty, {}};
    }
    if (token == "#") {
        return BoardCell{CellState::Blocked, {}};
    }
    const auto owner = takeNumber(token, kSeats);
    if (!owner || !takeSlash(token)) {
        return std::nullopt;
    }
    const auto tile = takeNumber(token, kTiles);
    if (!tile || !takeSlash(token)) {
        return std::nullopt;
    }
    const auto rotation = takeNumber(token, kRotations);
    // The token must be used up, so "2/5/1x" is refused.
    if (!rotation || !token.empty()) {
        return std::nullopt;
    }
    return BoardCell{CellState::Occupied, PlacedTile{*owner, *tile, *rotation}};
}

std::string boardToText(const Board& board) {
    std::string text;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (cell > 0) {
            text += ' ';
        }
        text += cellToken(board[cell]);
    }
    return text;
}

std::optional<Board> boardFromText(std::string_view text) {
    Board board;
    Cell cell = 0;
    constexpr std::string_view kSpace = " \t\r\n";
    while (true) {
        const auto start = text.find_first_not_of(kSpace);
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        // The last token may have no white space after it; the search then gives npos, which the
        // minimum turns into the rest of the text.
        const auto length = std::min(text.find_first_of(kSpace), text.size());
        const auto parsed = parseCellToken(text.substr(0, length));
        // The count is tested before the write, so a 50th token is refused and never stored past
        // the array.
        if (!parsed || cell >= kBoardCells) {
            return std::nullopt;
        }
        board[cell++] = *parsed;
        text.remove_prefix(length);
    }
    if (cell != kBoardCells) {
        return std::nullopt;
    }
    return board;
}

}  // namespace tarnivel
