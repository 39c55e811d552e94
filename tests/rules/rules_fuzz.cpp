// A fuzz target through the turn controller: the input bytes decode into a session of commands,
// legal or not (New Game with any entries, drops of any slot of any seat on any cell, clicks,
// Undo, End Game answered either way, Show Scores, now and then Quit), issued at the top level,
// inside the computer player's yields and inside the dialogs, on virtual time, with computer
// seats playing. Every step is checked by a GameWatcher (the change it made, the outcome of each
// fight, the scores at each opening of the End of Game dialog, and every invariant of the
// state); the first violation aborts with its description. Past the end of the input every
// byte reads as zero, which issues nothing more, so that a running game of computer seats plays
// itself to the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/turn_controller.h"
#include "rules/game_state.h"
#include "rules/headless_view.h"
#include "seams/clock.h"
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

// Shows nothing; hands the dialogs and the yields to the session.
class FuzzView final : public UndrawnView {
public:
    explicit FuzzView(Session& session) : m_session(session) {}
    bool confirm(const std::string&, const std::string&) override;
    void showNewGameDialog(const PlayHandler& onPlay) override;
    void showScores() override;
    void yieldToUi() override;
    void idleForUi(double seconds) override;

private:
    Session& m_session;
};

// Virtual time whose pause, inside every placement, is a checkpoint.
class FuzzClock final : public Clock {
public:
    FuzzClock(Session& session, std::uint64_t seedBase) : m_session(session), m_time(seedBase) {}
    double now() override { return m_time.now(); }
    void pause(double seconds) override;
    std::uint64_t seed() override;
    void advance(double seconds) { m_time.advance(seconds); }

private:
    Session& m_session;
    VirtualClock m_time;
};

class Session {
public:
    Session(const std::uint8_t* data, std::size_t size)
        : m_bytes(data, size),
          m_view(*this),
          m_clock(*this, static_cast<std::uint64_t>(m_bytes.next())),
          m_controller(m_view, m_clock, m_random),
          m_watcher(m_controller.state()) {
        m_watching = true;
    }

    void run() {
        m_controller.onStart();
        checkpoint(Moment::Settled);
        while (!m_bytes.empty() && !m_controller.state().quitRequested) {
            command(m_bytes.next());
            checkpoint(Moment::Settled);
        }
    }

    void checkpoint(Moment moment) {
        if (const std::string found = m_watcher.check(moment); !found.empty()) {
            violated(found);
        }
    }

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

    void atYield(double seconds) {
        m_clock.advance(seconds);
        maybeNested();
    }

    // A computer move starts by drawing its seed: nothing has changed since the placement before
    // it ended, so this is where that placement is seen resolved.
    void atMoveStart() {
        if (m_watching) {
            checkpoint(Moment::Settled);
        }
    }

    void atPause(double seconds) {
        m_clock.advance(seconds);
        checkpoint(Moment::MidPlacement);
    }

private:
    [[noreturn]] void violated(const std::string& what) const {
        std::fprintf(stderr, "command %d: %s\n", m_commands, what.c_str());
        std::abort();
    }

    // Inside a yield or a dialog, one byte in sixteen or so issues a command there.
    void maybeNested() {
        if (m_depth < 8 && m_bytes.next() >= 0xF0) {
            ++m_depth;
            checkpoint(Moment::Settled);
            command(m_bytes.next());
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
    FuzzClock m_clock;
    XoshiroRandom m_random;
    int m_commands = 0;
    int m_depth = 0;
    // Off while the controller is made: it draws a seed before the watcher exists.
    bool m_watching = false;
    TurnController m_controller;
    GameWatcher m_watcher;
};

bool FuzzView::confirm(const std::string&, const std::string&) {
    return m_session.atConfirm();
}
void FuzzView::showNewGameDialog(const PlayHandler& onPlay) {
    m_session.atNewGameDialog(onPlay);
}
void FuzzView::showScores() {
    m_session.atScores();
}
void FuzzView::yieldToUi() {
    m_session.atYield(1e-4);
}
// At least a millisecond passes: a wait of less than the clock can add would never end.
void FuzzView::idleForUi(double seconds) {
    m_session.atYield(std::max(seconds, 1e-3));
}
void FuzzClock::pause(double seconds) {
    m_session.atPause(seconds);
}
std::uint64_t FuzzClock::seed() {
    m_session.atMoveStart();
    return m_time.seed();
}

}  // namespace
}  // namespace tarnivel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnivel::Session session(data, size);
    session.run();
    return 0;
}
