#include "flow/turn_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rules/tally.h"
#include "support/recording_view.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using ::testing::ElementsAre;
using testing::RecordingClock;
using testing::RecordingView;
using testing::ScriptedRandom;

// Seat draws in SetUpNewGame are floor(4u): these reals pick seat 0, 1, 2 or 3.
constexpr double kDrawSeat[] = {0.1, 0.3, 0.6, 0.9};

class TurnControllerTest : public ::testing::Test {
protected:
    TurnControllerTest() {
        view.clock = &clock.time();
        random.setFallback(0.5);
    }

    // Sets up Ann against one computer seat: the computer takes seat `computerSeat` and
    // `firstSeat` moves first.
    void startAnnAgainstComputer(Seat computerSeat, Seat firstSeat) {
        random.push(kDrawSeat[computerSeat]);
        random.push(kDrawSeat[firstSeat]);
        view.newGameScript.push_back({{"Ann", "", "", ""}});
        controller.onStart();
    }

    // How many tiles the seat has taken from its rack.
    int placedBy(Seat seat) const { return kTiles - tilesInRack(state(), seat); }
    const GameState& state() const { return controller.state(); }
    // The first in-play Empty cell, for a drop.
    Cell freeCell() const {
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            if (state().board[cell].state == CellState::Empty) {
                return cell;
            }
        }
        return kNoCell;
    }
    std::pair<bool, bool> command(Command c) const {
        const CommandState s = commandState(state(), c);
        return {s.shown, s.on};
    }

    RecordingView view;
    RecordingClock clock{view};
    ScriptedRandom random;
    TurnController controller{view, clock, random};
};

TEST_F(TurnControllerTest, CancelledNewGameLeavesNoGameAndCanBeOpenedAgain) {
    const GameState atStart = state();
    controller.onStart();
    EXPECT_EQ(state(), atStart);
    EXPECT_THAT(view.log, ElementsAre("showNewGameDialog", "newGameDialog cancelled"));

    view.newGameScript.push_back({{"", "", "", ""}, {"Ann", "Bob", "", ""}});
    controller.onNewGameCommand();
    EXPECT_FALSE(state().gameOver);
    EXPECT_EQ(state().playerCount, 2);
}

TEST_F(TurnControllerTest, ComputerSeatDrawnFirstMovesRightAfterTheDialog) {
    startAnnAgainstComputer(2, 2);
    EXPECT_EQ(placedBy(2), 1);
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_FALSE(state().gameOver);
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
}

TEST_F(TurnControllerTest, UndoDuringTheThinkStopsTheComputer) {
    startAnnAgainstComputer(2, 0);
    const int yieldsBefore = view.yields();
    view.atYield[yieldsBefore + 120] = [&] {
        EXPECT_EQ(command(Command::Undo), std::pair(true, true));
        controller.onUndoCommand();
    };
    controller.onTileDropped(freeCell(), 0, 4);

    EXPECT_EQ(placedBy(2), 0);
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_TRUE(state().racks[0].slots[4].available);
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
    EXPECT_FALSE(state().gameOver);
}

TEST_F(TurnControllerTest, EndGameConfirmedDuringTheThinkShowsScoresAndPlacesNothingMore) {
    startAnnAgainstComputer(2, 0);
    view.confirmAnswers.push_back(true);
    view.atYield[view.yields() + 150] = [&] { controller.onEndGameCommand(); };
    controller.onTileDropped(freeCell(), 0, 4);

    EXPECT_EQ(placedBy(2), 0);
    EXPECT_TRUE(state().gameOver);
    EXPECT_EQ(view.linesStartingWith("showScores").size(), 1u);
    EXPECT_NE(view.indexOf("confirm End Current Game | Are you sure you want to end the current "
                           "game?"),
              -1);
    EXPECT_EQ(command(Command::NewGame), std::pair(true, true));
    EXPECT_EQ(command(Command::EndGame), std::pair(false, false));
    EXPECT_EQ(command(Command::ShowScores), std::pair(true, true));
}

TEST_F(TurnControllerTest, EndGameAnsweredNoChangesNothing) {
    startAnnAgainstComputer(2, 0);
    view.confirmAnswers.push_back(false);
    view.atYield[view.yields() + 150] = [&] { controller.onEndGameCommand(); };
    controller.onTileDropped(freeCell(), 0, 4);

    EXPECT_EQ(placedBy(2), 1);
    EXPECT_FALSE(state().gameOver);
    EXPECT_TRUE(view.linesStartingWith("showScores").empty());
    EXPECT_EQ(state().currentSeat, 0);
}

// Regression: Undo and then a human's drop inside one yield clear both flags the old move
// watched; it must still see that the game moved and give up instead of placing a second tile.
TEST_F(TurnControllerTest, StaleComputerMoveAfterUndoAndDropIsAbandoned) {
    startAnnAgainstComputer(2, 0);
    const Cell first = freeCell();
    Cell second = kNoCell;
    view.atYield[view.yields() + 120] = [&] {
        controller.onUndoCommand();
        second = first + 1;
        controller.onTileDropped(second, 0, 7);
    };
    controller.onTileDropped(first, 0, 4);

    EXPECT_EQ(placedBy(2), 1) << "only the reply to the second drop was played";
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_TRUE(state().racks[0].slots[4].available);
    EXPECT_FALSE(state().racks[0].slots[7].available);
}

// Regression: End Game and then New Game inside one yield reset gameOver; the old move must not
// commit onto the new game's board.
TEST_F(TurnControllerTest, StaleComputerMoveAfterEndAndNewGameIsAbandoned) {
    startAnnAgainstComputer(2, 0);
    view.confirmAnswers.push_back(true);
    view.atYield[view.yields() + 150] = [&] {
        controller.onEndGameCommand();
        random.push(kDrawSeat[1]);
        random.push(kDrawSeat[0]);
        view.newGameScript.push_back({{"Ann", "", "", ""}});
        controller.onNewGameCommand();
    };
    controller.onTileDropped(freeCell(), 0, 4);

    EXPECT_FALSE(state().gameOver);
    EXPECT_TRUE(state().seats[1].isComputer);
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_EQ(placedBy(1), 0);
    EXPECT_EQ(freeCells(state()), 25) << "the new board is empty";
}

// Regression: Quit while the computer thinks ends everything at once: no commit, no pause, no
// dialog, and no further computer turn.
TEST_F(TurnControllerTest, QuitWhileTheComputerThinksStopsEverything) {
    startAnnAgainstComputer(2, 0);
    view.atYield[view.yields() + 150] = [&] { controller.onQuitCommand(); };
    controller.onTileDropped(freeCell(), 0, 4);
    const auto quitAt = static_cast<std::size_t>(view.indexOf("endProgram"));
    ASSERT_LT(quitAt, view.log.size());

    EXPECT_EQ(view.log.size(), quitAt + 1) << "nothing after quitting: " << view.log.back();
    EXPECT_EQ(placedBy(2), 0);
    EXPECT_TRUE(state().gameOver);

    controller.onNewGameCommand();
    controller.onShowScoresCommand();
    EXPECT_EQ(view.log.size(), quitAt + 1);
    // A second Quit, as a close request after the Quit command sends it, runs nothing again.
    const std::uint64_t quitGeneration = state().generation;
    controller.onQuitCommand();
    EXPECT_EQ(view.log.size(), quitAt + 1);
    EXPECT_EQ(state().generation, quitGeneration);

    // Undo and End Game were still on when the program began to close: they too do nothing.
    ASSERT_EQ(command(Command::Undo), std::pair(true, true));
    ASSERT_EQ(command(Command::EndGame), std::pair(true, true));
    const GameState closing = state();
    view.confirmAnswers.push_back(true);
    controller.onUndoCommand();
    controller.onEndGameCommand();
    EXPECT_EQ(view.log.size(), quitAt + 1) << "after quitting: " << view.log.back();
    EXPECT_EQ(state(), closing);
}

// Every start draws its first seats from a different point of the generator: the controller
// seeds it from the clock as it is made.
TEST(TurnControllerSeedTest, SeedsTheRandomSourceFromTheClock) {
    RecordingView view;
    RecordingClock clock(view);
    clock.advance(1234.5);
    const std::uint64_t expected = clock.seed();
    ScriptedRandom random;

    const TurnController controller(view, clock, random);

    EXPECT_THAT(random.seeds(), ElementsAre(expected));
    EXPECT_EQ(random.draws(), 0);
}

// Regression: End Game after a human's placement left Undo on, and Undo on the ended game
// showed a rack that a drop could play on.
TEST_F(TurnControllerTest, UndoIsOffAndIgnoredOnceTheGameHasEnded) {
    view.newGameScript.push_back({{"Ann", "Bob", "", ""}});
    random.push(kDrawSeat[0]);
    controller.onStart();
    controller.onTileDropped(freeCell(), 0, 4);
    ASSERT_EQ(command(Command::Undo), std::pair(true, true));

    view.confirmAnswers.push_back(true);
    controller.onEndGameCommand();
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
    const GameState ended = state();
    controller.onUndoCommand();
    controller.onTileDropped(freeCell(), 1, 4);
    EXPECT_EQ(state(), ended);
}

// A new game started from the End of Game dialog that a drop opened was once taken by the drop
// for its own game going on: the drop switched Undo on in the fresh game, where it would have
// taken back a placement of the game before.
TEST_F(TurnControllerTest, NewGameFromTheEndOfGameDialogOfADropIsLeftAlone) {
    view.newGameScript.push_back({{"Ann", "Bob", "", ""}});
    random.push(kDrawSeat[0]);
    controller.onStart();
    bool restarted = false;
    view.scoresScript.push_back([&] {
        view.newGameScript.push_back({{"Cid", "Dee", "", ""}});
        random.push(kDrawSeat[0]);
        controller.onNewGameCommand();
        restarted = true;
    });
    for (int drops = 0; !restarted && drops < 2 * kTiles; ++drops) {
        const Seat seat = state().currentSeat;
        TileId slot = 0;
        while (!state().racks[seat].slots[slot].available) {
            ++slot;
        }
        controller.onTileDropped(freeCell(), seat, slot);
    }
    ASSERT_TRUE(restarted) << "the game did not end";
    EXPECT_EQ(state().seats[0].name, "Cid");
    EXPECT_FALSE(state().gameOver);
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
    EXPECT_EQ(view.commands[Command::Undo], std::pair(true, false));
}

struct RefusedDrop {
    const char* what;
    Seat seat;
    TileId slot;
    Cell cell;  // kNoCell: a free cell
};

std::ostream& operator<<(std::ostream& out, const RefusedDrop& c) {
    return out << c.what;
}

class RefusedDropTest : public TurnControllerTest,
                        public ::testing::WithParamInterface<RefusedDrop> {};

// Ann has placed tile 4 at (1, 1), Bob tile 9 at (5, 5), which barred the cells around it;
// Ann is to move and Undo is on.
TEST_P(RefusedDropTest, ChangesNothingAndKeepsUndo) {
    const RefusedDrop& c = GetParam();
    view.newGameScript.push_back({{"Ann", "Bob", "", ""}});
    random.push(kDrawSeat[0]);
    controller.onStart();
    controller.onTileDropped(cellAt(1, 1), 0, 4);
    controller.onTileDropped(cellAt(5, 5), 1, 9);
    ASSERT_EQ(state().currentSeat, 0);
    ASSERT_EQ(state().board[cellAt(4, 4)].state, CellState::Blocked);
    ASSERT_EQ(command(Command::Undo), std::pair(true, true));

    const GameState before = state();
    const std::size_t logged = view.log.size();
    controller.onTileDropped(c.cell == kNoCell ? cellAt(3, 3) : c.cell, c.seat, c.slot);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(view.log.size(), logged) << view.log.back();
}

INSTANTIATE_TEST_SUITE_P(Drops, RefusedDropTest,
                         ::testing::Values(RefusedDrop{"on a tile", 0, 0, cellAt(1, 1)},
                                           RefusedDrop{"on a barred cell", 0, 0, cellAt(4, 4)},
                                           RefusedDrop{"on a cell out of play", 0, 0, cellAt(0, 0)},
                                           RefusedDrop{"off the board", 0, 0, kBoardCells},
                                           RefusedDrop{"before the board", 0, 0, -2},
                                           RefusedDrop{"by the seat not to move", 1, 5, kNoCell},
                                           RefusedDrop{"by a seat not in play", 2, 0, kNoCell},
                                           RefusedDrop{"of a used slot", 0, 4, kNoCell},
                                           // A slot number outside the rack was once read
                                           // from beyond it and could be placed.
                                           RefusedDrop{"of a slot before the rack", 0, -1, kNoCell},
                                           RefusedDrop{"of a slot past the rack", 0, kTiles,
                                                       kNoCell}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TurnControllerTest, DropFromAComputerSeatIsRefused) {
    startAnnAgainstComputer(2, 2);
    const GameState before = state();
    controller.onTileDropped(freeCell(), 2, 0);
    EXPECT_EQ(state(), before);
}

TEST_F(TurnControllerTest, ClickTurnsOnlyATileThatCanBeDragged) {
    startAnnAgainstComputer(2, 0);
    controller.onRackTileClicked(0, 3);
    controller.onRackTileClicked(0, 3);
    EXPECT_EQ(state().racks[0].slots[3].rotation, 2);
    controller.onRackTileClicked(2, 3);  // the computer's
    controller.onRackTileClicked(1, 3);  // out of play
    EXPECT_EQ(state().racks[2].slots[3].rotation, 0);
    EXPECT_EQ(state().racks[1].slots[3].rotation, 0);
    for (int turn = 0; turn < 2; ++turn) {
        controller.onRackTileClicked(0, 3);
    }
    EXPECT_EQ(state().racks[0].slots[3].rotation, 0) << "four turns bring it back";
}

TEST_F(TurnControllerTest, TwoComputerSeatsPlayAWholeGameWithoutInput) {
    random.push(kDrawSeat[3]);  // the added computer seat
    view.newGameScript.push_back({{" COMPUTER ", "", "", ""}});
    controller.onStart();

    EXPECT_TRUE(state().gameOver);
    EXPECT_EQ(view.linesStartingWith("showScores").size(), 1u);
    EXPECT_TRUE(state().seats[0].isComputer);
    EXPECT_TRUE(state().seats[3].isComputer);
    EXPECT_TRUE(freeCells(state()) == 0 || availableTiles(state()) == 0);
    EXPECT_GT(placedBy(0), 0);
    EXPECT_GT(placedBy(3), 0);
    EXPECT_EQ(command(Command::NewGame), std::pair(true, true));
}

// The command states as the window shows them, at each stage of a game of Ann against Bob.
TEST_F(TurnControllerTest, CommandStatesFollowTheGame) {
    using States = std::vector<std::pair<bool, bool>>;
    const auto all = [&] {
        return States{command(Command::NewGame), command(Command::EndGame),
                      command(Command::ShowScores), command(Command::Undo)};
    };
    EXPECT_EQ(all(), (States{{true, true}, {false, false}, {true, false}, {true, false}}));

    view.newGameScript.push_back({{"Ann", "Bob", "", ""}});
    random.push(kDrawSeat[0]);
    controller.onStart();
    EXPECT_EQ(all(), (States{{false, false}, {true, true}, {true, false}, {true, false}}));

    // Ann and Bob fill the board; Undo is on after each placement and taken once.
    bool undone = false;
    while (!state().gameOver) {
        const Seat seat = state().currentSeat;
        TileId slot = 0;
        while (!state().racks[seat].slots[slot].available) {
            ++slot;
        }
        controller.onTileDropped(freeCell(), seat, slot);
        if (!state().gameOver) {
            EXPECT_EQ(command(Command::Undo), std::pair(true, true));
            if (!undone) {
                controller.onUndoCommand();
                EXPECT_EQ(command(Command::Undo), std::pair(true, false));
                EXPECT_EQ(state().currentSeat, seat);
                undone = true;
            }
        }
    }
    EXPECT_EQ(all(), (States{{true, true}, {false, false}, {true, true}, {true, false}}));
    // The window's view of the commands agrees with the game's.
    EXPECT_EQ(view.commands[Command::ShowScores], std::pair(true, true));
    EXPECT_EQ(view.commands[Command::EndGame], std::pair(false, false));

    const FinalTally tally = computeFinalTally(state().board);
    int scoresShown = 0;
    view.scoresScript.push_back([&] {
        ++scoresShown;
        EXPECT_EQ(computeFinalTally(state().board), tally);
    });
    controller.onShowScoresCommand();
    EXPECT_EQ(scoresShown, 1);
}

}  // namespace
}  // namespace tarnivel
