// What assistive technology reads: every enabled element that takes input, in the main window
// and in every dialog, has a name, and the names of cells, slots, the turn indicator and the
// score table tell what the pictures and labels show. The board is a table of the cells in play,
// the turn indicator is found by browsing and is current after every turn, every placement is
// announced once, and a rack tile's press turns it.
#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "seams/random.h"
#include "ui/access/announcer.h"
#include "ui/access/spoken_names.h"
#include "ui/board/picture_boxes.h"
#include "ui/help/help.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarnivel {

using testing::whenOpen;

namespace {

// Roles of elements that a person acts on.
bool isInteractive(QAccessibleInterface& element) {
    switch (element.role()) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::MenuItem:
        case QAccessible::ComboBox:
        case QAccessible::Link:
        case QAccessible::ButtonMenu:
            return true;
        default:
            break;
    }
    // The board's cells take drops, the rack's slots clicks and drags.
    return qobject_cast<BoardCellBox*>(element.object()) != nullptr ||
           qobject_cast<RackSlotBox*>(element.object()) != nullptr;
}

// Every shown, enabled, interactive element under `root` without a name, described by its
// role and object name; and how many were looked at.
struct Walk {
    QStringList nameless;
    int interactive = 0;
};

void walk(QAccessibleInterface* element, Walk& found, int depth = 0) {
    if (element == nullptr || depth > 30) {
        return;
    }
    const QAccessible::State state = element->state();
    if (state.invisible || state.offscreen) {
        return;
    }
    if (!state.disabled && isInteractive(*element)) {
        ++found.interactive;
        if (element->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject* object = element->object();
            found.nameless << QStringLiteral("role %1, %2")
                                  .arg(element->role())
                                  .arg(object ? object->objectName() : QStringLiteral("?"));
        }
    }
    for (int i = 0; i < element->childCount(); ++i) {
        walk(element->child(i), found, depth + 1);
    }
}

Walk walkFrom(QObject* root) {
    Walk found;
    walk(QAccessible::queryAccessibleInterface(root), found);
    return found;
}

// The element of `object` as browsing from `root` reaches it, or null; it checks on the way that
// every child names its parent as such.
QAccessibleInterface* reached(QAccessibleInterface* root, const QObject* object, int depth = 0) {
    if (root == nullptr || depth > 30) {
        return nullptr;
    }
    if (root->object() == object) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr) {
            continue;
        }
        if (child->parent() != root || root->indexOfChild(child) != i) {
            qWarning("child %d of %s does not lead back", i,
                     qPrintable(root->text(QAccessible::Name)));
            return nullptr;
        }
        if (QAccessibleInterface* found = reached(child, object, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

// Every element of role `role` under `root`.
void collect(QAccessibleInterface* root, QAccessible::Role role,
             QList<QAccessibleInterface*>& found, int depth = 0) {
    if (root == nullptr || depth > 30) {
        return;
    }
    if (root->role() == role) {
        found.append(root);
    }
    for (int i = 0; i < root->childCount(); ++i) {
        collect(root->child(i), role, found, depth + 1);
    }
}

QString nameOf(QObject* object) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(object);
    return element ? element->text(QAccessible::Name) : QString();
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    const GameState& state() { return m_window->controller().state(); }
    BoardCellBox* cell(Cell cell) { return testing::cellBox(*m_window, cell); }
    RackSlotBox* slot(Seat seat, TileId slot) { return testing::slotBox(*m_window, seat, slot); }

    void newGame(const std::array<QString, kSeats>& entries) {
        QVERIFY(testing::playThroughNewGame(*m_window, entries));
    }

    void expectAllNamed(QObject* root, int atLeast) {
        const Walk found = walkFrom(root);
        QVERIFY2(found.nameless.isEmpty(), qPrintable(found.nameless.join(QStringLiteral("; "))));
        QVERIFY2(found.interactive >= atLeast,
                 qPrintable(QStringLiteral("only %1 elements found").arg(found.interactive)));
    }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<testing::SteppingClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = testing::openMainWindow(*m_clock, *m_random);
        QVERIFY(m_window != nullptr);
    }
    void cleanup() { m_window.reset(); }

    // Before the first game: 49 cells, 68 slots and the menu bar's items.
    void everyElementOfTheMainWindowHasAName() {
        expectAllNamed(m_window.get(), kBoardCells + kSeats * kTiles + 2);
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        expectAllNamed(m_window.get(), 25 + kTiles + 2);
    }

    void everyElementOfEveryDialogHasAName() {
        // New Game: four name boxes, four check boxes, Play and Cancel.
        int looked = 0;
        whenOpen(QStringLiteral("frmNewGame"), [this, &looked](QWidget& dialog) {
            expectAllNamed(&dialog, 10);
            for (Seat seat = 0; seat < kSeats; ++seat) {
                QCOMPARE(
                    nameOf(dialog.findChild<QWidget*>(QStringLiteral("CompPlayer_%1").arg(seat))),
                    QStringList({"Blue", "Green", "Red", "Black"})[seat] +
                        QStringLiteral(" is played by the computer"));
            }
            ++looked;
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_0"))->setText("Ann");
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_2"))->setText("Bob");
            dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        });
        m_window->controller().onNewGameCommand();
        testing::waitForDialogs();

        // The End Game question, then the End of Game table.
        whenOpen(QStringLiteral("confirmBox"), [this, &looked](QWidget& box) {
            expectAllNamed(&box, 2);
            ++looked;
            static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
        });
        whenOpen(QStringLiteral("frmEndGame"), [this, &looked](QWidget& dialog) {
            expectAllNamed(&dialog, 1);
            QCOMPARE(nameOf(dialog.findChild<QWidget*>(QStringLiteral("lblName_2"))),
                     QStringLiteral("Red player: Bob"));
            QCOMPARE(nameOf(dialog.findChild<QWidget*>(QStringLiteral("lblTiles_0"))),
                     QStringLiteral("Blue tiles: 0"));
            QCOMPARE(nameOf(dialog.findChild<QWidget*>(QStringLiteral("lblScore_0"))),
                     QStringLiteral("Blue score: 0"));
            ++looked;
            static_cast<QDialog&>(dialog).accept();
        });
        m_window->controller().onEndGameCommand();
        testing::waitForDialogs();

        whenOpen(QStringLiteral("frmAbout"), [this, &looked](QWidget& dialog) {
            expectAllNamed(&dialog, 1);
            ++looked;
            static_cast<QDialog&>(dialog).accept();
        });
        m_window->showAboutBox();
        testing::waitForDialogs();
        QCOMPARE(looked, 4);
    }

    // A cell's name tells what it shows, and changes as a tile lands on it or the cell is barred;
    // a slot's name follows its tile's turns and its leaving the rack.
    void namesFollowThePictures() {
        // Before the first game all 49 cells show, numbered 1..7 as on the 7 x 7 board.
        QCOMPARE(nameOf(cell(cellAt(0, 0))), QStringLiteral("Row 1, column 1: empty"));
        QCOMPARE(nameOf(cell(cellAt(3, 3))), QStringLiteral("Row 4, column 4: empty"));
        QCOMPARE(nameOf(slot(0, 5)), QStringLiteral("Blue tile 5: Shields top and left"));
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        const QString colour = seat == 0 ? QStringLiteral("Blue") : QStringLiteral("Red");
        // Cells are read as the board table's cells, slots as buttons.
        QCOMPARE(QAccessible::queryAccessibleInterface(cell(cellAt(3, 3)))->role(),
                 QAccessible::Cell);
        QCOMPARE(QAccessible::queryAccessibleInterface(slot(seat, 0))->role(), QAccessible::Button);
        // Rows and columns are numbered from 1 at the first in play: 1..5 on this board.
        QCOMPARE(nameOf(cell(cellAt(1, 1))), QStringLiteral("Row 1, column 1: empty"));
        QCOMPARE(nameOf(cell(cellAt(3, 4))), QStringLiteral("Row 3, column 4: empty"));
        QCOMPARE(nameOf(slot(seat, 1)), colour + QStringLiteral(" tile 1: Swords top and left"));

        // Tile 1 (Swords top and left) turned once: Swords top and right.
        QTest::mouseClick(slot(seat, 1), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(nameOf(slot(seat, 1)), colour + QStringLiteral(" tile 1: Swords top and right"));

        QTest::keyClick(m_window.get(), Qt::Key_Right);
        QCOMPARE(nameOf(slot(seat, 1)),
                 colour + QStringLiteral(" tile 1: Swords top and right, selected"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(testing::settle(*m_window));
        QCOMPARE(nameOf(cell(cellAt(3, 3))), QStringLiteral("Row 3, column 3: empty, cursor"));
        QCOMPARE(cell(cellAt(3, 3))->accessibleDescription(),
                 colour + QStringLiteral(" tile 1 here: Swords top and right"));
        // Space turns the tile under the cursor, and the cell reads the turned tile.
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QCOMPARE(cell(cellAt(3, 3))->accessibleDescription(),
                 colour + QStringLiteral(" tile 1 here: Swords right and bottom"));
        for (int turn = 0; turn < 3; ++turn) {
            QTest::keyClick(m_window.get(), Qt::Key_Space);
        }
        QCOMPARE(cell(cellAt(3, 3))->accessibleDescription(),
                 colour + QStringLiteral(" tile 1 here: Swords top and right"));
        QTest::keyClick(m_window.get(), Qt::Key_Right);
        QCOMPARE(nameOf(cell(cellAt(3, 3))), QStringLiteral("Row 3, column 3: empty"));
        QCOMPARE(cell(cellAt(3, 3))->accessibleDescription(), QString());
        QCOMPARE(nameOf(cell(cellAt(3, 4))), QStringLiteral("Row 3, column 4: empty, cursor"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(testing::settle(*m_window));

        QCOMPARE(nameOf(cell(cellAt(3, 4))), QStringLiteral("Row 3, column 4: ") + colour +
                                                 QStringLiteral(" tile, Swords top and right"));
        QCOMPARE(nameOf(cell(cellAt(3, 3))), QStringLiteral("Row 3, column 3: barred"));
        QCOMPARE(nameOf(slot(seat, 1)), colour + QStringLiteral(" tile 1: played"));
        // The played slot, empty on screen, is no button to focus or press; its neighbour is
        // (looked at with the rack shown, as it is in its seat's turns).
        m_window->showRack(seat, true);
        for (const auto& [at, usable] : {std::pair{1, false}, std::pair{2, true}}) {
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(slot(seat, at));
            QCOMPARE(element->state().invisible, !usable);
            QCOMPARE(element->state().focusable, usable);
            QCOMPARE(element->actionInterface()->actionNames().contains(
                         QAccessibleActionInterface::pressAction()),
                     usable);
        }
        m_window->showRack(seat, false);
        // The turn indicator reads the other seat's turn.
        const QString other = seat == 0 ? QStringLiteral("Bob") : QStringLiteral("Ann");
        QCOMPARE(nameOf(m_window->findChild<QWidget*>(QStringLiteral("mnuTurn"))),
                 other + QStringLiteral("'s turn"));
    }

    // The board is one table of the cells in play, 5 x 5, 6 x 6 or 7 x 7, with a header for each
    // row and column named as the cells name them; before the first game all 49 cells show.
    void theBoardIsATableOfTheCellsInPlay_data() {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("first");
        QTest::newRow("before the first game") << 0 << 7 << 0;
        QTest::newRow("two seats") << 2 << 5 << 1;
        QTest::newRow("three seats") << 3 << 6 << 1;
        QTest::newRow("four seats") << 4 << 7 << 0;
    }
    void theBoardIsATableOfTheCellsInPlay() {
        QFETCH(int, seats);
        QFETCH(int, side);
        QFETCH(int, first);
        if (seats > 0) {
            std::array<QString, kSeats> entries{};
            for (int seat = 0; seat < seats; ++seat) {
                entries[seat] = QStringLiteral("P%1").arg(seat);
            }
            newGame(entries);
        }
        QList<QAccessibleInterface*> tables;
        collect(QAccessible::queryAccessibleInterface(m_window.get()), QAccessible::Table, tables);
        QCOMPARE(tables.size(), 1);
        QAccessibleTableInterface* table = tables.front()->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), side);
        QCOMPARE(table->columnCount(), side);
        QCOMPARE(tables.front()->childCount(), 2 * side + side * side);
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                QAccessibleInterface* element = table->cellAt(row, column);
                QVERIFY(element != nullptr);
                QCOMPARE(element->role(), QAccessible::Cell);
                QCOMPARE(element->object(), cell(cellAt(first + row, first + column)));
                QCOMPARE(element->parent(), tables.front());
                QAccessibleTableCellInterface* place = element->tableCellInterface();
                QCOMPARE(place->rowIndex(), row);
                QCOMPARE(place->columnIndex(), column);
                QCOMPARE(place->table(), tables.front());
                QCOMPARE(place->rowHeaderCells().size(), 1);
                QCOMPARE(place->columnHeaderCells().size(), 1);
                QCOMPARE(place->rowHeaderCells().front()->role(), QAccessible::RowHeader);
                QCOMPARE(place->columnHeaderCells().front()->role(), QAccessible::ColumnHeader);
                // "Row 3, column 4: empty" lies in the row headed "Row 3" and the column headed
                // "Column 4"; every board numbers its rows and columns from 1 to its side.
                QCOMPARE(element->text(QAccessible::Name),
                         QStringLiteral("Row %1, column %2: empty").arg(row + 1).arg(column + 1));
                QCOMPARE(place->rowHeaderCells().front()->text(QAccessible::Name),
                         QStringLiteral("Row %1").arg(row + 1));
                QCOMPARE(place->columnHeaderCells().front()->text(QAccessible::Name),
                         QStringLiteral("Column %1").arg(column + 1));
            }
        }
        QCOMPARE(table->cellAt(side, 0), nullptr);
        // A point on a cell finds that cell.
        const QRect centre = table->cellAt(side / 2, side / 2)->rect();
        QCOMPARE(tables.front()->childAt(centre.center().x(), centre.center().y())->object(),
                 cell(cellAt(first + side / 2, first + side / 2)));
    }

    // Browsing from the window reaches the turn indicator, whose name and description are the
    // turn's from the first turn on, after a person's placement and after a computer's.
    void theTurnIndicatorIsFoundAndCurrent() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        QWidget* indicator = m_window->findChild<QWidget*>(QStringLiteral("mnuTurn"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        auto expectCurrent = [&] {
            QAccessibleInterface* found = reached(window, indicator);
            QVERIFY(found != nullptr);
            const Seat seat = state().currentSeat;
            QCOMPARE(found->text(QAccessible::Name),
                     QString::fromStdString(state().seats[seat].name) + QStringLiteral("'s turn"));
            QCOMPARE(found->text(QAccessible::Description),
                     (seat == 0 ? QStringLiteral("Blue") : QStringLiteral("Red")) +
                         QStringLiteral(" to move"));
        };
        expectCurrent();
        for (int turn = 0; turn < 3; ++turn) {
            if (!state().seats[state().currentSeat].isComputer()) {
                const Cell free = firstFreeCell();
                m_window->controller().onTileDropped(free, state().currentSeat, TileId(turn));
            }
            QVERIFY(testing::settle(*m_window));
            expectCurrent();
        }
    }

    // One announcement per placement: what was placed where, what it took or lost, the cells
    // barred, and whose turn it is now; a computer's placement as a person's.
    void everyPlacementIsAnnouncedOnce() {
        QStringList said;
        auto* announcer = m_window->findChild<Announcer*>();
        QVERIFY(announcer != nullptr);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(),
                 QAccessible::Notification);
        connect(announcer, &Announcer::announced, this,
                [&said](const QString& text) { said.append(text); });
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        QCOMPARE(state().currentSeat, Seat(0));
        auto expectComputersMove = [&said] {
            QVERIFY2(said.back().startsWith(QStringLiteral("computer placed Red tile ")),
                     qPrintable(said.back()));
            QVERIFY2(said.back().endsWith(QStringLiteral(". Ann's turn.")),
                     qPrintable(said.back()));
        };
        // The computer may have moved first.
        QVERIFY(said.size() <= 1);
        if (!said.isEmpty()) {
            expectComputersMove();
        }
        const qsizetype before = said.size();
        const Cell free = firstFreeCell();
        m_window->controller().onTileDropped(free, 0, 1);
        QVERIFY(testing::settle(*m_window));
        // Ann's placement, then the computer's, each once.
        QCOMPARE(said.size(), before + 2);
        QVERIFY2(
            said[before].startsWith(
                QStringLiteral("Ann placed Blue tile 1 on row %1, column %2: Swords top and left.")
                    .arg(rowOf(free))
                    .arg(columnOf(free))),
            qPrintable(said[before]));
        QVERIFY2(said[before].endsWith(QStringLiteral(". computer's turn.")),
                 qPrintable(said[before]));
        expectComputersMove();
        QCOMPARE(announcer->latest(), said.back());
    }

    // An Undo is announced: the tile taken back and whose turn it is again; the last
    // placement's announcement, now false, is replaced.
    void anUndoIsAnnounced() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        auto* announcer = m_window->findChild<Announcer*>();
        const Seat first = state().currentSeat;
        const QString firstName = first == 0 ? QStringLiteral("Ann") : QStringLiteral("Bob");
        const QString firstColour = first == 0 ? QStringLiteral("Blue") : QStringLiteral("Red");
        m_window->controller().onTileDropped(cellAt(3, 3), first, 5);
        QVERIFY(testing::settle(*m_window));
        const Seat second = state().currentSeat;
        QVERIFY(second != first);
        m_window->controller().onTileDropped(cellAt(3, 5), second, 3);
        QVERIFY(testing::settle(*m_window));
        m_window->controller().onTileDropped(cellAt(1, 1), first, 0);
        QVERIFY(testing::settle(*m_window));
        const int before = announcer->count();
        m_window->controller().onUndoCommand();
        QCOMPARE(announcer->count(), before + 1);
        QCOMPARE(
            announcer->latest(),
            QStringLiteral("Undone: %1's %2 tile 0 taken back from row 1, column 1. %3's turn.")
                .arg(firstName, firstColour, firstName));
        // Undo is off until the next placement: the menu's Undo announces nothing more.
        m_window->controller().onUndoCommand();
        QCOMPARE(announcer->count(), before + 1);
    }

    // A game played to its end: the End of Game dialog that follows the last placement leads
    // its name with that placement's announcement, so that a screen reader, which drops what it
    // has not yet said as the dialog opens, reads it with the scores; the title stays.
    void theLastPlacementLeadsTheScores() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        auto* announcer = m_window->findChild<Announcer*>();
        QString name;
        QString title;
        QPointer<QTimer> answer =
            testing::whenOpen(QStringLiteral("frmEndGame"), [&](QWidget& dialog) {
                name = nameOf(&dialog);
                title = dialog.windowTitle();
                static_cast<QDialog&>(dialog).accept();
            });
        for (int placed = 0; placed < 60 && !state().gameOver; ++placed) {
            const Seat seat = state().currentSeat;
            TileId tile = 0;
            while (!state().racks[seat].slots[tile].available) {
                ++tile;
            }
            m_window->controller().onTileDropped(firstFreeCell(), seat, tile);
            QVERIFY(testing::settle(*m_window));
        }
        QTRY_VERIFY(!title.isEmpty());
        delete answer;
        QVERIFY(state().gameOver);
        QVERIFY2(announcer->latest().endsWith(QStringLiteral("The game is over.")),
                 qPrintable(announcer->latest()));
        QCOMPARE(title, QStringLiteral("End of Game"));
        QCOMPARE(name, announcer->latest() + QStringLiteral(" End of Game"));
    }

    // What a placement did, read back from the game: the tile, its cell and sides, each
    // neighbour it took (not one that stayed), its own loss, the barred cells; on a board set up
    // by hand as PlaceTile leaves it.
    void placementSummaries_data() {
        QTest::addColumn<bool>("survived");
        QTest::addColumn<QString>("neighbour");
        QTest::addColumn<QString>("summary");
        const QString placed =
            QStringLiteral("Ann placed Blue tile 1 on row 3, column 3: Swords top and left.");
        const QString took = QStringLiteral(" It took Red tile 7 on row 2, column 3.");
        QTest::newRow("alone, barring")
            << true << "none"
            << placed + QStringLiteral(" Barred: row 2, column 3; row 4, column 4.");
        QTest::newRow("took a neighbour")
            << true << "taken"
            << placed + took + QStringLiteral(" Barred: row 2, column 3; row 4, column 4.");
        QTest::newRow("a neighbour that stayed")
            << true << "stayed" << placed + QStringLiteral(" Barred: row 4, column 4.");
        QTest::newRow("lost") << false << "none" << placed + QStringLiteral(" It was lost.");
        QTest::newRow("took and lost")
            << false << "taken" << placed + took + QStringLiteral(" It was lost.");
    }
    void placementSummaries() {
        QFETCH(bool, survived);
        QFETCH(QString, neighbour);
        QFETCH(QString, summary);
        GameState game;
        game.seats[0].name = "Ann";
        game.seats[2].name = "Bob";
        game.playerCount = 2;
        const Cell placed = cellAt(3, 3);
        const Cell above = cellAt(2, 3);
        const BoardCell red{CellState::Occupied, PlacedTile{2, 7, 0}};
        game.undo.undoSeat = 0;
        game.undo.lastCell = placed;
        game.undo.lastTile = 1;
        game.racks[0].slots[1] = RackSlot{false, 0};
        if (neighbour != QLatin1String("none")) {
            game.undo.snapshot[kTop] = red;
        }
        if (neighbour == QLatin1String("stayed")) {
            game.board[above] = red;
        }
        if (survived) {
            game.board[placed] = BoardCell{CellState::Occupied, PlacedTile{0, 1, 0}};
            // Two of the free cells around it, barred.
            if (game.board[above].state == CellState::Empty) {
                game.board[above].state = CellState::Blocked;
            }
            game.board[cellAt(4, 4)].state = CellState::Blocked;
        }
        QCOMPARE(SpokenNames::placementSummary(game), summary);
    }

    // A refused Enter on a taken cell is spoken; a taken one announces the placement instead.
    void aRefusedEnterIsSpoken() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        auto* announcer = m_window->findChild<Announcer*>();
        // The first turn places on the centre; the second tries the centre again.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Return}) {
            QTest::keyClick(m_window.get(), key);
            QVERIFY(testing::settle(*m_window));
        }
        QCOMPARE(announcer->count(), 1);
        QVERIFY(announcer->latest().contains(QStringLiteral("on row 3, column 3")));
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Return}) {
            QTest::keyClick(m_window.get(), key);
            QVERIFY(testing::settle(*m_window));
        }
        QCOMPARE(announcer->count(), 2);
        QCOMPARE(announcer->latest(), QStringLiteral("Cannot place here"));
        // Said again, it is announced again.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(testing::settle(*m_window));
        QCOMPARE(announcer->count(), 3);
        QCOMPARE(announcer->latest(), QStringLiteral("Cannot place here"));
    }

    // A rack tile is pressed as it is clicked: it turns; a hidden rack's tile offers no press.
    void aRackTileIsPressedAsItIsClicked() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        const Seat other = seat == 0 ? 2 : 0;
        QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(slot(seat, 1));
        QAccessibleActionInterface* actions = tile->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY2(tile->text(QAccessible::Name).endsWith(QStringLiteral("Swords top and right")),
                 qPrintable(tile->text(QAccessible::Name)));
        QCOMPARE(state().racks[seat].slots[1].rotation, Rotation(1));
        QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(slot(other, 1));
        QVERIFY(!hidden->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        hidden->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(state().racks[other].slots[1].rotation, Rotation(0));
    }

    // The rack of the seat to move is focusable, and the keyboard's mark reads as the focus: on
    // the ringed tile in the rack, on the cursor's cell once the tile is on the board.
    void theKeyboardsMarkReadsAsTheFocus() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        auto stateOf = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->state();
        };
        QVERIFY(stateOf(slot(seat, 0)).focusable);
        QVERIFY(!stateOf(slot(seat, 0)).focused);
        QTest::keyClick(m_window.get(), Qt::Key_Right);
        QVERIFY(stateOf(slot(seat, 1)).focused);
        QVERIFY(!stateOf(slot(seat, 0)).focused);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(testing::settle(*m_window));
        QVERIFY(!stateOf(slot(seat, 1)).focused);
        QVERIFY(stateOf(cell(cellAt(3, 3))).focused);
        QTest::keyClick(m_window.get(), Qt::Key_Up);
        QVERIFY(!stateOf(cell(cellAt(3, 3))).focused);
        QVERIFY(stateOf(cell(cellAt(2, 3))).focused);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!stateOf(cell(cellAt(2, 3))).focused);
        QVERIFY(stateOf(slot(seat, 1)).focused);
    }

    // The help is read as a window; every picture of the document is an element named by its
    // alternative text, and every link one that a press follows.
    void theHelpOffersItsPicturesAndLinks() {
        HelpViewer viewer(nullptr);
        viewer.showContents(QStringLiteral(TARNIVEL_HELP_FILE));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&viewer);
        QCOMPARE(window->role(), QAccessible::Window);
        QFile file(QStringLiteral(TARNIVEL_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QStringList alts;
        const QRegularExpression img(QStringLiteral("<img\\b[^>]*\\balt=\"([^\"]*)\""));
        for (auto match = img.globalMatch(html); match.hasNext();) {
            alts.append(match.next().captured(1));
        }
        QCOMPARE(alts.size(), html.count(QStringLiteral("<img")));
        QVERIFY(alts.size() > 30);

        QList<QAccessibleInterface*> pictures;
        collect(window, QAccessible::Graphic, pictures);
        QStringList names;
        for (QAccessibleInterface* picture : pictures) {
            QCOMPARE(picture->parent()->indexOfChild(picture) >= 0, true);
            names.append(picture->text(QAccessible::Name));
        }
        QCOMPARE(names, alts);
        // The seventeen tiles of the rules are named as a rack names them: colour, number and
        // sides, not a number alone.
        for (TileId tile = 0; tile < kTiles; ++tile) {
            const QString expected =
                QStringLiteral("Blue tile %1: %2").arg(tile).arg(SpokenNames::sides(tile, 0));
            QVERIFY2(names.contains(expected), qPrintable(expected));
            QVERIFY(!names.contains(QStringLiteral("tile %1").arg(tile)));
        }

        QList<QAccessibleInterface*> links;
        collect(window, QAccessible::Link, links);
        QAccessibleInterface* strength = nullptr;
        for (QAccessibleInterface* link : links) {
            QVERIFY(!link->text(QAccessible::Name).isEmpty());
            if (link->text(QAccessible::Value) == QLatin1String("#strength")) {
                strength = link;
            }
        }
        QVERIFY(links.size() >= 11);
        QVERIFY(strength != nullptr);
        QCOMPARE(strength->text(QAccessible::Name), QStringLiteral("The computer's strength"));
        QVERIFY(strength->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        strength->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(viewer.browser().source().fragment(), QStringLiteral("strength"));
    }

    // A name or description is announced as it changes, and only then: the window renews them
    // at every redraw, and a screen reader would read the same words again each time. (The
    // toolkit sends its announcement only while a screen reader listens, which none does here.)
    void onlyANameThatChangesIsAnnounced_data() {
        QTest::addColumn<bool>("description");
        QTest::newRow("name") << false;
        QTest::newRow("description") << true;
    }
    void onlyANameThatChangesIsAnnounced() {
        QFETCH(bool, description);
        QWidget widget;
        const auto set = description ? setSpokenDescription : setSpokenName;
        const auto text = [&] {
            return description ? widget.accessibleDescription() : widget.accessibleName();
        };
        QVERIFY(!set(widget, QString()));
        QVERIFY(set(widget, QStringLiteral("Row 3, column 3: empty")));
        QVERIFY(!set(widget, QStringLiteral("Row 3, column 3: empty")));
        QCOMPARE(text(), QStringLiteral("Row 3, column 3: empty"));
        QVERIFY(set(widget, QStringLiteral("Row 3, column 3: barred")));
        QCOMPARE(text(), QStringLiteral("Row 3, column 3: barred"));
        QVERIFY(set(widget, QString()));
        QVERIFY(!set(widget, QString()));
    }

private:
    Cell firstFreeCell() {
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            if (state().board[cell].state == CellState::Empty) {
                return cell;
            }
        }
        return kNoCell;
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::AccessibilityTest)
#include "accessibility_test.moc"
