/*
 * Checks the text form of a board in both directions: boardFromText and parseCellToken read it,
 * boardToText and cellToken write it. A board is 49 whitespace-separated tokens, one per cell in
 * row order, and a reader answers std::nullopt for input it refuses. The malformed tokens go
 * through both readers, so the two must agree on what is refused.
 */
#include "rules/board_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/positions.h"

namespace tarnivel {
namespace {

// Every state, every seat, the highest tile and rotation numbers.
constexpr const char* kPicture = R"(
    x     x      x     x     x     x      x
    x     0/0/0  .     #     .     1/16/3 x
    x     .      2/9/2 #     3/4/1 .      x
    x     #      #     .     .     .      x
    x     3/16/3 .     0/1/2 .     .      x
    x     .      .     .     .     2/10/0 x
    x     x      x     x     x     x      x)";

TEST(BoardTextTest, PictureAndTextGoRoundTrip) {
    const auto board = boardFromText(kPicture);
    // Stops here on a refused picture; otherwise the comparisons below could pass with nullopt on
    // both sides.
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ((*board)[cellAt(0, 0)].state, CellState::OutOfPlay);
    EXPECT_EQ((*board)[cellAt(1, 2)].state, CellState::Empty);
    EXPECT_EQ((*board)[cellAt(1, 3)].state, CellState::Blocked);
    EXPECT_EQ((*board)[cellAt(1, 5)], (BoardCell{CellState::Occupied, PlacedTile{1, 16, 3}}));

    const std::string text = boardToText(*board);

    EXPECT_EQ(boardFromText(text), board);
    // The support helper's picture may be laid out differently from boardToText, but must read
    // back as the same board.
    EXPECT_EQ(boardFromText(testing::boardPicture(*board)), board);
}

TEST(BoardTextTest, TokensReadBackAsTheirCells) {
    for (const char* token : {"x", ".", "#", "0/0/0", "3/16/3", "2/7/1"}) {
        const auto cell = parseCellToken(token);
        ASSERT_TRUE(cell.has_value()) << token;
        EXPECT_EQ(cellToken(*cell), token);
    }
}

class MalformedTokenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedTokenTest, IsRefusedAloneAndInABoard) {
    const std::string token = GetParam();
    EXPECT_EQ(parseCellToken(token), std::nullopt);

    // The bad token plus 48 dots makes 49 tokens, so the count is right and only the token can
    // cause the refusal.
    std::string text = token;
    for (int cell = 1; cell < kBoardCells; ++cell) {
        text += " .";
    }
    EXPECT_EQ(boardFromText(text), std::nullopt);
}

// 4/0/0, 0/17/0 and 0/0/4 each go one past the highest accepted seat 3, tile 16 and rotation 3.
INSTANTIATE_TEST_SUITE_P(Tokens, MalformedTokenTest,
                         ::testing::Values("X", "o", "..", "#.", "x#", "0", "0/0", "0/0/", "0//0",
                                           "/0/0", "0/0/0/", "0/0/0x", "0/0/0.", "4/0/0", "0/17/0",
                                           "0/0/4", "-1/0/0", "0/-1/0", "+1/0/0", "a/b/c", "0,0,0",
                                           "0/99999999999/0", "\xC2\xB7"));

TEST(BoardTextTest, WrongNumberOfTokensIsRefused) {
    std::string text;
    for (int cell = 0; cell < kBoardCells - 1; ++cell) {
        text += ". ";
    }
    EXPECT_EQ(boardFromText(text), std::nullopt) << "48 tokens";
    // The text already ends in a space, so the added dot is a separate 49th token.
    EXPECT_NE(boardFromText(text + "."), std::nullopt) << "49 tokens";
    EXPECT_EQ(boardFromText(text + ". ."), std::nullopt) << "50 tokens";
    EXPECT_EQ(boardFromText(""), std::nullopt) << "no tokens";
}

}  // namespace
}  // namespace tarnivel
