#include "ui/board/picture_boxes.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tarnivel {

namespace {

const QString kTileFormat = QStringLiteral("application/x-tarnivel-tile");

QPixmap transparentDragImage() {
    QPixmap image(1, 1);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QMimeData* tileMimeData(DraggedTile tile) {
    auto* data = new QMimeData;
    data->setData(kTileFormat, QStringLiteral("%1 %2").arg(tile.seat).arg(tile.slot).toLatin1());
    return data;
}

std::optional<DraggedTile> draggedTile(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(kTileFormat)) {
        return std::nullopt;
    }
    const QList<QByteArray> parts = data->data(kTileFormat).split(' ');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool seatOk = false;
    bool slotOk = false;
    const DraggedTile tile{parts[0].toInt(&seatOk), parts[1].toInt(&slotOk)};
    if (!seatOk || !slotOk || tile.seat < 0 || tile.seat >= kSeats || tile.slot < 0 ||
        tile.slot >= kTiles) {
        return std::nullopt;
    }
    return tile;
}

BoardSquare::BoardSquare(QWidget* parent, const QColor& fill, const QColor& border)
    : QWidget(parent), m_fill(fill), m_border(border) {}

void BoardSquare::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_border);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), m_fill);
}

PictureBox::PictureBox(QWidget* parent, bool framed) : QWidget(parent), m_framed(framed) {
    resize(kBoxSize, kBoxSize);
}

void PictureBox::setPicture(const QPixmap* picture) {
    if (picture != m_picture) {
        m_picture = picture;
        update();
    }
}

void PictureBox::setFramed(bool framed) {
    if (framed != m_framed) {
        m_framed = framed;
        update();
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_framed) {
        // Four one-pixel lines drawn as rectangles, so that they stay sharp at any scale.
        const QRect box = rect();
        painter.fillRect(QRect(0, 0, box.width(), 1), Qt::black);
        painter.fillRect(QRect(0, box.height() - 1, box.width(), 1), Qt::black);
        painter.fillRect(QRect(0, 0, 1, box.height()), Qt::black);
        painter.fillRect(QRect(box.width() - 1, 0, 1, box.height()), Qt::black);
    }
    if (m_picture != nullptr) {
        const int inset = m_framed ? 1 : 0;
        painter.drawPixmap(QPoint(inset, inset), *m_picture);
    }
}

RackSlotBox::RackSlotBox(QWidget* parent, Seat seat, TileId slot)
    : PictureBox(parent, false), m_seat(seat), m_slot(slot) {}

void RackSlotBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressedAt = event->position().toPoint();
    }
}

void RackSlotBox::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    // Once the pointer has moved this far the press is no click, whether or not a drag starts.
    m_pressedAt.reset();
    if (!canDrag || !canDrag()) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(tileMimeData({m_seat, m_slot}));
    // The tile shows in the cell under the pointer, so the drag's own image must not show. The
    // toolkit shows one in any case, at least a dot, painted where no compositor makes it
    // transparent: it is kept beyond the screens' left and top edges, wherever the pointer goes.
    drag->setPixmap(transparentDragImage());
    const QRect screens = screen()->virtualGeometry();
    drag->setHotSpot(QPoint(screens.width() + 1, screens.height() + 1));
    if (onDragStarted) {
        onDragStarted();
    }
    drag->exec(Qt::MoveAction);
    if (onDragEnded) {
        onDragEnded();
    }
}

void RackSlotBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressedAt) {
        return;
    }
    m_pressedAt.reset();
    if (onClick && rect().contains(event->position().toPoint())) {
        onClick();
    }
}

BoardCellBox::BoardCellBox(QWidget* parent, Cell cell) : PictureBox(parent, true), m_cell(cell) {
    setAcceptDrops(true);
}

void BoardCellBox::answerDrag(QDragMoveEvent& event, DraggedTile tile) const {
    if (!takesDrop || takesDrop(tile)) {
        event.acceptProposedAction();
    } else {
        event.ignore();
    }
}

void BoardCellBox::dragEnterEvent(QDragEnterEvent* event) {
    const auto tile = draggedTile(event->mimeData());
    if (!tile) {
        event->ignore();
        return;
    }
    answerDrag(*event, *tile);
    if (onDragOver) {
        onDragOver(*tile);
    }
}

void BoardCellBox::dragMoveEvent(QDragMoveEvent* event) {
    // The toolkit asks again at every move: the answer for the enter is not kept.
    if (const auto tile = draggedTile(event->mimeData())) {
        answerDrag(*event, *tile);
        if (onDragOver) {
            onDragOver(*tile);
        }
    } else {
        event->ignore();
    }
}

void BoardCellBox::dragLeaveEvent(QDragLeaveEvent*) {
    if (onDragLeave) {
        onDragLeave();
    }
}

void BoardCellBox::dropEvent(QDropEvent* event) {
    const auto tile = draggedTile(event->mimeData());
    if (!tile) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDrop) {
        onDrop(*tile);
    }
}

}  // namespace tarnivel
