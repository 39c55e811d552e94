// The Strong level through the turn controller: its search runs on a worker thread while the
// move waits out its five seconds, and whatever the user does meanwhile decides, as for the
// Standard level, whether the move is still played. The loop's work runs on a real thread, so
// that ThreadSanitizer sees the search and the session share nothing but its end.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/turn_controller.h"
#include "support/recording_view.h"
#include "support/scripted_random.h"
#include "support/threaded_loop.h"

namespace tarnivel {
namespace {

using testing::RecordingView;
using testing::ScriptedRandom;

// Seat draws in SetUpNewGame: these reals pick seat 0 and seat 2.
constexpr double kDrawBlue = 0.1;
constexpr double kDrawRed = 0.6;

class StrongTurnTest : public ::testing::Test {
protected:
    StrongTurnTest() {
        random.setFallback(0.5);
        controller.setMoveChoice(2, MoveChoice::Strong);
        // Ann plays Blue against the computer on Red, and Ann moves first.
        random.push(kDrawRed);
        random.push(kDrawBlue);
        view.newGameScript.push_back({{"Ann", "", "", ""}});
        controller.onStart();
        loop.run();
    }

    const GameState& state() const { return controller.state(); }
    int placedByComputer() const { return kTiles - tilesInRack(state(), 2); }
    Cell freeCell() const {
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            if (state().board[cell].state == CellState::Empty) {
                return cell;
            }
        }
        return kNoCell;
    }

    RecordingView view;
    testing::ThreadedLoop loop;
    ScriptedRandom random;
    TurnController controller{view, loop, random};
};

// The computer seat's kind is its level; a person's seat stays a person's.
TEST_F(StrongTurnTest, TheSeatsKindIsItsLevel) {
    EXPECT_EQ(state().seats[2].kind, SeatKind::Strong);
    EXPECT_EQ(state().seats[0].kind, SeatKind::Person);
    controller.setMoveChoice(2, MoveChoice::Best);
    controller.setMoveChoice(0, MoveChoice::Strong);
    EXPECT_EQ(state().seats[2].kind, SeatKind::Standard);
    EXPECT_EQ(state().seats[0].kind, SeatKind::Person);
}

TEST_F(StrongTurnTest, CommitsLikeAStandardMoveAfterFiveSeconds) {
    const double droppedAt = loop.now();
    int played = 0;
    controller.setMoveObserver([&](Seat seat, const CandidateMove&) {
        EXPECT_EQ(seat, 2);
        ++played;
    });
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run();

    ASSERT_EQ(played, 1);
    EXPECT_EQ(placedByComputer(), 1);
    EXPECT_EQ(state().currentSeat, 0);
    // The drop's pause, the five seconds, the computer's own pause.
    EXPECT_NEAR(loop.now() - droppedAt, 2 + kThinkingTime + 2, 1e-6);
    // The drop switched Undo off first; the computer's put-down does it again.
    const auto commit = std::find(view.log.begin() + view.indexOf("holdInput off") + 1,
                                  view.log.end(), "setCommandState Undo shown off");
    ASSERT_GE(view.log.end() - commit, 5);
    const std::string slot = "drawRackSlot 2 " + std::to_string(state().undo.lastTile);
    EXPECT_THAT(std::vector<std::string>(commit, commit + 5),
                ::testing::ElementsAre("setCommandState Undo shown off",
                                       "refreshCell " + std::to_string(state().undo.lastCell), slot,
                                       "setBusy on", "holdInput on"));
}

// What the user does during the think.
struct MidThinkCase {
    const char* name;
    double at;  // seconds into the think
    void (*act)(TurnController&, RecordingView&);
};

std::ostream& operator<<(std::ostream& out, const MidThinkCase& c) {
    return out << c.name;
}

class MidThinkTest : public StrongTurnTest, public ::testing::WithParamInterface<MidThinkCase> {};

TEST_P(MidThinkTest, NoStrongMoveIsCommittedAfterwards) {
    const MidThinkCase& c = GetParam();
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kPlacementPause + c.at);
    ASSERT_EQ(controller.phase(), TurnController::Phase::Thinking);
    c.act(controller, view);
    loop.run();

    EXPECT_EQ(placedByComputer(), 0);
    EXPECT_NE(controller.phase(), TurnController::Phase::Thinking);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MidThinkTest,
    ::testing::Values(MidThinkCase{"UndoAtOnce", 0,
                                   [](TurnController& controller, RecordingView&) {
                                       controller.onUndoCommand();
                                   }},
                      MidThinkCase{"UndoLate", 4.5,
                                   [](TurnController& controller, RecordingView&) {
                                       controller.onUndoCommand();
                                   }},
                      MidThinkCase{"EndGame", 2,
                                   [](TurnController& controller, RecordingView& view) {
                                       view.confirmAnswers.push_back(true);
                                       controller.onEndGameCommand();
                                   }},
                      MidThinkCase{"Quit", 3,
                                   [](TurnController& controller, RecordingView&) {
                                       controller.onQuitCommand();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrongTurnTest, QuitLeavesNothingAfterTheEndOfTheProgram) {
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kPlacementPause + 1);
    controller.onQuitCommand();
    loop.run();
    const auto quitAt = static_cast<std::size_t>(view.indexOf("endProgram"));
    ASSERT_LT(quitAt, view.log.size());
    EXPECT_EQ(view.log.size(), quitAt + 1) << "after quitting: " << view.log.back();
}

TEST_F(StrongTurnTest, ChangingTheLevelMidThinkKeepsTheMoveInProgress) {
    const int drawsBefore = random.draws();
    controller.onTileDropped(freeCell(), 0, 4);
    loop.run(kPlacementPause + 1);
    controller.setMoveChoice(2, MoveChoice::Best);
    loop.run();

    EXPECT_EQ(placedByComputer(), 1);
    // A Strong move draws only its search's seed (two reals); a Standard one would have drawn
    // an offset and a first tile for each of the 23 free cells.
    EXPECT_EQ(random.draws() - drawsBefore, 2);
}

}  // namespace
}  // namespace tarnivel
