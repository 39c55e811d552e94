/*
 * Takes a game through its turns as a chain of callbacks. nextTurn() waits for a person or starts
 * a computer's think; a drop or a finished think goes to placeTile(), which puts the tile down and
 * starts the pause, and pauseOver() resolves it, shows the outcome and calls nextTurn() again.
 * m_phase says which of these is going on, and command handlers test it because they can arrive in
 * the middle of one. The search works on its own copy of the game and hands its move back through
 * m_found.
 */
#include "flow/turn_controller.h"

#include <utility>

#include "flow/game_steps.h"
#include "flow/game_view.h"
#include "flow/session_loop.h"
#include "seams/random.h"

namespace tarnivel {

namespace {

// Draws every cell of `cells`, in cell order.
void drawCells(GameView& view, CellSet cells) {
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (contains(cells, cell)) {
            view.drawCell(cell);
        }
    }
}

}  // namespace

TurnController::TurnController(GameView& view, SessionLoop& loop, Random& random)
    : m_view(view), m_loop(loop), m_random(random) {
    m_random.reseed(m_loop.seed());
}

TurnController::~TurnController() {
    // The worker draws from the session's random source and writes what it finds here.
    m_loop.cancelWork();
    // The waiting timer's callback holds `this`, so it must not outlive the controller.
    m_loop.stopTimer();
}

void TurnController::setMoveChoice(Seat seat, MoveChoice choice) {
    m_choices[seat] = choice;
    applyChoices();
}

// Run after a set-up and a restore as well as after a change of choice, since the seats' kinds may
// then differ from m_choices; persons are passed over.
void TurnController::applyChoices() {
    for (Seat seat = 0; seat < kSeats; ++seat) {
        SeatInfo& info = m_state.seats[seat];
        if (info.isComputer()) {
            info.kind = seatKindAt(m_choices[seat]);
        }
    }
}

bool TurnController::enabled(Command command) const {
    const CommandState state = commandState(m_state, command);
    return state.shown && state.on && m_phase != Phase::Closed;
}

void TurnController::switchCommand(Command command, bool shown, bool on) {
    setCommand(m_state, command, shown, on);
    m_view.setCommandState(command, shown, on);
}

void TurnController::onStart() {
    onNewGameCommand();
}

void TurnController::onNewGameCommand() {
    if (!enabled(Command::NewGame)) {
        return;
    }
    // The handler's result tells the dialog whether a game was set up. It may be called later than
    // the command, so it looks at the phase again.
    m_view.showNewGameDialog([this](const SeatEntries& entries) {
        if (m_phase == Phase::Closed) {
            return false;
        }
        // The computer's search draws from the random source: it is stopped before the set-up
        // draws. A refused set-up leaves the game as it was, waiting again for what it waited for.
        const Phase before = m_phase;
        m_loop.stopTimer();
        m_loop.cancelWork();
        if (!setUpGame(m_state, m_random, entries)) {
            if (before == Phase::Thinking) {
                startThinking();
            } else if (before == Phase::Pausing) {
                // m_putDown is still set here, because dropWaits() has not run; the pause starts
                // over at its full length.
                m_loop.startTimer(kPlacementPause, [this] { pauseOver(); });
            }
            return false;
        }
        dropWaits();
        applyChoices();
        m_phase = Phase::NoGame;
        showSetUp();
        if (m_state.seats[m_state.currentSeat].isComputer()) {
            // The computer's turn begins once the dialog has closed.
            m_phase = Phase::Thinking;
            // dropWaits() has cleared both flags, so no move can be played in this phase until the
            // timer has started the search.
            m_loop.startTimer(0, [this] { startThinking(); });
        } else {
            nextTurn();
        }
        return true;
    });
}

void TurnController::showSetUp() {
    m_view.setCommandState(Command::Undo, true, false);
    m_view.setCommandState(Command::ShowScores, true, false);
    m_view.setBoardArea(m_state.playerCount);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        m_view.showRack(seat, false);
    }
    for (TileId slot = 0; slot < kTiles; ++slot) {
        for (Seat seat = 0; seat < kSeats; ++seat) {
            m_view.drawRackSlot(seat, slot);
        }
    }
    m_view.setTurnIndicator(m_state.seats[m_state.currentSeat].name, true);
    m_view.showRack(m_state.currentSeat, true);
    m_view.repaintAll();
    m_view.setCommandState(Command::NewGame, false, false);
    m_view.setCommandState(Command::EndGame, true, true);
    ++m_steps;
    m_view.stepTaken(GameStep{GameStep::Kind::Start, m_state.currentSeat});
}

void TurnController::nextTurn() {
    if (m_phase == Phase::Closed) {
        return;
    }
    if (m_state.gameOver) {
        m_phase = Phase::NoGame;
    } else if (m_state.seats[m_state.currentSeat].isComputer()) {
        startThinking();
    } else {
        m_phase = Phase::PersonToMove;
    }
}

// When the game is over or a person is to move, control goes back to nextTurn(). That calls here
// only for a computer seat in a running game, so the two cannot call each other without end.
void TurnController::startThinking() {
    const Seat seat = m_state.currentSeat;
    if (m_state.gameOver || !m_state.seats[seat].isComputer()) {
        m_phase = Phase::NoGame;
        nextTurn();
        return;
    }
    m_phase = Phase::Thinking;
    m_random.reseed(m_loop.seed());
    m_thinkStart = m_loop.now();
    m_searchOver = false;
    m_floorOver = false;
    m_found.reset();
    // The work gets copies of the game, the choice and the search, because m_state can change
    // while it runs, for instance when a rack tile is clicked. m_random was reseeded above because
    // the worker draws from it from here on.
    m_loop.startWork(
        [this, game = m_state, choice = m_choices[seat],
         search = m_strongSearch](const std::atomic<bool>& stop) {
            m_found = chooseComputerMove(game, m_random, choice, stop, search);
        },
        [this] {
            m_searchOver = true;
            thinkingMaybeOver();
        });
    thinkingFloor();
}

// Starts the timer again for what is left if the clock falls short: called 4.9 seconds after the
// start, it waits another 0.1.
void TurnController::thinkingFloor() {
    const double elapsed = m_loop.now() - m_thinkStart;
    if (elapsed < kThinkingTime) {
        m_loop.startTimer(kThinkingTime - elapsed, [this] { thinkingFloor(); });
        return;
    }
    m_floorOver = true;
    thinkingMaybeOver();
}

// Reached from the search's end, the floor's end and the answer to a question; the last of them to
// arrive plays the move. A search of eight seconds finds the floor already over, while one of two
// seconds waits for it.
void TurnController::thinkingMaybeOver() {
    if (m_phase != Phase::Thinking || !m_searchOver || !m_floorOver || m_asking) {
        return;
    }
    if (!m_found) {
        // Only a broken state leaves a computer seat without a placement: nobody moves.
        m_phase = Phase::PersonToMove;
        return;
    }
    const CandidateMove move = *m_found;
    placeTile(PutDown{move.cell, move.tile, move.rotation, false, move});
}

// Outside Thinking nothing is touched, so a person's turn or a tile in its pause goes on.
void TurnController::stopThinking() {
    if (m_phase != Phase::Thinking) {
        return;
    }
    dropWaits();
    m_phase = Phase::NoGame;
}

void TurnController::dropWaits() {
    m_loop.stopTimer();
    m_loop.cancelWork();
    m_searchOver = false;
    m_floorOver = false;
    m_found.reset();
    if (m_putDown) {
        m_putDown.reset();
        m_view.holdInput(false);
    }
}

void TurnController::onTileDropped(Cell cell, Seat seat, TileId slot) {
    // A drop is taken only from the person to move, onto a free cell; anything else leaves the
    // game and the Undo command exactly as they were.
    if (m_phase != Phase::PersonToMove || m_asking || seat != m_state.currentSeat ||
        m_state.seats[seat].isComputer() || !isDraggable(m_state, seat, slot) || cell < 0 ||
        cell >= kBoardCells || m_state.board[cell].state != CellState::Empty) {
        return;
    }
    // The tile goes down as clicks have turned it. The score of 0 is not read: the move is kept
    // for the observer, which is not called for a person.
    const Rotation rotation = m_state.racks[seat].slots[slot].rotation;
    placeTile(PutDown{cell, slot, rotation, true, CandidateMove{cell, slot, rotation, 0}});
}

// The tile is laid now, and its fight waits for resolve() in pauseOver(). The Pausing phase set
// here is what refuses drops, rack clicks, Undo and End Game meanwhile.
void TurnController::placeTile(const PutDown& placing) {
    const Seat seat = m_state.currentSeat;
    putDown(m_state, placing.cell, placing.tile, placing.rotation);
    m_view.setCommandState(Command::Undo, true, false);
    m_view.refreshCell(placing.cell);
    m_view.drawRackSlot(seat, placing.tile);
    m_view.setBusy(true);
    m_putDown = placing;
    m_phase = Phase::Pausing;
    m_view.holdInput(true);
    m_loop.startTimer(kPlacementPause, [this] { pauseOver(); });
}

// Needs m_putDown to be set, as placeTile() leaves it. After resolve() m_state.currentSeat is the
// seat to move next, so the seat that placed the tile is taken from `placement`.
void TurnController::pauseOver() {
    const PutDown placed = *std::exchange(m_putDown, std::nullopt);
    m_view.holdInput(false);
    const Placement placement =
        resolve(m_state, placed.cell, placed.tile, placed.rotation, placed.byPerson);
    drawCells(m_view, placement.unbarred);
    for (int k = 0; k < placement.removedCount; ++k) {
        m_view.refreshCell(placement.removed[k]);
    }
    drawCells(m_view, placement.barred);
    m_view.showRack(placement.placer, false);
    m_view.setTurnIndicator(m_state.seats[m_state.currentSeat].name, true);
    m_view.showRack(m_state.currentSeat, true);
    m_view.setBusy(false);
    ++m_steps;
    m_view.stepTaken(GameStep{GameStep::Kind::Placement, placement.placer, placed.cell, placed.tile,
                              placed.rotation, !placement.gameOver});
    // Closed, set by Quit, must stay. NoGame marks a turn still to be passed on at the end of this
    // method; a new game set up during endOfGame() puts its own phase in its place.
    if (m_phase == Phase::Pausing) {
        m_phase = Phase::NoGame;
    }
    if (placement.gameOver) {
        endOfGame();
    } else if (placed.byPerson) {
        m_view.setCommandState(Command::Undo, true, true);
    }
    if (!placed.byPerson && m_observer) {
        m_observer(placement.placer, placed.move);
    }
    // A new game set up from the End of Game dialog has already begun its first turn.
    if (m_phase == Phase::NoGame) {
        nextTurn();
    }
}

void TurnController::endOfGame() {
    ++m_steps;
    m_view.setTurnIndicator(m_state.seats[m_state.currentSeat].name, false);
    m_view.setCommandState(Command::ShowScores, true, true);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (inPlay(m_state, seat)) {
            m_view.showRack(seat, false);
        }
    }
    m_view.setCommandState(Command::NewGame, true, true);
    m_view.setCommandState(Command::EndGame, false, false);
    m_view.setCommandState(Command::Undo, true, false);
    m_view.stepTaken(GameStep{GameStep::Kind::End});
    if (m_phase != Phase::Closed) {
        // Set before showScores(), because a new game can be set up from inside that call and its
        // phase must not be overwritten.
        m_phase = Phase::NoGame;
        m_view.showScores();
    }
}

void TurnController::onRackTileClicked(Seat seat, TileId slot) {
    if (m_phase == Phase::Pausing || m_phase == Phase::Closed || seat < 0 || seat >= kSeats ||
        slot < 0 || slot >= kTiles || !isDraggable(m_state, seat, slot)) {
        return;
    }
    RackSlot& rackSlot = m_state.racks[seat].slots[slot];
    rackSlot.rotation = quarterTurn(rackSlot.rotation);
    m_view.drawRackSlot(seat, slot);
}

void TurnController::onUndoCommand() {
    if (!enabled(Command::Undo) || m_phase == Phase::Pausing) {
        return;
    }
    // Done before the think is stopped, so that an Undo with nothing to take back leaves the think
    // running.
    const std::optional<TakenBack> taken = takeBack(m_state);
    m_view.setCommandState(Command::Undo, true, false);
    if (!taken) {
        return;
    }
    stopThinking();
    drawCells(m_view, taken->unbarred);
    m_view.drawCell(taken->cell);
    for (Side side = 0; side < kSides; ++side) {
        if (taken->restored[side]) {
            m_view.drawCell(neighbourOf(taken->cell, side));
        }
    }
    m_view.drawRackSlot(taken->seat, taken->tile);
    drawCells(m_view, taken->barred);
    m_view.showRack(taken->previousSeat, false);
    m_view.setTurnIndicator(m_state.seats[m_state.currentSeat].name, true);
    m_view.showRack(m_state.currentSeat, true);
    ++m_steps;
    m_view.stepTaken(GameStep{GameStep::Kind::Undo, m_state.currentSeat});
    nextTurn();
}

void TurnController::onEndGameCommand() {
    if (!enabled(Command::EndGame) || m_phase == Phase::Pausing || m_asking) {
        return;
    }
    // Set before confirm(), which may call the answer before it returns.
    m_asking = true;
    m_view.confirm(kEndGameQuestion, kEndGameTitle, [this](bool yes) {
        m_asking = false;
        if (m_phase == Phase::Closed) {
            return;
        }
        // Tested again, because the game may have moved on while the question waited; a Yes then
        // no longer applies.
        if (!yes || m_state.gameOver || m_phase == Phase::Pausing) {
            // A computer move whose think ended while the question waited goes on now.
            thinkingMaybeOver();
            return;
        }
        stopThinking();
        endGame(m_state);
        endOfGame();
    });
}

void TurnController::askToEndGame(std::function<void(bool)> answer) {
    if (m_phase == Phase::Closed || m_asking) {
        return;
    }
    m_asking = true;
    m_view.confirm(kEndGameQuestion, kEndGameTitle, [this, answer = std::move(answer)](bool yes) {
        m_asking = false;
        if (m_phase == Phase::Closed) {
            return;
        }
        // If the answer restores another game, dropWaits() clears the flags and a new think has
        // its floor still to run, so the call below plays nothing.
        answer(yes);
        // A computer move whose think ended while the question waited goes on now, unless the
        // answer put another game in place of this one.
        thinkingMaybeOver();
    });
}

void TurnController::onShowScoresCommand() {
    if (!enabled(Command::ShowScores)) {
        return;
    }
    endGame(m_state);
    endOfGame();
}

void TurnController::onQuitCommand() {
    if (m_phase == Phase::Closed) {
        return;
    }
    const bool pausing = m_phase == Phase::Pausing;
    stopThinking();
    m_loop.stopTimer();
    // Closed comes before pauseOver(), so that the last placement is shown and reported without a
    // scores dialog or another turn. Stopping the timer has left m_putDown in place for it.
    m_phase = Phase::Closed;
    if (pausing) {
        // The tile put down is the player's move: it is resolved, and reported, at once.
        pauseOver();
    }
    m_state.gameOver = true;
    ++m_steps;
    m_view.endProgram();
}

void TurnController::showWholeGame() {
    m_view.setBusy(false);
    m_view.setBoardArea(m_state.playerCount);
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (m_state.board[cell].state != CellState::OutOfPlay) {
            m_view.drawCell(cell);
        }
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        m_view.showRack(seat, false);
        for (TileId slot = 0; slot < kTiles; ++slot) {
            m_view.drawRackSlot(seat, slot);
        }
    }
    if (!m_state.gameOver) {
        m_view.showRack(m_state.currentSeat, true);
    }
    m_view.setTurnIndicator(m_state.seats[m_state.currentSeat].name, !m_state.gameOver);
    for (int c = 0; c < kCommands; ++c) {
        const CommandState command = m_state.commands[c];
        m_view.setCommandState(static_cast<Command>(c), command.shown, command.on);
    }
    m_view.repaintAll();
}

void TurnController::onRestore(const GameState& restored) {
    if (m_phase == Phase::Closed) {
        return;
    }
    // Comes before the state is replaced: a move found for the old game must not be played in the
    // restored one.
    dropWaits();
    m_state = restored;
    applyChoices();
    m_phase = Phase::NoGame;
    ++m_steps;
    showWholeGame();
    if (m_state.gameOver) {
        endGame(m_state);
        endOfGame();
        return;
    }
    nextTurn();
}

}  // namespace tarnivel
