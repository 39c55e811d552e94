// The widgets of the board: the board square, the board cells and the rack slots. They draw what
// the main window tells them and report the mouse; none of them decides anything about the game.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

#include "rules/game_state.h"

class QMimeData;

namespace tarnivel {

// The side of a board cell or rack slot, frame included.
inline constexpr int kBoxSize = 41;

// What a drag of a rack tile carries.
struct DraggedTile {
    Seat seat = 0;
    TileId slot = 0;
};

// The drag's data for a tile, and the tile read back from a drag's data (nothing for data that
// is not a tile of this program or names no seat and slot in range).
QMimeData* tileMimeData(DraggedTile tile);
std::optional<DraggedTile> draggedTile(const QMimeData* data);

// A filled rectangle with a one-pixel border: the board square.
class BoardSquare : public QWidget {
public:
    BoardSquare(QWidget* parent, const QColor& fill, const QColor& border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
};

// A 41 x 41 box holding one 39 x 39 picture or none. Framed, it draws a one-pixel black frame
// and the picture inside it; unframed, the picture sits at the box's top-left corner. Where
// there is no picture, whatever lies below shows through.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(QWidget* parent, bool framed);

    void setPicture(const QPixmap* picture);
    const QPixmap* picture() const { return m_picture; }
    bool isFramed() const { return m_framed; }
    void setFramed(bool framed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_framed;
    const QPixmap* m_picture = nullptr;
};

// A rack slot: a click (press and release without a drag) and the start of a drag are reported.
class RackSlotBox : public PictureBox {
    Q_OBJECT

public:
    RackSlotBox(QWidget* parent, Seat seat, TileId slot);

    Seat seat() const { return m_seat; }
    TileId slot() const { return m_slot; }

    // Asked when a drag would start: whether this slot may be dragged now.
    std::function<bool()> canDrag;
    // A press and release on the slot without a drag.
    std::function<void()> onClick;
    // Around the drag's own event loop: called as it starts and once it has ended.
    std::function<void()> onDragStarted;
    std::function<void()> onDragEnded;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Seat m_seat;
    TileId m_slot;
    std::optional<QPoint> m_pressedAt;
};

// A board cell: reports a dragged rack tile's enter, leave and drop. While the tile is over it,
// the cell accepts the drag only where `takesDrop` says a drop would be taken (every tile when
// it is unset), so that the pointer tells a refused cell from a free one.
class BoardCellBox : public PictureBox {
    Q_OBJECT

public:
    BoardCellBox(QWidget* parent, Cell cell);

    Cell cell() const { return m_cell; }

    std::function<bool(DraggedTile)> takesDrop;
    // As a tile's drag enters the cell and at each move over it: a cell freed under a drag
    // that is already there shows it from the next move.
    std::function<void(DraggedTile)> onDragOver;
    std::function<void()> onDragLeave;
    std::function<void(DraggedTile)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Accepts or refuses the drag's enter or move event for `tile`.
    void answerDrag(QDragMoveEvent& event, DraggedTile tile) const;

    Cell m_cell;
};

}  // namespace tarnivel
