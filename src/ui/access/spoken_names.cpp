#include "ui/access/spoken_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>

#include "ui/board/picture_boxes.h"

namespace tarnivel {

namespace {

// "top", "top and right", "top, right and left": the sides in clockwise order from the top.
QString sideList(const QStringList& sides) {
    if (sides.size() == 1) {
        return sides.front();
    }
    QString list = sides.front();
    for (qsizetype i = 1; i + 1 < sides.size(); ++i) {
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
    return SpokenNames::tr("%1 tile, %2", "a tile on the board: colour, sides")
        .arg(SpokenNames::seatColour(seat), SpokenNames::sides(tile, rotation));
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

QString SpokenNames::sides(TileId tile, Rotation rotation) {
    QStringList swords;
    QStringList shields;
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
        parts << (swords.size() == 1 ? tr("Sword %1") : tr("Swords %1")).arg(sideList(swords));
    }
    if (!shields.isEmpty()) {
        parts << (shields.size() == 1 ? tr("Shield %1") : tr("Shields %1")).arg(sideList(shields));
    }
    if (parts.isEmpty()) {
        return tr("all sides open");
    }
    return parts.join(tr(", ", "between the Swords and the Shields of a tile"));
}

QString SpokenNames::cellName(const GameState& state, Cell cell, bool underCursor) {
    const QString place = tr("Row %1, column %2").arg(rowOf(cell)).arg(columnOf(cell));
    const BoardCell& board = state.board[cell];
    QString content;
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
    const QString name = tr("%1: %2", "a board cell: place, content").arg(place, content);
    return underCursor ? tr("%1, cursor", "the board cell under the keyboard cursor").arg(name)
                       : name;
}

QString SpokenNames::slotName(const GameState& state, Seat seat, TileId slot, bool selected) {
    const RackSlot& rackSlot = state.racks[seat].slots[slot];
    const QString tile =
        tr("%1 tile %2", "a rack tile: colour, number").arg(seatColour(seat)).arg(slot);
    const QString name =
        rackSlot.available
            ? tr("%1: %2", "a rack tile: tile, sides").arg(tile, sides(slot, rackSlot.rotation))
            : tr("%1: played", "a rack slot whose tile has left the rack").arg(tile);
    return selected ? tr("%1, selected", "the rack tile under the keyboard selection").arg(name)
                    : name;
}

QString SpokenNames::previewDescription(const GameState& state, Seat seat, TileId slot) {
    return tr("%1 tile %2 here: %3", "the tile that the keyboard cursor shows on a free cell")
        .arg(seatColour(seat))
        .arg(slot)
        .arg(sides(slot, state.racks[seat].slots[slot].rotation));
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

// Board cells are read as pictures, rack slots as the buttons that a click turns.
QAccessibleInterface* boardRoles(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(BoardCellBox::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String(RackSlotBox::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Button);
    }
    return nullptr;
}

}  // namespace

void installBoardRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(boardRoles);
        return true;
    }();
    (void)installed;
}

}  // namespace tarnivel
