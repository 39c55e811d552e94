// A fuzz target through the turn controller: the input bytes decode into a session of commands,
// legal or not (New Game with any entries, drops of any slot of any seat on any cell, clicks,
// Undo, End Game answered either way, Show Scores, now and then Quit), issued at the top level
// and inside the dialogs, between the session's events (a computer search's end, a timer), on
// virtual time, with computer seats playing. Every step is checked by a GameWatcher (the change
// it made, the outcome of each fight, the scores at each opening of the End of Game dialog, and
// every invariant of the state), and a placement's pause must drop every command but Quit; the
// first violation aborts with its description. Past the end of the input every byte reads as
// zero, which issues nothing more, and the session's events run out, so that a running game of
// computer seats plays itself to the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/headless_view.h"
#include "flow/session_loop.h"
#include "flow/turn_controller.h"
#include "rules/game_state.h"
#include "seams/random.h"
#include "support/game_watcher.h"

namespace tarnivel {
namespace {

using testing::GameWatcher;
using testing::Moment;

// The input, read a byte at a time; past its end every byte reads as zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}
    bool empty() const { return m_left == 0; }
    int next() {
        if (m_left == 0) {
            return 0;
        }
        --m_left;
        return *m_data++;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

// Four entries from two bits each: empty, spaces, a name, or "computer" in some spelling.
SeatEntries decodeEntries(int bits, int spelling) {
    static const char* const kComputers[] = {"computer", " COMPUTER ", "Computer  ", "cOmPuTeR"};
    static const char* const kNames[] = {"Ann", " Bob", "Cid ", "  D e e  "};
    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        switch ((bits >> (2 * seat)) & 3) {
            case 0:
                break;
            case 1:
                entries[seat] = std::string(static_cast<std::size_t>(1 + seat % 2), ' ');
                break;
            case 2:
                entries[seat] = kNames[(seat + spelling) % 4];
                break;
            default:
                entries[seat] = kComputers[(seat + spelling) % 4];
        }
    }
    return entries;
}

class Session;

// Shows nothing; hands the dialogs to the session.
class FuzzView final : public UndrawnView {
public:
    explicit FuzzView(Session& session) : m_session(session) {}
    void confirm(const std::string&, const std::string&, std::function<void(bool)> answer) override;
    void showNewGameDialog(const PlayHandler& onPlay) override;
    void showScores() override;

private:
    Session& m_session;
};

// How many of the session's events the game may take after the input has ended.
constexpr int kEventLimit = 100000;

class Session {
public:
    Session(const std::uint8_t* data, std::size_t size)
        : m_bytes(data, size),
          m_view(*this),
          m_loop(static_cast<std::uint64_t>(m_bytes.next())),
          m_controller(m_view, m_loop, m_random),
          m_watcher(m_controller.state(),
                    [this] { return m_controller.phase() == TurnController::Phase::Closed; }) {
        // A search ends only when the input says so, so that commands come while it runs.
        m_loop.holdWork(true);
    }

    void run() {
        m_controller.onStart();
        checkpoint(Moment::Settled);
        while (!m_bytes.empty() && !closed()) {
            act(m_bytes.next());
            checkpoint(Moment::Settled);
        }
        for (int events = 0; !closed() && event(); ++events) {
            if (events == kEventLimit) {
                violated("the game does not end");
            }
            checkpoint(Moment::Settled);
        }
    }

    void checkpoint(Moment moment) {
        // The tile put down is seen once, unresolved; until the pause is over nothing may change.
        if (pausing()) {
            if (!m_pauseSeen) {
                m_pauseSeen = true;
                m_paused = m_controller.state();
                moment = Moment::MidPlacement;
            } else {
                if (!(m_controller.state() == m_paused)) {
                    violated("the game changed in a placement's pause");
                }
                return;
            }
        } else {
            m_pauseSeen = false;
        }
        if (const std::string found = m_watcher.check(moment); !found.empty()) {
            violated(found);
        }
    }

    bool pausing() const { return m_controller.phase() == TurnController::Phase::Pausing; }
    bool closed() const { return m_controller.phase() == TurnController::Phase::Closed; }

    // One of the session's events: a search's end arriving, the search ending, or the timer.
    bool event() { return m_loop.handleEvents() || m_loop.finishWork() || m_loop.fireTimer(); }

    // --- what the view and the clock hand over ---

    bool atConfirm() {
        checkpoint(Moment::Settled);
        maybeNested();
        return m_bytes.next() % 2 == 0;
    }

    void atNewGameDialog(const PlayHandler& onPlay) {
        checkpoint(Moment::Settled);
        maybeNested();
        for (int tries = m_bytes.next() % 4; tries > 0; --tries) {
            const int bits = m_bytes.next();
            const SeatEntries entries = decodeEntries(bits, m_bytes.next());
            m_watcher.playing(entries);
            const bool accepted = onPlay(entries);
            checkpoint(Moment::Settled);
            if (accepted) {
                return;
            }
        }
    }

    void atScores() {
        if (const std::string found =
                m_watcher.scoresOpened(testing::tallyRows(m_controller.state()));
            !found.empty()) {
            violated(found);
        }
        checkpoint(Moment::Settled);
        maybeNested();
    }

private:
    [[noreturn]] void violated(const std::string& what) const {
        std::fprintf(stderr, "command %d: %s\n", m_commands, what.c_str());
        std::abort();
    }

    // Inside a dialog, one byte in sixteen or so issues a command or an event there.
    // One byte's worth: a session event for 0x0F, 0x1F, ... 0xEF, a command otherwise.
    void act(int op) {
        if (op % 16 == 15 && op != 0xFF) {
            event();
        } else {
            command(op);
        }
    }

    void maybeNested() {
        if (m_depth < 8 && m_bytes.next() >= 0xF0) {
            ++m_depth;
            checkpoint(Moment::Settled);
            act(m_bytes.next());
            checkpoint(Moment::Settled);
            --m_depth;
        }
    }

    void command(int op) {
        ++m_commands;
        switch (op % 16) {
            case 0:
                m_controller.onNewGameCommand();
                break;
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6: {
                // Cells -4..51 and slots -1..17: some off the board or the rack.
                const Cell cell = m_bytes.next() % 56 - 4;
                const int seatAndSlot = m_bytes.next();
                const Seat seat = seatAndSlot % kSeats;
                const TileId slot = seatAndSlot / kSeats % 19 - 1;
                // Mostly the seat to move.
                m_controller.onTileDropped(
                    cell, op % 2 == 0 ? m_controller.state().currentSeat : seat, slot);
                break;
            }
            case 7:
            case 8: {
                const int seatAndSlot = m_bytes.next();
                m_controller.onRackTileClicked(
                    op == 7 ? m_controller.state().currentSeat : seatAndSlot % kSeats,
                    seatAndSlot / kSeats % 19 - 1);
                break;
            }
            case 9:
            case 10:
                m_controller.onUndoCommand();
                break;
            case 11:
            case 12:
                m_controller.onEndGameCommand();
                break;
            case 13:
            case 14:
                m_watcher.scoresAsked();
                m_controller.onShowScoresCommand();
                break;
            default:
                // Quit only for the byte 0xFF.
                if (op == 0xFF) {
                    m_controller.onQuitCommand();
                }
                break;
        }
    }

    Bytes m_bytes;
    FuzzView m_view;
    VirtualSessionLoop m_loop;
    XoshiroRandom m_random;
    int m_commands = 0;
    int m_depth = 0;
    bool m_pauseSeen = false;
    GameState m_paused;
    TurnController m_controller;
    GameWatcher m_watcher;
};

void FuzzView::confirm(const std::string&, const std::string&, std::function<void(bool)> answer) {
    answer(m_session.atConfirm());
}
void FuzzView::showNewGameDialog(const PlayHandler& onPlay) {
    m_session.atNewGameDialog(onPlay);
}
void FuzzView::showScores() {
    m_session.atScores();
}

}  // namespace
}  // namespace tarnivel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnivel::Session session(data, size);
    session.run();
    return 0;
}
