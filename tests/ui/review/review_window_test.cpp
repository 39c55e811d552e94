// The review window: a game played in the main window, stepped through by its keys, shows at
// every position the board the main window showed after that step, pixel for pixel, and the
// analysis runs on a worker, can be cancelled and leaves the game on the main window alone.
#include "ui/review/review_window.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "records/game_review.h"
#include "ui/board/board_geometry.h"
#include "ui/game_files.h"
#include "ui_support.h"

namespace tarnivel {

using testing::SteppingClock;

class ReviewWindowTest : public QObject {
    Q_OBJECT

private:
    // The board square of a game of `players` seats in a client laid out as the main window's.
    static QImage boardArea(QWidget& client, int players) {
        return client.grab(squareGeometry(players)).toImage();
    }

    // Plays a two-person game in the main window: drops on the first free cells, one Undo,
    // and keeps the board after every step and its picture.
    struct Played {
        std::vector<Board> boards;
        std::vector<QImage> pictures;
    };
    static Played play(MainWindow& window, int drops) {
        Played played;
        QWidget& client = *window.centralWidget();
        const auto keep = [&] {
            played.boards.push_back(window.controller().state().board);
            played.pictures.push_back(boardArea(client, 2));
        };
        keep();
        for (int drop = 0; drop < drops && !window.controller().state().gameOver; ++drop) {
            const GameState& state = window.controller().state();
            Cell free = 0;
            while (state.board[free].state != CellState::Empty) {
                ++free;
            }
            TileId tile = 0;
            while (!state.racks[state.currentSeat].slots[tile].available) {
                ++tile;
            }
            window.controller().onTileDropped(free, state.currentSeat, tile);
            // A game that never settles keeps nothing, which the tests' counts catch.
            if (!testing::settle(window)) {
                return {};
            }
            keep();
            if (drop == 2) {
                window.controller().onUndoCommand();
                if (!testing::settle(window)) {
                    return {};
                }
                keep();
            }
        }
        return played;
    }

private Q_SLOTS:
    void everyPositionIsTheMainWindowsBoardAfterThatStep() {
        SteppingClock clock;
        XoshiroRandom random(3);
        auto window = testing::openMainWindow(clock, random);
        QVERIFY(window);
        QVERIFY(testing::playThroughNewGame(*window, {"Ann", "", "Bob", ""}));
        const Played played = play(*window, 8);
        const GameState before = window->controller().state();
        const std::string recordBefore = window->files().keeper().text();

        window->findChild<QAction*>(QStringLiteral("mnuGamReview"))->trigger();
        ReviewWindow* review = window->reviewWindow();
        QVERIFY(review != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(review));
        QCOMPARE(review->positions(), static_cast<int>(played.boards.size()));
        // It opens on the last position; Home goes to the start, Right steps on.
        QCOMPARE(review->position(), review->positions() - 1);
        review->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(review));
        QTest::keyClick(review, Qt::Key_Home);
        for (int position = 0; position < review->positions(); ++position) {
            QCOMPARE(review->position(), position);
            QVERIFY(review->shownState().board == played.boards[position]);
            QCOMPARE(boardArea(*review->boardArea(), 2), played.pictures[position]);
            QTest::keyClick(review, Qt::Key_Right);
        }
        QCOMPARE(review->position(), review->positions() - 1);
        QTest::keyClick(review, Qt::Key_Left);
        QCOMPARE(review->position(), review->positions() - 2);
        QTest::keyClick(review, Qt::Key_End);
        QCOMPARE(review->position(), review->positions() - 1);
        // The buttons step too, and the list follows.
        review->findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
        QCOMPARE(review->position(), 0);
        review->findChild<QPushButton*>(QStringLiteral("btnForward"))->click();
        QCOMPARE(review->position(), 1);
        QCOMPARE(review->findChild<QListWidget*>(QStringLiteral("lstMoves"))->currentRow(), 1);
        QVERIFY(review->findChild<QListWidget*>(QStringLiteral("lstMoves"))
                    ->item(4)
                    ->text()
                    .contains(QStringLiteral("Undo")));

        // Nothing of the game on the main window has changed.
        QVERIFY(window->controller().state() == before);
        QCOMPARE(window->files().keeper().text(), recordBefore);
    }

    void theAnalysisRunsOnAWorkerAndCanBeCancelled() {
        SteppingClock clock;
        XoshiroRandom random(3);
        auto window = testing::openMainWindow(clock, random);
        QVERIFY(window);
        QVERIFY(testing::playThroughNewGame(*window, {"Ann", "", "Bob", ""}));
        play(*window, 3);
        ReviewWindow review(window->pixmaps());
        std::string error;
        QVERIFY(review.showRecord(window->files().keeper().text(), std::string(), error));
        QSignalSpy stopped(&review, &ReviewWindow::analysisStopped);

        // Cancelled at once, it ends unfinished and the window can analyse again.
        review.analyse();
        QVERIFY(review.analysing());
        review.cancelAnalysis();
        QVERIFY(stopped.wait(5000));
        QCOMPARE(stopped.takeFirst().at(0).toBool(), false);
        QVERIFY(!review.analysing());

        review.analyse();
        // The window stays answered meanwhile: its keys step while the worker searches.
        review.goTo(0);
        QCOMPARE(review.position(), 0);
        QVERIFY(stopped.wait(120000));
        QCOMPARE(stopped.takeFirst().at(0).toBool(), true);
        auto* bar = review.findChild<QProgressBar*>(QStringLiteral("prgAnalysis"));
        QCOMPARE(bar->value(), bar->maximum());
        for (int position = 1; position < review.positions(); ++position) {
            const bool placement = position != 4;
            QCOMPARE(review.appraisal(position).has_value(), placement);
        }
        review.goTo(1);
        QVERIFY(!review.findChild<QLabel*>(QStringLiteral("lblAppraisal"))->text().isEmpty());
    }

    void aRecordThatCannotBeReadChangesNothing() {
        SteppingClock clock;
        XoshiroRandom random(3);
        auto window = testing::openMainWindow(clock, random);
        QVERIFY(window);
        ReviewWindow review(window->pixmaps());
        std::string error;
        QVERIFY(!review.showRecord("{\"event\":\"start\"}\n", std::string(), error));
        QVERIFY(!error.empty());
        QCOMPARE(review.positions(), 1);
        QTemporaryDir scratch;
        QVERIFY(
            !review.openRecordFile(scratch.filePath(QStringLiteral("missing.tarnivel")), error));
        QVERIFY(error.find("missing.tarnivel") != std::string::npos);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::ReviewWindowTest)
#include "review_window_test.moc"
