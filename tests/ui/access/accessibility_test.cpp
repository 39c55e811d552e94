// What assistive technology reads: every enabled element that takes input, in the main window
// and in every dialog, has a name, and the names of cells, slots, the turn indicator and the
// score table tell what the pictures and labels show.
#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "seams/random.h"
#include "ui/access/spoken_names.h"
#include "ui/board/picture_boxes.h"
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

        whenOpen(QStringLiteral("frmAbout"), [this, &looked](QWidget& dialog) {
            expectAllNamed(&dialog, 1);
            ++looked;
            static_cast<QDialog&>(dialog).accept();
        });
        m_window->showAboutBox();
        QCOMPARE(looked, 4);
    }

    // A cell's name tells what it shows, and changes as a tile lands on it or the cell is barred;
    // a slot's name follows its tile's turns and its leaving the rack.
    void namesFollowThePictures() {
        QCOMPARE(nameOf(cell(cellAt(0, 0))), QStringLiteral("Row 0, column 0: empty"));
        QCOMPARE(nameOf(cell(cellAt(3, 3))), QStringLiteral("Row 3, column 3: empty"));
        QCOMPARE(nameOf(slot(0, 5)), QStringLiteral("Blue tile 5: Shields top and left"));
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        const QString colour = seat == 0 ? QStringLiteral("Blue") : QStringLiteral("Red");
        // Cells are read as pictures, slots as buttons.
        QCOMPARE(QAccessible::queryAccessibleInterface(cell(cellAt(3, 3)))->role(),
                 QAccessible::Graphic);
        QCOMPARE(QAccessible::queryAccessibleInterface(slot(seat, 0))->role(), QAccessible::Button);
        // Rows and columns are the grid's, 0..6: the centre is row 3, column 3 on every board.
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

        QCOMPARE(nameOf(cell(cellAt(3, 4))), QStringLiteral("Row 3, column 4: ") + colour +
                                                 QStringLiteral(" tile, Swords top and right"));
        QCOMPARE(nameOf(cell(cellAt(3, 3))), QStringLiteral("Row 3, column 3: barred"));
        QCOMPARE(nameOf(slot(seat, 1)), colour + QStringLiteral(" tile 1: played"));
        // The turn indicator reads the other seat's turn.
        const QString other = seat == 0 ? QStringLiteral("Bob") : QStringLiteral("Ann");
        QCOMPARE(nameOf(m_window->findChild<QWidget*>(QStringLiteral("mnuTurn"))),
                 other + QStringLiteral("'s turn"));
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
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::AccessibilityTest)
#include "accessibility_test.moc"
