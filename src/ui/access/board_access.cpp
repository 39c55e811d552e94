// What assistive technology finds on the board: the cells in play as a table with row and column
// headers, the rack slots as buttons that a press turns, and the announcer as a notification.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>

#include "ui/access/announcer.h"
#include "ui/access/spoken_names.h"
#include "ui/board/picture_boxes.h"

namespace tarnivel {

namespace {

// The cells of the board that `square` stands under, by cell; those not created are null.
std::array<BoardCellBox*, kBoardCells> cellsAround(const QWidget& square) {
    std::array<BoardCellBox*, kBoardCells> cells{};
    // A square without a parent has no siblings to search; the all-null result reads as an empty
    // play area.
    if (square.parentWidget() == nullptr) {
        return cells;
    }
    // The cells are siblings of the square, not its children. Other widgets under the same parent
    // fail the cast and are passed over.
    for (QObject* child : square.parentWidget()->children()) {
        if (auto* cell = qobject_cast<BoardCellBox*>(child)) {
            cells[cell->cell()] = cell;
        }
    }
    return cells;
}

// The square of cells in play, as the window shows them: its first grid row (and column) and
// its side. Out-of-play cells are hidden.
struct PlayArea {
    int first = 0;
    int side = 0;
};

// Only rows are measured, and the result serves columns too, so the area must be square and start
// at the same index both ways. With rows 1 to 5 showing, first is 1 and side is 5.
PlayArea playArea(const std::array<BoardCellBox*, kBoardCells>& cells) {
    int first = kBoardSide;
    int last = -1;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        // isHidden asks about the cell's own hiding, so cells in play still count while their
        // window is not on screen.
        if (cells[cell] != nullptr && !cells[cell]->isHidden()) {
            first = std::min(first, rowOf(cell));
            last = std::max(last, rowOf(cell));
        }
    }
    // With no cell showing, last is still -1 and the area has side 0, which callers must not
    // divide by.
    return last < first ? PlayArea{} : PlayArea{first, last - first + 1};
}

// A row or column header of the board table: "Row 3", "Column 4", numbered as the cells' names
// number the grid. It has no widget of its own; the table owns it.
class BoardHeader final : public QAccessibleInterface {
public:
    // The index counts along the whole grid, not within the cells in play. The table pointer is
    // plain: the table deletes its headers in its destructor, so a header does not outlive it.
    BoardHeader(QAccessibleInterface* table, bool column, int index)
        : m_table(table), m_column(column), m_index(index) {}

    bool isValid() const override { return m_table->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_table->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QString();
        }
        // Numbered from 1 at the first row or column in play, as the cells' names number them.
        const int number =
            m_index - playArea(cellsAround(*static_cast<QWidget*>(m_table->object()))).first + 1;
        return m_column ? SpokenNames::tr("Column %1", "a column header of the board").arg(number)
                        : SpokenNames::tr("Row %1", "a row header of the board").arg(number);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The row's or column's stretch of the board.
        const QRect board = m_table->rect();
        const PlayArea area = playArea(cellsAround(*static_cast<QWidget*>(m_table->object())));
        if (area.side == 0) {
            return {};
        }
        const int at = m_index - area.first;
        return m_column ? QRect(board.x() + at * board.width() / area.side, board.y(),
                                board.width() / area.side, board.height())
                        : QRect(board.x(), board.y() + at * board.height() / area.side,
                                board.width(), board.height() / area.side);
    }
    QAccessible::Role role() const override {
        return m_column ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    // The grid row or column this header names.
    int index() const { return m_index; }

private:
    QAccessibleInterface* m_table;
    bool m_column;
    int m_index;
};

// The board square read as a table of the cells in play: 5 x 5, 6 x 6 or 7 x 7. Its children
// are the column headers, the row headers, then the cells row by row.
class BoardTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardTable(QWidget* square) : QAccessibleWidget(square, QAccessible::Table) {
        // Headers are made for the whole grid, in play or not, so a change of board size needs no
        // new ones; child() picks those that apply.
        for (int index = 0; index < kBoardSide; ++index) {
            for (int column = 0; column < 2; ++column) {
                auto* header = new BoardHeader(this, column == 1, index);
                m_headers[column][index] = header;
                // Registering hands the header to Qt's accessibility cache, and the id is the
                // handle for deleting it later.
                m_ids[column][index] = QAccessible::registerAccessibleInterface(header);
            }
        }
    }
    ~BoardTable() override {
        for (const auto& ids : m_ids) {
            for (const QAccessible::Id id : ids) {
                // This removes the header from the cache and deletes the object too, so m_headers
                // must not be deleted separately.
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            // The cast matters: the table interface is a second base at its own address, and a
            // void pointer made from plain `this` would point to the wrong part.
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return SpokenNames::tr("Board");
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        const int side = area().side;
        // Two sets of headers and the square of cells: side 5 gives 10 + 25 = 35 children, side 7
        // gives 14 + 49 = 63.
        return 2 * side + side * side;
    }
    QAccessibleInterface* child(int index) const override {
        const PlayArea play = area();
        // With side 0 this turns away every index, so the divisions below cannot divide by zero.
        if (index < 0 || index >= 2 * play.side + play.side * play.side) {
            return nullptr;
        }
        if (index < 2 * play.side) {
            // The first `side` indexes are column headers, the next `side` row headers. With side
            // 5 and first 1, index 7 is the row header of grid row 1 + 7 % 5 = 3.
            return m_headers[index < play.side ? 1 : 0][play.first + index % play.side];
        }
        // Continuing with side 5, index 17 leaves 7 after the headers, which is row 1, column 2 of
        // the area.
        const int at = index - 2 * play.side;
        return cellAt(at / play.side, at % play.side);
    }
    // The inverse of child(): both must keep the same order, or assistive technology would lose
    // its place when it walks the tree.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const PlayArea play = area();
        for (int column = 0; column < 2; ++column) {
            for (int i = 0; i < play.side; ++i) {
                if (m_headers[column][play.first + i] == child) {
                    // The row header of grid row 3, with first 1 and side 5, is found at i = 2 and
                    // gives 5 + 2 = 7, the index child() started from.
                    return (column == 1 ? 0 : play.side) + i;
                }
            }
        }
        if (const auto* cell = qobject_cast<const BoardCellBox*>(child->object())) {
            const int row = rowOf(cell->cell()) - play.first;
            const int column = columnOf(cell->cell()) - play.first;
            // A cell outside the area is not a child of the table, so it ends at -1 like any
            // stranger.
            if (row >= 0 && row < play.side && column >= 0 && column < play.side) {
                return 2 * play.side + row * play.side + column;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The search starts after the headers. A header's rectangle covers its whole row or
        // column, so including them would hide the cells beneath.
        for (int i = 2 * area().side; i < childCount(); ++i) {
            QAccessibleInterface* cell = child(i);
            if (cell != nullptr && cell->rect().contains(x, y)) {
                return cell;
            }
        }
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Row and column count from the start of the play area, as do the table's row and column
    // counts; the grid's own indexes are these plus `first`.
    QAccessibleInterface* cellAt(int row, int column) const override {
        const PlayArea play = area();
        if (row < 0 || row >= play.side || column < 0 || column >= play.side) {
            return nullptr;
        }
        // The namespace is spelled out because this member hides the free function of the same
        // name, which takes grid indexes.
        BoardCellBox* cell =
            cellsAround(*widget())[tarnivel::cellAt(play.first + row, play.first + column)];
        return cell == nullptr ? nullptr : QAccessible::queryAccessibleInterface(cell);
    }
    // The table offers no selection: the counts and lists are empty and requests to select are
    // refused.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        // The column counts within the area, while the headers are stored by grid index, hence the
        // added `first`. Out of range gives an empty string.
        return column >= 0 && column < area().side
                   ? m_headers[1][area().first + column]->text(QAccessible::Name)
                   : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < area().side
                   ? m_headers[0][area().first + row]->text(QAccessible::Name)
                   : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return area().side; }
    int rowCount() const override { return area().side; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update: the rows, columns and children are worked out from the widgets at each
    // call.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The header of grid row or column `index`.
    QAccessibleInterface* header(bool column, int index) const {
        // Takes a grid index without checking it; it must lie from 0 to kBoardSide - 1.
        return m_headers[column ? 1 : 0][index];
    }

private:
    // Searches the square's siblings anew each time, so a method needing several values from it is
    // better off keeping the result.
    PlayArea area() const { return playArea(cellsAround(*widget())); }

    // [0] the row headers, [1] the column headers, by grid index.
    std::array<std::array<BoardHeader*, kBoardSide>, 2> m_headers{};
    std::array<std::array<QAccessible::Id, kBoardSide>, 2> m_ids{};
};

// The board square of the widget that holds `cell`, or null.
QWidget* squareOf(const QWidget& cell) {
    if (cell.parentWidget() == nullptr) {
        return nullptr;
    }
    for (QObject* child : cell.parentWidget()->children()) {
        // BoardSquare has no meta-object of its own, as the class name test in boardRoles shows,
        // so qobject_cast cannot pick it out and the language's own cast is used.
        if (dynamic_cast<BoardSquare*>(child) != nullptr) {
            return static_cast<QWidget*>(child);
        }
    }
    return nullptr;
}

// A board cell, read as a cell of the board table.
class BoardTableCell final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit BoardTableCell(BoardCellBox* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Replaces the focus the base class reported with the answer of hasSpokenFocus, so the two
        // need not agree.
        state.focused = hasSpokenFocus(*widget());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessibleInterface* parent() const override {
        // Naming the table as parent matches BoardTable::child, so walking up and walking down
        // give the same tree. Without a square the widget's ordinary parent is used.
        QAccessibleInterface* square = table();
        return square != nullptr ? square : QAccessibleWidget::parent();
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // Headers are looked up by grid index, so `first` is not subtracted here as it is in
        // columnIndex.
        return headerOf(true, columnOf(cell()));
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return headerOf(false, rowOf(cell()));
    }
    // Within the area, as the table counts: grid column 3 with first 1 is column 2.
    int columnIndex() const override { return columnOf(cell()) - first(); }
    int rowIndex() const override { return rowOf(cell()) - first(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        QWidget* square = squareOf(*widget());
        return square == nullptr ? nullptr : QAccessible::queryAccessibleInterface(square);
    }

private:
    Cell cell() const { return static_cast<const BoardCellBox*>(widget())->cell(); }
    int first() const {
        QWidget* square = squareOf(*widget());
        // Without a square there is no area to measure from, so grid indexes are then reported
        // unshifted.
        return square == nullptr ? 0 : playArea(cellsAround(*square)).first;
    }
    QList<QAccessibleInterface*> headerOf(bool column, int index) const {
        // The cast also deals with a null table, and the cell then has no headers to offer.
        auto* board = dynamic_cast<BoardTable*>(table());
        if (board == nullptr) {
            return {};
        }
        return {board->header(column, index)};
    }
};

// The widget the board is laid out on: its cells are the board table's, not its own children.
class BoardClient final : public QAccessibleWidget {
public:
    explicit BoardClient(QWidget* client) : QAccessibleWidget(client, QAccessible::Client) {}

    // The count, child() and indexOfChild() share one filtered list, which keeps their indexes in
    // step.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = children();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A board cell is not in the list and gives -1, as does an interface without a widget.
        return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* element = child(i);
            // Hidden widgets keep a rectangle, so they are skipped; where visible ones overlap,
            // the first in child order is taken.
            if (element != nullptr && !element->state().invisible &&
                element->rect().contains(x, y)) {
                return element;
            }
        }
        return nullptr;
    }

private:
    QList<QWidget*> children() const {
        QList<QWidget*> list;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Windows such as dialogs can have this widget as parent without lying on it. Cells
            // are left out because the table already lists them, and they would otherwise appear
            // twice in the tree.
            if (child != nullptr && !child->isWindow() &&
                qobject_cast<BoardCellBox*>(child) == nullptr) {
                list.append(child);
            }
        }
        return list;
    }
};

// A rack slot: a button whose press turns its tile, as a click does.
class RackSlotButton final : public QAccessibleWidget {
public:
    explicit RackSlotButton(RackSlotBox* slot) : QAccessibleWidget(slot, QAccessible::Button) {}

    // The rack of the seat to move takes the keyboard's ring, which is its focus. A slot whose
    // tile has been played shows nothing and takes nothing: it is no button to offer.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const bool holdsTile = usable();
        state.focusable = holdsTile;
        state.focused = holdsTile && hasSpokenFocus(*widget());
        if (!holdsTile && widget()->isVisible()) {
            state.invisible = true;
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (usable()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString& action) override {
        auto* slot = static_cast<RackSlotBox*>(widget());
        if (action == pressAction() && usable() && slot->onClick) {
            slot->onClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // Shown, enabled and holding a tile.
    bool usable() const {
        const auto* slot = static_cast<const RackSlotBox*>(widget());
        return slot->isEnabled() && slot->isVisible() && slot->picture() != nullptr;
    }
};

bool holdsBoardSquare(const QWidget& widget) {
    // Looks at direct children only, so a widget further up, such as the window, is not taken for
    // the board's client.
    return std::any_of(widget.children().begin(), widget.children().end(),
                       [](QObject* child) { return dynamic_cast<BoardSquare*>(child) != nullptr; });
}

// Qt calls this with the object's class name and then those of its base classes until a factory
// answers. Null means no opinion and leaves the object to the other factories. A returned
// interface belongs to Qt, which deletes it.
QAccessibleInterface* boardRoles(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // The name comes from the meta-object, so it includes the namespace and follows a rename of
    // the class. The match is also what makes the static cast below valid.
    if (className == QLatin1String(BoardCellBox::staticMetaObject.className())) {
        return new BoardTableCell(static_cast<BoardCellBox*>(widget));
    }
    if (className == QLatin1String(RackSlotBox::staticMetaObject.className())) {
        return new RackSlotButton(static_cast<RackSlotBox*>(widget));
    }
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        // No class of its own is needed: the role is enough, and the words are the widget's
        // accessible name.
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // The board square and the widget under the board are plain widgets to the toolkit.
    if (className == QLatin1String("QWidget")) {
        if (dynamic_cast<BoardSquare*>(widget) != nullptr) {
            return new BoardTable(widget);
        }
        if (holdsBoardSquare(*widget)) {
            return new BoardClient(widget);
        }
    }
    return nullptr;
}

}  // namespace

void installBoardRoles() {
    // A local static runs its initialiser once, so repeated calls install the factory a single
    // time. Call this before assistive technology asks about the board: Qt caches the interface it
    // first makes for a widget, and later factories do not replace it.
    static const bool installed = [] {
        QAccessible::installFactory(boardRoles);
        return true;
    }();
    (void)installed;
}

}  // namespace tarnivel
