#include "flow/turn_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/session_loop.h"
#include "rules/tally.h"
#include "support/positions.h"
#include "support/recording_view.h"
#include "support/scripted_random.h"

namespace tarnivel {
namespace {

using ::testing::ElementsAre;
using testing::RecordingView;
using testing::ScriptedRandom;

// Seat draws in SetUpNewGame are floor(4u): these reals pick seat 0, 1, 2 or 3.
constexpr double kDrawSeat[] = {0.1, 0.3, 0.6, 0.9};

class TurnControllerTest : public ::testing::Test {
protected:
    TurnControllerTest() { random.setFallback(0.5); }

    // Sets up Ann against one computer seat: the computer takes seat `computerSeat` and
    // `firstSeat` moves first.
    void startAnnAgainstComputer(Seat computerSeat, Seat firstSeat) {
        random.push(kDrawSeat[computerSeat]);
        random.push(kDrawSeat[firstSeat]);
        view.newGameScript.push_back({{"Ann", "", "", ""}});
        controller.onStart();
        loop.run();
    }

    // Ann drops `slot` on `cell`, and the session runs until it waits for input.
    void drop(Cell cell, TileId slot, Seat seat = 0) {
        controller.onTileDropped(cell, seat, slot);
        loop.run();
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
    VirtualSessionLoop loop;
    ScriptedRandom random;
    TurnController controller{view, loop, random};
};

TEST_F(TurnControllerTest, CancelledNewGameLeavesNoGameAndCanBeOpenedAgain) {
    const GameState atStart = state();
    controller.onStart();
    EXPECT_EQ(state(), atStart);
    EXPECT_THAT(view.log, ElementsAre("showNewGameDialog", "newGameDialog cancelled"));

    view.newGameScript.push_back({{"", "", "", ""}, {"Ann", "Bob", "", ""}});
    controller.onNewGameCommand();
    EXPECT_FALSE(state().gameOver);
    EXPECT_EQ(controller.phase(), TurnController::Phase::PersonToMove);
    EXPECT_EQ(state().playerCount, 2);
}

TEST_F(TurnControllerTest, ComputerSeatDrawnFirstMovesRightAfterTheDialog) {
    startAnnAgainstComputer(2, 2);
    EXPECT_EQ(placedBy(2), 1);
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_FALSE(state().gameOver);
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
}

// The placement's pause, then a second of the computer's think.
constexpr double kIntoTheThink = kPlacementPause + 1.0;

TEST_F(TurnControllerTest, UndoDuringTheThinkStopsTheComputer) {
    startAnnAgainstComputer(2, 0);
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kIntoTheThink);
    ASSERT_EQ(controller.phase(), TurnController::Phase::Thinking);
    EXPECT_EQ(command(Command::Undo), std::pair(true, true));
    controller.onUndoCommand();
    loop.run();

    EXPECT_EQ(placedBy(2), 0);
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_TRUE(state().racks[0].slots[4].available);
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
    EXPECT_FALSE(state().gameOver);
}

TEST_F(TurnControllerTest, EndGameConfirmedDuringTheThinkShowsScoresAndPlacesNothingMore) {
    startAnnAgainstComputer(2, 0);
    view.confirmAnswers.push_back(true);
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kIntoTheThink);
    controller.onEndGameCommand();
    loop.run();

    EXPECT_EQ(placedBy(2), 0);
    EXPECT_TRUE(state().gameOver);
    EXPECT_EQ(controller.phase(), TurnController::Phase::NoGame);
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
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kIntoTheThink);
    controller.onEndGameCommand();
    loop.run();

    EXPECT_EQ(placedBy(2), 1);
    EXPECT_FALSE(state().gameOver);
    EXPECT_TRUE(view.linesStartingWith("showScores").empty());
    EXPECT_EQ(state().currentSeat, 0);
}

// Regression: Undo and then a person's drop during the think; the old move must give up
// instead of placing a second tile.
TEST_F(TurnControllerTest, StaleComputerMoveAfterUndoAndDropIsAbandoned) {
    startAnnAgainstComputer(2, 0);
    const Cell first = freeCell();
    controller.onTileDropped(first, 0, 4);
    loop.run(kIntoTheThink);
    controller.onUndoCommand();
    controller.onTileDropped(first + 1, 0, 7);
    loop.run();

    EXPECT_EQ(placedBy(2), 1) << "only the reply to the second drop was played";
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_TRUE(state().racks[0].slots[4].available);
    EXPECT_FALSE(state().racks[0].slots[7].available);
}

// Regression: End Game and then New Game during the think; the old move must not commit onto
// the new game's board.
TEST_F(TurnControllerTest, StaleComputerMoveAfterEndAndNewGameIsAbandoned) {
    startAnnAgainstComputer(2, 0);
    view.confirmAnswers.push_back(true);
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kIntoTheThink);
    controller.onEndGameCommand();
    random.push(kDrawSeat[1]);
    random.push(kDrawSeat[0]);
    view.newGameScript.push_back({{"Ann", "", "", ""}});
    controller.onNewGameCommand();
    loop.run();

    EXPECT_FALSE(state().gameOver);
    EXPECT_TRUE(state().seats[1].isComputer());
    EXPECT_EQ(state().currentSeat, 0);
    EXPECT_EQ(placedBy(1), 0);
    EXPECT_EQ(freeCells(state()), 25) << "the new board is empty";
}

// Regression: Quit while the computer thinks ends everything at once: no commit, no pause, no
// dialog, and no further computer turn.
TEST_F(TurnControllerTest, QuitWhileTheComputerThinksStopsEverything) {
    startAnnAgainstComputer(2, 0);
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kIntoTheThink);
    controller.onQuitCommand();
    EXPECT_FALSE(loop.timerWaiting());
    loop.run();
    const auto quitAt = static_cast<std::size_t>(view.indexOf("endProgram"));
    ASSERT_LT(quitAt, view.log.size());

    EXPECT_EQ(view.log.size(), quitAt + 1) << "nothing after quitting: " << view.log.back();
    EXPECT_EQ(placedBy(2), 0);
    EXPECT_TRUE(state().gameOver);

    controller.onNewGameCommand();
    controller.onShowScoresCommand();
    EXPECT_EQ(view.log.size(), quitAt + 1);
    // A second Quit, as a close request after the Quit command sends it, runs nothing again.
    const std::uint64_t quitStep = controller.steps();
    controller.onQuitCommand();
    EXPECT_EQ(view.log.size(), quitAt + 1);
    EXPECT_EQ(controller.steps(), quitStep);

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
// seeds it from the loop's clock as it is made.
TEST(TurnControllerSeedTest, SeedsTheRandomSourceFromTheClock) {
    RecordingView view;
    VirtualSessionLoop loop;
    loop.advance(1234.5);
    const std::uint64_t expected = loop.seed();
    ScriptedRandom random;

    const TurnController controller(view, loop, random);

    EXPECT_THAT(random.seeds(), ElementsAre(expected));
    EXPECT_EQ(random.draws(), 0);
}

// Regression: End Game after a human's placement left Undo on, and Undo on the ended game
// showed a rack that a drop could play on.
TEST_F(TurnControllerTest, UndoIsOffAndIgnoredOnceTheGameHasEnded) {
    view.newGameScript.push_back({{"Ann", "Bob", "", ""}});
    random.push(kDrawSeat[0]);
    controller.onStart();
    drop(freeCell(), 4);
    ASSERT_EQ(command(Command::Undo), std::pair(true, true));

    view.confirmAnswers.push_back(true);
    controller.onEndGameCommand();
    EXPECT_EQ(command(Command::Undo), std::pair(true, false));
    const GameState ended = state();
    controller.onUndoCommand();
    drop(freeCell(), 4, 1);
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
        drop(freeCell(), slot, seat);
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
    drop(cellAt(1, 1), 4);
    drop(cellAt(5, 5), 9, 1);
    ASSERT_EQ(state().currentSeat, 0);
    ASSERT_EQ(state().board[cellAt(4, 4)].state, CellState::Blocked);
    ASSERT_EQ(command(Command::Undo), std::pair(true, true));

    const GameState before = state();
    const std::size_t logged = view.log.size();
    drop(c.cell == kNoCell ? cellAt(3, 3) : c.cell, c.slot, c.seat);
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
    loop.run();

    EXPECT_TRUE(state().gameOver);
    EXPECT_EQ(view.linesStartingWith("showScores").size(), 1u);
    EXPECT_TRUE(state().seats[0].isComputer());
    EXPECT_TRUE(state().seats[3].isComputer());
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
        drop(freeCell(), slot, seat);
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

// ---- The session's waits and what the view sees -------------------------------------------

// A session over a position of Ann (to move) against Bob, both people.
class PositionTest : public ::testing::Test {
protected:
    PositionTest() { view.watch(controller.state()); }

    void start(const char* picture, Seat toMove = 0, Cell lastCell = kNoCell) {
        GameState position = testing::positionFrom(picture, {"Ann", "Bob", "", ""}, toMove);
        position.undo.lastCell = lastCell;
        for (Command c : {Command::NewGame, Command::EndGame, Command::ShowScores, Command::Undo}) {
            position.commands[static_cast<int>(c)] = {c != Command::NewGame, c == Command::EndGame};
        }
        controller.onRestore(position);
        ASSERT_EQ(controller.phase(), TurnController::Phase::PersonToMove);
    }
    const GameState& state() const { return controller.state(); }

    testing::WatchingView view;
    VirtualSessionLoop loop;
    XoshiroRandom random{1};
    TurnController controller{view, loop, random};
};

const char* const kCapture = R"(
    x x x x x     x     x
    x . . . .     .     x
    x . . . .     .     x
    x . . . .     1/4/0 x
    x . . . .     #     x
    x . . . 1/7/0 #     x
    x x x x x     x     x)";

// The dropped tile is shown at once and seen for two seconds before anything else changes, the
// undo record included; then the placement is resolved and the barring cleared, the tiles
// removed, the barring around the surviving tile and the turn are drawn, in that order.
TEST_F(PositionTest, ShowsADropPausesTwoSecondsThenShowsTheCaptureInThisOrder) {
    start(kCapture);
    controller.onRackTileClicked(0, 0);
    view.log.clear();

    controller.onTileDropped(cellAt(3, 4), 0, 0);
    const GameState dropped = state();
    EXPECT_EQ(controller.phase(), TurnController::Phase::Pausing);
    EXPECT_EQ(dropped.board[cellAt(3, 4)], (BoardCell{CellState::Occupied, PlacedTile{0, 0, 1}}));
    EXPECT_EQ(dropped.undo.lastCell, kNoCell);
    loop.run(kPlacementPause * 0.999);
    EXPECT_EQ(state(), dropped) << "changed before the pause was over";
    EXPECT_DOUBLE_EQ(loop.timerLeft(), kPlacementPause);

    loop.run();
    EXPECT_DOUBLE_EQ(loop.now(), kPlacementPause);
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "setCommandState Undo shown off",
                            "refreshCell 25 0/0/1",
                            "drawRackSlot 0 0 empty",
                            "setBusy on",
                            "holdInput on",
                            "holdInput off",
                            "drawCell 33 #",
                            "drawCell 40 .",
                            "refreshCell 26 #",
                            "drawCell 17 #",
                            "drawCell 18 #",
                            "drawCell 19 #",
                            "drawCell 24 #",
                            "drawCell 26 #",
                            "drawCell 31 #",
                            "drawCell 32 #",
                            "drawCell 33 #",
                            "showRack 0 hidden",
                            "setTurnIndicator Bob | shown",
                            "showRack 1 shown",
                            "setBusy off",
                            "setCommandState Undo shown on",
                        }));
    EXPECT_EQ(state().undo.lastCell, cellAt(3, 4));
    EXPECT_EQ(controller.phase(), TurnController::Phase::PersonToMove);
}

// Bob's last tile takes Ann's tile on its left and is taken by the Sword below it: both cells
// are repainted, the captured one first, nothing is barred, and as no tile is left the game
// ends after the turn has passed.
TEST_F(PositionTest, ShowsALosingLastTileAndTheEndInThisOrder) {
    GameState position = testing::positionFrom(R"(
        x x x x x     x     x
        x . . . .     .     x
        x . . . 0/4/0 .     x
        x . . . .     0/0/0 x
        x . . . .     .     x
        x . . . .     .     x
        x x x x x     x     x)",
                                               {"Ann", "Bob", "", ""}, 1);
    testing::leaveInRacksOnly(position, {{1, 0}});
    position.racks[1].slots[0].rotation = 3;
    position.commands[static_cast<int>(Command::NewGame)] = {false, false};
    position.commands[static_cast<int>(Command::EndGame)] = {true, true};
    controller.onRestore(position);
    view.log.clear();

    controller.onTileDropped(cellAt(2, 5), 1, 0);
    loop.run();

    EXPECT_TRUE(state().gameOver);
    EXPECT_EQ(controller.phase(), TurnController::Phase::NoGame);
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "setCommandState Undo shown off",
                            "refreshCell 19 1/0/3",
                            "drawRackSlot 1 0 empty",
                            "setBusy on",
                            "holdInput on",
                            "holdInput off",
                            "refreshCell 18 .",
                            "refreshCell 19 .",
                            "showRack 1 hidden",
                            "setTurnIndicator Ann | shown",
                            "showRack 0 shown",
                            "setBusy off",
                            "setTurnIndicator Ann | hidden",
                            "setCommandState ShowScores shown on",
                            "showRack 0 hidden",
                            "showRack 1 hidden",
                            "setCommandState NewGame shown on",
                            "setCommandState EndGame hidden off",
                            "setCommandState Undo shown off",
                            "showScores",
                        }));
}

// Every command that comes in the pause but Quit is dropped, whatever it is: the game, the
// commands and the view stay as they were, and the pause ends on time.
TEST_F(PositionTest, DropsEveryCommandButQuitInThePause) {
    start(kCapture);
    controller.onTileDropped(cellAt(3, 4), 0, 0);
    loop.run(1.0);
    const GameState dropped = state();
    const std::size_t logged = view.log.size();

    controller.onRackTileClicked(0, 5);
    controller.onTileDropped(cellAt(1, 1), 0, 5);
    controller.onTileDropped(cellAt(1, 1), 1, 5);
    controller.onUndoCommand();
    controller.onEndGameCommand();
    controller.onShowScoresCommand();
    controller.onNewGameCommand();

    EXPECT_EQ(state(), dropped);
    EXPECT_EQ(view.log.size(), logged) << view.log.back();
    EXPECT_EQ(controller.phase(), TurnController::Phase::Pausing);
    loop.run();
    EXPECT_DOUBLE_EQ(loop.now(), kPlacementPause);
    EXPECT_EQ(state().racks[0].slots[5].rotation, 0) << "the click in the pause turned the tile";
    EXPECT_EQ(state().currentSeat, 1);
}

// Quit in the pause ends it at once: the tile put down is resolved and reported, so that the
// record keeps the move, and nothing is asked, shown or played after.
TEST_F(PositionTest, QuitInThePauseResolvesTheTileAndEndsAtOnce) {
    start(kCapture);
    controller.onRackTileClicked(0, 0);
    controller.onTileDropped(cellAt(3, 4), 0, 0);
    loop.run(0.5);
    view.log.clear();

    controller.onQuitCommand();

    EXPECT_EQ(controller.phase(), TurnController::Phase::Closed);
    EXPECT_FALSE(loop.timerWaiting());
    EXPECT_EQ(state().board[cellAt(3, 5)].state, CellState::Blocked) << "not resolved";
    EXPECT_EQ(state().undo.lastCell, cellAt(3, 4));
    EXPECT_EQ(view.indexOf("holdInput off"), 0);
    EXPECT_NE(view.indexOf("setBusy off"), -1);
    EXPECT_EQ(view.indexOf("showScores"), -1);
    EXPECT_EQ(view.log.back(), "endProgram");
}

// The set-up draws the area, the racks and the turn, then switches the commands.
TEST(SetUpShownTest, ShowsTheGameInThisOrder) {
    VirtualSessionLoop loop;
    ScriptedRandom random({0.3});
    testing::WatchingView view;
    TurnController controller(view, loop, random);
    view.watch(controller.state());
    view.newGameScript.push_back({{"Ann", "Bob", "", ""}});
    controller.onStart();

    std::vector<std::string> expected = {
        "showNewGameDialog",
        "setCommandState Undo shown off",
        "setCommandState ShowScores shown off",
        "setBoardArea 2",
        "showRack 0 hidden",
        "showRack 1 hidden",
        "showRack 2 hidden",
        "showRack 3 hidden",
    };
    for (TileId slot = 0; slot < kTiles; ++slot) {
        for (Seat seat = 0; seat < kSeats; ++seat) {
            expected.push_back("drawRackSlot " + std::to_string(seat) + " " + std::to_string(slot) +
                               (seat < 2 ? " r0 draggable" : " empty"));
        }
    }
    expected.insert(expected.end(), {
                                        "setTurnIndicator Bob | shown",
                                        "showRack 1 shown",
                                        "repaintAll",
                                        "setCommandState NewGame hidden off",
                                        "setCommandState EndGame shown on",
                                        "newGameDialog played",
                                    });
    EXPECT_EQ(view.log, expected);
    EXPECT_EQ(controller.state().currentSeat, 1);
}

// Ann's last tile stands on (1,1) with its barring; Bob's Sword from (1,3) has taken Ann's tile
// on (1,4). Undo clears Bob's barring, empties his cell, puts back each grid neighbour (the
// out-of-play cell above, the captured tile, the empty cell below, the barred cell on the left),
// returns his tile, bars the rest of the square around Ann's tile and gives Bob the turn.
TEST_F(PositionTest, ShowsTheUndoInThisOrder) {
    start(R"(
        x x     x x x     x x
        x 0/7/0 # . 0/4/0 . x
        x #     # . .     . x
        x .     . . .     . x
        x .     . . .     . x
        x .     . . .     . x
        x x     x x x     x x)",
          1, cellAt(1, 1));
    controller.onRackTileClicked(1, 0);
    controller.onTileDropped(cellAt(1, 3), 1, 0);
    loop.run();
    ASSERT_EQ(state().board[cellAt(1, 4)].state, CellState::Blocked);
    view.log.clear();

    controller.onUndoCommand();

    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "setCommandState Undo shown off",
                            "drawCell 9 #",
                            "drawCell 11 0/4/0",
                            "drawCell 16 #",
                            "drawCell 17 .",
                            "drawCell 18 .",
                            "drawCell 10 .",
                            "drawCell 3 x",
                            "drawCell 11 0/4/0",
                            "drawCell 17 .",
                            "drawCell 9 #",
                            "drawRackSlot 1 0 r0 draggable",
                            "drawCell 15 #",
                            "drawCell 16 #",
                            "showRack 0 hidden",
                            "setTurnIndicator Bob | shown",
                            "showRack 1 shown",
                        }));
    EXPECT_EQ(controller.phase(), TurnController::Phase::PersonToMove);
}

// ---- The computer's turn -------------------------------------------------------------------

class ComputerTurnTest : public TurnControllerTest {
protected:
    ComputerTurnTest() { loop.advance(42); }
};

// The computer's tile appears five seconds after its turn began, and is resolved two seconds
// later; the search draws from the random source reseeded from the clock when the turn began.
TEST_F(ComputerTurnTest, ShowsItsTileAfterFiveSecondsAndResolvesTwoSecondsLater) {
    CandidateMove played;
    controller.setMoveObserver([&](Seat, const CandidateMove& move) { played = move; });
    const std::uint64_t seedAtStart = loop.seed();
    startAnnAgainstComputer(2, 2);
    ASSERT_EQ(random.seeds().size(), 2u);
    EXPECT_EQ(random.seeds()[1], seedAtStart);
    EXPECT_DOUBLE_EQ(loop.now(), 42 + kThinkingTime + kPlacementPause);

    const std::string cell = std::to_string(played.cell);
    const std::string slot = "drawRackSlot 2 " + std::to_string(played.tile);
    const int commit = view.indexOf("setCommandState Undo shown off", 1);
    ASSERT_GE(commit, 0);
    EXPECT_EQ(std::vector<std::string>(view.log.begin() + commit, view.log.begin() + commit + 5),
              (std::vector<std::string>{"setCommandState Undo shown off", "refreshCell " + cell,
                                        slot, "setBusy on", "holdInput on"}));
    EXPECT_EQ(state().racks[2].slots[played.tile].rotation, played.rotation);
    EXPECT_FALSE(state().racks[2].slots[played.tile].available);
    EXPECT_EQ(state().undo.lastCell, played.cell);
    EXPECT_EQ(state().currentSeat, 0);
}

// A search that outlasts the five seconds is waited for: the tile appears as soon as it ends.
TEST_F(ComputerTurnTest, WaitsForASearchThatOutlastsTheFiveSeconds) {
    loop.holdWork(true);
    startAnnAgainstComputer(2, 2);
    EXPECT_EQ(controller.phase(), TurnController::Phase::Thinking);
    EXPECT_DOUBLE_EQ(loop.now(), 42 + kThinkingTime);
    EXPECT_EQ(placedBy(2), 0);
    ASSERT_TRUE(loop.workWaiting());

    loop.advance(3);
    loop.finishWork();
    loop.handleEvents();
    EXPECT_EQ(controller.phase(), TurnController::Phase::Pausing);
    EXPECT_EQ(placedBy(2), 1);
    loop.run();
    EXPECT_DOUBLE_EQ(loop.now(), 42 + kThinkingTime + 3 + kPlacementPause);
}

// While the End Current Game question waits, a computer move whose think is over waits with it;
// answered No, the move goes on.
TEST_F(ComputerTurnTest, AMoveDueWhileTheQuestionWaitsGoesOnAfterNo) {
    startAnnAgainstComputer(2, 0);
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kIntoTheThink);
    view.holdAnswers = true;
    controller.onEndGameCommand();
    loop.run();
    EXPECT_EQ(placedBy(2), 0) << "moved while the question waited";
    ASSERT_TRUE(view.waitingAnswer);

    std::exchange(view.waitingAnswer, nullptr)(false);
    loop.run();
    EXPECT_EQ(placedBy(2), 1);
    EXPECT_EQ(state().currentSeat, 0);
}

// Quit while the search runs stops it: its end never arrives.
TEST_F(ComputerTurnTest, QuitStopsTheSearch) {
    loop.holdWork(true);
    startAnnAgainstComputer(2, 2);
    ASSERT_TRUE(loop.workWaiting());
    controller.onQuitCommand();
    EXPECT_FALSE(loop.workWaiting());
    EXPECT_FALSE(loop.timerWaiting());
    EXPECT_EQ(placedBy(2), 0);
}

}  // namespace
}  // namespace tarnivel
