/*
 * Checks how four typed entries become a game ready to play: who sits where, which cells are in
 * play, what the racks hold and who moves first. The set-up tests hand SetUpNewGame a
 * ScriptedRandom whose draws are used in order: for a lone seat, first the place where the search
 * for a computer's seat starts, then, in every accepted set-up, the seat where the search for the
 * first mover starts. Several tests start from the finished game built by endedGame, so that a
 * field the set-up fails to write, or writes when it must not, shows up. The default state,
 * nextSeat and readSeatEntry are tested without a set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/game_state.h"
#include "support/case_names.h"
#include "support/positions.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using testing::boardOf;
using testing::positionFrom;
using testing::ScriptedRandom;

// The uniform real that makes Random::below(4) draw r.
double drawing(int r) {
    // r runs from 0 to 3, giving 0, 0.25, 0.5 and 0.75. Quarters are exact in binary, so no
    // rounding can push a draw to the neighbouring number; an r of 4 would give 1.0, outside the
    // range of a uniform real below one.
    return r / 4.0;
}

// A four-seat game in the middle: tiles and barring on the board, turned and used rack slots,
// both flags set and an undo record, so that a set-up has something to overwrite.
GameState gameInProgress() {
    // Each tile is written as seat, tile and rotation, so 2/5/2 is tile 5 of seat 2. The marks
    // around it fill its eight neighbouring cells.
    GameState state = positionFrom(R"(
        0/0/1 .     .     .     .     .     3/16/3
        .     .     #     #     #     .     .
        .     .     #     2/5/2 #     .     .
        .     .     #     #     #     .     .
        .     1/9/0 .     .     .     .     .
        .     .     .     .     .     0/3/2 .
        3/1/1 .     .     .     .     .     1/12/3
    )",
                                   {"Ann", "Bob", "Cid", "computer"}, 2);
    // Neither of these two tiles lies on the board, so they are turned while still in the rack. A
    // set-up that refilled the racks without resetting rotations would be caught by them.
    state.racks[0].slots[7].rotation = 3;
    state.racks[1].slots[2].rotation = 1;
    // The record agrees with the board above: row 2, column 3 holds tile 5 of seat 2, and row 5,
    // column 5, the cell before it, holds a tile of seat 0. What matters to the tests is that it
    // differs from a default record, since otherwise keeping it and clearing it would look the
    // same.
    state.undo.undoSeat = 2;
    state.undo.lastCell = cellAt(2, 3);
    state.undo.lastTile = 5;
    state.undo.previousLastCell = cellAt(5, 5);
    state.undo.snapshot = {BoardCell{CellState::Blocked, {}}, BoardCell{CellState::Empty, {}},
                           BoardCell{CellState::Occupied, PlacedTile{1, 4, 2}},
                           BoardCell{CellState::Empty, {}}};
    return state;
}

// The same game after it has ended, as the New Game dialog finds it.
GameState endedGame() {
    GameState state = gameInProgress();
    // Only the flag changes; board, racks and undo record stay as the last move left them, so a
    // new set-up meets all the leftovers of a played game.
    state.gameOver = true;
    return state;
}

TEST(ProgramStartTest, DefaultStateIsTheStateAtProgramStart) {
    const GameState state;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        EXPECT_EQ(state.board[cell].state, CellState::Empty) << "cell " << cell;
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(state.seats[seat], SeatInfo{}) << "seat " << seat;
        EXPECT_FALSE(inPlay(state, seat));
        for (TileId slot = 0; slot < kTiles; ++slot) {
            // The slots count as full although nobody is seated, so a full slot alone must not
            // make a tile draggable, which the next check confirms. The extra parentheses keep the
            // preprocessor from splitting the macro's arguments at the comma inside the braces.
            EXPECT_EQ(state.racks[seat].slots[slot], (RackSlot{true, 0}))
                << "seat " << seat << " slot " << slot;
            EXPECT_FALSE(isDraggable(state, seat, slot)) << "seat " << seat << " slot " << slot;
        }
    }
    // Before the first set-up the game counts as over, the same as after a finished game, so a
    // refused set-up leaves no game running in either case.
    EXPECT_TRUE(state.gameOver);
    EXPECT_EQ(state.undo.lastCell, kNoCell);
    EXPECT_EQ(state.undo.previousLastCell, kNoCell);
}

// ---- A lone seat gets a computer opponent --------------------------------------------------

struct LoneSeatCase {
    const char* name;
    SeatEntries entries;
    int r;  // the draw that picks where the search for an exactly empty entry starts
    // All four seats are expected, not just the computer's, so a second computer or a name moved
    // to another seat also fails the case.
    std::array<SeatInfo, kSeats> seats;

    friend void PrintTo(const LoneSeatCase& c, std::ostream* out) { *out << c.name; }
};

class LoneSeatTest : public ::testing::TestWithParam<LoneSeatCase> {};

TEST_P(LoneSeatTest, GetsOneComputerSeatOnAnExactlyEmptyEntry) {
    const LoneSeatCase& c = GetParam();
    GameState state;
    // The first number picks where the search for the opponent's seat starts, the second the first
    // seat to move. Swapping them would change which seat the computer takes.
    ScriptedRandom random({drawing(c.r), drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, c.entries));

    EXPECT_EQ(state.seats, c.seats);
    EXPECT_EQ(state.playerCount, 2);
    // Exactly two draws, even when the first lands on a taken entry: the search then steps to the
    // next seat and does not draw again.
    EXPECT_EQ(random.draws(), 2);
}

// Whatever spelling or spacing was typed, the seat is stored under this one lower-case name.
const SeatInfo kComputer{"computer", SeatKind::Standard};
// A seat out of play has the kind Person as well, so the kind alone does not say that someone sits
// there; the empty name does.
const SeatInfo kNobody{"", SeatKind::Person};

// The search goes up from the drawn seat, wraps from 3 to 0 and takes the first entry that is
// exactly empty. With {"", "  ", " Bob ", "   "} and a draw of 1 it passes the spaces on seat 1,
// Bob on seat 2 and the spaces on seat 3, then takes seat 0. An entry of spaces thus keeps the
// computer off a seat, though nobody plays there.
INSTANTIATE_TEST_SUITE_P(
    Entries, LoneSeatTest,
    ::testing::Values(
        LoneSeatCase{"DrawOnTheNamedSeatMovesOn",
                     {"Ann", "", "", ""},
                     0,
                     {SeatInfo{"Ann", SeatKind::Person}, kComputer, kNobody, kNobody}},
        LoneSeatCase{"DrawOnAnEmptyEntryTakesIt",
                     {"Ann", "", "", ""},
                     2,
                     {SeatInfo{"Ann", SeatKind::Person}, kNobody, kComputer, kNobody}},
        LoneSeatCase{"SearchWrapsFromSeatThreeToSeatZero",
                     {"", "", "", "Dee"},
                     3,
                     {kComputer, kNobody, kNobody, SeatInfo{"Dee", SeatKind::Person}}},
        LoneSeatCase{"EntryOfSpacesIsPassedOver",
                     {"Ann", " ", "", ""},
                     1,
                     {SeatInfo{"Ann", SeatKind::Person}, kNobody, kComputer, kNobody}},
        LoneSeatCase{"SpacesAndNamePassedOverThenWraps",
                     {"", "  ", " Bob ", "   "},
                     1,
                     {kComputer, kNobody, SeatInfo{"Bob", SeatKind::Person}, kNobody}},
        LoneSeatCase{"OnlyTheLastEntryIsExactlyEmpty",
                     {"Ann", "  ", "   ", ""},
                     0,
                     {SeatInfo{"Ann", SeatKind::Person}, kNobody, kNobody, kComputer}}),
    testing::caseName);

// A computer entry counts as a lone seat just as a person does. The draw of 0 lands on its own
// seat, so the search moves on and the second computer takes seat 1.
TEST(SetUpNewGameTest, LoneComputerEntryGetsASecondComputerSeat) {
    GameState state;
    ScriptedRandom random({drawing(0), drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, {" COMPUTER ", "", "", ""}));

    EXPECT_EQ(state.seats, (std::array<SeatInfo, kSeats>{kComputer, kComputer, kNobody, kNobody}));
    EXPECT_EQ(state.playerCount, 2);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            // With two computers and no person no tile may be dragged, not even on the seats in
            // play.
            EXPECT_FALSE(isDraggable(state, seat, slot)) << "seat " << seat << " slot " << slot;
        }
    }
}

TEST(SetUpNewGameTest, EntriesOfSpacesAreOutOfPlayAndAddNoComputer) {
    GameState state;
    // One number is enough: two named seats need no added opponent, so the draw for its seat is
    // never made.
    ScriptedRandom random({drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, {"Ann", "  ", "Bob", ""}));

    // The entry of two spaces is stored as an empty name, the same as an entry left empty, so
    // later code has one form of an unused seat to deal with.
    EXPECT_EQ(state.seats,
              (std::array<SeatInfo, kSeats>{SeatInfo{"Ann", SeatKind::Person}, kNobody,
                                            SeatInfo{"Bob", SeatKind::Person}, kNobody}));
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_EQ(random.draws(), 1) << "only the first seat is drawn";
}

// ---- Refused set-ups change nothing -------------------------------------------------------

struct RefusalCase {
    const char* name;
    SeatEntries entries;

    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedSetUpTest : public ::testing::TestWithParam<RefusalCase> {};

// A refusal has to be decided before anything is written or drawn. Otherwise a rejected dialog
// would damage the finished game still on show, or shift the random sequence for the next accepted
// set-up.
TEST_P(RefusedSetUpTest, ChangesNothingAndDrawsNothing) {
    // The two states in which a set-up can be refused here: at program start and after a finished
    // game. The second has a filled board and an undo record, so a partial write would be seen.
    for (const GameState& before : {GameState{}, endedGame()}) {
        GameState state = before;
        ScriptedRandom random;
        random.setFallback(0);

        EXPECT_FALSE(SetUpNewGame(state, random, GetParam().entries));

        // Compares the whole state, so a field added to GameState and its comparison is covered
        // without a change here.
        EXPECT_EQ(state, before);
        EXPECT_EQ(random.draws(), 0);
    }
}

// There are two grounds for refusal. With no name at all nobody plays, even if all four entries
// are free for a computer. With one name, an exactly empty entry is needed for the opponent: "Ann"
// beside three entries of spaces is refused, while "Ann" with a single empty entry among the
// spaces is accepted in the lone seat cases.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedSetUpTest,
    ::testing::Values(RefusalCase{"FourEmptyEntries", {"", "", "", ""}},
                      RefusalCase{"FourEntriesOfSpaces", {" ", "  ", "   ", " "}},
                      RefusalCase{"NameAndSpacesOnly", {"Ann", "  ", " ", "   "}},
                      RefusalCase{"ComputerAndSpacesOnly", {" computer ", " ", " ", " "}},
                      RefusalCase{"NameOnTheLastSeatAndSpaces", {" ", " ", " ", " Dee "}}),
    testing::caseName);

// ---- Trimming and the computer entry --------------------------------------------------------

struct EntryCase {
    const char* name;
    std::string entry;
    SeatInfo seat;

    friend void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }
};

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

// The entry stands on seat 0 beside a named seat 1, so the count is two whatever it reads.
TEST_P(EntryTest, BecomesThisSeat) {
    const EntryCase& c = GetParam();
    GameState state;
    // Two seats are already named, so the only draw is the one for the first seat to move.
    ScriptedRandom random({drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, {c.entry, "Bob", "", ""}));

    EXPECT_EQ(state.seats[0], c.seat);
    EXPECT_EQ(state.seats[1], (SeatInfo{"Bob", SeatKind::Person}));
    EXPECT_EQ(state.playerCount, 2);
}

// The entry is cleaned, trimmed and only then compared with the word, so a tab, which cleaning
// turns into a space, does not hide the computer. A no-break space is not trimmed and makes the
// entry a person's name, as does any letter that only looks like one of the word's. Other names
// keep their letter case and inner spaces. The three bad bytes FF, 80 and C3 each become a
// replacement character of three bytes, nine bytes before "Ann".
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryTest,
    ::testing::Values(
        EntryCase{"LowerCaseComputer", "computer", kComputer},
        EntryCase{"UpperCaseComputer", "COMPUTER", kComputer},
        EntryCase{"MixedCaseComputerInSpaces", "  CoMpUtEr   ", kComputer},
        EntryCase{"SpacesInsideANameStay", "  Ann  Lee ", SeatInfo{"Ann  Lee", SeatKind::Person}},
        EntryCase{"TabIsASpace", "\tAnn", SeatInfo{"Ann", SeatKind::Person}},
        EntryCase{"NoBreakSpaceIsPartOfTheName",
                  "\xC2\xA0"
                  "Ann\xC2\xA0",
                  SeatInfo{"\xC2\xA0"
                           "Ann\xC2\xA0",
                           SeatKind::Person}},
        EntryCase{"ComputerWithATabIsTheComputer", "computer\t", kComputer},
        EntryCase{"ComputerWithANoBreakSpaceIsAName", " COMPUTER\xC2\xA0",
                  SeatInfo{"COMPUTER\xC2\xA0", SeatKind::Person}},
        EntryCase{"ComputerWithTurkishDottedCapitalIIsAName", "COMPUTER\xC4\xB0",
                  SeatInfo{"COMPUTER\xC4\xB0", SeatKind::Person}},
        EntryCase{"ComputerWithACyrillicOIsAName", "C\xD0\x9EMPUTER",
                  SeatInfo{"C\xD0\x9EMPUTER", SeatKind::Person}},
        EntryCase{"CyrillicNameStaysAsTyped", " \xD0\x9A\xD0\x9E\xD0\x9C\xD0\x9F ",
                  SeatInfo{"\xD0\x9A\xD0\x9E\xD0\x9C\xD0\x9F", SeatKind::Person}},
        EntryCase{"NonUtf8BytesAreReplaced",
                  " \xFF\x80\xC3"
                  "Ann",
                  SeatInfo{"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                           "Ann",
                           SeatKind::Person}},
        EntryCase{"LongerWordIsAName", "computers", SeatInfo{"computers", SeatKind::Person}}),
    testing::caseName);

// ---- The area in play -----------------------------------------------------------------------

struct AreaCase {
    const char* name;
    SeatEntries entries;
    int playerCount;
    // The expected grid, row by row, with a dot for an empty cell in play and an x for a cell out
    // of play.
    const char* board;

    friend void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }
};

class BoardAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Set up over a game in progress, so that every cell must be rewritten.
TEST_P(BoardAreaTest, EveryCellIsInPlayOrOutOfPlayAndNothingElse) {
    const AreaCase& c = GetParam();
    GameState state = endedGame();
    ScriptedRandom random({drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, c.entries));

    EXPECT_EQ(state.playerCount, c.playerCount);
    // Compares whole cells. The starting board holds tiles and blocked cells, and any of them left
    // behind makes the boards differ.
    EXPECT_EQ(state.board, boardOf(c.board));
    // Nothing beyond the grid is in play, as a cursor or a neighbour stepping off it asks.
    for (const int x : {-1, kBoardSide, kBoardSide + 1}) {
        // One function answers for rows and columns alike, because the area is a square placed the
        // same way on both axes. The indexes tried are one before the grid and the first two after
        // it.
        EXPECT_FALSE(isInPlay(x, c.playerCount)) << "row or column " << x;
    }
}

// The number of players decides the area, not which seats they take: two players on seats 1 and 3
// get rows and columns 1 to 5. Three get 1 to 6, so the area is off centre, and four get the whole
// grid, 0 to 6.
INSTANTIATE_TEST_SUITE_P(Seats, BoardAreaTest,
                         ::testing::Values(AreaCase{"Two",
                                                    {"", "Bob", "", "Dee"},
                                                    2,
                                                    R"(
                                                        x x x x x x x
                                                        x . . . . . x
                                                        x . . . . . x
                                                        x . . . . . x
                                                        x . . . . . x
                                                        x . . . . . x
                                                        x x x x x x x)"},
                                           AreaCase{"Three",
                                                    {"Ann", "Bob", "", "Dee"},
                                                    3,
                                                    R"(
                                                        x x x x x x x
                                                        x . . . . . .
                                                        x . . . . . .
                                                        x . . . . . .
                                                        x . . . . . .
                                                        x . . . . . .
                                                        x . . . . . .)"},
                                           AreaCase{"Four",
                                                    {"Ann", "Bob", "Cid", "computer"},
                                                    4,
                                                    R"(
                                                        . . . . . . .
                                                        . . . . . . .
                                                        . . . . . . .
                                                        . . . . . . .
                                                        . . . . . . .
                                                        . . . . . . .
                                                        . . . . . . .)"}),
                         testing::caseName);

// ---- Racks, flags and the undo record ------------------------------------------------------

TEST(SetUpNewGameTest, RacksAreFullAtRotationZeroAndOnlyHumanSlotsDrag) {
    // The entries cover the three kinds of seat at once: persons on 0 and 3, a computer on 1 and
    // nobody on 2.
    GameState state = endedGame();
    ScriptedRandom random({drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, {"Ann", "COMPUTER", "", "Dee"}));

    const std::array<bool, kSeats> seatInPlay{true, true, false, true};
    const std::array<bool, kSeats> human{true, false, false, true};
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            // A seat out of play ends with empty slots, unlike the default state, where all racks
            // are full. The set-up therefore has to write the racks of unused seats too.
            EXPECT_EQ(state.racks[seat].slots[slot], (RackSlot{seatInPlay[seat], 0}))
                << "seat " << seat << " slot " << slot;
            // Whose turn it is does not matter here: the draw of 0 makes seat 0 the first to move,
            // yet the tiles of seat 3 can be dragged as well.
            EXPECT_EQ(isDraggable(state, seat, slot), seatInPlay[seat] && human[seat])
                << "seat " << seat << " slot " << slot;
        }
    }
}

// The undo record and the command states are the session's to change.
TEST(SetUpNewGameTest, StartsTheGameAndKeepsTheUndoRecordAndTheCommands) {
    GameState state = endedGame();
    // Copies, not references: the set-up works on the state in place, and a reference would
    // compare the record with itself.
    const UndoRecord undoBefore = state.undo;
    const auto commandsBefore = state.commands;
    ScriptedRandom random({drawing(0)});

    ASSERT_TRUE(SetUpNewGame(state, random, {"Ann", "Bob", "", ""}));

    // The flag was set in the starting state, so this shows that the set-up cleared it.
    EXPECT_FALSE(state.gameOver);
    EXPECT_EQ(state.undo, undoBefore);
    EXPECT_EQ(state.commands, commandsBefore);
}

// ---- The first seat and turn order ---------------------------------------------------------

struct FirstSeatCase {
    const char* name;
    // The uniform real itself and not a number from 0 to 3, so that a value just below one can be
    // tried too.
    double draw;
    Seat first;

    friend void PrintTo(const FirstSeatCase& c, std::ostream* out) { *out << c.name; }
};

class FirstSeatTest : public ::testing::TestWithParam<FirstSeatCase> {};

// Only Green and Black play: the draw picks where the search starts, and it always ends on a
// seat in play.
TEST_P(FirstSeatTest, IsTheFirstSeatInPlayFromTheDraw) {
    const FirstSeatCase& c = GetParam();
    GameState state;
    // Bob and Dee are two named seats, so no opponent is added and this single draw goes to the
    // first seat.
    ScriptedRandom random({c.draw});

    ASSERT_TRUE(SetUpNewGame(state, random, {"", "Bob", "  ", "Dee"}));

    EXPECT_EQ(state.currentSeat, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FirstSeatTest,
    ::testing::Values(FirstSeatCase{"R0", 0.0, 1}, FirstSeatCase{"R1", 0.25, 1},
                      FirstSeatCase{"R2", 0.5, 3}, FirstSeatCase{"R3", 0.75, 3},
                      FirstSeatCase{"LargestRealBelowOne", 0.9999999999999999, 3}),
    testing::caseName);

struct NextSeatCase {
    const char* name;
    SeatEntries names;
    Seat from;
    Seat next;

    friend void PrintTo(const NextSeatCase& c, std::ostream* out) { *out << c.name; }
};

class NextSeatTest : public ::testing::TestWithParam<NextSeatCase> {};

TEST_P(NextSeatTest, SkipsSeatsNotInPlay) {
    const NextSeatCase& c = GetParam();
    GameState state;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        // Only the names are filled in, so the turn order depends on them alone; kinds and player
        // count keep their defaults.
        state.seats[seat].name = c.names[seat];
    }
    EXPECT_EQ(nextSeat(state, c.from), c.next);
}

// The search starts one past the given seat and wraps: from 3 it goes to 0, where Ann sits. The
// starting seat need not be in play itself, as the case from the empty seat 1 to seat 2 shows.
INSTANTIATE_TEST_SUITE_P(
    Seats, NextSeatTest,
    ::testing::Values(NextSeatCase{"BlueToBlack", {"Ann", "", "", "Dee"}, 0, 3},
                      NextSeatCase{"BlackWrapsToBlue", {"Ann", "", "", "Dee"}, 3, 0},
                      NextSeatCase{"BlueToRed", {"Ann", "", "Cid", "Dee"}, 0, 2},
                      NextSeatCase{"RedToBlack", {"Ann", "", "Cid", "Dee"}, 2, 3},
                      NextSeatCase{"FromASeatNotInPlay", {"Ann", "", "Cid", ""}, 1, 2},
                      NextSeatCase{"FourSeatsInOrder", {"Ann", "Bob", "Cid", "Dee"}, 1, 2}),
    testing::caseName);

}  // namespace
}  // namespace tarnivel

namespace tarnivel {
namespace {

// One reading of an entry for every client: out of play, a person, or a computer seat, whose
// level is a kind of its own.
TEST(SeatEntryTest, ReadsOutOfPlayAPersonOrTheComputer) {
    // No value, rather than a seat with an empty name, stands for out of play, so a caller must
    // check before reading a name or kind. Spaces alone read the same as nothing.
    EXPECT_EQ(readSeatEntry(""), std::nullopt);
    EXPECT_EQ(readSeatEntry("   "), std::nullopt);
    const auto person = readSeatEntry("  Ann ");
    ASSERT_TRUE(person.has_value());
    EXPECT_EQ(person->name, "Ann");
    EXPECT_EQ(person->kind, SeatKind::Person);
    const auto computer = readSeatEntry(" CoMputer ");
    ASSERT_TRUE(computer.has_value());
    // The name is the fixed lower-case word and not the typed spelling, so all computer seats
    // carry equal names.
    EXPECT_EQ(computer->name, "computer");
    EXPECT_EQ(computer->kind, SeatKind::Standard);
    // Code that asks whether a seat plays by itself should use isComputer and not compare with
    // Standard, which would take a Strong seat for a person.
    EXPECT_FALSE(isComputer(SeatKind::Person));
    EXPECT_TRUE(isComputer(SeatKind::Standard));
    EXPECT_TRUE(isComputer(SeatKind::Strong));
}

}  // namespace
}  // namespace tarnivel
