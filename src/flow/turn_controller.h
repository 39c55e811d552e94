// The game session: every user command enters here, becomes the rules' steps and the computer
// player's searches, and every visible change leaves through GameView. Waiting is a state of
// the session, never a loop: the computer's think is a search on a worker with a timer for its
// floor, the placement's pause a timer, a question an answer still to come; a command that
// arrives meanwhile is answered by the state it finds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ai/computer_player.h"
#include "rules/game_state.h"
#include "rules/placement.h"

namespace tarnivel {

class GameView;
class Random;
class SessionLoop;

// The shortest time a computer move takes before its tile appears, in seconds.
inline constexpr double kThinkingTime = 5.0;
// How long a placed tile is seen before it fights, in seconds.
inline constexpr double kPlacementPause = 2.0;

class TurnController {
public:
    // What the session is doing.
    enum class Phase {
        NoGame,  // no game is running (before the first, or after one ended)
        PersonToMove,
        Thinking,  // a computer seat's search and its five seconds
        Pausing,   // a placed tile is seen before it fights
        Closed,    // the program is ending: nothing more is played or asked
    };

    // Seeds `random` from `loop`. The view, loop and random source must outlive the
    // controller; the random source is the session's alone (a computer search draws from it
    // on its worker).
    TurnController(GameView& view, SessionLoop& loop, Random& random);
    ~TurnController();
    TurnController(const TurnController&) = delete;
    TurnController& operator=(const TurnController&) = delete;

    const GameState& state() const { return m_state; }
    Phase phase() const { return m_phase; }
    // Counts the steps of the session: every set-up, placement, end of game (each time the End
    // of Game handling runs), undo, restore and Quit; so that what belongs to one turn (a hint,
    // the keyboard's marks) can tell when the game has moved on.
    std::uint64_t steps() const { return m_steps; }

    // Called once, after the main window has first been shown: opens the New Game dialog.
    void onStart();
    // Opens the New Game dialog; when a game is set up there, computer seats move.
    void onNewGameCommand();
    // A rack tile of `seat`, slot `slot`, dropped on `cell`. Ignored unless a person is to move,
    // `seat` is that seat, its slot can be dragged and the cell is Empty.
    void onTileDropped(Cell cell, Seat seat, TileId slot);
    // A click on a rack tile turns it a quarter turn clockwise, if it can be dragged and the
    // session is not in a placement's pause.
    void onRackTileClicked(Seat seat, TileId slot);
    // Takes the last placement back; a computer's think is abandoned.
    void onUndoCommand();
    // Asks whether to end the game; on Yes ends it and shows the scores. While the question
    // waits, a computer move whose think is over waits with it.
    void onEndGameCommand();
    void onShowScoresCommand();
    // Asks End Game's question for a game that is to take the place of this one (an Open):
    // while it waits, a computer move whose think is over waits with it, as for End Game.
    // `answer` is called with the answer, unless the program ends first or a question is
    // already waiting.
    void askToEndGame(std::function<void(bool yes)> answer);
    // The program is ending, at once: a timer waiting is dropped, the computer's search stopped,
    // nothing more is played, paused or asked.
    void onQuitCommand();
    // Puts `restored`, a game replayed through the rules from its record, in place of the game
    // on screen and shows it whole: a running game goes on (a computer seat to move starts
    // thinking), an ended one shows its End of Game table. A computer's think is abandoned.
    // Ignored once the program is ending.
    void onRestore(const GameState& restored);

    // How the computer plays for `seat` (the evaluator unless told otherwise). A computer seat's
    // kind follows: Strong for the Strong search, Standard for any other.
    void setMoveChoice(Seat seat, MoveChoice choice);
    MoveChoice moveChoice(Seat seat) const { return m_choices[seat]; }
    // The Strong search the computer seats run, for tests; searchStrongMove when empty.
    void setStrongSearch(StrongSearch search) { m_strongSearch = std::move(search); }
    // Called after every computer move that was played, once its placement has been resolved
    // and shown.
    void setMoveObserver(std::function<void(Seat, const CandidateMove&)> observer) {
        m_observer = std::move(observer);
    }

private:
    // A tile put down and waiting out the pause.
    struct PutDown {
        Cell cell;
        TileId tile;
        Rotation rotation;
        bool byPerson;
        CandidateMove move;
    };

    bool enabled(Command command) const;
    // Gives every computer seat the kind of its move choice.
    void applyChoices();
    void switchCommand(Command command, bool shown, bool on);
    // The seat to move plays: a computer seat starts thinking, a person is waited for.
    void nextTurn();
    void startThinking();
    void thinkingFloor();
    void thinkingMaybeOver();
    // Drops the computer's think, its timer and its worker, if one is going on.
    void stopThinking();
    // Drops whatever the session waits for: the timer, the worker (stopped and waited for) and
    // what either would have brought, and a tile put down in its pause.
    void dropWaits();
    // The one sequence that puts a tile down, for a person's drop, a computer's move alike.
    void placeTile(const PutDown& putDown);
    void pauseOver();
    void endOfGame();
    // Draws every cell, rack, name, the turn indicator and the commands from the state.
    void showWholeGame();
    void showSetUp();

    GameView& m_view;
    SessionLoop& m_loop;
    Random& m_random;
    GameState m_state;
    Phase m_phase = Phase::NoGame;
    std::uint64_t m_steps = 0;
    std::array<MoveChoice, kSeats> m_choices{};
    StrongSearch m_strongSearch;
    std::function<void(Seat, const CandidateMove&)> m_observer;

    // The computer's think: when it began, whether its search and its floor are over, what the
    // search found (written by the worker, read once its end has arrived).
    double m_thinkStart = 0;
    bool m_searchOver = false;
    bool m_floorOver = false;
    std::optional<CandidateMove> m_found;
    // The End Current Game question waits for its answer.
    bool m_asking = false;
    std::optional<PutDown> m_putDown;
};

inline constexpr const char* kEndGameQuestion = "Are you sure you want to end the current game?";
inline constexpr const char* kEndGameTitle = "End Current Game";

}  // namespace tarnivel
