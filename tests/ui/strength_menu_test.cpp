// The Computer Strength menu of the main window, and Strong moves in the window: played off
// the user-interface thread, and left unplayed when Undo, End Game or Quit arrives while the
// worker thinks; and Help > Hint, the Expert search's move shown for a person without playing
// it. Runs under ThreadSanitizer too.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

#include "ai/strong_player.h"
#include "seams/random.h"
#include "ui/access/announcer.h"
#include "ui/access/keyboard_play.h"
#include "ui/access/spoken_names.h"
#include "ui/board/board_geometry.h"
#include "ui/board/picture_boxes.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarnivel {

namespace {

// Time that is past a computer move's five seconds at every look, and that runs `atThink`, once,
// when a computer move next takes its seed, which is where its think begins, and `atPause` at
// every look in a pause (as `pausing` tells).
class ThinkClock final : public Clock {
public:
    std::function<void()> atThink;
    std::function<void()> atPause;
    std::function<bool()> pausing;

    double now() override {
        if (atPause && pausing && pausing()) {
            atPause();
        }
        return m_now += kThinkingTime;
    }
    void pause(double seconds) override { m_now += seconds; }
    std::uint64_t seed() override {
        if (const auto action = std::exchange(atThink, nullptr)) {
            action();
        }
        return 12345;
    }

private:
    double m_now = 0;
};

}  // namespace

// While it lives, End Game's question is answered Yes and the End of Game dialog closed.
class EndGameAnswered {
public:
    EndGameAnswered()
        : m_confirming(testing::whenOpen(
              QStringLiteral("confirmBox"),
              [](QWidget& dialog) {
                  static_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
              })),
          m_scoring(testing::whenOpen(QStringLiteral("frmEndGame"), [](QWidget& dialog) {
              static_cast<QDialog&>(dialog).accept();
          })) {}
    ~EndGameAnswered() {
        delete m_confirming;
        delete m_scoring;
    }
    EndGameAnswered(const EndGameAnswered&) = delete;
    EndGameAnswered& operator=(const EndGameAnswered&) = delete;

private:
    QPointer<QTimer> m_confirming;
    QPointer<QTimer> m_scoring;
};

class StrengthMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ThinkClock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    const GameState& state() { return m_window->controller().state(); }
    bool closed() { return m_window->controller().phase() == TurnController::Phase::Closed; }
    QAction* item(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }
    int tilesLeft(Seat seat) { return tilesInRack(state(), seat); }

    // Ann plays Blue against a computer seat on Red; Ann is to move when this returns.
    void annAgainstTheComputer() {
        QVERIFY(testing::playThroughNewGame(
            *m_window, {QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}}));
    }

    // Ann's drop on the first free cell, handed to the controller as the window hands it on.
    void annDrops() {
        Cell target = kNoCell;
        for (Cell c = 0; c < kBoardCells && target == kNoCell; ++c) {
            if (state().board[c].state == CellState::Empty) {
                target = c;
            }
        }
        m_window->controller().onTileDropped(target, 0, tilesLeft(0) - 1);
        QVERIFY(testing::settle(*m_window));
    }

    QWidget* mark(const char* name) { return m_window->findChild<QWidget*>(QLatin1String(name)); }
    const QPixmap* cellPicture(Cell cell) {
        return m_window->findChild<BoardCellBox*>(QStringLiteral("imgField_%1").arg(cell))
            ->picture();
    }

    // The hint shows `move` for Blue: the ring on its rack slot, the cursor on its cell and the
    // tile's picture there, turned as suggested.
    void expectHintShows(const CandidateMove& move) {
        QVERIFY(m_window->keyboard().hintShown());
        QVERIFY(mark("keySelection")->isVisible());
        QCOMPARE(mark("keySelection")->geometry().center(),
                 QRect(slotPosition(0, move.tile), QSize(kPictureSize, kPictureSize)).center());
        QVERIFY(mark("keyCursor")->isVisible());
        QCOMPARE(mark("keyCursor")->pos(), cellPosition(move.cell));
        QCOMPARE(cellPicture(move.cell),
                 &m_window->pixmaps().imgSource(pictureIndex(0, move.rotation, move.tile)));
    }

    // A search for the hint that returns `move` at once, or, when `release` is given, once it
    // is set (or the search is asked to stop).
    void hintSearchGives(CandidateMove move, const std::atomic<bool>* release = nullptr) {
        m_window->keyboard().setHintSearch(
            [move, release](const GameState&, std::uint64_t, const StrongBudget&,
                            const std::atomic<bool>& stop) -> std::optional<CandidateMove> {
                while (release != nullptr && !*release && !stop) {
                    std::this_thread::yield();
                }
                return move;
            });
    }
    // A move for Blue at the start that the rack's own turn does not show.
    static CandidateMove turnedMove() { return CandidateMove{cellAt(2, 4), 5, 3, 0}; }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<ThinkClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = testing::openMainWindow(*m_clock, *m_random);
        QVERIFY(m_window != nullptr);
        m_clock->pausing = [this] {
            return m_window->controller().phase() == TurnController::Phase::Pausing;
        };
    }
    void cleanup() {
        QApplication::restoreOverrideCursor();
        m_window.reset();
    }

    void theStrengthMenuStandsJustAboveQuitWithStandardChecked() {
        const QList<QAction*> game =
            m_window->findChild<QMenu*>(QStringLiteral("mnuGamE"))->actions();
        const auto quit = std::find(game.begin(), game.end(), item("mnuGamQuit"));
        QVERIFY(quit != game.begin() && quit != game.end());
        QMenu* strength = (*(quit - 1))->menu();
        QVERIFY(strength != nullptr);
        QCOMPARE(strength->objectName(), QStringLiteral("mnuGamStrength"));
        QCOMPARE(strength->title(), QStringLiteral("&Computer Strength"));
        QVERIFY((*(quit - 2))->isSeparator());

        QCOMPARE(strength->actions(), (QList<QAction*>{item("mnuGamStandard"), item("mnuGamStrong"),
                                                       item("mnuGamExpert")}));
        QCOMPARE(item("mnuGamStandard")->text(), QStringLiteral("&Standard"));
        QCOMPARE(item("mnuGamStrong")->text(), QStringLiteral("S&trong"));
        QCOMPARE(item("mnuGamExpert")->text(), QStringLiteral("&Expert"));
        for (const char* name : {"mnuGamStandard", "mnuGamStrong", "mnuGamExpert"}) {
            QVERIFY(item(name)->isCheckable() && item(name)->isEnabled());
            QCOMPARE(item(name)->isChecked(), name == std::string_view("mnuGamStandard"));
        }
    }

    void choosingALevelSetsEveryComputerSeatAndUnchecksTheOthers() {
        const std::array levels{std::pair{"mnuGamStandard", MoveChoice::Best},
                                std::pair{"mnuGamStrong", MoveChoice::Strong},
                                std::pair{"mnuGamExpert", MoveChoice::Expert}};
        for (const auto& [chosen, choice] :
             {levels[1], levels[2], levels[0], levels[2], levels[1], levels[0]}) {
            item(chosen)->trigger();
            for (const auto& [name, unused] : levels) {
                QCOMPARE(item(name)->isChecked(), std::string_view(name) == chosen);
            }
            for (Seat seat = 0; seat < kSeats; ++seat) {
                QCOMPARE(m_window->controller().moveChoice(seat), choice);
            }
        }
        // Choosing the checked level again keeps it.
        item("mnuGamStandard")->trigger();
        QVERIFY(item("mnuGamStandard")->isChecked());
    }

    void aStrongComputerSeatMovesAfterTheHumansDrop() {
        item("mnuGamStrong")->trigger();
        annAgainstTheComputer();
        const int before = tilesLeft(2);
        annDrops();
        QCOMPARE(tilesLeft(2), before - 1);
        QCOMPARE(state().currentSeat, 0);
        QVERIFY(!state().gameOver);
    }

    // The hint runs the Expert search over the position on a worker, and shows its move without
    // touching the game; screen readers hear it.
    void theHintShowsTheExpertMoveAndPlacesNothing() {
        annAgainstTheComputer();
        // Some way into the game, where the search's playouts are short.
        for (int round = 0; round < 8; ++round) {
            annDrops();
        }
        QVERIFY(!state().gameOver);
        QCOMPARE(state().currentSeat, 0);
        const GameState before = state();
        const QString lastMove =
            m_window->findChild<Announcer*>(QStringLiteral("announcer"))->latest();
        QVERIFY(lastMove.endsWith(QStringLiteral("Ann's turn.")));
        QVERIFY(item("mnuHelHint")->isEnabled());
        item("mnuHelHint")->trigger();
        // The window goes on while the worker searches; the same search runs here meanwhile.
        QVERIFY(m_window->keyboard().hintSearching());
        const std::atomic<bool> stop = false;
        const std::uint64_t seed = hintSeed(before, m_window->controller().steps());
        const std::optional<CandidateMove> expert =
            searchStrongMove(before, seed, expertBudget(before.playerCount), stop);
        QVERIFY(expert && expert->cell >= 0);
        // Here the Strong search would suggest another move, so the hint shows which level it
        // asked.
        QVERIFY(searchStrongMove(before, seed, strongBudget(before.playerCount), stop) != expert);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->keyboard().hintShown(), 30000);
        expectHintShows(*expert);
        QVERIFY(state() == before);
        // The hint has a notification of its own: the last move's is left to be read again.
        QCOMPARE(m_window->findChild<Announcer*>(QStringLiteral("announcer"))->latest(), lastMove);
        QCOMPARE(m_window->findChild<Announcer*>(QStringLiteral("hintAnnouncer"))->latest(),
                 SpokenNames::hint(0, expert->tile, expert->rotation, expert->cell,
                                   state().playerCount));
    }

    // Enter takes the hint: the hinted tile, turned as suggested, on the hinted cell, as one
    // placement of Ann's; an Enter held down places nothing more.
    void enterPlacesTheHintedMove() {
        annAgainstTheComputer();
        const CandidateMove move = turnedMove();
        hintSearchGives(move);
        item("mnuHelHint")->trigger();
        QTRY_VERIFY(m_window->keyboard().hintShown());
        QStringList said;
        connect(m_window->findChild<Announcer*>(QStringLiteral("announcer")), &Announcer::announced,
                this, [&said](const QString& text) { said << text; });
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(!m_window->keyboard().hintShown());
        QCOMPARE(tilesLeft(0), kTiles - 1);
        QVERIFY(!state().racks[0].slots[move.tile].available);
        QCOMPARE(state().racks[0].slots[move.tile].rotation, move.rotation);
        QVERIFY(testing::settle(*m_window));
        QVERIFY(!said.isEmpty());
        QVERIFY2(said.front().startsWith(
                     QStringLiteral("Ann placed Blue tile %1 on row %2, column %3: %4.")
                         .arg(move.tile)
                         .arg(SpokenNames::lineNumber(rowOf(move.cell), 2))
                         .arg(SpokenNames::lineNumber(columnOf(move.cell), 2))
                         .arg(SpokenNames::sides(move.tile, move.rotation))),
                 qPrintable(said.front()));
    }

    // Ctrl+H while a tile is carried on the board: the hint shows, and the next key takes it
    // away and gives the carried tile back, on its cell and turned as it was, to be placed.
    void theCarriedTileSurvivesAHint() {
        annAgainstTheComputer();
        const CandidateMove move = turnedMove();
        hintSearchGives(move);
        QWidget* window = m_window.get();
        // Tile 1, turned once, carried to the centre and one cell right: grid row 3, column 4.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Return, Qt::Key_Right}) {
            QTest::keyClick(window, key);
        }
        const Cell carried = cellAt(3, 4);
        QCOMPARE(m_window->keyboard().cursorCell(), std::optional<Cell>(carried));
        QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(m_window->keyboard().hintShown());
        expectHintShows(move);
        QTest::keyClick(window, Qt::Key_Left);
        QVERIFY(!m_window->keyboard().hintShown());
        QCOMPARE(m_window->keyboard().cursorCell(), std::optional<Cell>(carried));
        QCOMPARE(m_window->keyboard().selectedSlot(), std::optional<TileId>(1));
        QCOMPARE(cellPicture(carried), &m_window->pixmaps().imgSource(pictureIndex(0, 1, 1)));
        QCOMPARE(cellPicture(move.cell), nullptr);
        QVERIFY(mark("keyCursor")->isVisible());
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!state().racks[0].slots[1].available);
        QVERIFY(state().racks[0].slots[move.tile].available);
    }

    // Any input takes the hint away, and leaves the game as it was; a key of keyboard play
    // does nothing else.
    void theNextInputTakesTheHintAway_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("arrow key") << "Left";
        QTest::newRow("modifier key") << "Shift";
        QTest::newRow("click on the board") << "click";
        QTest::newRow("menu bar") << "menu";
    }
    void theNextInputTakesTheHintAway() {
        QFETCH(QString, input);
        annAgainstTheComputer();
        const GameState before = state();
        const CandidateMove move = turnedMove();
        hintSearchGives(move);
        item("mnuHelHint")->trigger();
        QTRY_VERIFY(m_window->keyboard().hintShown());
        expectHintShows(move);

        QWidget* window = m_window.get();
        if (input == QLatin1String("Left")) {
            QTest::keyClick(window, Qt::Key_Left);
        } else if (input == QLatin1String("Shift")) {
            QTest::keyClick(window, Qt::Key_Shift, Qt::ShiftModifier);
        } else if (input == QLatin1String("click")) {
            QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("client")),
                              Qt::LeftButton, {}, cellPosition(cellAt(0, 0)) + QPoint(2, 2));
        } else {
            QMenuBar* bar = m_window->menuBar();
            const QMenu* help = m_window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
            QTest::mousePress(bar, Qt::LeftButton, {},
                              bar->actionGeometry(help->menuAction()).center());
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            }
        }
        QVERIFY(!m_window->keyboard().hintShown());
        QVERIFY(!mark("keySelection")->isVisible());
        QVERIFY(!mark("keyCursor")->isVisible());
        QCOMPARE(cellPicture(move.cell), nullptr);
        QVERIFY(state() == before);
    }

    // Greyed with no game, while a computer seat thinks, in the placement's pause and after the
    // end; on again when the person is to move.
    void theHintIsForAPersonToMoveOnly() {
        QVERIFY(!item("mnuHelHint")->isEnabled());
        annAgainstTheComputer();
        QVERIFY(item("mnuHelHint")->isEnabled());
        bool onInThink = true;
        bool onInAPause = false;
        int pauses = 0;
        m_clock->atThink = [&] { onInThink = item("mnuHelHint")->isEnabled(); };
        m_clock->atPause = [&] {
            ++pauses;
            onInAPause = onInAPause || item("mnuHelHint")->isEnabled();
        };
        annDrops();
        m_clock->atPause = nullptr;
        QVERIFY(!onInThink);
        QVERIFY(pauses > 0);
        QVERIFY(!onInAPause);
        QCOMPARE(state().currentSeat, 0);
        QVERIFY(item("mnuHelHint")->isEnabled());

        const EndGameAnswered answered;
        item("mnuGamEnd")->trigger();
        testing::waitForDialogs();
        QVERIFY(state().gameOver);
        QVERIFY(!item("mnuHelHint")->isEnabled());
        // The shortcut of a greyed item starts nothing either.
        QTest::keyClick(m_window.get(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!m_window->keyboard().hintSearching());
    }

    // A search that ends after the game has moved on shows nothing.
    void aHintForATurnThatIsOverIsDropped_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("placement") << "placement";
        QTest::newRow("Undo") << "Undo";
        // Back to the very position the hint was asked in, a turn later.
        QTest::newRow("Undo and the same move again") << "Undo and again";
    }
    void aHintForATurnThatIsOverIsDropped() {
        QFETCH(QString, change);
        const bool again = change == QLatin1String("Undo and again");
        if (change == QLatin1String("Undo") || again) {
            // Undo takes back a person's move while the next person is to move.
            QVERIFY(testing::playThroughNewGame(
                *m_window, {QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}}));
            m_window->controller().onTileDropped(cellAt(3, 3), state().currentSeat, 0);
            QVERIFY(testing::settle(*m_window));
            QVERIFY(item("mnuHelUndo")->isEnabled());
        } else {
            annAgainstTheComputer();
        }
        const Seat toMoveAfter = change == QLatin1String("Undo") ? 2 - state().currentSeat
                                 : again                         ? state().currentSeat
                                                                 : 0;
        const GameState asked = state();
        std::atomic<bool> release = false;
        // A move that is still legal once the game has moved on.
        CandidateMove move = turnedMove();
        move.tile = 0;
        if (again) {
            for (Cell free = 0; free < kBoardCells; ++free) {
                if (asked.board[free].state == CellState::Empty) {
                    move.cell = free;
                    break;
                }
            }
        }
        hintSearchGives(move, &release);
        item("mnuHelHint")->trigger();
        QVERIFY(m_window->keyboard().hintSearching());
        if (change == QLatin1String("Undo") || again) {
            item("mnuHelUndo")->trigger();
        } else {
            annDrops();
        }
        if (again) {
            m_window->controller().onTileDropped(cellAt(3, 3), state().currentSeat, 0);
            QVERIFY(testing::settle(*m_window));
            QVERIFY(state() == asked);
        }
        QCOMPARE(state().currentSeat, toMoveAfter);
        release = true;
        QVERIFY(!m_window->keyboard().hintSearching());
        QTest::qWait(50);
        QVERIFY(!m_window->keyboard().hintShown());
        QVERIFY(!mark("keyCursor")->isVisible());
    }
    // The command is chosen from the menu as the think begins, and handled by the window's event
    // loop while the worker searches.
    void aCommandDuringTheThinkLeavesNoStrongMove_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Undo") << "mnuHelUndo";
        QTest::newRow("End Game") << "mnuGamEnd";
        QTest::newRow("Quit") << "mnuGamQuit";
    }
    void aCommandDuringTheThinkLeavesNoStrongMove() {
        QFETCH(QString, command);
        item("mnuGamStrong")->trigger();
        annAgainstTheComputer();
        const int before = tilesLeft(2);
        const EndGameAnswered answered;
        m_clock->atThink = [this, command] {
            QAction* action = m_window->findChild<QAction*>(command);
            QTimer::singleShot(0, action, [action] { action->trigger(); });
        };
        annDrops();
        QCOMPARE(tilesLeft(2), before);
        if (command == QLatin1String("mnuHelUndo")) {
            QCOMPARE(state().currentSeat, 0);
            QCOMPARE(tilesLeft(0), kTiles);
            QVERIFY(!state().gameOver);
        } else {
            QVERIFY(state().gameOver);
        }
        QCOMPARE(closed(), command == QLatin1String("mnuGamQuit"));
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::StrengthMenuTest)
#include "strength_menu_test.moc"
