#include "ui/game_files.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "flow/turn_controller.h"
#include "records/game_record.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/record_refusals.h"

namespace tarnivel {
namespace {

QString shownName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The last part of `path`, as the player reads it.
QString fileNameOf(const std::string& path) {
    return QFileInfo(shownName(path)).fileName();
}

constexpr int kTellRetryMs = 50;

// A file dialog that goes once it has finished, but never from inside its own accept: the
// toolkit asks there whether to replace an existing file, and what is done meanwhile (a Quit, a
// close) may finish the dialog before accept has returned.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The question runs an event loop of the toolkit's own, in which another accept may come.
    void accept() override {
        ++m_accepting;
        QFileDialog::accept();
        if (--m_accepting == 0 && m_done) {
            deleteLater();
        }
    }
    // Called once the dialog has finished.
    void goWhenFree() {
        m_done = true;
        if (m_accepting == 0) {
            deleteLater();
        }
    }

private:
    int m_accepting = 0;
    bool m_done = false;
};

}  // namespace

GameFiles::GameFiles(QWidget& window, TurnController& controller, OpenModal openModal)
    : m_window(window),
      m_controller(controller),
      m_openModal(std::move(openModal)),
      m_calls(&systemFileCalls()),
      m_answers(std::make_unique<CallInbox>()) {
    m_choose = [this](bool toSave, std::function<void(const QString&)> chosen) {
        // An ordinary dialog object in the program's frame, so that one destroyed by another
        // client ends as cancelled, like the program's own dialogs. Each opens in the folder of
        // the file last chosen in either.
        auto* dialog = new FileDialog(&m_window, toSave ? tr("Save Game") : tr("Open Game"),
                                      m_lastFolder, tr("Tarnivel games (*.tarnivel)"));
        dialog->setObjectName(toSave ? QStringLiteral("saveGameDialog")
                                     : QStringLiteral("openGameDialog"));
        dialog->setAcceptMode(toSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(toSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (toSave) {
            // The name is checked against the files there as it will be written: typed without
            // the extension, an existing game of that name is not replaced without the question.
            dialog->setDefaultSuffix(QStringLiteral("tarnivel"));
        }
        wearDialogFrame(*dialog);
        QObject::connect(
            dialog, &QDialog::finished, dialog,
            [this, dialog, chosen = std::move(chosen)](int result) {
                QString path;
                if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
                    path = dialog->selectedFiles().constFirst();
                    m_lastFolder = QFileInfo(path).absolutePath();
                }
                dialog->goWhenFree();
                chosen(path);
            });
        m_openModal(*dialog);
    };
    m_tell = [this](const QString& text) {
        auto* box =
            new QMessageBox(QMessageBox::Warning, tr("Tarnivel"), text, QMessageBox::Ok, &m_window);
        box->setObjectName(QStringLiteral("fileMessageBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setTextFormat(Qt::PlainText);
        wearDialogFrame(*box);
        m_openModal(*box);
    };
    m_ask = [this](std::function<void(bool)> answered) {
        // The question End Game asks: the game on screen ends either way.
        m_controller.askToEndGame(std::move(answered));
    };
    startWriter(*m_calls);
}

GameFiles::~GameFiles() {
    m_writer->finish();
}

void GameFiles::startWriter(FileCalls& calls) {
    if (m_writer) {
        m_writer->finish();
    }
    m_writer = std::make_unique<RecordWriter>(calls);
    // Runs on the writer's thread: the result is kept for Quit and handed to the window.
    m_keeper.setWriter(m_writer.get(), [this](const FileResult& result) {
        {
            const std::lock_guard lock(m_lastMutex);
            m_lastAutosaveError = result.error;
        }
        if (!result.ok()) {
            m_answers->post([this, result] { autosaveResult(result); });
        }
    });
}

void GameFiles::setFileCalls(FileCalls& calls) {
    m_calls = &calls;
    m_keeper.setFileCalls(calls);
    startWriter(calls);
}

void GameFiles::keepGamesIn(const std::string& folder) {
    if (folder.empty()) {
        autosaveResult({"cannot find a folder to keep games in (HOME is not set)"});
        return;
    }
    m_keeper.setAutosaveFile(folder + "/" + kAutosaveName);
    const FileResult made = makeFolders(folder);
    autosaveResult(made);
    if (made.ok()) {
        removeLeftoverTemporaries(m_keeper.autosaveFile(), *m_calls);
    }
}

void GameFiles::keepNoGames(const QString& why) {
    m_keeper.setAutosaveFile({});
    if (!std::exchange(m_toldCannotKeep, true)) {
        tellWhenFree(why);
    }
}

void GameFiles::keepNoGamesBesideAnother(const std::string& folder) {
    keepNoGames(tr("Another copy of Tarnivel keeps its game in %1 and does not answer, so this "
                   "game will not be kept.")
                    .arg(shownName(folder)));
}

void GameFiles::handedOver(const std::string& file) {
    if (m_window.isMinimized()) {
        m_window.showNormal();
    }
    m_window.raise();
    m_window.activateWindow();
    if (file.empty()) {
        return;
    }
    QTimer::singleShot(0, m_answers.get(), [this, file] {
        if (QApplication::activeModalWidget() != nullptr) {
            QTimer::singleShot(kTellRetryMs, m_answers.get(), [this, file] { handedOver(file); });
            return;
        }
        open(file);
    });
}

bool GameFiles::takeAutosave(LoadedRecord& loaded) {
    const std::string& autosave = m_keeper.autosaveFile();
    if (autosave.empty()) {
        return false;
    }
    loaded = loadRecordFile(autosave, *m_calls);
    switch (loaded.fault) {
        case LoadedRecord::Fault::None:
            return !loaded.ended;
        case LoadedRecord::Fault::Missing:
            return false;
        case LoadedRecord::Fault::Unread:
            // It may hold the game whole: it is not written over in this run.
            keepNoGames(tr("The last game could not be read, so it is left where it is, "
                           "untouched: %1\n\nThis game will not be kept.")
                            .arg(shownName(autosave)) +
                        QStringLiteral("\n\n") + loadErrorInWords(loaded, shownName(autosave)));
            return false;
        case LoadedRecord::Fault::Refused:
            break;
    }
    // Kept whole under another name, for the player, or a later version of the program.
    const std::string stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    std::string movedTo;
    const FileResult moved = moveAside(autosave, ".unreadable-" + stamp, movedTo, *m_calls);
    if (!moved.ok()) {
        keepNoGames(tr("The last game could not be read, and could not be moved aside either, "
                       "so it is left where it is: %1\n\nThis game will not be kept.")
                        .arg(shownName(autosave)) +
                    QStringLiteral("\n\n") + loadErrorInWords(loaded, shownName(autosave)) +
                    QStringLiteral("\n") + QString::fromStdString(moved.error));
        return false;
    }
    tellWhenFree(tr("The last game could not be read. It has been kept as it was, under the "
                    "name %1.")
                     .arg(shownName(movedTo)) +
                 QStringLiteral("\n\n") + loadErrorInWords(loaded, shownName(autosave)));
    return false;
}

void GameFiles::gameStarted() {
    if (std::exchange(m_started, true)) {
        return;
    }
    for (const QString& text : std::exchange(m_toldBeforeStart, {})) {
        tellWhenFree(text);
    }
}

bool GameFiles::restoreAtStart(const std::string& file) {
    gameStarted();
    LoadedRecord autosaved;
    const bool unfinished = takeAutosave(autosaved);
    if (!file.empty()) {
        LoadedRecord named = loadRecordFile(file, *m_calls);
        if (!named.error.empty()) {
            tellWhenFree(tr("The game could not be opened.") + QStringLiteral("\n\n") +
                         loadErrorInWords(named, shownName(file)));
        } else if (!unfinished) {
            adopt(named, fileNameOf(file));
            return true;
        } else {
            // The unfinished game comes back first, so that the question is asked over it.
            adopt(autosaved, QString());
            askThenAdopt(std::move(named), fileNameOf(file));
            return true;
        }
    }
    if (!unfinished) {
        return false;
    }
    adopt(autosaved, QString());
    return true;
}

void GameFiles::adopt(LoadedRecord& loaded, const QString& fileName) {
    autosaveResult(m_keeper.adopt(std::move(loaded.lines), loaded.ended, loaded.levels));
    updateSaveAction();
    // Every computer seat at the level the record left it at, and the menu (which sets every
    // seat, the people's for a later game among them) at the first computer seat's.
    Seat first = 0;
    while (first < kSeats && !loaded.state.seats[first].isComputer()) {
        ++first;
    }
    if (first < kSeats) {
        for (Seat seat = 0; seat < kSeats; ++seat) {
            m_controller.setMoveChoice(
                seat, loaded.levels[loaded.state.seats[seat].isComputer() ? seat : first]);
        }
        if (auto* menu = m_window.findChild<QMenu*>(QStringLiteral("mnuGamStrength"))) {
            for (QAction* action : menu->actions()) {
                if (action->data() == QVariant(static_cast<int>(loaded.levels[first]))) {
                    action->setChecked(true);
                }
            }
        }
    }
    if (onOpened) {
        onOpened(loaded.state, fileName);
    }
    m_controller.onRestore(loaded.state);
}

void GameFiles::askThenAdopt(LoadedRecord loaded, const QString& fileName) {
    auto waiting = std::make_shared<LoadedRecord>(std::move(loaded));
    m_ask([this, waiting, fileName](bool yes) {
        if (yes && m_controller.phase() != TurnController::Phase::Closed) {
            adopt(*waiting, fileName);
        }
    });
}

bool GameFiles::unfinishedGameShown() const {
    return !m_keeper.empty() && !m_keeper.ended() && !m_controller.state().gameOver;
}

void GameFiles::stepTaken(const GameStep& step) {
    gameStarted();
    std::array<MoveChoice, kSeats> levels{};
    for (Seat seat = 0; seat < kSeats; ++seat) {
        levels[seat] = m_controller.moveChoice(seat);
    }
    autosaveResult(m_keeper.takeStep(step, m_controller.state(), levels));
    updateSaveAction();
}

void GameFiles::levelChosen(MoveChoice level) {
    for (Seat seat = 0; seat < kSeats; ++seat) {
        autosaveResult(m_keeper.takeLevel(m_controller.state(), seat, level));
    }
}

void GameFiles::saveGame() {
    if (m_keeper.empty()) {
        return;
    }
    // The record as it stands when the player answers is the one saved.
    m_choose(true, [this](const QString& path) {
        if (path.isEmpty()) {
            return;
        }
        m_writer->write(QFile::encodeName(path).toStdString(), m_keeper.text(),
                        [this](const FileResult& saved) {
                            if (saved.ok()) {
                                return;
                            }
                            m_answers->post([this, saved] {
                                tellWhenFree(tr("The game could not be saved.") +
                                             QStringLiteral("\n\n") +
                                             QString::fromStdString(saved.error));
                            });
                        });
    });
}

void GameFiles::openGame() {
    m_choose(false, [this](const QString& path) {
        if (!path.isEmpty()) {
            open(path);
        }
    });
}

bool GameFiles::open(const std::string& path) {
    LoadedRecord loaded = loadRecordFile(path, *m_calls);
    if (!loaded.error.empty()) {
        m_tell(tr("The game could not be opened.") + QStringLiteral("\n\n") +
               loadErrorInWords(loaded, shownName(path)));
        return false;
    }
    if (!unfinishedGameShown()) {
        adopt(loaded, fileNameOf(path));
        return true;
    }
    askThenAdopt(std::move(loaded), fileNameOf(path));
    return true;
}

bool GameFiles::waitForSaves(std::chrono::milliseconds limit) {
    return m_writer->waitUntilIdle(limit);
}

std::string GameFiles::finishSaving() {
    m_writer->finish();
    const std::lock_guard lock(m_lastMutex);
    return m_lastAutosaveError;
}

void GameFiles::setSaveAction(QAction* action) {
    m_save = action;
    updateSaveAction();
}

void GameFiles::updateSaveAction() {
    if (m_save != nullptr) {
        m_save->setEnabled(!m_keeper.empty());
    }
}

void GameFiles::tellWhenFree(const QString& text) {
    if (!m_started) {
        m_toldBeforeStart << text;
        return;
    }
    // From the event loop: a step is taken in the middle of the game's own work, where no dialog
    // may run; and while a dialog is open (New Game at start) the message waits for it to close.
    QTimer::singleShot(0, m_answers.get(), [this, text] {
        if (QApplication::activeModalWidget() != nullptr) {
            QTimer::singleShot(kTellRetryMs, m_answers.get(), [this, text] { tellWhenFree(text); });
            return;
        }
        m_tell(text);
    });
}

void GameFiles::autosaveResult(const FileResult& result) {
    if (result.ok() || std::exchange(m_toldCannotKeep, true)) {
        return;
    }
    tellWhenFree(tr("Games cannot be kept on this computer, so this game will not come back if "
                    "the program ends before it does. The game goes on.") +
                 QStringLiteral("\n\n") + QString::fromStdString(result.error));
}

}  // namespace tarnivel
