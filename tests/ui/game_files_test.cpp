// The window's games on disk: the unfinished game restored at start as it was on screen, Save
// Game and Open Game, a refused record leaving the game as it was, and a state folder that
// cannot be used.
#include "ui/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "records/game_record.h"
#include "seams/random.h"
#include "ui_support.h"

namespace tarnivel {

using testing::openMainWindow;
using testing::playThroughNewGame;
using testing::SteppingClock;
using testing::whenOpen;

// Why a state folder cannot be used.
enum class Fault { FileInTheWay, ReadOnlyFolder, ReadOnlyFileSystem };

class GameFilesTest : public QObject {
    Q_OBJECT

private:
    struct Window {
        SteppingClock clock;
        XoshiroRandom random{7};
        std::unique_ptr<MainWindow> window;
        QStringList told;
    };

    // A window keeping its games in `folder` (none when empty), its messages collected.
    static std::unique_ptr<Window> openWindow(const QString& folder) {
        auto w = std::make_unique<Window>();
        w->window = openMainWindow(w->clock, w->random);
        Window* raw = w.get();
        w->window->files().setTeller([raw](const QString& text) { raw->told << text; });
        if (!folder.isEmpty()) {
            w->window->files().keepGamesIn(folder);
        }
        return w;
    }

    // The first free cell and the first tile of the seat to move, dropped.
    static void dropFirstTile(MainWindow& window) {
        const GameState& state = window.controller().state();
        Cell cell = 0;
        while (state.board[cell].state != CellState::Empty) {
            ++cell;
        }
        TileId tile = 0;
        while (!state.racks[state.currentSeat].slots[tile].available) {
            ++tile;
        }
        window.controller().onTileDropped(cell, state.currentSeat, tile);
        QVERIFY(testing::settle(window));
    }

    static GameState withoutCounters(GameState state) { return state; }

    static QImage screen(MainWindow& window) {
        QCoreApplication::processEvents();
        return window.grab().toImage();
    }

    static QByteArray contentsOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Two turns, then the window is gone without quitting (as after SIGKILL): the next window
    // shows the same game, pixel for pixel, in place of the New Game dialog.
    void restoresTheUnfinishedGameAtStart() {
        QTemporaryDir folder;
        const auto first = openWindow(folder.path());
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*first->window);
        dropFirstTile(*first->window);
        const GameState played = first->window->controller().state();
        const QImage seen = screen(*first->window);
        first->window.reset();

        const auto second = openWindow(folder.path());
        second->window->start();
        QTRY_VERIFY(second->window->controller().state().board == played.board);
        QCOMPARE(withoutCounters(second->window->controller().state()), withoutCounters(played));
        QVERIFY(testing::openDialog(QStringLiteral("frmNewGame")) == nullptr);
        QCOMPARE(screen(*second->window), seen);
        QVERIFY(second->told.isEmpty());
    }

    // Restored with a computer seat to move, the computer starts thinking and moves.
    void aRestoredComputerSeatToMovePlays() {
        QTemporaryDir folder;
        const auto first = openWindow(folder.path());
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "computer", ""}));
        if (first->window->controller().state().currentSeat != 0) {
            dropFirstTile(*first->window);  // the computer moved first; Ann answers
        }
        dropFirstTile(*first->window);
        const QString autosave = folder.filePath(QLatin1String(kAutosaveName));
        QList<QByteArray> lines = contentsOf(autosave).split('\n');
        lines.removeLast();  // the empty piece after the last newline
        lines.removeLast();  // the computer's reply: the record ends with the computer to move
        first->window.reset();
        QFile file(autosave);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n') + '\n');
        file.close();

        QCOMPARE(QString::fromStdString(loadRecordFile(autosave.toStdString()).error), QString());
        const auto second = openWindow(folder.path());
        second->window->start();
        const int placedBefore = static_cast<int>(lines.size()) - 1;
        // Restored with the computer to move, it moves; then Ann is to move.
        QTRY_COMPARE(availableTiles(second->window->controller().state()),
                     2 * kTiles - placedBefore - 1);
        QCOMPARE(second->window->controller().state().currentSeat, 0);
        QVERIFY(!second->window->controller().state().gameOver);
        RecordReplay replay;
        replayRecordText(contentsOf(autosave).toStdString(), replay);
        QCOMPARE(QString::fromStdString(replay.error()), QString());
        QCOMPARE(replay.moves(), static_cast<long>(placedBefore + 1));
    }

    void savesAndOpensAGame() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept"));
        const auto first = openWindow(QString());
        QVERIFY(!first->window->findChild<QAction*>(QStringLiteral("mnuGamSave"))->isEnabled());
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*first->window);
        dropFirstTile(*first->window);
        first->window->files().setChooser(
            [&](bool toSave, const std::function<void(const QString&)>& chosen) {
                Q_ASSERT(toSave);
                chosen(path + QStringLiteral(".tarnivel"));
            });
        first->window->findChild<QAction*>(QStringLiteral("mnuGamSave"))->trigger();
        QVERIFY(first->told.isEmpty());

        const auto second = openWindow(QString());
        second->window->files().setChooser(
            [&](bool, const std::function<void(const QString&)>& chosen) {
                chosen(path + QStringLiteral(".tarnivel"));
            });
        second->window->findChild<QAction*>(QStringLiteral("mnuGamOpen"))->trigger();
        QCOMPARE(withoutCounters(second->window->controller().state()),
                 withoutCounters(first->window->controller().state()));
        QCOMPARE(screen(*second->window), screen(*first->window));
        // It plays on from there.
        dropFirstTile(*second->window);
        const auto lines = [](const Window& w) {
            return QByteArray::fromStdString(w.window->files().keeper().text()).count('\n');
        };
        QCOMPARE(lines(*second), lines(*first) + 1);
        QCOMPARE(availableTiles(second->window->controller().state()), 2 * kTiles - 3);
    }

    // `tarnivel FILE`: the named record is opened in place of the unfinished game, and becomes
    // the game kept; a named file that is refused is told, and the kept game comes back instead.
    void aFileNamedAtStartIsOpenedFirst() {
        QTemporaryDir folder;
        const QString named = folder.filePath(QStringLiteral("named.tarnivel"));
        const auto first = openWindow(folder.path());
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*first->window);
        QVERIFY(first->window->files().keeper().saveAs(named.toStdString()).ok());
        const GameState namedGame = first->window->controller().state();
        dropFirstTile(*first->window);
        const GameState unfinished = first->window->controller().state();
        first->window.reset();

        const auto second = openWindow(folder.path());
        second->window->start(named);
        QTRY_VERIFY(second->window->controller().state().board == namedGame.board);
        QCOMPARE(withoutCounters(second->window->controller().state()), withoutCounters(namedGame));
        second->window.reset();

        const auto third = openWindow(folder.path());
        third->window->start(folder.filePath(QStringLiteral("missing.tarnivel")));
        QTRY_COMPARE(third->told.size(), 1);
        QTRY_VERIFY(third->window->controller().state().board == namedGame.board);
        QVERIFY(third->told[0].contains(QStringLiteral("missing.tarnivel")));
        QVERIFY(third->window->controller().state().board != unfinished.board);
    }

    // A finished game opens on its final board with the End of Game table.
    void opensAFinishedGameOnItsScores() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("done.tarnivel"));
        const auto first = openWindow(QString());
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
        int tables = 0;
        // One answer waits for the End of Game dialog that the last drop opens.
        QPointer<QTimer> answer = whenOpen(QStringLiteral("frmEndGame"), [&](QWidget& dialog) {
            ++tables;
            dialog.close();
        });
        while (!first->window->controller().state().gameOver) {
            dropFirstTile(*first->window);
        }
        QVERIFY(testing::dialogsAnswered());
        delete answer.data();
        QCOMPARE(tables, 1);
        QVERIFY(first->window->files().keeper().ended());
        QVERIFY(first->window->files().keeper().saveAs(path.toStdString()).ok());

        const auto second = openWindow(QString());
        whenOpen(QStringLiteral("frmEndGame"), [&](QWidget& dialog) {
            ++tables;
            dialog.close();
        });
        QVERIFY(second->window->files().open(path));
        testing::waitForDialogs();
        QCOMPARE(tables, 2);
        QVERIFY(second->window->controller().state().gameOver);
        QCOMPARE(second->window->controller().state().board,
                 first->window->controller().state().board);
    }

    void aRefusedOpenLeavesTheGameAsItWas() {
        QTemporaryDir folder;
        const QString bad = folder.filePath(QStringLiteral("bad.tarnivel"));
        const auto w = openWindow(folder.path());
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        QByteArray record = w->window->files().keeper().text().c_str();
        record.replace("\"rotation\":", "\"rotation\":9,\"x\":");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(record);
        file.close();

        const GameState before = w->window->controller().state();
        const QImage seen = screen(*w->window);
        const QString autosave = folder.filePath(QLatin1String(kAutosaveName));
        const QByteArray saved = contentsOf(autosave);
        QVERIFY(!w->window->files().open(bad));
        QCOMPARE(w->told.size(), 1);
        QVERIFY2(w->told[0].contains(bad + QStringLiteral(": line 2: ")), qPrintable(w->told[0]));
        QCOMPARE(w->window->controller().state(), before);
        QCOMPARE(screen(*w->window), seen);
        QCOMPARE(contentsOf(autosave), saved);
    }

    // A state folder that cannot be made or written: the game goes on, told once.
    void aStateFolderThatCannotBeUsedIsToldOnce_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("a file where the folder should be") << Fault::FileInTheWay;
        QTest::newRow("read-only folder") << Fault::ReadOnlyFolder;
        QTest::newRow("read-only file system") << Fault::ReadOnlyFileSystem;
    }
    void aStateFolderThatCannotBeUsedIsToldOnce() {
        QFETCH(Fault, fault);
        const bool readOnly = fault == Fault::ReadOnlyFolder;
        if (readOnly && ::geteuid() == 0) {
            QSKIP("the superuser writes into read-only folders (the file system row stands in)");
        }
        // Every file the keeper creates is refused as on a file system mounted read-only.
        class ReadOnlyCalls final : public FileCalls {
        public:
            int open(const char* path, int flags, mode_t mode) override {
                if ((flags & O_CREAT) != 0) {
                    errno = EROFS;
                    return -1;
                }
                return FileCalls::open(path, flags, mode);
            }
        } readOnlyCalls;
        QTemporaryDir top;
        QString folder = top.filePath(QStringLiteral("state"));
        if (fault == Fault::FileInTheWay) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            folder += QStringLiteral("/tarnivel");
        } else {
            QVERIFY(QDir().mkdir(folder));
        }
        if (readOnly) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
        }
        const auto w = openWindow(folder);
        if (fault == Fault::ReadOnlyFileSystem) {
            w->window->files().keeper().setFileCalls(readOnlyCalls);
        }
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        dropFirstTile(*w->window);
        QTRY_COMPARE(w->told.size(), 1);
        QTest::qWait(20);
        QCOMPARE(w->told.size(), 1);
        QVERIFY2(w->told[0].contains(folder), qPrintable(w->told[0]));
        QCOMPARE(kTiles - tilesInRack(w->window->controller().state(), 0), 1);
        QCOMPARE(kTiles - tilesInRack(w->window->controller().state(), 2), 1);
        if (readOnly) {
            ::chmod(QFile::encodeName(folder).constData(), 0700);
        }
    }

    // What the window saves, the self-play tool verifies, and a self-play log opens in the
    // window.
    void theSelfPlayToolAndTheWindowReadEachOthersRecords() {
        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("window.tarnivel"));
        const QString logged = folder.filePath(QStringLiteral("selfplay.tarnivel"));
        const auto w = openWindow(QString());
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "computer", ""}));
        dropFirstTile(*w->window);
        w->window->controller().onUndoCommand();
        dropFirstTile(*w->window);
        QVERIFY(w->window->files().keeper().saveAs(saved.toStdString()).ok());

        QProcess verify;
        verify.start(QStringLiteral(TARNIVEL_SELFPLAY), {QStringLiteral("--verify"), saved});
        QVERIFY(verify.waitForFinished(20000));
        QCOMPARE(verify.exitCode(), 0);
        QVERIFY(verify.readAllStandardOutput().contains("consistent; the last game goes on"));

        QProcess play;
        play.start(QStringLiteral(TARNIVEL_SELFPLAY),
                   {QStringLiteral("--seats"), QStringLiteral("1,3"), QStringLiteral("--seed"),
                    QStringLiteral("3"), QStringLiteral("--log"), logged});
        QVERIFY(play.waitForFinished(20000));
        QCOMPARE(play.exitCode(), 0);
        whenOpen(QStringLiteral("frmEndGame"), [](QWidget& dialog) { dialog.close(); });
        QVERIFY(w->window->files().open(logged));
        QVERIFY(w->window->controller().state().gameOver);
        QCOMPARE(w->window->controller().state().playerCount, 2);
        QVERIFY(w->window->controller().state().seats[3].isComputer());
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::GameFilesTest)
#include "game_files_test.moc"
