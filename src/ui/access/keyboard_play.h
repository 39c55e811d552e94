// Playing a turn from the keyboard: a selection in the rack of the seat to move, and a cursor on
// the board that shows the selected tile as a drag does. Every move is made through the turn
// controller's own commands, exactly as the mouse makes it; the keys only choose the tile, its
// turns and the cell.
//
// In the rack, Left and Right move the selection over the available tiles (wrapping); in the
// side racks (Green's and Black's two columns) the arrows move it as the tiles stand, Up and
// Down along a column and Left and Right across to the other one; Space
// turns the selected tile and Enter takes it to the board. On the board the arrows move the
// cursor within the cells in play, Space turns the tile, Enter places it and Esc takes it back
// to the rack. The marks show from the first key of keyboard play, and go when the mouse is
// used or a computer seat is to move.
//
// A hint shows the Expert search's move the same way: the ring on the tile, the cursor on the
// cell and the tile's picture there, turned as suggested, without touching the rack or the
// game. Enter places the hinted move; any other key or click takes the hint away, and what the
// keyboard held before it (a tile carried on the board) comes back.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ai/computer_player.h"
#include "rules/game_state.h"
#include "ui/board/picture_boxes.h"

class QMenuBar;

namespace tarnivel {

class StrongThinker;
class TurnController;

// The seed of the hint's search in `state` at the session's step `step` (TurnController::steps):
// the same position always gets the same hint.
std::uint64_t hintSeed(const GameState& state, std::uint64_t step);

// A ring drawn around a rack slot's picture or on a board cell's frame, never over a picture.
// It lets the mouse through to what lies below.
class KeyMark : public QWidget {
public:
    // `onFrame`: a one-pixel ring on the 41 x 41 box of a board cell, in dashes of yellow and
    // black, so that some of it stands out at least 3:1 against whatever lies beside it (the
    // pictures' black edges, the board's fill, the barred cell's cyan); otherwise a two-pixel
    // yellow ring two pixels outside the 39 x 39 picture of a rack slot.
    KeyMark(QWidget* parent, bool onFrame);

    // Puts the mark on the box whose top-left corner is `boxCorner` and shows it.
    void showAt(QPoint boxCorner);
    // For a while, the ring is drawn red: a refused placement.
    void flashRefused();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_onFrame;
    bool m_refused = false;
    QTimer* m_refusedFor;
};

// Lets a lone Alt, pressed and let go, leave `bar` alone: the style would put the bar in a
// navigation mode with nothing highlighted, which swallowed the next key (an arrow meant for the
// board). Alt with a menu's access key still opens that menu, and the bar looks as before.
void keepLoneAltFromMenuBar(QMenuBar& bar);

class KeyboardPlay final : public QObject {
public:
    // What the window lends to keyboard play.
    struct Window {
        // The main window, whose keys are read, and the widget the board is laid out on.
        QWidget* frame = nullptr;
        QWidget* client = nullptr;
        // Shows the tile on the cell, turned by `rotation`, as a drag entering it does (nothing
        // on a cell not free), and takes the preview away again as a drag leaving it does.
        std::function<void(Cell, DraggedTile, Rotation rotation)> showPreview;
        std::function<void(Cell)> hidePreview;
        // The marks on this cell or slot came or went: its spoken name is to be renewed.
        std::function<void(Cell)> marksMovedOnCell;
        std::function<void(Seat, TileId)> marksMovedOnSlot;
        // The widgets of a cell and of a slot.
        std::function<QWidget*(Cell)> cellBox;
        std::function<QWidget*(Seat, TileId)> slotBox;
        // Tells assistive technology `text` (a refused Enter), if set.
        std::function<void(const QString&)> announce;
        // Tells it a hint, if set; else `announce` does.
        std::function<void(const QString&)> announceHint;
    };

    KeyboardPlay(TurnController& controller, Window window);
    ~KeyboardPlay() override;

    // The board cell under the cursor, while the marks show and a tile is on the board.
    std::optional<Cell> cursorCell() const;
    // The selected rack slot of the seat to move, while the marks show.
    std::optional<TileId> selectedSlot() const;

    // To be called whenever the game may have moved on (a rack shown or hidden, a new board):
    // a new turn starts the selection afresh, and a computer seat to move or the end of the
    // game takes the marks away.
    void gameMayHaveMoved();

    // Whether a person is to move, whose turn a hint could be shown for.
    bool humanToMove() const;
    // Starts the Expert search for the person to move on a worker thread, over a copy of the
    // game; its move shows as a hint when it is done, unless the game has moved on or input
    // has come in meanwhile. A hint shown or searched before is dropped first.
    void requestHint();
    // Whether a hint's search is running, and whether a hint is shown.
    bool hintSearching() const { return m_hintSearch != nullptr; }
    bool hintShown() const { return m_hintRotation.has_value(); }
    // The search a hint runs on its worker: the Expert search unless a test says
    // otherwise.
    void setHintSearch(StrongSearch search) { m_searchForHint = std::move(search); }
    // The turn of the tile the cursor shows: the hint's, or else the rack slot's.
    Rotation previewRotation() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Place { Rack, Board };

    bool handleKey(int key, bool autoRepeat);
    void selectNext(int step);
    // In a rack of two columns: the selection moves to the nearest available tile across
    // (`across` -1 left, 1 right) or along the column (`down` -1 up, 1 down); it stays at an end.
    void selectToward(int across, int down);
    std::optional<TileId> lowestAvailable() const;
    void takeToBoard();
    void moveCursor(int rowStep, int columnStep);
    void turnSelected();
    void placeOnCursor();
    void backToRack();
    void stopShowing();
    void showMarks();
    void hintFound();
    // Takes a shown hint away and stops its search; true if there was either. What the
    // keyboard held before the hint comes back.
    bool dropHint();
    // Places the shown hint's move, through the controller as Enter places a tile.
    void takeHint();

    TurnController& m_controller;
    const GameState& m_state;
    Window m_window;
    KeyMark* m_slotMark;
    KeyMark* m_cellMark;

    // The turn the selection belongs to: the game's step and the seat to move.
    std::uint64_t m_turnGeneration = 0;
    Seat m_turnSeat = -1;
    bool m_shown = false;
    bool m_dragOver = false;
    Place m_place = Place::Rack;
    std::optional<TileId> m_slot;
    Cell m_cursor = kNoCell;
    // The marks' place as last told to the window, to renew only the names that change.
    std::optional<Cell> m_namedCell;
    std::optional<std::pair<Seat, TileId>> m_namedSlot;
    // The cell or slot that assistive technology was last told the marks stand on.
    QWidget* m_marked = nullptr;

    // The hint's search, polled from the event loop, and the turn it was asked in.
    std::unique_ptr<StrongThinker> m_hintSearch;
    StrongSearch m_searchForHint;
    QTimer* m_hintPoll;
    std::uint64_t m_hintGeneration = 0;
    Seat m_hintSeat = -1;
    // While a hint is shown, the turn it shows the selected tile in.
    std::optional<Rotation> m_hintRotation;
    // While a hint is shown, what the keyboard held before it, in the turn it was shown in.
    struct HeldBeforeHint {
        std::uint64_t generation = 0;
        Seat seat = -1;
        bool shown = false;
        bool onBoard = false;
        std::optional<TileId> slot;
        Cell cursor = kNoCell;
    };
    std::optional<HeldBeforeHint> m_beforeHint;
};

}  // namespace tarnivel
