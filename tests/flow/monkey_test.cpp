// A monkey at the turn controller: whole sessions of random commands, legal or not, issued at
// random moments between the session's own events (a search's end, the think's floor, the
// placement's pause) and inside the dialogs, with the game's invariants, the outcome of every
// fight, the scores at every opening of the End of Game dialog, the command states and what the
// view was told to show checked after every event, and nothing changed by a command in a pause. A
// failure names the seed and the event; TARNIVEL_MONKEY_SEED=<seed> replays that session alone,
// TARNIVEL_MONKEY_SESSIONS=<count> runs that many sessions for a longer search, and the two
// together run <count> sessions from <seed> on, so that a long search can be split over
// processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/game_view.h"
#include "flow/session_loop.h"
#include "flow/turn_controller.h"
#include "seams/random.h"
#include "support/game_watcher.h"
#include "support/odd_entries.h"

namespace tarnivel {
namespace {

using testing::GameWatcher;
using testing::Moment;
using testing::ShownGame;

constexpr std::uint64_t kFirstSeed = 7000;
constexpr int kSessions = 1000;
// A session ends with Quit, or after this many games.
constexpr int kGamesPerSession = 12;
// Far more events than a session of that many games takes.
constexpr int kEventLimit = 200000;

class Monkey;

// Keeps what the screen would show, as the game told it, and hands every chance the user
// interface gets to the monkey.
class MonkeyView final : public GameView {
public:
    explicit MonkeyView(Monkey& monkey) : m_monkey(monkey) {}

    void watch(const GameState& state) { m_state = &state; }
    const ShownGame& shown() const { return m_shown; }

    void drawCell(Cell cell) override;
    void refreshCell(Cell cell) override { drawCell(cell); }
    void drawRackSlot(Seat seat, TileId slot) override;
    void showRack(Seat seat, bool shown) override;
    void setBoardArea(int playerCount) override;
    void setTurnIndicator(const std::string& name, bool shown) override;
    void setBusy(bool on) override;
    void setCommandState(Command command, bool shown, bool on) override;
    void repaintAll() override;
    void confirm(const std::string& text, const std::string& title,
                 std::function<void(bool)> answer) override;
    void showNewGameDialog(const PlayHandler& onPlay) override;
    void showScores() override;
    void endProgram() override;

private:
    void drawing();

    Monkey& m_monkey;
    const GameState* m_state = nullptr;
    ShownGame m_shown = testing::firstScreen();
};

// What a run of sessions went through.
struct MonkeyFigures {
    testing::WatchedCounts watched;
    long events = 0;
    long nestedEvents = 0;
    long abandonedMoves = 0;
    long computerMoves = 0;
};

class Monkey {
public:
    explicit Monkey(std::uint64_t seed)
        : m_seed(seed),
          m_dice(seed),
          m_loop(seed),
          m_view(*this),
          m_game(seed ^ 0x5eedULL),
          m_controller(m_view, m_loop, m_game),
          m_watcher(m_controller.state(), [this] { return m_ended; }) {
        m_view.watch(m_controller.state());
        m_controller.setMoveObserver([this](Seat, const CandidateMove&) { ++m_computerMoves; });
        // A search ends when the monkey lets it, so that commands come while it runs.
        m_loop.holdWork(true);
    }

    // Plays the session; returns the first failure, or an empty text.
    std::string run() {
        m_controller.onStart();
        checkpoint(Moment::Settled);
        while (m_failure.empty() && !m_ended && m_watcher.counts().setUps < kGamesPerSession &&
               m_events < kEventLimit) {
            // The session's own events come about as often as the user's commands, but only
            // when the session waits on one.
            if (m_dice.below(2) == 0 && event()) {
                ++m_events;
            } else {
                act(false);
            }
            checkpoint(Moment::Settled);
        }
        if (m_failure.empty() && m_events >= kEventLimit) {
            fail("the session never ended");
        }
        return m_failure;
    }

    void addTo(MonkeyFigures& figures) const {
        figures.watched += m_watcher.counts();
        figures.events += m_events;
        figures.nestedEvents += m_nestedEvents;
        figures.computerMoves += m_computerMoves;
        figures.abandonedMoves += m_movesStarted - m_computerMoves;
    }

    // --- what the view and the clock hand over ---

    bool atConfirm() {
        checkpoint(Moment::Settled);
        maybeActInside(4);
        const bool yes = m_dice.below(2) == 0;
        note(yes ? "question answered Yes" : "question answered No");
        return yes;
    }

    void atNewGameDialog(const PlayHandler& onPlay) {
        checkpoint(Moment::Settled);
        maybeActInside(4);
        const int tries = m_dice.below(4);
        for (int attempt = 0; attempt < tries && !m_ended && m_failure.empty(); ++attempt) {
            SeatEntries entries = testing::oddEntries(m_dice);
            if (m_dice.below(3) == 0) {
                entries[m_dice.below(kSeats)] = "Player";
                entries[m_dice.below(kSeats)] = testing::computerEntry(m_dice);
            }
            ++m_events;
            note("Play with \"" + entries[0].substr(0, 20) + "\", \"" + entries[1].substr(0, 20) +
                 "\", \"" + entries[2].substr(0, 20) + "\", \"" + entries[3].substr(0, 20) + "\"");
            m_watcher.playing(entries);
            const bool accepted = onPlay(entries);
            checkpoint(Moment::Settled);
            if (accepted) {
                return;
            }
        }
    }

    void atScores() {
        note("scores shown");
        if (const std::string found =
                m_watcher.scoresOpened(testing::tallyRows(m_controller.state()));
            !found.empty()) {
            fail(found);
        }
        checkpoint(Moment::Settled);
        maybeActInside(4);
    }

    // One of the session's events: a search's end arriving, the search ending, or the timer.
    bool event() {
        if (m_loop.handleEvents()) {
            note("search's end arrived");
        } else if (m_loop.finishWork()) {
            note("search ended");
        } else if (m_loop.fireTimer()) {
            note("timer fired");
        } else {
            return false;
        }
        return true;
    }

    void atEndProgram() { m_ended = true; }

    void drawnAfterEnd() {
        if (m_ended) {
            fail("the view was used after the program ended");
        }
    }

private:
    static int ssize(const std::vector<bool>& v) { return static_cast<int>(v.size()); }

    void fail(const std::string& what) {
        if (m_failure.empty()) {
            m_failure = "seed " + std::to_string(m_seed) + ", event " + std::to_string(m_events) +
                        ": " + what + "\nthe last events, oldest first:";
            for (const std::string& event : m_recent) {
                m_failure += "\n  " + event;
            }
        }
    }

    // Keeps the last few events and moments for the failure message.
    void note(const std::string& what) {
        if (m_recent.size() == kRecent) {
            m_recent.erase(m_recent.begin());
        }
        m_recent.push_back(std::to_string(m_events) + " " + what);
    }
    static constexpr std::size_t kRecent = 16;
    std::vector<std::string> m_recent;

    void checkpoint(Moment moment) {
        if (!m_failure.empty()) {
            return;
        }
        const TurnController::Phase phase = m_controller.phase();
        if (phase == TurnController::Phase::Thinking &&
            (m_lastPhase != phase || m_controller.steps() != m_lastSteps)) {
            ++m_movesStarted;
        }
        m_lastPhase = phase;
        m_lastSteps = m_controller.steps();
        // The tile put down is seen once, unresolved; until the pause is over nothing may change.
        if (phase == TurnController::Phase::Pausing) {
            if (m_pauseSeen) {
                if (!(m_controller.state() == m_paused)) {
                    fail("the game changed in a placement's pause");
                }
                return;
            }
            m_pauseSeen = true;
            m_paused = m_controller.state();
            moment = Moment::MidPlacement;
        } else {
            m_pauseSeen = false;
        }
        if (const std::string found = m_watcher.check(moment, &m_view.shown()); !found.empty()) {
            fail(found);
        }
    }

    void maybeActInside(int oneIn) {
        if (!m_ended && m_dice.below(oneIn) == 0) {
            act(true);
            checkpoint(Moment::Settled);
        }
    }

    // A cell: mostly a free one, sometimes any cell, now and then one off the board.
    Cell pickCell() {
        const GameState& state = m_controller.state();
        if (m_dice.below(20) == 0) {
            return m_dice.below(2) == 0 ? -1 : kBoardCells;
        }
        if (m_dice.below(5) != 0) {
            std::vector<Cell> free;
            for (Cell cell = 0; cell < kBoardCells; ++cell) {
                if (state.board[cell].state == CellState::Empty) {
                    free.push_back(cell);
                }
            }
            if (!free.empty()) {
                return free[m_dice.below(static_cast<int>(free.size()))];
            }
        }
        return m_dice.below(kBoardCells);
    }

    // A seat and a slot: mostly an available tile of the seat to move, sometimes anything.
    std::pair<Seat, TileId> pickSlot() {
        const GameState& state = m_controller.state();
        if (m_dice.below(20) == 0) {
            return {m_dice.below(kSeats), m_dice.below(2) == 0 ? -1 : kTiles};
        }
        const Seat seat = m_dice.below(5) != 0 ? state.currentSeat : m_dice.below(kSeats);
        if (m_dice.below(5) != 0) {
            std::vector<TileId> left;
            for (TileId tile = 0; tile < kTiles; ++tile) {
                if (state.racks[seat].slots[tile].available) {
                    left.push_back(tile);
                }
            }
            if (!left.empty()) {
                return {seat, left[m_dice.below(static_cast<int>(left.size()))]};
            }
        }
        return {seat, m_dice.below(kTiles)};
    }

    // One random command. Inside a dialog the commands that interrupt are likelier, and the
    // session is less often ended.
    void act(bool nested) {
        ++m_events;
        m_nestedEvents += nested ? 1 : 0;
        const int roll = m_dice.below(1000);
        if (roll < (nested ? 300 : 700)) {
            const auto [seat, slot] = pickSlot();
            const Cell cell = pickCell();
            note("drop of seat " + std::to_string(seat) + " slot " + std::to_string(slot) +
                 " on cell " + std::to_string(cell));
            m_controller.onTileDropped(cell, seat, slot);
        } else if (roll < (nested ? 450 : 850)) {
            const auto [seat, slot] = pickSlot();
            note("click on seat " + std::to_string(seat) + " slot " + std::to_string(slot));
            m_controller.onRackTileClicked(seat, slot);
        } else if (roll < (nested ? 650 : 900)) {
            note("Undo");
            m_controller.onUndoCommand();
        } else if (roll < (nested ? 800 : 940)) {
            note("End Game");
            m_controller.onEndGameCommand();
        } else if (roll < (nested ? 880 : 960)) {
            note("Show Scores");
            m_watcher.scoresAsked();
            m_controller.onShowScoresCommand();
        } else if (roll < (nested ? 990 : 999)) {
            note("New Game");
            m_controller.onNewGameCommand();
        } else {
            note("Quit");
            m_controller.onQuitCommand();
        }
    }

    // Declared before the controller, which draws a seed as it is made.
    std::string m_failure;
    bool m_ended = false;
    bool m_pauseSeen = false;
    GameState m_paused;
    TurnController::Phase m_lastPhase = TurnController::Phase::NoGame;
    std::uint64_t m_lastSteps = 0;
    long m_events = 0;
    long m_nestedEvents = 0;
    long m_movesStarted = 0;
    long m_computerMoves = 0;

    std::uint64_t m_seed;
    XoshiroRandom m_dice;
    VirtualSessionLoop m_loop;
    MonkeyView m_view;
    XoshiroRandom m_game;
    TurnController m_controller;
    GameWatcher m_watcher;
};

void MonkeyView::drawing() {
    m_monkey.drawnAfterEnd();
}

void MonkeyView::drawCell(Cell cell) {
    drawing();
    m_shown.cells[cell] = testing::shownCell(*m_state, cell);
}

void MonkeyView::drawRackSlot(Seat seat, TileId slot) {
    drawing();
    m_shown.slots[seat][slot] = testing::shownSlot(*m_state, seat, slot);
    m_shown.draggable[seat][slot] = testing::slotDraggable(*m_state, seat, slot);
}

void MonkeyView::showRack(Seat seat, bool shown) {
    drawing();
    m_shown.rackShown[seat] = shown;
}

void MonkeyView::setBoardArea(int playerCount) {
    drawing();
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        m_shown.cellShown[cell] = testing::cellInPlay(cell, playerCount);
        m_shown.cells[cell] = ShownGame::kNothing;
    }
}

void MonkeyView::setTurnIndicator(const std::string& name, bool shown) {
    drawing();
    m_shown.turnName = name;
    m_shown.turnShown = shown;
}

void MonkeyView::setBusy(bool on) {
    drawing();
    m_shown.busy = on;
}

void MonkeyView::setCommandState(Command command, bool shown, bool on) {
    drawing();
    m_shown.commands[static_cast<int>(command)] = CommandState{shown, on};
}

void MonkeyView::repaintAll() {
    drawing();
    for (Seat seat = 0; seat < kSeats; ++seat) {
        m_shown.names[seat] = m_state->seats[seat].name;
    }
}

void MonkeyView::confirm(const std::string&, const std::string&, std::function<void(bool)> answer) {
    drawing();
    answer(m_monkey.atConfirm());
}

void MonkeyView::showNewGameDialog(const PlayHandler& onPlay) {
    drawing();
    m_monkey.atNewGameDialog(onPlay);
}

void MonkeyView::showScores() {
    drawing();
    m_monkey.atScores();
}

void MonkeyView::endProgram() {
    drawing();
    m_monkey.atEndProgram();
}

TEST(MonkeyTest, NoSequenceOfCommandsBreaksTheGame) {
    std::uint64_t first = kFirstSeed;
    int sessions = kSessions;
    if (const char* only = std::getenv("TARNIVEL_MONKEY_SEED")) {
        first = std::strtoull(only, nullptr, 10);
        sessions = 1;
    }
    if (const char* count = std::getenv("TARNIVEL_MONKEY_SESSIONS")) {
        sessions = std::max(1, std::atoi(count));
    }
    MonkeyFigures figures;
    for (int session = 0; session < sessions; ++session) {
        Monkey monkey(first + static_cast<std::uint64_t>(session));
        const std::string failure = monkey.run();
        monkey.addTo(figures);
        ASSERT_EQ(failure, "") << "replay with TARNIVEL_MONKEY_SEED="
                               << first + static_cast<std::uint64_t>(session);
    }
    const testing::WatchedCounts& seen = figures.watched;
    std::printf(
        "%d sessions from seed %llu: %ld events (%ld inside dialogs), %d checks, "
        "%d games set up, %d set-ups refused, %d placements, %d captures, %d undos, %d ends, "
        "%d scores shown, %ld computer moves played and %ld abandoned\n",
        sessions, static_cast<unsigned long long>(first), figures.events, figures.nestedEvents,
        seen.checks, seen.setUps, seen.refusedSetUps, seen.placements, seen.captures, seen.undos,
        seen.ends, seen.scoresShown, figures.computerMoves, figures.abandonedMoves);
    // The whole run must have reached every kind of event it is meant to try. A replay of one
    // seed, or a slice of a longer search, is judged by its own checks alone: one session need
    // not reach them all.
    if (std::getenv("TARNIVEL_MONKEY_SEED") != nullptr ||
        std::getenv("TARNIVEL_MONKEY_SESSIONS") != nullptr) {
        return;
    }
    EXPECT_GT(seen.setUps, sessions);
    EXPECT_GT(seen.refusedSetUps, 0);
    EXPECT_GT(seen.captures, 0);
    EXPECT_GT(seen.undos, 0);
    EXPECT_GT(seen.ends, 0);
    EXPECT_GT(seen.scoresShown, 0);
    EXPECT_GT(figures.abandonedMoves, 0);
    EXPECT_GT(figures.nestedEvents, 0);
}

}  // namespace
}  // namespace tarnivel
