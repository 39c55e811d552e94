// The main window: its layout, its menu through a game, drag and drop, turning tiles, names,
// the pointer, the help and quitting. Games are played on a clock that never waits.
#include "ui/main_window.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include "flow/random.h"
#include "ui/help.h"
#include "ui/picture_boxes.h"
#include "ui_support.h"

namespace tarnivel {

using testing::openDialog;
using testing::whenOpen;

namespace {

// The rack slots' top-left corners as the layout gives them, slot by slot: Blue, Green, Red,
// Black.
constexpr std::array<std::array<QPoint, kSeats>, kTiles> kSlotCorners{{
    {{{184, 464}, {24, 88}, {184, 24}, {688, 88}}},
    {{{232, 464}, {24, 136}, {232, 24}, {688, 136}}},
    {{{280, 464}, {24, 184}, {280, 24}, {688, 184}}},
    {{{328, 464}, {24, 232}, {328, 24}, {688, 232}}},
    {{{376, 464}, {24, 280}, {376, 24}, {688, 280}}},
    {{{424, 464}, {24, 328}, {424, 24}, {688, 328}}},
    {{{472, 464}, {24, 376}, {472, 24}, {688, 376}}},
    {{{520, 464}, {24, 424}, {520, 24}, {688, 424}}},
    {{{568, 464}, {72, 88}, {568, 24}, {736, 88}}},
    {{{208, 512}, {72, 136}, {208, 72}, {736, 136}}},
    {{{256, 512}, {72, 184}, {256, 72}, {736, 184}}},
    {{{304, 512}, {72, 232}, {304, 72}, {736, 232}}},
    {{{352, 512}, {72, 280}, {352, 72}, {736, 280}}},
    {{{400, 512}, {72, 328}, {400, 72}, {736, 328}}},
    {{{448, 512}, {72, 376}, {448, 72}, {736, 376}}},
    {{{496, 512}, {72, 424}, {496, 72}, {736, 424}}},
    {{{544, 512}, {48, 472}, {544, 72}, {712, 472}}},
}};

const std::array<const char*, kSeats> kRackNames{"imgBlue", "imgGreen", "imgRed", "imgBlack"};

// Time that moves on by a second at every look, so that a computer move waits out its thinking
// time in four waits. The look before a move's last wait runs `atLastWait`, and a placement's
// pause runs `atPause`.
class LastWaitClock final : public Clock {
public:
    std::function<void()> atLastWait;
    std::function<void()> atPause;

    double now() override {
        if (++m_looks == 5 && atLastWait) {
            atLastWait();
        }
        return m_now += 1.0;
    }
    void pause(double seconds) override {
        m_now += seconds;
        if (atPause) {
            atPause();
        }
    }
    std::uint64_t seed() override {
        m_looks = 0;
        return 12345;
    }

private:
    double m_now = 0;
    int m_looks = 0;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    MainWindow& window() { return *m_window; }
    const GameState& state() { return m_window->controller().state(); }

    BoardCellBox* cell(Cell cell) {
        return m_window->findChild<BoardCellBox*>(QStringLiteral("imgField_%1").arg(cell));
    }
    RackSlotBox* slot(Seat seat, TileId slot) {
        return m_window->findChild<RackSlotBox*>(
            QStringLiteral("%1_%2").arg(QLatin1String(kRackNames[seat])).arg(slot));
    }
    QAction* item(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }
    QLabel* turnIndicator() { return m_window->findChild<QLabel*>(QStringLiteral("mnuTurn")); }
    const QPixmap* picture(Seat seat, Rotation rotation, TileId tile) {
        return &m_window->pixmaps().imgSource(pictureIndex(seat, rotation, tile));
    }
    QImage screen() { return m_window->centralWidget()->grab().toImage(); }

    // Sets a game up through the New Game dialog, as Play with these texts does.
    void newGame(const std::array<QString, kSeats>& entries) {
        whenOpen(QStringLiteral("frmNewGame"), [entries](QWidget& dialog) {
            for (Seat seat = 0; seat < kSeats; ++seat) {
                dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat))
                    ->setText(entries[seat]);
            }
            dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        });
        m_window->controller().onNewGameCommand();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    }

    // Whether a dialog of this name opens within the events that `action` causes; it is closed
    // again at once.
    bool opensDialog(const QString& objectName, const std::function<void()>& action) {
        bool opened = false;
        QPointer<QTimer> waiting = whenOpen(objectName, [&opened](QWidget& dialog) {
            opened = true;
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                box->button(QMessageBox::No)->click();
            } else {
                static_cast<QDialog&>(dialog).accept();
            }
        });
        action();
        QTest::qWait(50);
        delete waiting;
        return opened;
    }

    void sendDrag(QWidget* target, QEvent::Type type, const DraggedTile& tile) {
        std::unique_ptr<QMimeData> data(tileMimeData(tile));
        const QPointF centre(20, 20);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent event(centre.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        } else if (type == QEvent::DragLeave) {
            QDragLeaveEvent event;
            QApplication::sendEvent(target, &event);
        } else {
            QDropEvent event(centre, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

    // A full drag that ends on `target`, and the events that the drop queues.
    void dragAndDrop(Cell target, Seat seat, TileId tile) {
        sendDrag(cell(target), QEvent::DragEnter, {seat, tile});
        sendDrag(cell(target), QEvent::Drop, {seat, tile});
        QCoreApplication::processEvents();
    }

    // A fresh window, on `clock`.
    void reopen(std::unique_ptr<Clock> clock) {
        m_window.reset();
        m_clock = std::move(clock);
        m_window = std::make_unique<MainWindow>(*m_clock, *m_random);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // What became of a drop that another program made while a computer seat thought: Ann's
    // tile 0, dropped on a free cell in the last wait of the computer's first move.
    struct LateDrop {
        Cell cell = kNoCell;
        // In the pause of the computer's placement: the cell's picture, and the picture of what
        // the game holds there.
        const QPixmap* shownInPause = nullptr;
        const QPixmap* heldInPause = nullptr;
        // Whether the cell was still free when the computer's move had passed the turn to Ann.
        bool freeAfterTheMove = false;
    };
    LateDrop dropInTheComputersLastWait() {
        auto owned = std::make_unique<LastWaitClock>();
        LastWaitClock& clock = *owned;
        reopen(std::move(owned));
        LateDrop late;
        bool paused = false;
        clock.atLastWait = [this, &late] {
            if (late.cell != kNoCell) {
                return;
            }
            late.cell = firstCellIn(CellState::Empty);
            QMetaObject::invokeMethod(
                &window(),
                [this, &late] {
                    sendDrag(cell(late.cell), QEvent::DragEnter, {0, 0});
                    sendDrag(cell(late.cell), QEvent::Drop, {0, 0});
                },
                Qt::QueuedConnection);
        };
        clock.atPause = [this, &late, &paused] {
            if (late.cell == kNoCell || paused) {
                return;
            }
            paused = true;
            late.shownInPause = cell(late.cell)->picture();
            const BoardCell& held = state().board[late.cell];
            late.heldInPause =
                held.state == CellState::Occupied
                    ? picture(held.placed.owner, held.placed.rotation, held.placed.tile)
                    : nullptr;
        };
        window().controller().setMoveObserver([this, &late](Seat, const CandidateMove&) {
            if (!late.freeAfterTheMove && late.cell != kNoCell) {
                late.freeAfterTheMove = state().board[late.cell].state == CellState::Empty;
            }
        });
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        if (late.cell == kNoCell) {
            // Ann was drawn to move first.
            dragAndDrop(cellAt(3, 3), 0, 4);
        }
        QCoreApplication::processEvents();
        window().controller().setMoveObserver({});
        return late;
    }

    Cell firstCellIn(CellState wanted) {
        for (Cell c = 0; c < kBoardCells; ++c) {
            if (state().board[c].state == wanted) {
                return c;
            }
        }
        return kNoCell;
    }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<testing::SteppingClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = std::make_unique<MainWindow>(*m_clock, *m_random);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() {
        QApplication::restoreOverrideCursor();
        m_window.reset();
    }

    void opensWithEveryCellAndRackSlotInItsPlace() {
        QCOMPARE(window().objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Tarnivel"));
        QCOMPARE(window().centralWidget()->size(), QSize(792, 554));
        QCOMPARE(window().centralWidget()->minimumSize(), window().centralWidget()->maximumSize());
        QVERIFY(!window().menuBar()->isNativeMenuBar());

        auto* square = window().findChild<QWidget*>(QStringLiteral("Shape1"));
        QCOMPARE(square->geometry(), QRect(248, 136, 297, 297));
        for (Cell c = 0; c < kBoardCells; ++c) {
            QVERIFY(cell(c)->isVisible());
            QVERIFY(cell(c)->isFramed());
            QCOMPARE(cell(c)->picture(), nullptr);
            QCOMPARE(cell(c)->geometry(),
                     QRect(256 + 40 * columnOf(c), 144 + 40 * rowOf(c), 41, 41));
        }
        for (Seat seat = 0; seat < kSeats; ++seat) {
            for (TileId tile = 0; tile < kTiles; ++tile) {
                RackSlotBox* box = slot(seat, tile);
                QVERIFY(box->isVisible());
                QVERIFY(!box->isFramed());
                QCOMPARE(box->geometry(), QRect(kSlotCorners[tile][seat], QSize(41, 41)));
                QCOMPARE(box->picture(), picture(seat, 0, tile));
            }
            QVERIFY(
                !window().findChild<QLabel*>(QStringLiteral("lblName_%1").arg(seat))->isVisible());
        }
    }

    void drawsTheDesignsColours() {
        const QImage shown = screen();
        // The colour at client-area pixel (x, y), whatever the screen's scale.
        auto at = [&shown](int x, int y) {
            const qreal ratio = shown.devicePixelRatio();
            return QColor(shown.pixel(qRound(x * ratio), qRound(y * ratio)));
        };
        QCOMPARE(at(5, 5), QColor(0, 128, 128));
        QCOMPARE(at(248, 136), QColor(64, 64, 64));
        QCOMPARE(at(250, 138), QColor(0, 192, 192));
        // A cell's frame is black and its inside shows the square's fill.
        QCOMPARE(at(256, 144), QColor(Qt::black));
        QCOMPARE(at(276, 164), QColor(0, 192, 192));
    }

    // On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2), every picture pixel becomes a
    // 2 x 2 square of the same colour: the pictures are not smoothed.
    void picturesStayCrispAtTheScreensScale() {
        const int factor = wholeScaleFactor(window().devicePixelRatio());
        if (factor != window().devicePixelRatio()) {
            QSKIP("the screen's scale is not a whole number");
        }
        const QImage shown = screen();
        QCOMPARE(shown.devicePixelRatio(), qreal(factor));
        const QImage tile = PictureBank().imgSource(pictureIndex(0, 0, 0));
        QImage slotShown = shown.copy(QRect(QPoint(184, 464) * factor, tile.size() * factor))
                               .convertToFormat(QImage::Format_RGB32);
        slotShown.setDevicePixelRatio(1);
        QCOMPARE(slotShown, enlarged(tile, factor));
    }

    void theMenuOpensAsTheCommandsStand() {
        const std::vector<std::tuple<const char*, QString, QKeySequence, bool, bool>> items{
            {"mnuGamNew", "&New Game", QKeySequence(Qt::CTRL | Qt::Key_N), true, true},
            {"mnuGamEnd", "&End Game", QKeySequence(Qt::CTRL | Qt::Key_X), false, false},
            {"mnuGamShow", "&Show Scores", QKeySequence(Qt::CTRL | Qt::Key_S), true, false},
            {"mnuGamQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), true, true},
            {"mnuHelUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), true, false},
            {"mnuHelIndex", "&Contents", QKeySequence(Qt::Key_F1), true, true},
            {"mnuHelAbout", "&About", QKeySequence(), true, true},
        };
        for (const auto& [name, caption, shortcut, shown, on] : items) {
            QAction* action = item(name);
            QVERIFY2(action != nullptr, name);
            QCOMPARE(action->text(), caption);
            QCOMPARE(action->shortcut(), shortcut);
            QCOMPARE(action->isVisible(), shown);
            QCOMPARE(action->isEnabled(), on);
        }
        QCOMPARE(window().findChild<QMenu*>(QStringLiteral("mnuGamE"))->title(),
                 QStringLiteral("&Game"));
        QCOMPARE(window().findChild<QMenu*>(QStringLiteral("mnuHelp"))->title(),
                 QStringLiteral("&Help"));
        QVERIFY(!turnIndicator()->isVisible());
        QCOMPARE(window().menuBar()->cornerWidget(Qt::TopRightCorner), turnIndicator());
    }

    void boardAreaForEachNumberOfSeats_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("2 seats") << QStringList{"Ann", "", "Bob", ""} << QRect(288, 176, 217, 217)
                                 << 1 << 5;
        QTest::newRow("3 seats") << QStringList{"Ann", "Bob", "Cy", ""} << QRect(288, 176, 257, 257)
                                 << 1 << 6;
        QTest::newRow("4 seats") << QStringList{"Ann", "Bob", "Cy", "Di"}
                                 << QRect(248, 136, 297, 297) << 0 << 6;
    }
    void boardAreaForEachNumberOfSeats() {
        QFETCH(QStringList, names);
        QFETCH(QRect, square);
        QFETCH(int, first);
        QFETCH(int, last);
        newGame({names[0], names[1], names[2], names[3]});
        QCOMPARE(window().findChild<QWidget*>(QStringLiteral("Shape1"))->geometry(), square);
        for (Cell c = 0; c < kBoardCells; ++c) {
            const bool inPlay = rowOf(c) >= first && rowOf(c) <= last && columnOf(c) >= first &&
                                columnOf(c) <= last;
            QCOMPARE(cell(c)->isVisible(), inPlay);
            QCOMPARE(cell(c)->picture(), nullptr);
        }
        // Only the rack of the seat to move is shown.
        for (Seat seat = 0; seat < kSeats; ++seat) {
            QCOMPARE(slot(seat, 0)->isVisible(), seat == state().currentSeat);
        }
    }

    void clickTurnsATileOnlyWhenItCanBeDragged() {
        QTest::mouseClick(slot(0, 3), Qt::LeftButton);
        QCOMPARE(slot(0, 3)->picture(), picture(0, 0, 3));
        QCOMPARE(state().racks[0].slots[3].rotation, 0);

        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        for (Rotation turned = 1; turned <= 4; ++turned) {
            QTest::mouseClick(slot(seat, 3), Qt::LeftButton);
            QCOMPARE(slot(seat, 3)->picture(), picture(seat, turned % 4, 3));
        }
    }

    void dragPreviewsOnlyOnEmptyCellsAndRefusedDropsChangeNothing() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat first = state().currentSeat;
        // Turned twice, the tile is previewed and placed at rotation 2.
        QTest::mouseClick(slot(first, 5), Qt::LeftButton);
        QTest::mouseClick(slot(first, 5), Qt::LeftButton);
        const Cell target = cellAt(3, 3);
        sendDrag(cell(cellAt(2, 2)), QEvent::DragEnter, {first, 5});
        QCOMPARE(cell(cellAt(2, 2))->picture(), picture(first, 2, 5));
        sendDrag(cell(cellAt(2, 2)), QEvent::DragLeave, {first, 5});
        QCOMPARE(cell(cellAt(2, 2))->picture(), nullptr);
        QCOMPARE(state().board[cellAt(2, 2)].state, CellState::Empty);

        sendDrag(cell(target), QEvent::DragEnter, {first, 5});
        sendDrag(cell(target), QEvent::Drop, {first, 5});
        // The drop is handed on from the event loop, not from inside the drag.
        QCOMPARE(state().board[target].state, CellState::Empty);
        QCoreApplication::processEvents();
        QCOMPARE(state().board[target].state, CellState::Occupied);
        QCOMPARE(state().board[target].placed, (PlacedTile{first, 5, 2}));
        QCOMPARE(cell(target)->picture(), picture(first, 2, 5));
        QCOMPARE(slot(first, 5)->picture(), nullptr);
        QVERIFY(item("mnuHelUndo")->isEnabled());

        const Seat second = state().currentSeat;
        QVERIFY(second != first);
        const Cell barred = firstCellIn(CellState::Blocked);
        QVERIFY(barred != kNoCell);
        sendDrag(cell(barred), QEvent::DragEnter, {second, 0});
        QCOMPARE(cell(barred)->picture(), &window().pixmaps().imgBlock());
        sendDrag(cell(barred), QEvent::DragLeave, {second, 0});

        const QImage before = screen();
        const GameState stateBefore = state();
        for (Cell refused : {barred, target}) {
            dragAndDrop(refused, second, 0);
            QCOMPARE(screen(), before);
            QVERIFY(state() == stateBefore);
            QVERIFY(item("mnuHelUndo")->isEnabled());
        }
    }

    void menuStatesAndShortcutsThroughAGame() {
        QVERIFY(!opensDialog(QStringLiteral("confirmBox"), [this] { press(Qt::Key_X); }));
        QVERIFY(!opensDialog(QStringLiteral("frmEndGame"), [this] { press(Qt::Key_S); }));

        newGame({QStringLiteral("Ann"), QStringLiteral("Bob"), {}, {}});
        const Seat first = state().currentSeat;
        QVERIFY(turnIndicator()->isVisible());
        QCOMPARE(turnIndicator()->text(),
                 QString::fromStdString(state().seats[first].name) + QStringLiteral("'s turn"));
        QVERIFY(!item("mnuGamNew")->isVisible());
        QVERIFY(item("mnuGamEnd")->isVisible() && item("mnuGamEnd")->isEnabled());
        QVERIFY(!opensDialog(QStringLiteral("frmNewGame"), [this] { press(Qt::Key_N); }));

        dragAndDrop(cellAt(1, 1), first, 0);
        QVERIFY(item("mnuHelUndo")->isEnabled());
        press(Qt::Key_Z);
        QCOMPARE(state().board[cellAt(1, 1)].state, CellState::Empty);
        QCOMPARE(state().currentSeat, first);
        QCOMPARE(slot(first, 0)->picture(), picture(first, 0, 0));
        QVERIFY(!item("mnuHelUndo")->isEnabled());
        const GameState afterUndo = state();
        press(Qt::Key_Z);
        QVERIFY(state() == afterUndo);

        // End Game asks first; No changes nothing.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString question;
        whenOpen(QStringLiteral("confirmBox"), [&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            icon = box.icon();
            question = box.text();
            QCOMPARE(box.windowTitle(), QStringLiteral("End Current Game"));
            QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
            box.button(QMessageBox::No)->click();
        });
        press(Qt::Key_X);
        QTest::qWait(20);
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(question, QStringLiteral("Are you sure you want to end the current game?"));
        QVERIFY(state() == afterUndo);
        QTRY_COMPARE(QApplication::activeWindow(), &window());

        // Yes ends the game and shows the scores; Enter closes them.
        whenOpen(QStringLiteral("confirmBox"), [](QWidget& dialog) {
            static_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
        });
        bool scoresShown = false;
        whenOpen(QStringLiteral("frmEndGame"), [&scoresShown](QWidget& dialog) {
            scoresShown = true;
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        press(Qt::Key_X);
        QTest::qWait(20);
        QVERIFY(scoresShown);
        QVERIFY(state().gameOver);
        QTRY_COMPARE(QApplication::activeWindow(), &window());
        QVERIFY(item("mnuGamNew")->isVisible() && item("mnuGamNew")->isEnabled());
        QVERIFY(!item("mnuGamEnd")->isVisible());
        QVERIFY(item("mnuGamShow")->isEnabled());
        QVERIFY(!turnIndicator()->isVisible());
        for (Seat seat = 0; seat < kSeats; ++seat) {
            QVERIFY(!slot(seat, 0)->isVisible());
        }
        QVERIFY(!opensDialog(QStringLiteral("confirmBox"), [this] { press(Qt::Key_X); }));
        QVERIFY(opensDialog(QStringLiteral("frmEndGame"), [this] { press(Qt::Key_S); }));
        QTRY_COMPARE(QApplication::activeWindow(), &window());
    }

    void aComputerSeatMovesAfterTheHumansDropAndItsMoveCannotBeUndone() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        // Whoever was drawn first, Ann is to move once the dialog's call has returned.
        QCOMPARE(state().currentSeat, 0);
        auto tilesLeft = [this](Seat seat) {
            const auto& slots = state().racks[seat].slots;
            return std::count_if(slots.begin(), slots.end(),
                                 [](const RackSlot& s) { return s.available; });
        };
        const auto computerBefore = tilesLeft(2);
        const Cell target = firstCellIn(CellState::Empty);
        dragAndDrop(target, 0, 4);
        QCOMPARE(tilesLeft(0), kTiles - 1);
        QCOMPARE(tilesLeft(2), computerBefore - 1);
        QCOMPARE(state().currentSeat, 0);
        QCOMPARE(turnIndicator()->text(), QStringLiteral("Ann's turn"));
        QVERIFY(!item("mnuHelUndo")->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The drop is handed on from the event loop, and the computer's move may commit before that:
    // its pause must not show the dragged tile on a free cell.
    void aForeignDropInTheComputersLastWaitLeavesNoPreviewInItsPause() {
        const LateDrop late = dropInTheComputersLastWait();
        QVERIFY(late.cell != kNoCell);
        QCOMPARE(late.shownInPause, late.heldInPause);
    }

    // Made while the computer seat was to move, the drop is nobody's move once it is handed on,
    // when Ann is to move.
    void aForeignDropInTheComputersLastWaitIsNotPlayedInTheNextTurn() {
        const LateDrop late = dropInTheComputersLastWait();
        QVERIFY(late.freeAfterTheMove);
        QCOMPARE(state().board[late.cell].state, CellState::Empty);
        QVERIFY(state().racks[0].slots[0].available);
    }

    void namesAreShownAsPlainText() {
        newGame({QStringLiteral("<b>Ann</b>"), {}, QStringLiteral("Tom & Jerry"), {}});
        const std::array<std::pair<Seat, double>, 2> centres{{{0, 396}, {2, 395.5}}};
        for (const auto& [seat, centre] : centres) {
            auto* label = window().findChild<QLabel*>(QStringLiteral("lblName_%1").arg(seat));
            const QString name = QString::fromStdString(state().seats[seat].name);
            QCOMPARE(label->text(), name);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->buddy(), nullptr);
            QVERIFY(label->isVisible());
            // As wide as the text itself, markup and ampersand included, centred on its place.
            QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(name));
            QVERIFY(std::abs(label->geometry().left() + label->width() / 2.0 - centre) <= 1);
            QCOMPARE(label->font().pixelSize(), 16);
            QVERIFY(label->font().bold());
        }
        QVERIFY(turnIndicator()->text() == QStringLiteral("<b>Ann</b>'s turn") ||
                turnIndicator()->text() == QStringLiteral("Tom & Jerry's turn"));
        QCOMPARE(turnIndicator()->textFormat(), Qt::PlainText);
    }

    void turnIndicatorShowsANameWholeOrCutsItAtTheBarsEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Ann's turn";
        QTest::newRow("long") << QString(200, QLatin1Char('W')) + QStringLiteral("'s turn");
    }
    void turnIndicatorShowsANameWholeOrCutsItAtTheBarsEnd() {
        QFETCH(QString, text);
        QMenuBar* bar = window().menuBar();
        const QRect lastMenu = bar->actionGeometry(
            window().findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction());
        const int menusEnd = lastMenu.right();
        // Set twice, so that a text following a longer or shorter one is laid out afresh.
        window().setTurnIndicator("x", true);
        window().setTurnIndicator(text.toStdString(), true);
        QCoreApplication::processEvents();
        const QRect shown = turnIndicator()->geometry();
        QVERIFY(turnIndicator()->isVisible());
        QVERIFY(shown.right() < bar->width());
        QVERIFY(shown.left() > menusEnd);
        // On the line of the menus' captions: as high and as tall as a menu item, text centred.
        QCOMPARE(shown.top(), lastMenu.top());
        QCOMPARE(shown.height(), lastMenu.height());
        QVERIFY(turnIndicator()->alignment() & Qt::AlignVCenter);
        const int whole = turnIndicator()->fontMetrics().horizontalAdvance(text);
        if (whole < bar->width() / 2) {
            QVERIFY(turnIndicator()->contentsRect().width() >= whole);
        } else {
            QVERIFY(shown.right() >= bar->width() - 16);
        }
        QCOMPARE(
            bar->actionGeometry(window().findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction())
                .right(),
            menusEnd);
    }

    void busyPointerIsOnOrOffAndDialogsShowTheOrdinaryPointer() {
        window().setBusy(true);
        window().setBusy(true);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        bool ordinaryInDialog = false;
        QRect frame;
        whenOpen(QStringLiteral("frmAbout"), [&](QWidget& dialog) {
            ordinaryInDialog = QApplication::overrideCursor() == nullptr;
            frame = dialog.frameGeometry();
            static_cast<QDialog&>(dialog).accept();
        });
        item("mnuHelAbout")->trigger();
        QVERIFY(ordinaryInDialog);
        // Opened centred on the screen, frame included.
        const QRect screenArea = window().screen()->geometry();
        QCOMPARE(frame.topLeft(),
                 QPoint(screenArea.x() + (screenArea.width() - frame.width()) / 2,
                        screenArea.y() + (screenArea.height() - frame.height()) / 2));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QTRY_COMPARE(QApplication::activeWindow(), &window());
        window().setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        window().setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void yieldAndIdleHandleWaitingEvents() {
        int handled = 0;
        QMetaObject::invokeMethod(
            &window(), [&handled] { ++handled; }, Qt::QueuedConnection);
        window().yieldToUi();
        QCOMPARE(handled, 1);
        QMetaObject::invokeMethod(
            &window(), [&handled] { ++handled; }, Qt::QueuedConnection);
        window().idleForUi(0.01);
        QCOMPARE(handled, 2);
        // With nothing waiting it returns once the time has passed.
        window().idleForUi(0.001);
        QCOMPARE(handled, 2);
    }

    // Quitting ends the application's event loops, so these come last.
    void helpOpensAndQuitClosesItWithTheWindow() {
        item("mnuHelIndex")->trigger();
        auto* viewer = window().findChild<HelpViewer*>();
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->browser().toPlainText(),
                 QStringLiteral("No help file was found at ") + helpFilePath());
        item("mnuGamQuit")->trigger();
        QVERIFY(!viewer->isVisible());
        QVERIFY(!window().isVisible());
        QVERIFY(state().quitRequested);
    }

    void closingTheWindowQuitsAndClosesTheHelp() {
        press(Qt::Key_F1, Qt::NoModifier);
        auto* viewer = window().findChild<HelpViewer*>();
        QVERIFY(viewer != nullptr && viewer->isVisible());
        QVERIFY(window().close());
        QVERIFY(!viewer->isVisible());
        QVERIFY(state().quitRequested);
        QVERIFY(state().gameOver);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::MainWindowTest)
#include "main_window_test.moc"
