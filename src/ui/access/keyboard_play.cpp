#include "ui/access/keyboard_play.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <algorithm>

#include "ai/strong_player.h"
#include "flow/turn_controller.h"
#include "ui/access/spoken_names.h"
#include "ui/board/board_geometry.h"
#include "ui/board/pictures.h"

namespace tarnivel {

namespace {

// Yellow stands out against the black grid lines, the board's fill and the window's background,
// and is no seat's colour.
const QColor kMarkColour(255, 255, 0);

// A refused Enter turns the cursor this colour (5:1 against the pictures' black edges) for a
// moment, in milliseconds.
const QColor kRefusedColour(255, 0, 0);
constexpr int kRefusedMs = 600;
// The length of the cursor's dashes, in pixels.
constexpr int kDash = 4;

// The slot's ring: two pixels wide, two pixels clear of the slot's 39 x 39 picture.
constexpr int kRingWidth = 2;
constexpr int kRingGap = 2;
constexpr int kRingReach = kRingWidth + kRingGap;

// How often the event loop looks whether the hint's search has ended, in milliseconds.
constexpr int kHintPollMs = 10;

// Where the keyboard takes a tile to the board: the centre cell of every board in play.
constexpr Cell kStartCell = cellAt(3, 3);

// Green's and Black's racks stand in two columns beside the board, the arrows moving as the
// tiles stand; Blue's and Red's in rows, Left and Right going through them in the slots' order.
bool standsInColumns(Seat seat) {
    return seat == 1 || seat == 3;
}

bool isPlayKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

// A key of keyboard play with no modifier but the keypad's. @pre `event` is a key event.
bool isPlainPlayKey(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isPlayKey(key.key());
}

// The application's style, but for the navigation by a lone Alt.
class NoLoneAltStyle final : public QProxyStyle {
public:
    NoLoneAltStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

std::uint64_t hintSeed(const GameState& state, std::uint64_t step) {
    // A fixed odd multiplier spreads the step and the seat over the seed's bits.
    return (step * kSeats + static_cast<std::uint64_t>(state.currentSeat) + 1) *
           0x9E3779B97F4A7C15ULL;
}

void keepLoneAltFromMenuBar(QMenuBar& bar) {
    auto* style = new NoLoneAltStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}

KeyMark::KeyMark(QWidget* parent, bool onFrame)
    : QWidget(parent), m_onFrame(onFrame), m_refusedFor(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = onFrame ? kBoxSize : kPictureSize + 2 * kRingReach;
    resize(side, side);
    m_refusedFor->setSingleShot(true);
    m_refusedFor->setInterval(kRefusedMs);
    connect(m_refusedFor, &QTimer::timeout, this, [this] {
        m_refused = false;
        update();
    });
    hide();
}

void KeyMark::flashRefused() {
    m_refused = true;
    m_refusedFor->start();
    update();
}

void KeyMark::showAt(QPoint boxCorner) {
    move(m_onFrame ? boxCorner : boxCorner - QPoint(kRingReach, kRingReach));
    show();
    raise();
}

void KeyMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int width = m_onFrame ? 1 : kRingWidth;
    const QRect box = rect();
    const QColor colour = m_refused ? kRefusedColour : kMarkColour;
    painter.fillRect(QRect(0, 0, box.width(), width), colour);
    painter.fillRect(QRect(0, box.height() - width, box.width(), width), colour);
    painter.fillRect(QRect(0, 0, width, box.height()), colour);
    painter.fillRect(QRect(box.width() - width, 0, width, box.height()), colour);
    if (m_onFrame) {
        // Black dashes between the coloured ones, from each corner on, which stay coloured.
        for (int at = kDash; at + kDash < box.width(); at += 2 * kDash) {
            const int length = std::min(kDash, box.width() - kDash - at);
            painter.fillRect(QRect(at, 0, length, 1), Qt::black);
            painter.fillRect(QRect(at, box.height() - 1, length, 1), Qt::black);
            painter.fillRect(QRect(0, at, 1, length), Qt::black);
            painter.fillRect(QRect(box.width() - 1, at, 1, length), Qt::black);
        }
    }
}

KeyboardPlay::KeyboardPlay(TurnController& controller, Window window)
    : m_controller(controller),
      m_state(controller.state()),
      m_window(std::move(window)),
      m_slotMark(new KeyMark(m_window.client, false)),
      m_cellMark(new KeyMark(m_window.client, true)),
      m_hintPoll(new QTimer(this)) {
    m_slotMark->setObjectName(QStringLiteral("keySelection"));
    m_cellMark->setObjectName(QStringLiteral("keyCursor"));
    m_window.frame->installEventFilter(this);
    // Mouse use anywhere in the window ends keyboard play's marks.
    qApp->installEventFilter(this);
    m_turnGeneration = m_controller.steps();
    m_turnSeat = m_state.currentSeat;
    m_hintPoll->setInterval(kHintPollMs);
    connect(m_hintPoll, &QTimer::timeout, this, [this] { hintFound(); });
}

KeyboardPlay::~KeyboardPlay() {
    qApp->removeEventFilter(this);
}

Rotation KeyboardPlay::previewRotation() const {
    if (m_hintRotation) {
        return *m_hintRotation;
    }
    return m_slot ? m_state.racks[m_state.currentSeat].slots[*m_slot].rotation : 0;
}

void KeyboardPlay::requestHint() {
    dropHint();
    gameMayHaveMoved();
    if (!humanToMove() || m_state.playerCount == 0) {
        return;
    }
    m_hintGeneration = m_controller.steps();
    m_hintSeat = m_state.currentSeat;
    m_hintSearch =
        std::make_unique<StrongThinker>(m_state, hintSeed(m_state, m_controller.steps()),
                                        expertBudget(m_state.playerCount), m_searchForHint);
    m_hintPoll->start();
}

void KeyboardPlay::hintFound() {
    if (!m_hintSearch->done()) {
        return;
    }
    m_hintPoll->stop();
    const std::optional<CandidateMove> move = std::exchange(m_hintSearch, nullptr)->move();
    gameMayHaveMoved();
    // A move of a turn that is over, or one that no longer fits the board, is no hint.
    const Seat seat = m_state.currentSeat;
    if (!move || m_controller.steps() != m_hintGeneration || seat != m_hintSeat || !humanToMove() ||
        move->cell < 0 || move->cell >= kBoardCells || move->tile < 0 || move->tile >= kTiles ||
        m_state.board[move->cell].state != CellState::Empty ||
        !m_state.racks[seat].slots[move->tile].available ||
        QApplication::activeModalWidget() != nullptr) {
        return;
    }
    m_beforeHint = HeldBeforeHint{m_controller.steps(),    seat,   m_shown,
                                  m_place == Place::Board, m_slot, m_cursor};
    backToRack();
    m_shown = true;
    m_slot = move->tile;
    m_place = Place::Board;
    m_cursor = move->cell;
    m_hintRotation = move->rotation;
    m_window.showPreview(m_cursor, DraggedTile{seat, move->tile}, move->rotation);
    showMarks();
    // The cursor may have stood on the cell already, with another tile or turn.
    m_window.marksMovedOnCell(m_cursor);
    if (const auto& tell = m_window.announceHint ? m_window.announceHint : m_window.announce) {
        tell(SpokenNames::hint(seat, move->tile, move->rotation, move->cell, m_state.playerCount));
    }
}

bool KeyboardPlay::dropHint() {
    const bool had = m_hintSearch != nullptr || m_hintRotation.has_value();
    m_hintPoll->stop();
    // The thinker's end asks its search to stop and waits for the worker.
    m_hintSearch.reset();
    if (m_hintRotation) {
        backToRack();
        m_shown = false;
        // What the keyboard held before the hint comes back: a tile carried on the board stays
        // where it was, turned as it was.
        if (m_beforeHint && m_beforeHint->generation == m_controller.steps() &&
            m_beforeHint->seat == m_state.currentSeat && humanToMove()) {
            m_shown = m_beforeHint->shown;
            if (m_beforeHint->slot &&
                m_state.racks[m_state.currentSeat].slots[*m_beforeHint->slot].available) {
                m_slot = m_beforeHint->slot;
                if (m_beforeHint->onBoard) {
                    m_place = Place::Board;
                    m_cursor = m_beforeHint->cursor;
                    m_window.showPreview(m_cursor, DraggedTile{m_state.currentSeat, *m_slot},
                                         previewRotation());
                }
            }
        }
        m_beforeHint.reset();
        showMarks();
    }
    return had;
}

void KeyboardPlay::takeHint() {
    const Seat seat = m_state.currentSeat;
    const TileId slot = *m_slot;
    const Rotation wanted = *m_hintRotation;
    m_hintRotation.reset();
    m_beforeHint.reset();
    // The rack's tile is turned as the hint turns it, a quarter turn at a time as a click does.
    for (int turn = 0; turn < 4 && m_state.racks[seat].slots[slot].rotation != wanted; ++turn) {
        m_controller.onRackTileClicked(seat, slot);
    }
    placeOnCursor();
    showMarks();
}

std::optional<Cell> KeyboardPlay::cursorCell() const {
    if (m_shown && m_place == Place::Board && humanToMove()) {
        return m_cursor;
    }
    return std::nullopt;
}

std::optional<TileId> KeyboardPlay::selectedSlot() const {
    // Not while the rack is hidden, as it is for a moment while the turn passes.
    if (m_shown && humanToMove() && m_slot &&
        m_window.slotBox(m_state.currentSeat, *m_slot)->isVisibleTo(m_window.frame)) {
        return m_slot;
    }
    return std::nullopt;
}

bool KeyboardPlay::humanToMove() const {
    const SeatInfo& seat = m_state.seats[m_state.currentSeat];
    return !m_state.gameOver && m_controller.phase() != TurnController::Phase::Closed &&
           !seat.name.empty() && !seat.isComputer();
}

std::optional<TileId> KeyboardPlay::lowestAvailable() const {
    for (TileId slot = 0; slot < kTiles; ++slot) {
        if (m_state.racks[m_state.currentSeat].slots[slot].available) {
            return slot;
        }
    }
    return std::nullopt;
}

void KeyboardPlay::gameMayHaveMoved() {
    if (m_controller.steps() != m_turnGeneration || m_state.currentSeat != m_turnSeat) {
        // A new turn: whatever the keyboard had on the board goes, a hint of the last turn
        // with it, and the selection starts again on the lowest tile of the rack.
        dropHint();
        backToRack();
        m_turnGeneration = m_controller.steps();
        m_turnSeat = m_state.currentSeat;
        m_slot = lowestAvailable();
    }
    if (!humanToMove()) {
        dropHint();
        backToRack();
        m_shown = false;
    } else if (m_slot && !m_state.racks[m_state.currentSeat].slots[*m_slot].available) {
        m_slot = lowestAvailable();
    }
    showMarks();
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
    const bool inWindow =
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window.frame;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (inWindow && (watched != m_window.frame || !isPlainPlayKey(*event))) {
                // Any other key in the window, a shortcut or a menu's access key among them,
                // takes the hint away and goes on as it would have.
                dropHint();
            }
            if (event->type() == QEvent::KeyPress && watched == m_window.frame) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (isPlainPlayKey(*event)) {
                    return handleKey(key->key(), key->isAutoRepeat());
                }
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::DragEnter:
            // A drag from another program that comes in a placement's pause is dropped by the
            // session, and leaves the keyboard's marks as they were for the next turn.
            if (inWindow && !(event->type() == QEvent::DragEnter &&
                              m_controller.phase() == TurnController::Phase::Pausing)) {
                dropHint();
                // A drag over a cell shows its own preview there: keys wait until it has left.
                m_dragOver = event->type() == QEvent::DragEnter;
                if (m_shown) {
                    stopShowing();
                }
            }
            break;
        case QEvent::DragLeave:
        case QEvent::Drop:
            m_dragOver = false;
            break;
        case QEvent::WindowActivate:
            // The window has the keyboard back (a dialog or a file dialog over it closed):
            // assistive technology is told again where the mark stands, since no widget of the
            // window takes the focus that it would follow. Told from the event loop, after
            // whatever the toolkit says of the window's own activation.
            if (watched == m_window.frame) {
                QTimer::singleShot(0, this, [this] {
                    if (m_marked != nullptr && m_window.frame->isActiveWindow()) {
                        QAccessibleEvent focus(m_marked, QAccessible::Focus);
                        QAccessible::updateAccessibility(&focus);
                    }
                });
            }
            break;
        default:
            break;
    }
    return false;
}

bool KeyboardPlay::handleKey(int key, bool autoRepeat) {
    if (m_dragOver || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    gameMayHaveMoved();
    // Enter takes a hint shown: its tile, turned as suggested, on its cell. Any other key takes
    // the hint away and does nothing else; a search still running just stops.
    if (hintShown() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!autoRepeat) {
            takeHint();
        }
        return true;
    }
    const bool hinted = hintShown();
    dropHint();
    if (hinted) {
        return true;
    }
    if (!humanToMove()) {
        return false;
    }
    const bool onBoard = m_place == Place::Board;
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int step = key == Qt::Key_Left ? -1 : 1;
            m_shown = true;
            if (onBoard) {
                moveCursor(0, step);
            } else if (standsInColumns(m_state.currentSeat)) {
                selectToward(step, 0);
            } else {
                selectNext(step);
            }
            break;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (onBoard) {
                moveCursor(key == Qt::Key_Up ? -1 : 1, 0);
            } else if (standsInColumns(m_state.currentSeat)) {
                m_shown = true;
                selectToward(0, key == Qt::Key_Up ? -1 : 1);
            } else {
                return false;
            }
            break;
        case Qt::Key_Space:
            m_shown = true;
            turnSelected();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (autoRepeat) {
                return true;
            }
            m_shown = true;
            if (onBoard) {
                placeOnCursor();
                return true;
            }
            takeToBoard();
            break;
        case Qt::Key_Escape:
            if (!onBoard) {
                return false;
            }
            backToRack();
            break;
        default:
            return false;
    }
    showMarks();
    return true;
}

void KeyboardPlay::selectNext(int step) {
    const Rack& rack = m_state.racks[m_state.currentSeat];
    if (!m_slot || !rack.slots[*m_slot].available) {
        m_slot = lowestAvailable();
        if (!m_slot) {
            return;
        }
    }
    TileId slot = *m_slot;
    for (int tried = 0; tried < kTiles; ++tried) {
        slot = (slot + step + kTiles) % kTiles;
        if (rack.slots[slot].available) {
            m_slot = slot;
            return;
        }
    }
}

void KeyboardPlay::selectToward(int across, int down) {
    const Seat seat = m_state.currentSeat;
    const Rack& rack = m_state.racks[seat];
    if (!m_slot || !rack.slots[*m_slot].available) {
        m_slot = lowestAvailable();
        return;
    }
    // The nearest available tile that stands that way on screen: along the column (the last
    // tile, midway below the two, ends both), or across to the other column, level with it.
    const QPoint from = slotPosition(seat, *m_slot);
    std::optional<TileId> best;
    std::pair<int, int> bestDistance;
    for (TileId slot = 0; slot < kTiles; ++slot) {
        if (!rack.slots[slot].available || slot == *m_slot) {
            continue;
        }
        const QPoint offset = slotPosition(seat, slot) - from;
        const int ahead = down != 0 ? offset.y() * down : offset.x() * across;
        const int aside = std::abs(down != 0 ? offset.x() : offset.y());
        if (ahead <= 0 || (down != 0 && aside > kBoxSize)) {
            continue;
        }
        const std::pair<int, int> distance =
            down != 0 ? std::pair(ahead, aside) : std::pair(aside, ahead);
        if (!best || distance < bestDistance) {
            best = slot;
            bestDistance = distance;
        }
    }
    if (best) {
        m_slot = best;
    }
}

void KeyboardPlay::takeToBoard() {
    if (!m_slot) {
        return;
    }
    m_place = Place::Board;
    m_cursor = kStartCell;
    m_window.showPreview(m_cursor, DraggedTile{m_state.currentSeat, *m_slot}, previewRotation());
}

void KeyboardPlay::moveCursor(int rowStep, int columnStep) {
    const int row = rowOf(m_cursor) + rowStep;
    const int column = columnOf(m_cursor) + columnStep;
    // A board before any game shows all 49 cells, as a four-seat board does.
    const int count = m_state.playerCount == 0 ? 4 : m_state.playerCount;
    if (!isInPlay(row, count) || !isInPlay(column, count)) {
        return;
    }
    m_window.hidePreview(m_cursor);
    m_cursor = cellAt(row, column);
    m_window.showPreview(m_cursor, DraggedTile{m_state.currentSeat, *m_slot}, previewRotation());
}

void KeyboardPlay::turnSelected() {
    if (!m_slot) {
        return;
    }
    const TileId slot = *m_slot;
    m_controller.onRackTileClicked(m_state.currentSeat, slot);
    if (m_place == Place::Board) {
        // The preview follows the turn, as it shows the slot's rotation.
        m_window.showPreview(m_cursor, DraggedTile{m_state.currentSeat, slot}, previewRotation());
        m_window.marksMovedOnCell(m_cursor);
    }
}

void KeyboardPlay::placeOnCursor() {
    const Cell cell = m_cursor;
    const Seat seat = m_state.currentSeat;
    const TileId slot = *m_slot;
    if (m_state.board[cell].state == CellState::Empty) {
        // Taken: the marks go before the placement's pause, in which nothing is repainted.
        m_window.hidePreview(cell);
        m_place = Place::Rack;
        const QRect ring = m_slotMark->geometry();
        m_slotMark->hide();
        m_cellMark->hide();
        m_window.client->repaint(ring);
    }
    // A cell that is not free is refused by the controller, and nothing changes but the mark and
    // what a screen reader is told.
    const bool refused = m_state.board[cell].state != CellState::Empty;
    m_controller.onTileDropped(cell, seat, slot);
    gameMayHaveMoved();
    if (refused && cursorCell() == cell) {
        m_cellMark->flashRefused();
        if (m_window.announce) {
            m_window.announce(SpokenNames::cannotPlaceHere());
        }
    }
}

void KeyboardPlay::backToRack() {
    if (m_place == Place::Board) {
        m_window.hidePreview(m_cursor);
        m_place = Place::Rack;
    }
    m_hintRotation.reset();
}

void KeyboardPlay::stopShowing() {
    backToRack();
    m_shown = false;
    showMarks();
}

void KeyboardPlay::showMarks() {
    const std::optional<TileId> slot = selectedSlot();
    const std::optional<Cell> cell = cursorCell();
    const Seat seat = m_state.currentSeat;
    if (slot) {
        m_slotMark->showAt(slotPosition(seat, *slot));
    } else {
        m_slotMark->hide();
    }
    if (cell) {
        m_cellMark->showAt(cellPosition(*cell));
    } else {
        m_cellMark->hide();
    }

    const std::optional<std::pair<Seat, TileId>> namedSlot =
        slot ? std::optional(std::pair(seat, *slot)) : std::nullopt;
    if (namedSlot != m_namedSlot) {
        const auto before = std::exchange(m_namedSlot, namedSlot);
        if (before) {
            m_window.marksMovedOnSlot(before->first, before->second);
        }
        if (namedSlot) {
            m_window.marksMovedOnSlot(namedSlot->first, namedSlot->second);
        }
    }
    if (cell != m_namedCell) {
        const auto before = std::exchange(m_namedCell, cell);
        if (before) {
            m_window.marksMovedOnCell(*before);
        }
        if (cell) {
            m_window.marksMovedOnCell(*cell);
        }
    }

    // Assistive technology follows the mark as it would the keyboard focus, and reads the
    // marked cell or slot as the mark reaches it. The window itself keeps the keyboard.
    QWidget* marked = nullptr;
    if (cell) {
        marked = m_window.cellBox(*cell);
    } else if (slot) {
        marked = m_window.slotBox(seat, *slot);
    }
    if (marked != m_marked) {
        if (m_marked != nullptr) {
            setSpokenFocus(*m_marked, false);
        }
        m_marked = marked;
        if (marked != nullptr) {
            setSpokenFocus(*marked, true);
            QAccessibleEvent event(marked, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace tarnivel
