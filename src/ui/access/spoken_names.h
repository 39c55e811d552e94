// What a screen reader says for the board, the racks and the dialogs: the same facts that a
// sighted player reads off the pictures, in words. The window sets each name where it sets the
// picture it describes, so that the two cannot drift apart.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "rules/game_state.h"

class QWidget;

namespace tarnivel {

class SpokenNames {
    Q_DECLARE_TR_FUNCTIONS(SpokenNames)

public:
    // "Blue", "Green", "Red" or "Black". @pre 0 <= seat < 4.
    static QString seatColour(Seat seat);

    // The sides of a tile as it is turned, Swords first, then Shields; Open sides are not
    // named: "Swords top and right, Shield left".
    static QString sides(TileId tile, Rotation rotation);

    // The number a row or column of the grid (0..6) is read by on a board of `playerCount`
    // seats: 1 for the first in play, from the top or the left, up to 5, 6 or 7.
    static int lineNumber(int gridIndex, int playerCount);

    // A board cell: "Row 3, column 4: empty", "...: barred" or "...: Red tile, Swords top and
    // right, Shield left". Rows and columns are numbered from 1 on every board, as lineNumber
    // numbers them. Under the keyboard cursor ", cursor" follows.
    static QString cellName(const GameState& state, Cell cell, bool underCursor);

    // A rack slot: "Blue tile 5: Shields top and left", or "Blue tile 5: played" once the tile
    // has left the rack; tiles carry their numbers 0..16, in rack order. The keyboard
    // selection adds ", selected".
    static QString slotName(const GameState& state, Seat seat, TileId slot, bool selected);

    // The tile that the keyboard cursor shows on a free cell, turned by `rotation`: "Blue tile
    // 4 here: Shield top".
    static QString previewDescription(Seat seat, TileId slot, Rotation rotation);

    // A hint, in an announcement: "Hint: Blue tile 4 on row 3, column 4: Shield top.", on a
    // board of `playerCount` seats.
    static QString hint(Seat seat, TileId slot, Rotation rotation, Cell cell, int playerCount);

    // What the last placement did, read from the game's undo record and board once the tile has
    // fought: "Ann placed Blue tile 5 on row 3, column 4: Swords top and right. It took Red tile
    // 2 on row 3, column 5. Barred: row 2, column 3; row 2, column 4." A tile that lost adds "It
    // was lost." @pre a placement has been resolved and not taken back.
    static QString placementSummary(const GameState& state);

    // What an Undo took back, read from the undo record `undone` as it stood before the Undo and
    // the game after it: "Undone: Ann's Blue tile 5 taken back from row 3, column 4. Red tile 2
    // is back on row 3, column 5."
    static QString undoSummary(const GameState& state, const UndoRecord& undone);

    // A game put on the board from a record: the file's name, or for the unfinished game
    // restored at start an empty one, and the seats in play: "Opened game.tarnivel: Ann, Blue;
    // Bob, Red." or "The unfinished game is back: Ann, Blue; Bob, Red."
    static QString gameOpened(const GameState& state, const QString& fileName);

    // The name a seat is shown by: its own, but for a computer seat named "computer" the word
    // in the program's language.
    static QString seatName(const SeatInfo& seat);

    // The turn indicator's description: "Blue to move".
    static QString toMove(Seat seat);

    // A refused Enter on the board: "Cannot place here".
    static QString cannotPlaceHere();

    // The end of a game, in an announcement: "The game is over."
    static QString gameOver();

    // A New Game row's Computer check box: "Blue is played by the computer".
    static QString computerCheckName(Seat seat);

    // The End of Game table's cells, by row: "Blue player: Ann", "Blue tiles: 7",
    // "Blue score: 12".
    static QString tallyNameCell(Seat seat, const QString& name);
    static QString tallyTilesCell(Seat seat, int tiles);
    static QString tallyScoreCell(Seat seat, int score);
};

// Gives `widget` the accessible name `name`, telling assistive technology when it changes:
// true if it did, false if the name was already `name` and nothing was announced.
bool setSpokenName(QWidget& widget, const QString& name);
// As setSpokenName, for the accessible description.
bool setSpokenDescription(QWidget& widget, const QString& description);
// Marks `widget` (a rack slot or a board cell) as the one keyboard play's mark stands on, or
// not: its element then reads as focused, as assistive technology is told with a Focus event
// when the mark reaches it, though the keyboard stays with the main window.
void setSpokenFocus(QWidget& widget, bool focused);
// Whether setSpokenFocus last marked `widget` as focused.
bool hasSpokenFocus(const QWidget& widget);

// For assistive technology: the board square becomes a table of the cells in play with row and
// column headers, the rack's slots buttons that a press turns, the announcer a notification.
// Once per program; later calls do nothing.
void installBoardRoles();

}  // namespace tarnivel
