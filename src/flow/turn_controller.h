// The game's main loop in the sense that matters: every user command enters here, becomes calls
// of the rules and the computer player, and computer seats then move until a human is to move.
#pragma once

#include <array>
#include <functional>

#include "ai/computer_player.h"
#include "rules/game_state.h"

namespace tarnivel {

class Clock;
class GameView;
class Random;

class TurnController {
public:
    // Seeds `random` from `clock`. The view, clock and random source must outlive the
    // controller.
    TurnController(GameView& view, Clock& clock, Random& random);

    const GameState& state() const { return m_state; }

    // Called once, after the main window has first been shown: opens the New Game dialog.
    void onStart();
    // Runs the New Game dialog; when a game is set up, lets computer seats move.
    void onNewGameCommand();
    // A rack tile of `seat`, slot `slot`, dropped on `cell`. Ignored unless a game is running,
    // `seat` is the human seat to move, its slot can be dragged and the cell is Empty.
    void onTileDropped(Cell cell, Seat seat, TileId slot);
    // A click on a rack tile turns it a quarter turn clockwise, if it can be dragged.
    void onRackTileClicked(Seat seat, TileId slot);
    void onUndoCommand();
    // Asks whether to end the game; on Yes ends it and shows the scores.
    void onEndGameCommand();
    void onShowScoresCommand();
    // The program is closing: nothing more is played, paused or asked, and a computer move that
    // is thinking stops at its next yield.
    void onQuitCommand();
    // While a computer seat is to move and the game goes on, plays its move.
    void runComputerTurns();
    // Puts `restored`, a game replayed through the rules from its record, in place of the game
    // on screen and shows it whole: a running game goes on (a computer seat to move starts
    // thinking), an ended one shows its End of Game table. A computer move thinking now is
    // abandoned. Ignored once the program is closing.
    void onRestore(const GameState& restored);

    // How the computer plays for `seat` (the evaluator unless told otherwise).
    void setMoveChoice(Seat seat, MoveChoice choice) { m_choices[seat] = choice; }
    MoveChoice moveChoice(Seat seat) const { return m_choices[seat]; }
    // Called after every computer move that was played, once PlaceTile has finished.
    void setMoveObserver(std::function<void(Seat, const CandidateMove&)> observer) {
        m_observer = std::move(observer);
    }

private:
    bool enabled(Command command) const;
    // Draws every cell, rack, name, the turn indicator and the commands from the state.
    void showWholeGame();

    GameView& m_view;
    Clock& m_clock;
    Random& m_random;
    GameState m_state;
    std::array<MoveChoice, kSeats> m_choices{};
    std::function<void(Seat, const CandidateMove&)> m_observer;
    // How many computer moves are thinking (nested in one another's yields), and whether a game
    // was restored inside one: the loop of computer turns then plays on in the restored game.
    int m_thinking = 0;
    bool m_restoredWhileThinking = false;
};

inline constexpr const char* kEndGameQuestion = "Are you sure you want to end the current game?";
inline constexpr const char* kEndGameTitle = "End Current Game";

}  // namespace tarnivel
