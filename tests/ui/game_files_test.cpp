// The window's games on disk: the unfinished game restored at start as it was on screen, Save
// Game and Open Game, a refused record leaving the game as it was, and a state folder that
// cannot be used.
#include "ui/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "records/game_record.h"
#include "seams/random.h"
#include "ui/access/announcer.h"
#include "ui/desktop/translations.h"
#include "ui/help/help.h"
#include "ui_support.h"

namespace tarnivel {

using testing::openMainWindow;
using testing::playThroughNewGame;
using testing::SteppingClock;
using testing::whenOpen;

// Long enough for any save to land on a scratch folder.
constexpr std::chrono::milliseconds kSaveLimit{20000};

// How an autosave cannot be read.
enum class Unreadable { OtherVersion, CutShort, TooLarge, NotAFile };

// Every fsync takes 1.5 s, as a slow disk's does.
class SlowDiskCalls final : public FileCalls {
public:
    int fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return FileCalls::fsync(fd);
    }
};

// Every read fails as on a bad disk.
class FailingReadCalls final : public FileCalls {
public:
    ssize_t read(int, void*, std::size_t) override {
        errno = EIO;
        return -1;
    }
};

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
        // How many times the player was asked whether the game on screen may end, and the answer.
        int asked = 0;
        bool answer = true;
    };

    // A window keeping its games in `folder` (none when empty), its messages collected.
    static std::unique_ptr<Window> openWindow(const QString& folder) {
        auto w = std::make_unique<Window>();
        w->window = openMainWindow(w->clock, w->random);
        Window* raw = w.get();
        w->window->files().setTeller([raw](const QString& text) { raw->told << text; });
        w->window->files().setAsker([raw](const std::function<void(bool)>& answered) {
            ++raw->asked;
            answered(raw->answer);
        });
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
        // Lets pending events such as layout and repainting finish first, so that two grabs of the
        // same game can match pixel for pixel.
        QCoreApplication::processEvents();
        return window.grab().toImage();
    }

    static QByteArray contentsOf(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Two turns, then the window is gone without quitting (as after SIGKILL): the next window
    // shows the same game, pixel for pixel, in place of the New Game dialog.
    void restoresTheUnfinishedGameAtStart() {
        QTemporaryDir folder;
        const auto first = openWindow(folder.path());
        // Names in places 0 and 2 make a game for two, with places 1 and 3 empty.
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*first->window);
        dropFirstTile(*first->window);
        // Copied by value, since the window that owns the game is destroyed before the comparison.
        // The picture is taken here for the same reason.
        const GameState played = first->window->controller().state();
        const QImage seen = screen(*first->window);
        // No save is requested before this, so the next window depends on what the first one
        // stored by itself.
        first->window.reset();

        const auto second = openWindow(folder.path());
        second->window->start();
        QTRY_VERIFY(second->window->controller().state().board == played.board);
        QCOMPARE(withoutCounters(second->window->controller().state()), withoutCounters(played));
        // The restored game takes the place of the New Game dialog, so none may be open.
        QVERIFY(testing::openDialog(QStringLiteral("frmNewGame")) == nullptr);
        QCOMPARE(screen(*second->window), seen);
        QVERIFY(second->told.isEmpty());
    }

    // A game put on the board from a record is announced: the unfinished one restored at start,
    // and one opened from a file, by the file's name; each with its seats and whose turn it is.
    void openedAndRestoredGamesAreAnnounced() {
        QTemporaryDir folder;
        const auto first = openWindow(folder.path());
        QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*first->window);
        const Seat toMove = first->window->controller().state().currentSeat;
        const QString turn =
            toMove == 0 ? QStringLiteral("Ann's turn.") : QStringLiteral("Bob's turn.");
        const QString saved = folder.filePath(QStringLiteral("kept.tarnivel"));
        QVERIFY(
            first->window->files().keeper().saveAs(QFile::encodeName(saved).toStdString()).ok());
        first->window.reset();

        const auto second = openWindow(folder.path());
        auto* announcer = second->window->findChild<Announcer*>();
        QVERIFY(announcer != nullptr);
        second->window->start();
        QTRY_COMPARE(announcer->latest(),
                     QStringLiteral("The unfinished game is back: Ann, Blue; Bob, Red. ") + turn);
        QVERIFY(second->window->files().open(saved));
        QCOMPARE(announcer->latest(),
                 QStringLiteral("Opened kept.tarnivel: Ann, Blue; Bob, Red. ") + turn);
        // A record that is refused announces nothing.
        const int count = announcer->count();
        QVERIFY(!second->window->files().open(folder.filePath(QStringLiteral("none.tarnivel"))));
        QCOMPARE(announcer->count(), count);
    }

    // Save Game and Open Game open in the folder of the file last chosen in either.
    void theFileDialogsOpenInTheLastFolderUsed() {
        QTemporaryDir folder;
        const auto w = openWindow(QString());
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        QStringList seenIn;
        // Answers the next file dialog: notes its folder, then picks `file` (or cancels).
        auto answer = [&seenIn](const QString& file) {
            auto* timer = new QTimer(qApp);
            timer->setInterval(5);
            QObject::connect(timer, &QTimer::timeout, [timer, file, &seenIn] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr || !dialog->isVisible()) {
                    return;
                }
                timer->stop();
                timer->deleteLater();
                seenIn << QDir(dialog->directory()).absolutePath();
                if (file.isEmpty()) {
                    dialog->reject();
                } else {
                    dialog->selectFile(file);
                    QMetaObject::invokeMethod(dialog, "accept");
                }
            });
            timer->start();
        };
        // A file chosen in a folder: Save and Open open there afterwards.
        answer(folder.filePath(QStringLiteral("one.tarnivel")));
        w->window->files().saveGame();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder.filePath(QStringLiteral("one.tarnivel"))),
                                 30000);
        QVERIFY(testing::dialogsAnswered());
        answer(QString());
        w->window->files().saveGame();
        QVERIFY(testing::dialogsAnswered());
        answer(QString());
        w->window->files().openGame();
        QVERIFY(testing::dialogsAnswered());
        const QString chosen = QDir(folder.path()).absolutePath();
        QCOMPARE(seenIn.mid(1), (QStringList{chosen, chosen}));
    }

    // F1 opens the help from the Save and Open dialogs and from the message that a game could
    // not be opened.
    void f1OpensTheHelpFromTheFileDialogsAndTheirMessages() {
        QTemporaryDir folder;
        auto w = std::make_unique<Window>();
        w->window = openMainWindow(w->clock, w->random);
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        QStringList helped;
        // F1 in the modal window open next, whose class is `className`; then `close` ends it.
        auto pressF1In = [&](const char* className, std::function<void(QWidget&)> close) {
            auto* timer = new QTimer(qApp);
            timer->setInterval(5);
            QObject::connect(timer, &QTimer::timeout, [timer, className, close, &helped, &w] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal == nullptr || !modal->inherits(className) || !modal->isVisible()) {
                    return;
                }
                timer->stop();
                timer->deleteLater();
                auto* help = w->window->findChild<HelpViewer*>();
                if (help != nullptr) {
                    help->close();
                }
                // The keyboard in the window open, as the player's would be.
                QApplication::setActiveWindow(modal);
                QTest::keyClick(modal, Qt::Key_F1);
                help = w->window->findChild<HelpViewer*>();
                if (help != nullptr && help->isVisible()) {
                    helped << QLatin1String(className);
                }
                close(*modal);
            });
            timer->start();
        };
        auto reject = [](QWidget& modal) { QMetaObject::invokeMethod(&modal, "reject"); };
        // Each dialog opens and answers by its signals: the next waits for it to close.
        pressF1In("QFileDialog", reject);
        w->window->files().saveGame();
        QTRY_COMPARE(helped.size(), 1);
        QVERIFY(testing::dialogsAnswered());
        pressF1In("QFileDialog", reject);
        w->window->files().openGame();
        QTRY_COMPARE(helped.size(), 2);
        QVERIFY(testing::dialogsAnswered());
        pressF1In("QMessageBox", [](QWidget& box) { static_cast<QMessageBox&>(box).accept(); });
        QVERIFY(!w->window->files().open(folder.filePath(QStringLiteral("none.tarnivel"))));
        QTRY_COMPARE(helped.size(), 3);
        QVERIFY(testing::dialogsAnswered());
        // The Save dialog's own question over a file that is there already.
        const QString existing = folder.filePath(QStringLiteral("kept.tarnivel"));
        {
            QFile kept(existing);
            QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
        }
        pressF1In("QMessageBox", [](QWidget& box) {
            static_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
        });
        pressF1In("QFileDialog", [&folder](QWidget& modal) {
            auto& dialog = static_cast<QFileDialog&>(modal);
            // The name typed, as the player would.
            dialog.setDirectory(folder.path());
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("kept.tarnivel"));
            // Its question comes up within this call and is answered No.
            QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        w->window->files().saveGame();
        QTRY_COMPARE(helped.size(), 5);
        QVERIFY(testing::dialogsAnswered());
        QCOMPARE(helped, (QStringList{"QFileDialog", "QFileDialog", "QMessageBox", "QFileDialog",
                                      "QMessageBox"}));
        QFile kept(existing);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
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
        QVERIFY(first->window->files().waitForSaves(kSaveLimit));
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
        QVERIFY(testing::settle(*second->window));
        QCOMPARE(second->window->controller().state().currentSeat, 0);
        QVERIFY(!second->window->controller().state().gameOver);
        QVERIFY(second->window->files().waitForSaves(kSaveLimit));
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
        QVERIFY(first->window->files().waitForSaves(kSaveLimit));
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
        // Saved after one drop, while the folder goes on to hold the game after two. The boards
        // differ, so the test can tell which of them was opened.
        QVERIFY(first->window->files().keeper().saveAs(named.toStdString()).ok());
        const GameState namedGame = first->window->controller().state();
        dropFirstTile(*first->window);
        const GameState unfinished = first->window->controller().state();
        first->window.reset();

        const auto second = openWindow(folder.path());
        second->window->start(named);
        QTRY_VERIFY(second->window->controller().state().board == namedGame.board);
        QCOMPARE(withoutCounters(second->window->controller().state()), withoutCounters(namedGame));
        // By now the named game should have replaced the two-move game in the folder. The third
        // window checks that.
        second->window.reset();

        const auto third = openWindow(folder.path());
        // No such file exists, so this start has to report it and then fall back on the kept game.
        third->window->start(folder.filePath(QStringLiteral("missing.tarnivel")));
        QTRY_COMPARE(third->told.size(), 1);
        QTRY_VERIFY(third->window->controller().state().board == namedGame.board);
        QVERIFY(third->told[0].contains(QStringLiteral("missing.tarnivel")));
        // Makes sure the longer game did not come back, which also confirms that the two boards
        // compared here really differ.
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
        QVERIFY(w->window->files().waitForSaves(kSaveLimit));
        const QByteArray saved = contentsOf(autosave);
        QVERIFY(!w->window->files().open(bad));
        QCOMPARE(w->told.size(), 1);
        QVERIFY2(w->told[0].contains(bad + QStringLiteral(": line 2: ")), qPrintable(w->told[0]));
        QCOMPARE(w->window->controller().state(), before);
        QCOMPARE(screen(*w->window), seen);
        QVERIFY(w->window->files().waitForSaves(kSaveLimit));
        QCOMPARE(contentsOf(autosave), saved);
    }

    // An autosave that cannot be read is moved aside whole, the player told once where it is;
    // the game starts anew and a new autosave is written beside it.
    void anUnreadableAutosaveIsMovedAsideAndTold_data() {
        QTest::addColumn<Unreadable>("how");
        QTest::newRow("another version") << Unreadable::OtherVersion;
        QTest::newRow("cut short") << Unreadable::CutShort;
        QTest::newRow("too large") << Unreadable::TooLarge;
        QTest::newRow("a folder") << Unreadable::NotAFile;
    }
    void anUnreadableAutosaveIsMovedAsideAndTold() {
        QFETCH(Unreadable, how);
        QTemporaryDir folder;
        const QString autosave = folder.filePath(QLatin1String(kAutosaveName));
        {
            const auto first = openWindow(folder.path());
            QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
            dropFirstTile(*first->window);
        }
        QByteArray bad = contentsOf(autosave);
        if (how == Unreadable::OtherVersion) {
            bad.replace("\"version\":1", "\"version\":7");
        } else if (how == Unreadable::CutShort) {
            bad.chop(30);
        } else if (how == Unreadable::TooLarge) {
            bad.append(QByteArray(static_cast<qsizetype>(kMaxRecordBytes), ' '));
        }
        QFile::remove(autosave);
        if (how == Unreadable::NotAFile) {
            QVERIFY(QDir(folder.path()).mkdir(QLatin1String(kAutosaveName)));
        } else {
            QFile file(autosave);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bad);
        }

        const auto second = openWindow(folder.path());
        QPointer<QTimer> play = whenOpen(QStringLiteral("frmNewGame"), [&](QWidget& dialog) {
            // The message waits for the New Game dialog: it never opens under or over it.
            QTest::qWait(100);
            QVERIFY(second->told.isEmpty());
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_0"))->setText("Cy");
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_1"))->setText("Di");
            dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        });
        second->window->start();
        QTRY_COMPARE(second->told.size(), 1);
        delete play.data();
        const QStringList aside =
            QDir(folder.path())
                .entryList({QStringLiteral("last-game.tarnivel.unreadable-*")},
                           QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(second->told[0].contains(folder.filePath(aside[0])), qPrintable(second->told[0]));
        if (how != Unreadable::NotAFile) {
            QVERIFY(contentsOf(folder.filePath(aside[0])) == bad);
        }
        // The new game is kept in its place.
        QCOMPARE(second->window->controller().state().seats[0].name, std::string("Cy"));
        dropFirstTile(*second->window);
        QVERIFY(second->window->files().waitForSaves(kSaveLimit));
        QCOMPARE(QString::fromStdString(loadRecordFile(autosave.toStdString()).error), QString());
        QTest::qWait(20);
        QCOMPARE(second->told.size(), 1);
    }

    // A read that fails (the disk, not the record) leaves the autosave alone for good: nothing
    // is written over it in this run, and the player is told.
    void aFailedReadNeverLeadsToAnOverwrite() {
        QTemporaryDir folder;
        const QString autosave = folder.filePath(QLatin1String(kAutosaveName));
        {
            const auto first = openWindow(folder.path());
            QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
            dropFirstTile(*first->window);
        }
        const QByteArray kept = contentsOf(autosave);
        FailingReadCalls failingRead;
        const auto second = openWindow(QString());
        second->window->files().setFileCalls(failingRead);
        second->window->files().keepGamesIn(folder.path());
        whenOpen(QStringLiteral("frmNewGame"), [](QWidget& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_0"))->setText("Cy");
            dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        });
        second->window->start();
        QTRY_COMPARE(second->told.size(), 1);
        QVERIFY2(second->told[0].contains(autosave), qPrintable(second->told[0]));
        QVERIFY2(second->told[0].contains(QStringLiteral("Input/output error")),
                 qPrintable(second->told[0]));
        QTRY_VERIFY(!second->window->controller().state().gameOver);
        dropFirstTile(*second->window);
        QVERIFY(second->window->files().waitForSaves(kSaveLimit));
        QCOMPARE(contentsOf(autosave), kept);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Open Game over an unfinished game asks first, as End Game does; No keeps the game on
    // screen and kept. Over a finished game nothing is asked.
    void openingOverAnUnfinishedGameAsksFirst() {
        QTemporaryDir folder;
        const QString other = folder.filePath(QStringLiteral("other.tarnivel"));
        const auto w = openWindow(folder.path());
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        QVERIFY(w->window->files().keeper().saveAs(other.toStdString()).ok());
        dropFirstTile(*w->window);
        const GameState onScreen = w->window->controller().state();
        w->window->files().setChooser(
            [&](bool, const std::function<void(const QString&)>& chosen) { chosen(other); });

        w->answer = false;
        w->window->findChild<QAction*>(QStringLiteral("mnuGamOpen"))->trigger();
        QCOMPARE(w->asked, 1);
        QCOMPARE(w->window->controller().state(), onScreen);
        QVERIFY(w->window->files().waitForSaves(kSaveLimit));
        QCOMPARE(
            loadRecordFile(folder.filePath(QLatin1String(kAutosaveName)).toStdString()).state.board,
            onScreen.board);

        w->answer = true;
        w->window->findChild<QAction*>(QStringLiteral("mnuGamOpen"))->trigger();
        QCOMPARE(w->asked, 2);
        QVERIFY(w->window->controller().state().board != onScreen.board);

        // A finished game on screen is replaced without a question.
        whenOpen(QStringLiteral("confirmBox"), [](QWidget& box) {
            static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
        });
        whenOpen(QStringLiteral("frmEndGame"), [](QWidget& dialog) { dialog.close(); });
        w->window->controller().onEndGameCommand();
        QTRY_VERIFY(w->window->controller().state().gameOver);
        QVERIFY(testing::dialogsAnswered());
        w->window->findChild<QAction*>(QStringLiteral("mnuGamOpen"))->trigger();
        QCOMPARE(w->asked, 2);
        QVERIFY(!w->window->controller().state().gameOver);
    }

    // `tarnivel FILE` with an unfinished game kept: asked over that game; No keeps it.
    void aFileNamedAtStartAsksOverTheUnfinishedGame() {
        QTemporaryDir folder;
        const QString named = folder.filePath(QStringLiteral("named.tarnivel"));
        GameState unfinished;
        {
            const auto first = openWindow(folder.path());
            QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
            QVERIFY(first->window->files().keeper().saveAs(named.toStdString()).ok());
            dropFirstTile(*first->window);
            unfinished = first->window->controller().state();
        }
        const auto second = openWindow(folder.path());
        second->answer = false;
        second->window->start(named);
        QTRY_COMPARE(second->asked, 1);
        QTRY_COMPARE(second->window->controller().state().board, unfinished.board);
        QVERIFY(second->told.isEmpty());
    }

    // The Save dialog's question covers the name as it will be written: "kept" typed where
    // kept.tarnivel exists asks before replacing it.
    void theSaveDialogAsksBeforeReplacingTheNameWithItsExtension() {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("kept.tarnivel"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("someone's game\n");
        file.close();
        const auto w = std::make_unique<Window>();
        w->window = openMainWindow(w->clock, w->random);
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        bool askedToReplace = false;
        whenOpen(QStringLiteral("saveGameDialog"), [&](QWidget& dialog) {
            auto* dialogBox = static_cast<QFileDialog*>(&dialog);
            dialogBox->setDirectory(folder.path());
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(QStringLiteral("kept"));
            QTimer::singleShot(50, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box != nullptr && box->text().contains(QStringLiteral("kept.tarnivel"))) {
                    askedToReplace = true;
                    box->button(QMessageBox::No)->click();
                }
                QTimer::singleShot(50, [&dialog] { static_cast<QDialog&>(dialog).reject(); });
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        w->window->files().saveGame();
        QTRY_VERIFY(askedToReplace);
        QVERIFY(testing::dialogsAnswered());
        QVERIFY(w->window->files().waitForSaves(kSaveLimit));
        QCOMPARE(contentsOf(existing), QByteArray("someone's game\n"));
    }

    // With every fsync taking 1.5 s, the window goes on answering at once: the saves run on
    // their own thread, and the last step is on disk once the window has gone.
    void theWindowNeverWaitsOnASlowDisk() {
        QTemporaryDir folder;
        SlowDiskCalls slow;
        auto w = std::make_unique<Window>();
        w->window = openMainWindow(w->clock, w->random);
        w->window->files().setTeller([raw = w.get()](const QString& text) { raw->told << text; });
        w->window->files().setFileCalls(slow);
        w->window->files().keepGamesIn(folder.path());
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        qint64 slowest = 0;
        for (int drop = 0; drop < 4; ++drop) {
            QElapsedTimer timer;
            timer.start();
            dropFirstTile(*w->window);
            // An event posted now is answered at once.
            bool answered = false;
            QTimer::singleShot(0, [&] { answered = true; });
            QCoreApplication::processEvents();
            QVERIFY(answered);
            slowest = std::max(slowest, timer.elapsed());
        }
        qInfo("slowest placement with its save asked for: %lld ms", slowest);
        QVERIFY2(slowest < 500, qPrintable(QString::number(slowest)));
        // While the saves wait on the disk, every event is answered within 20 ms.
        QVERIFY(!w->window->files().waitForSaves(std::chrono::milliseconds(0)));
        qint64 latest = 0;
        for (int event = 0; event < 20; ++event) {
            QElapsedTimer timer;
            timer.start();
            qint64 answeredAfter = -1;
            QTimer::singleShot(0, [&] { answeredAfter = timer.elapsed(); });
            QTRY_VERIFY_WITH_TIMEOUT(answeredAfter >= 0, 1000);
            latest = std::max(latest, answeredAfter);
        }
        qInfo("latest answer to an event while saving: %lld ms", latest);
        QVERIFY(!w->window->files().waitForSaves(std::chrono::milliseconds(0)));
        QVERIFY2(latest <= 20, qPrintable(QString::number(latest)));
        const GameState last = w->window->controller().state();
        QElapsedTimer quitting;
        quitting.start();
        QCOMPARE(QString::fromStdString(w->window->files().finishSaving()), QString());
        QVERIFY(quitting.elapsed() >= 1000);  // it waited for the disk
        QCOMPARE(
            loadRecordFile(folder.filePath(QLatin1String(kAutosaveName)).toStdString()).state.board,
            last.board);
        QVERIFY(w->told.isEmpty());
    }

    // Computer Strength is kept in the record, every change of it, and comes back with the game.
    void computerStrengthComesBackWithTheGame() {
        QTemporaryDir folder;
        {
            const auto first = openWindow(folder.path());
            QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "computer", ""}));
            if (first->window->controller().state().currentSeat != 0) {
                dropFirstTile(*first->window);
            }
            first->window->findChild<QAction*>(QStringLiteral("mnuGamStrong"))->trigger();
            first->window->findChild<QAction*>(QStringLiteral("mnuGamStandard"))->trigger();
            first->window->findChild<QAction*>(QStringLiteral("mnuGamStrong"))->trigger();
            QVERIFY(first->window->files().waitForSaves(kSaveLimit));
            QCOMPARE(QByteArray::fromStdString(first->window->files().keeper().text())
                         .count("\"event\":\"level\""),
                     3);
        }
        const auto second = openWindow(folder.path());
        QVERIFY(second->window->findChild<QAction*>(QStringLiteral("mnuGamStandard"))->isChecked());
        second->window->start();
        QTRY_VERIFY(!second->window->controller().state().gameOver);
        QVERIFY(second->window->findChild<QAction*>(QStringLiteral("mnuGamStrong"))->isChecked());
        QCOMPARE(second->window->controller().moveChoice(2), MoveChoice::Strong);
    }

    // Folder and file names that are not UTF-8 are used as the bytes they are: the game is kept
    // in the folder named, comes back from there, and a file of such a name opens at start.
    void namesThatAreNotUtf8AreKeptAsBytes() {
        QTemporaryDir top;
        const std::string folder = QFile::encodeName(top.path()).toStdString() + "/\xe9tat";
        const std::string named =
            QFile::encodeName(top.path()).toStdString() + "/partie-\xe9.tarnivel";
        GameState played;
        {
            const auto first = openWindow(QString());
            first->window->files().keepGamesIn(folder);
            QVERIFY(playThroughNewGame(*first->window, {"Ann", "", "Bob", ""}));
            dropFirstTile(*first->window);
            QVERIFY(first->window->files().keeper().saveAs(named).ok());
            played = first->window->controller().state();
            QVERIFY(first->told.isEmpty());
        }
        struct stat status {};
        QCOMPARE(::stat((folder + "/" + kAutosaveName).c_str(), &status), 0);
        // Nothing beside them (no folder named with U+FFFD in place of the byte).
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(QFile::encodeName(top.path()).toStdString())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (std::vector<std::string>{"partie-\xe9.tarnivel", "\xe9tat"}));

        const auto second = openWindow(QString());
        second->window->files().keepGamesIn(folder);
        second->window->start();
        QTRY_COMPARE(second->window->controller().state().board, played.board);
        second->window.reset();

        // The file named at start, by its bytes, with no game kept.
        const auto third = openWindow(QString());
        third->window->start(named);
        QTRY_COMPARE(third->window->controller().state().board, played.board);
        QVERIFY(third->told.isEmpty());
    }

    // A refusal says in words what is wrong, in the player's language, reason and all.
    void aRefusalIsToldInWordsInThePlayersLanguage() {
        const Translations german({QStringLiteral("de-DE")});
        QTemporaryDir folder;
        const QString bad = folder.filePath(QStringLiteral("bad.tarnivel"));
        const auto w = openWindow(QString());
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        const std::string record = w->window->files().keeper().text();
        struct Case {
            std::string text;
            QString said;
        };
        std::string untrue = record;
        const std::size_t board = untrue.rfind("\"board\":[");
        const std::size_t empty = untrue.find("\".\"", board);
        untrue.replace(empty, 3, "\"#\"");
        const std::vector<Case> cases{
            {std::string(record).insert(record.find("\"event\":\"move\""), "\"x\":1,"),
             QStringLiteral(": Zeile 2: ein unbekannter Schlüssel „x“")},
            {untrue, QStringLiteral(": Zeile 2: das Brett ist falsch bei Feld ")},
            {std::string(record).replace(record.find("\"version\":1"), 11, "\"version\":3"),
             QStringLiteral(": Zeile 1: eine Version der Aufzeichnung, die dieses Programm nicht "
                            "kennt")},
            {std::string(), QStringLiteral(": sie enthält keine Partie")},
        };
        for (const Case& c : cases) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text.data(), static_cast<qint64>(c.text.size()));
            file.close();
            w->told.clear();
            QVERIFY(!w->window->files().open(bad));
            QCOMPARE(w->told.size(), 1);
            QVERIFY2(
                w->told[0].startsWith(QStringLiteral("Die Partie konnte nicht geöffnet werden.")),
                qPrintable(w->told[0]));
            QVERIFY2(w->told[0].contains(bad + c.said), qPrintable(w->told[0]));
        }
    }

    // What a save killed before its rename left in the state folder goes at the next start; a
    // last save that fails is said at Quit.
    void leftoversGoAtStartAndAFailedLastSaveIsSaid() {
        QTemporaryDir folder;
        const QString leftover = folder.filePath(QStringLiteral(".last-game.tarnivel.999.0.tmp"));
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a game");
        file.close();
        class FailingRename final : public FileCalls {
        public:
            int rename(const char*, const char*) override {
                errno = ENOSPC;
                return -1;
            }
        } failingRename;
        const auto w = openWindow(QString());
        w->window->files().setFileCalls(failingRename);
        w->window->files().keepGamesIn(folder.path());
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(playThroughNewGame(*w->window, {"Ann", "", "Bob", ""}));
        dropFirstTile(*w->window);
        const QString said = QString::fromStdString(w->window->files().finishSaving());
        QVERIFY2(said.contains(QStringLiteral("No space left on device")), qPrintable(said));
        QVERIFY(!QFile::exists(folder.filePath(QLatin1String(kAutosaveName))));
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
            w->window->files().setFileCalls(readOnlyCalls);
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

        // The log's game cut before its last moves and opened: the window's computer seats play
        // it on, their moves without the log's scores, and every record it writes reads back.
        QTemporaryDir state;
        w->window->files().keepGamesIn(state.path());
        QList<QByteArray> lines = contentsOf(logged).split('\n');
        lines.removeLast();  // the empty piece after the last newline
        for (int cut = 0; cut < 5; ++cut) {
            lines.removeLast();
        }
        const QString unfinished = folder.filePath(QStringLiteral("unfinished.tarnivel"));
        QFile file(unfinished);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n') + '\n');
        file.close();
        whenOpen(QStringLiteral("frmEndGame"), [](QWidget& dialog) { dialog.close(); });
        QVERIFY(w->window->files().open(unfinished));
        QTRY_VERIFY(w->window->controller().state().gameOver);
        QVERIFY(w->window->files().waitForSaves(kSaveLimit));
        const LoadedRecord kept =
            loadRecordFile(state.filePath(QLatin1String(kAutosaveName)).toStdString());
        QCOMPARE(QString::fromStdString(kept.error), QString());
        QVERIFY(kept.ended);
        QCOMPARE(kept.state.board, w->window->controller().state().board);
    }
};

}  // namespace tarnivel

// The class is declared in a source file, so its moc output has to be included below, after the
// full definition.
QTEST_MAIN(tarnivel::GameFilesTest)
#include "game_files_test.moc"
