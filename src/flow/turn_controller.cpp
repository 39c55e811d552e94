#include "flow/turn_controller.h"

#include <utility>

#include "rules/game_view.h"
#include "rules/placement.h"
#include "rules/undo.h"
#include "seams/clock.h"
#include "seams/random.h"

namespace tarnivel {

TurnController::TurnController(GameView& view, Clock& clock, Random& random)
    : m_view(view), m_clock(clock), m_random(random) {
    m_random.reseed(m_clock.seed());
}

bool TurnController::enabled(Command command) const {
    const CommandState state = commandState(m_state, command);
    return state.shown && state.on && !m_state.quitRequested;
}

void TurnController::onStart() {
    onNewGameCommand();
}

void TurnController::onNewGameCommand() {
    if (!enabled(Command::NewGame)) {
        return;
    }
    m_state.gameOver = true;
    m_view.showNewGameDialog([this](const SeatEntries& entries) {
        return !m_state.quitRequested && SetUpNewGame(m_state, m_view, m_random, entries);
    });
    if (m_state.gameOver) {
        return;
    }
    runComputerTurns();
}

void TurnController::onTileDropped(Cell cell, Seat seat, TileId slot) {
    // A drop is taken only from the human seat to move, onto a free cell; anything else leaves
    // the game and the Undo command exactly as they were.
    if (m_state.gameOver || m_state.quitRequested || seat != m_state.currentSeat ||
        m_state.seats[seat].isComputer || !isDraggable(m_state, seat, slot) || cell < 0 ||
        cell >= kBoardCells || m_state.board[cell].state != CellState::Empty) {
        return;
    }
    switchCommand(m_state, m_view, Command::Undo, true, false);

    RackSlot& rackSlot = m_state.racks[seat].slots[slot];
    const Rotation rotation = rackSlot.rotation;
    m_state.board[cell] = BoardCell{CellState::Occupied, PlacedTile{seat, slot, rotation}};
    m_view.refreshCell(cell);
    rackSlot.available = false;
    m_view.drawRackSlot(seat, slot);
    m_view.setBusy(true);

    // PlaceTile counts one step of the game. Any further step means that its End of Game dialog
    // was opened, and a new game may have been started from there: either way this drop's game
    // is over.
    const std::uint64_t placed = m_state.generation + 1;
    PlaceTile(m_state, m_view, m_clock, cell, slot, rotation);
    if (m_state.gameOver || m_state.generation != placed) {
        return;
    }
    switchCommand(m_state, m_view, Command::Undo, true, true);
    runComputerTurns();
}

void TurnController::onRackTileClicked(Seat seat, TileId slot) {
    if (seat < 0 || seat >= kSeats || slot < 0 || slot >= kTiles ||
        !isDraggable(m_state, seat, slot)) {
        return;
    }
    RackSlot& rackSlot = m_state.racks[seat].slots[slot];
    rackSlot.rotation = turnClockwise(rackSlot.rotation);
    m_view.drawRackSlot(seat, slot);
}

void TurnController::onUndoCommand() {
    if (!enabled(Command::Undo)) {
        return;
    }
    UndoLastMove(m_state, m_view);
}

void TurnController::onEndGameCommand() {
    if (!enabled(Command::EndGame)) {
        return;
    }
    if (!m_view.confirm(kEndGameQuestion, kEndGameTitle) || m_state.quitRequested ||
        m_state.gameOver) {
        return;
    }
    m_state.gameOver = true;
    EndOfGame(m_state, m_view);
}

void TurnController::onShowScoresCommand() {
    if (!enabled(Command::ShowScores)) {
        return;
    }
    EndOfGame(m_state, m_view);
}

void TurnController::onQuitCommand() {
    if (m_state.quitRequested) {
        return;
    }
    m_state.quitRequested = true;
    m_state.gameOver = true;
    ++m_state.generation;
    m_view.endProgram();
}

void TurnController::runComputerTurns() {
    while (!m_state.gameOver && m_state.seats[m_state.currentSeat].isComputer) {
        const Seat seat = m_state.currentSeat;
        ++m_thinking;
        const auto played = ComputerMove(m_state, m_view, m_clock, m_random, m_choices[seat]);
        --m_thinking;
        if (!played) {
            // Abandoned: a command handled during a yield has already put the game where it
            // should be (a human to move, or the game over), or restored another game, whose
            // computer seats this loop then plays.
            if (std::exchange(m_restoredWhileThinking, false) && !m_state.quitRequested) {
                continue;
            }
            return;
        }
        if (m_observer) {
            m_observer(seat, *played);
        }
    }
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
    if (m_state.quitRequested) {
        return;
    }
    // A step past anything the game on screen has seen, so that a computer move or a drop of
    // that game finds it gone.
    const std::uint64_t generation = m_state.generation + 1;
    m_state = restored;
    m_state.generation = generation;
    m_state.quitRequested = false;
    m_state.interruptRequested = false;
    showWholeGame();
    if (m_state.gameOver) {
        EndOfGame(m_state, m_view);
        return;
    }
    if (m_thinking > 0) {
        m_restoredWhileThinking = true;
        return;
    }
    runComputerTurns();
}

}  // namespace tarnivel
