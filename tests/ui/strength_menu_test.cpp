// The Computer Strength menu of the main window, and Strong moves in the window: played off
// the user-interface thread, and left unplayed when Undo, End Game or Quit arrives while the
// worker thinks. Runs under ThreadSanitizer too.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "seams/random.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarnivel {

namespace {

// Time that is past a computer move's five seconds at every look, and that runs `atThink`, once,
// when a computer move next takes its seed, which is where its think begins.
class ThinkClock final : public Clock {
public:
    std::function<void()> atThink;

    double now() override { return m_now += kThinkingTime; }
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

class StrengthMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ThinkClock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    const GameState& state() { return m_window->controller().state(); }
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
    }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<ThinkClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = testing::openMainWindow(*m_clock, *m_random);
        QVERIFY(m_window != nullptr);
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

        QCOMPARE(strength->actions(),
                 (QList<QAction*>{item("mnuGamStandard"), item("mnuGamStrong")}));
        QCOMPARE(item("mnuGamStandard")->text(), QStringLiteral("&Standard"));
        QCOMPARE(item("mnuGamStrong")->text(), QStringLiteral("S&trong"));
        QVERIFY(item("mnuGamStandard")->isCheckable() && item("mnuGamStrong")->isCheckable());
        QVERIFY(item("mnuGamStandard")->isChecked());
        QVERIFY(!item("mnuGamStrong")->isChecked());
        QVERIFY(item("mnuGamStandard")->isEnabled() && item("mnuGamStrong")->isEnabled());
    }

    void choosingALevelSetsEveryComputerSeatAndUnchecksTheOther() {
        for (const auto& [chosen, other, choice] :
             {std::tuple{"mnuGamStrong", "mnuGamStandard", MoveChoice::Strong},
              std::tuple{"mnuGamStandard", "mnuGamStrong", MoveChoice::Best}}) {
            item(chosen)->trigger();
            QVERIFY(item(chosen)->isChecked());
            QVERIFY(!item(other)->isChecked());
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
        const QPointer<QTimer> confirming =
            testing::whenOpen(QStringLiteral("confirmBox"), [](QWidget& dialog) {
                static_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
            });
        const QPointer<QTimer> scoring =
            testing::whenOpen(QStringLiteral("frmEndGame"),
                              [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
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
        QCOMPARE(state().quitRequested, command == QLatin1String("mnuGamQuit"));
        delete confirming;
        delete scoring;
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::StrengthMenuTest)
#include "strength_menu_test.moc"
