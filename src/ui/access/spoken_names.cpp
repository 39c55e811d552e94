/*
 * Builds the labels and sentences a screen reader speaks about the game, and stores such text on
 * widgets. The static methods take a game state, or single values from it, and return translated
 * text without changing the game. Small helpers word a tile, a cell or a list of sides, and the
 * longer names, hints and summaries are put together from them. The two summaries depend on
 * timing: one needs the state after a placement has been resolved, the other the state after it
 * has been undone. The free functions at the end keep their text and the focus mark on the widget
 * itself.
 */
#include "ui/access/spoken_names.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace tarnivel {

namespace {

// "top", "top and right", "top, right and left": the sides in clockwise order from the top.
QString sideList(const QStringList& sides) {
    // The list must not be empty, as front() is read either way; sides() calls this only for a
    // kind of edge it has found. A single side returns here, since the code below would name it
    // twice: "top and top".
    if (sides.size() == 1) {
        return sides.front();
    }
    QString list = sides.front();
    // Adds the middle sides with commas and leaves the last one for the "and" below. For top,
    // right and left it runs once, with i = 1, and gives "top, right"; for two sides it does not
    // run.
    for (qsizetype i = 1; i + 1 < sides.size(); ++i) {
        // The helpers are free functions with no tr() of their own; borrowing the class's keeps
        // their texts in its translation context.
        list = SpokenNames::tr("%1, %2", "a list of tile sides").arg(list, sides[i]);
    }
    return SpokenNames::tr("%1 and %2", "the last two tile sides of a list")
        .arg(list, sides.back());
}

QString sideName(Side side) {
    switch (side) {
        case kTop:
            return SpokenNames::tr("top", "tile side");
        case kRight:
            return SpokenNames::tr("right", "tile side");
        case kBottom:
            return SpokenNames::tr("bottom", "tile side");
        default:
            return SpokenNames::tr("left", "tile side");
    }
}

QString tileWords(Seat seat, TileId tile, Rotation rotation) {
    // The two-string arg() fills both places in one pass, so the second text cannot land in a
    // marker that the first brought in.
    return SpokenNames::tr("%1 tile, %2", "a tile on the board: colour, sides")
        .arg(SpokenNames::seatColour(seat), SpokenNames::sides(tile, rotation));
}

// A cell inside a sentence: "row 3, column 4".
QString placeWords(Cell cell, int playerCount) {
    return SpokenNames::tr("row %1, column %2", "a board cell inside a sentence")
        .arg(SpokenNames::lineNumber(rowOf(cell), playerCount))
        .arg(SpokenNames::lineNumber(columnOf(cell), playerCount));
}

QString numberedTile(Seat seat, TileId tile) {
    return SpokenNames::tr("%1 tile %2", "a rack tile: colour, number")
        .arg(SpokenNames::seatColour(seat))
        .arg(tile);
}

}  // namespace

QString SpokenNames::seatColour(Seat seat) {
    switch (seat) {
        case 0:
            return tr("Blue");
        case 1:
            return tr("Green");
        case 2:
            return tr("Red");
        default:
            return tr("Black");
    }
}

int SpokenNames::lineNumber(int gridIndex, int playerCount) {
    // The 5 x 5 and 6 x 6 boards leave the grid's first row and column out of play; the 7 x 7
    // board, and the full grid shown before the first game, start at the grid's first.
    const int first = playerCount == 2 || playerCount == 3 ? 1 : 0;
    return gridIndex - first + 1;
}

QString SpokenNames::sides(TileId tile, Rotation rotation) {
    QStringList swords;
    QStringList shields;
    // The lists take their order from this loop, and sideList() keeps it. An edge that is neither
    // Sword nor Shield goes into neither list and so stays unspoken.
    for (Side side = 0; side < kSides; ++side) {
        const EdgeKind kind = edgeToward(tile, rotation, side);
        if (kind == EdgeKind::Sword) {
            swords << sideName(side);
        } else if (kind == EdgeKind::Shield) {
            shields << sideName(side);
        }
    }
    QStringList parts;
    if (!swords.isEmpty()) {
        // The number of sides picks the wording: top alone gives "Sword top", top and right give
        // "Swords top and right".
        parts << (swords.size() == 1 ? tr("Sword %1") : tr("Swords %1")).arg(sideList(swords));
    }
    if (!shields.isEmpty()) {
        parts << (shields.size() == 1 ? tr("Shield %1") : tr("Shields %1")).arg(sideList(shields));
    }
    // Without this a tile with no Sword and no Shield would yield an empty text, and its cell's
    // name would end in a bare comma.
    if (parts.isEmpty()) {
        return tr("all sides open");
    }
    return parts.join(tr(", ", "between the Swords and the Shields of a tile"));
}

QString SpokenNames::cellName(const GameState& state, Cell cell, bool underCursor) {
    const QString place = tr("Row %1, column %2")
                              .arg(lineNumber(rowOf(cell), state.playerCount))
                              .arg(lineNumber(columnOf(cell), state.playerCount));
    // The cell indexes the board directly, so it must be a real grid cell and not kNoCell.
    const BoardCell& board = state.board[cell];
    QString content;
    // There is no default, so a compiler can warn about a CellState without a case; its content
    // would stay empty.
    switch (board.state) {
        case CellState::Blocked:
            content = tr("barred");
            break;
        case CellState::Occupied:
            content = tileWords(board.placed.owner, board.placed.tile, board.placed.rotation);
            break;
        case CellState::OutOfPlay:
            content = tr("out of play");
            break;
        case CellState::Empty:
            content = tr("empty");
            break;
    }
    // The second argument of tr() is more than a note to translators: it also keeps this "%1: %2"
    // apart from the same text in slotName(), so the two can be translated differently.
    const QString name = tr("%1: %2", "a board cell: place, content").arg(place, content);
    return underCursor ? tr("%1, cursor", "the board cell under the keyboard cursor").arg(name)
                       : name;
}

QString SpokenNames::slotName(const GameState& state, Seat seat, TileId slot, bool selected) {
    // The slot index serves as the tile's number too, which is why a played tile can still be
    // named from its slot alone.
    const RackSlot& rackSlot = state.racks[seat].slots[slot];
    const QString tile = numberedTile(seat, slot);
    const QString name =
        rackSlot.available
            ? tr("%1: %2", "a rack tile: tile, sides").arg(tile, sides(slot, rackSlot.rotation))
            : tr("%1: played", "a rack slot whose tile has left the rack").arg(tile);
    return selected ? tr("%1, selected", "the rack tile under the keyboard selection").arg(name)
                    : name;
}

QString SpokenNames::previewDescription(Seat seat, TileId slot, Rotation rotation) {
    return tr("%1 tile %2 here: %3", "the tile that the keyboard cursor shows on a free cell")
        .arg(seatColour(seat))
        .arg(slot)
        .arg(sides(slot, rotation));
}

QString SpokenNames::hint(Seat seat, TileId slot, Rotation rotation, Cell cell, int playerCount) {
    return tr("Hint: %1 on %2: %3.", "a suggested move: rack tile, cell, sides as turned")
        .arg(numberedTile(seat, slot), placeWords(cell, playerCount), sides(slot, rotation));
}

QString SpokenNames::placementSummary(const GameState& state) {
    const UndoRecord& undo = state.undo;
    const Cell cell = undo.lastCell;
    const Seat seat = undo.undoSeat;
    const TileId tile = undo.lastTile;
    const QString player = seatName(state.seats[seat]);
    QStringList parts;
    // The rotation comes from the rack slot because a tile that lost its fight is no longer on the
    // board cell. A seat without a name is called by its colour. All four texts go in with one
    // arg() call, so a player's name containing "%2" is spoken as typed.
    parts << tr("%1 placed %2 on %3: %4.", "who, which tile, where, its sides")
                 .arg(player.isEmpty() ? seatColour(seat) : player, numberedTile(seat, tile),
                      placeWords(cell, state.playerCount),
                      sides(tile, state.racks[seat].slots[tile].rotation));
    for (Side side = 0; side < kSides; ++side) {
        const std::optional<BoardCell>& before = undo.snapshot[side];
        const Cell neighbour = neighbourOf(cell, side);
        // A neighbour counts as taken if it held a tile in the snapshot and holds none now. The
        // optional is tested before it is read.
        if (before && before->state == CellState::Occupied &&
            state.board[neighbour].state != CellState::Occupied) {
            parts << tr("It took %1 on %2.", "a neighbour the placed tile removed")
                         .arg(numberedTile(before->placed.owner, before->placed.tile),
                              placeWords(neighbour, state.playerCount));
        }
    }
    // The placed tile's own cell tells its fate: if it is not occupied after the fight, the tile
    // was removed.
    if (state.board[cell].state != CellState::Occupied) {
        parts << tr("It was lost.", "the placed tile was removed");
    }
    QStringList barred;
    for (Cell around = 0; around < kBoardCells; ++around) {
        if (state.board[around].state == CellState::Blocked) {
            barred << placeWords(around, state.playerCount);
        }
    }
    if (!barred.isEmpty()) {
        // Semicolons part the cells because each place has a comma of its own, as in "row 2,
        // column 3; row 2, column 4".
        parts << tr("Barred: %1.", "the cells barred for the next move")
                     .arg(barred.join(tr("; ", "between barred cells")));
    }
    return parts.join(QLatin1Char(' '));
}

// The seats' names and the board come from the state after the Undo, but the move itself comes
// from the record passed in, so the caller must copy that record before undoing.
QString SpokenNames::undoSummary(const GameState& state, const UndoRecord& undone) {
    const Seat seat = undone.undoSeat;
    const Cell cell = undone.lastCell;
    const QString player = seatName(state.seats[seat]);
    QStringList parts;
    parts << tr("Undone: %1's %2 taken back from %3.", "who, which tile, from where")
                 .arg(player.isEmpty() ? seatColour(seat) : player,
                      numberedTile(seat, undone.lastTile), placeWords(cell, state.playerCount));
    for (Side side = 0; side < kSides; ++side) {
        const std::optional<BoardCell>& before = undone.snapshot[side];
        const Cell neighbour = neighbourOf(cell, side);
        // kNoCell is ruled out before the neighbour is used as an index into the board.
        if (before && before->state == CellState::Occupied && neighbour != kNoCell &&
            state.board[neighbour].state == CellState::Occupied) {
            parts << tr("%1 is back on %2.", "a tile the undone placement had taken")
                         .arg(numberedTile(before->placed.owner, before->placed.tile),
                              placeWords(neighbour, state.playerCount));
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString SpokenNames::gameOpened(const GameState& state, const QString& fileName) {
    QStringList seats;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        // A seat with an empty name is left out of the list, and the others keep their own
        // colours: with seats 0 and 2 named, the list gives Blue and Red.
        if (!state.seats[seat].name.empty()) {
            seats << tr("%1, %2", "a seat of an opened game: name, colour")
                         .arg(seatName(state.seats[seat]), seatColour(seat));
        }
    }
    const QString list = seats.join(tr("; ", "between the seats of an opened game"));
    return fileName.isEmpty()
               ? tr("The unfinished game is back: %1.", "the seats of the restored game").arg(list)
               : tr("Opened %1: %2.", "the file's name, the seats of its game").arg(fileName, list);
}

QString SpokenNames::seatName(const SeatInfo& seat) {
    // Both conditions are needed: a person who chose the name "computer" keeps it untranslated,
    // and so does a computer seat with another name. The comparison is with the stored word, not
    // its translation.
    if (seat.isComputer() && seat.name == "computer") {
        return tr("computer", "the name of a seat the program plays");
    }
    return QString::fromStdString(seat.name);
}

QString SpokenNames::toMove(Seat seat) {
    return tr("%1 to move", "the turn indicator's description: the colour to move")
        .arg(seatColour(seat));
}

QString SpokenNames::cannotPlaceHere() {
    return tr("Cannot place here", "a refused Enter on a barred or taken cell");
}

QString SpokenNames::gameOver() {
    return tr("The game is over.");
}

QString SpokenNames::computerCheckName(Seat seat) {
    return tr("%1 is played by the computer").arg(seatColour(seat));
}

QString SpokenNames::tallyNameCell(Seat seat, const QString& name) {
    return tr("%1 player: %2", "End of Game table").arg(seatColour(seat), name);
}

QString SpokenNames::tallyTilesCell(Seat seat, int tiles) {
    return tr("%1 tiles: %2", "End of Game table").arg(seatColour(seat)).arg(tiles);
}

QString SpokenNames::tallyScoreCell(Seat seat, int score) {
    return tr("%1 score: %2", "End of Game table").arg(seatColour(seat)).arg(score);
}

// The toolkit's setters announce every call, through QAccessible::updateAccessibility with a
// NameChanged or DescriptionChanged event, even one that sets the same text again: so the text
// is set only when it changes, and the window may renew its names at every redraw.
bool setSpokenName(QWidget& widget, const QString& name) {
    // A widget that was never named counts as having an empty name, so giving it an empty one
    // returns false.
    if (widget.accessibleName() == name) {
        return false;
    }
    widget.setAccessibleName(name);
    return true;
}

bool setSpokenDescription(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() == description) {
        return false;
    }
    widget.setAccessibleDescription(description);
    return true;
}

namespace {

// The key of a dynamic property, shared by the setter and the getter below. The mark lives on the
// widget and goes when the widget is destroyed.
constexpr const char* kSpokenFocus = "tarnivelSpokenFocus";

}  // namespace

// Changes the given widget only and sends no accessibility event itself. Moving the mark therefore
// takes two calls, false for the old widget and true for the new one.
void setSpokenFocus(QWidget& widget, bool focused) {
    widget.setProperty(kSpokenFocus, focused);
}

// A widget that was never marked returns an invalid QVariant, which toBool() turns into false.
bool hasSpokenFocus(const QWidget& widget) {
    return widget.property(kSpokenFocus).toBool();
}

}  // namespace tarnivel
