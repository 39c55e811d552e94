/*
 * Stands in for the game's view and clock in tests: calls become text lines in one log, in the
 * order they arrive, and answers to dialogs come from queues that the test fills beforehand.
 * WatchingView adds to the drawing lines what the game state holds at that moment, and
 * RecordingClock writes pauses into the same log, so their order against the drawing can be
 * checked. Yields and idle waits share one counter, which lets a test run an action at a chosen
 * point inside the rules' work.
 */
#include "support/recording_view.h"

#include <algorithm>
#include <sstream>

#include "rules/board_text.h"

namespace tarnivel::testing {

const char* commandName(Command command) {
    switch (command) {
        case Command::NewGame:
            return "NewGame";
        case Command::EndGame:
            return "EndGame";
        case Command::ShowScores:
            return "ShowScores";
        case Command::Undo:
            return "Undo";
    }
    return "?";
}

// rfind from position 0 can match only at the start of a line. The prefix "drawCell 1" also picks
// up "drawCell 12".
std::vector<std::string> RecordingView::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return lines;
}

// Matches the whole line and gives its first occurrence. When comparing two positions, rule out -1
// first, as a missing line would seem to come earliest.
int RecordingView::indexOf(const std::string& line) const {
    const auto found = std::find(log.begin(), log.end(), line);
    return found == log.end() ? -1 : static_cast<int>(found - log.begin());
}

void RecordingView::drawCell(Cell cell) {
    log.push_back("drawCell " + std::to_string(cell));
}

void RecordingView::refreshCell(Cell cell) {
    log.push_back("refreshCell " + std::to_string(cell));
}

void RecordingView::drawRackSlot(Seat seat, TileId slot) {
    log.push_back("drawRackSlot " + std::to_string(seat) + " " + std::to_string(slot));
}

void RecordingView::showRack(Seat seat, bool shown) {
    log.push_back("showRack " + std::to_string(seat) + (shown ? " shown" : " hidden"));
}

void RecordingView::setBoardArea(int playerCount) {
    log.push_back("setBoardArea " + std::to_string(playerCount));
}

void RecordingView::setTurnIndicator(const std::string& name, bool shown) {
    log.push_back("setTurnIndicator " + name + (shown ? " | shown" : " | hidden"));
}

void RecordingView::setBusy(bool on) {
    log.push_back(on ? "setBusy on" : "setBusy off");
}

void RecordingView::setCommandState(Command command, bool shown, bool on) {
    std::ostringstream line;
    line << "setCommandState " << commandName(command) << (shown ? " shown" : " hidden")
         << (on ? " on" : " off");
    log.push_back(line.str());
    // The log keeps the history; this keeps only the latest state of each command.
    commands[command] = {shown, on};
}

void RecordingView::repaintAll() {
    log.push_back("repaintAll");
}

bool RecordingView::confirm(const std::string& text, const std::string& title) {
    log.push_back("confirm " + title + " | " + text);
    if (confirmAnswers.empty()) {
        // Logged so that a question the test did not expect shows up, besides being answered with
        // no.
        log.push_back("unscripted confirm");
        return false;
    }
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

void RecordingView::showNewGameDialog(const PlayHandler& onPlay) {
    log.push_back("showNewGameDialog");
    if (newGameScript.empty()) {
        log.push_back("newGameDialog cancelled");
        return;
    }
    // Copied and taken off the queue before onPlay runs, so a dialog opened from inside it would
    // use the next script. One script is one opening of the dialog: a refused entry followed by an
    // accepted one logs "refused", then "played", and running out of attempts counts as
    // cancelling.
    const std::vector<SeatEntries> attempts = newGameScript.front();
    newGameScript.pop_front();
    for (const SeatEntries& entries : attempts) {
        if (onPlay(entries)) {
            log.push_back("newGameDialog played");
            return;
        }
        log.push_back("newGameDialog refused");
    }
    log.push_back("newGameDialog cancelled");
}

void RecordingView::showScores() {
    log.push_back("showScores");
    if (!scoresScript.empty()) {
        const auto action = scoresScript.front();
        scoresScript.pop_front();
        action();
    }
}

void RecordingView::runYieldAction() {
    // Counted before the lookup, so an action that itself yields moves on to the next number
    // instead of starting itself again.
    ++m_yields;
    const auto action = atYield.find(m_yields);
    if (action != atYield.end()) {
        log.push_back("yield " + std::to_string(m_yields) + " runs action");
        action->second();
    }
}

void RecordingView::yieldToUi() {
    runYieldAction();
}

void RecordingView::idleForUi(double seconds) {
    if (clock != nullptr) {
        // Time moves by at most kIdleStep per call, so a longer wait takes repeated calls, with a
        // chance for an action after each step. Without a clock, time stands still.
        clock->advance(std::min(seconds, kIdleStep));
    }
    runYieldAction();
}

void RecordingView::endProgram() {
    log.push_back("endProgram");
}

void WatchingView::drawCell(Cell cell) {
    RecordingView::drawCell(cell);
    // The base call has just added its line, so back() is the one to extend.
    log.back() += ' ' + cellToken(m_state.board[cell]);
}

void WatchingView::refreshCell(Cell cell) {
    RecordingView::refreshCell(cell);
    log.back() += ' ' + cellToken(m_state.board[cell]);
}

void WatchingView::drawRackSlot(Seat seat, TileId slot) {
    RecordingView::drawRackSlot(seat, slot);
    const RackSlot& rackSlot = m_state.racks[seat].slots[slot];
    if (!rackSlot.available) {
        log.back() += " empty";
        return;
    }
    log.back() += " r" + std::to_string(rackSlot.rotation);
    if (isDraggable(m_state, seat, slot)) {
        log.back() += " draggable";
    }
}

void RecordingClock::pause(double seconds) {
    std::ostringstream line;
    // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    line << "pause " << seconds;
    m_view.log.push_back(line.str());
    m_clock.pause(seconds);
}

}  // namespace tarnivel::testing
