/*
 * Turns each call on the view into a line of one log, so that a test can compare what was asked
 * for and in what order. The dialog calls also take their answers from queues the test fills
 * beforehand, and run their handlers before returning unless confirm is told to hold the answer.
 * WatchingView lets the base class append the line, then extends it with what the game state holds
 * at that moment.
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
    // Reached by a value that has no case above.
    return "?";
}

std::vector<std::string> RecordingView::linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    // rfind from position 0 can match only at the start of a line; an empty prefix matches every
    // line.
    std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return lines;
}

int RecordingView::indexOf(const std::string& line, int skip) const {
    for (std::size_t at = 0; at < log.size(); ++at) {
        // The count drops only on an equal line, since && skips the decrement otherwise: with skip
        // 1 the first match lowers it to 0 and the second is returned.
        if (log[at] == line && skip-- == 0) {
            return static_cast<int>(at);
        }
    }
    return -1;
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
    commands[command] = {shown, on};
}

void RecordingView::repaintAll() {
    log.push_back("repaintAll");
}

void RecordingView::confirm(const std::string& text, const std::string& title,
                            std::function<void(bool)> answer) {
    log.push_back("confirm " + title + " | " + text);
    // Tested before the script, so holding uses up no scripted answer; a second question replaces
    // the one waiting.
    if (holdAnswers) {
        waitingAnswer = std::move(answer);
        return;
    }
    if (confirmAnswers.empty()) {
        log.push_back("unscripted confirm");
        answer(false);
        return;
    }
    const bool yes = confirmAnswers.front();
    // Removed before the handler runs, so a question asked from inside it gets the next answer.
    confirmAnswers.pop_front();
    answer(yes);
}

void RecordingView::showNewGameDialog(const PlayHandler& onPlay) {
    log.push_back("showNewGameDialog");
    if (newGameScript.empty()) {
        log.push_back("newGameDialog cancelled");
        return;
    }
    // Copied because the pop destroys the queue's entry while the attempts are still to be tried.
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
        // Popped before it runs, so a nested showScores takes the next action, not this one again.
        scoresScript.pop_front();
        action();
    }
}

void RecordingView::holdInput(bool held) {
    log.push_back(held ? "holdInput on" : "holdInput off");
    inputHeld = held;
}

void RecordingView::endProgram() {
    log.push_back("endProgram");
}

void WatchingView::drawCell(Cell cell) {
    RecordingView::drawCell(cell);
    // Extends the line the base call has just added, so that call comes first. A
    // default-constructed view needs watch() before any draw, as m_state is null until then.
    log.back() += ' ' + cellToken(m_state->board[cell]);
}

void WatchingView::refreshCell(Cell cell) {
    RecordingView::refreshCell(cell);
    log.back() += ' ' + cellToken(m_state->board[cell]);
}

void WatchingView::drawRackSlot(Seat seat, TileId slot) {
    RecordingView::drawRackSlot(seat, slot);
    const RackSlot& rackSlot = m_state->racks[seat].slots[slot];
    // The line of a used slot ends here, without rotation or draggable mark.
    if (!rackSlot.available) {
        log.back() += " empty";
        return;
    }
    log.back() += " r" + std::to_string(rackSlot.rotation);
    if (isDraggable(*m_state, seat, slot)) {
        log.back() += " draggable";
    }
}

}  // namespace tarnivel::testing
