#include "ui/game_files.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "flow/turn_controller.h"
#include "records/game_record.h"
#include "ui/dialogs/dialog_frame.h"

namespace tarnivel {

GameFiles::GameFiles(QWidget& window, TurnController& controller,
                     std::function<void(const std::function<void()>&)> runModal)
    : m_window(window), m_controller(controller), m_runModal(std::move(runModal)) {
    m_choose = [this](bool toSave) {
        QString path;
        m_runModal([&] {
            const QString filter = tr("Tarnivel games (*.tarnivel)");
            path =
                toSave
                    ? QFileDialog::getSaveFileName(&m_window, tr("Save Game"), QString(), filter)
                    : QFileDialog::getOpenFileName(&m_window, tr("Open Game"), QString(), filter);
        });
        if (toSave && !path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
            path += QStringLiteral(".tarnivel");
        }
        return path;
    };
    m_tell = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, tr("Tarnivel"), text, QMessageBox::Ok, &m_window);
        box.setObjectName(QStringLiteral("fileMessageBox"));
        box.setTextFormat(Qt::PlainText);
        wearDialogFrame(box);
        m_runModal([&] { box.exec(); });
    };
}

void GameFiles::keepGamesIn(const QString& folder) {
    if (folder.isEmpty()) {
        autosaveResult({"cannot find a folder to keep games in (HOME is not set)"});
        return;
    }
    const std::string path = QFile::encodeName(folder).toStdString();
    m_keeper.setAutosaveFile(path + "/" + kAutosaveName);
    autosaveResult(makeFolders(path));
}

bool GameFiles::restoreAtStart(const QString& file) {
    if (!file.isEmpty() && open(file)) {
        return true;
    }
    if (m_keeper.autosaveFile().empty()) {
        return false;
    }
    LoadedRecord loaded = loadRecordFile(m_keeper.autosaveFile());
    if (!loaded.error.empty() || loaded.ended) {
        return false;
    }
    m_keeper.adopt(std::move(loaded.lines), false);
    updateSaveAction();
    m_controller.onRestore(loaded.state);
    return true;
}

void GameFiles::stepTaken(const GameStep& step) {
    autosaveResult(m_keeper.takeStep(step, m_controller.state(), m_controller.moveChoice(0)));
    updateSaveAction();
}

void GameFiles::saveGame() {
    if (m_keeper.empty()) {
        return;
    }
    const QString path = m_choose(true);
    if (path.isEmpty()) {
        return;
    }
    const FileResult saved = m_keeper.saveAs(QFile::encodeName(path).toStdString());
    if (!saved.ok()) {
        m_tell(tr("The game could not be saved.") + QStringLiteral("\n\n") +
               QString::fromStdString(saved.error));
    }
}

void GameFiles::openGame() {
    const QString path = m_choose(false);
    if (!path.isEmpty()) {
        open(path);
    }
}

bool GameFiles::open(const QString& path) {
    LoadedRecord loaded = loadRecordFile(QFile::encodeName(path).toStdString());
    if (!loaded.error.empty()) {
        m_tell(tr("The game could not be opened.") + QStringLiteral("\n\n") +
               QString::fromStdString(loaded.error));
        return false;
    }
    autosaveResult(m_keeper.adopt(std::move(loaded.lines), loaded.ended));
    updateSaveAction();
    m_controller.onRestore(loaded.state);
    return true;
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

void GameFiles::autosaveResult(const FileResult& result) {
    if (result.ok() || std::exchange(m_toldCannotKeep, true)) {
        return;
    }
    // Told from the event loop: a step is taken in the middle of the game's own work, where no
    // dialog may run.
    const QString text = tr("Games cannot be kept on this computer, so this game will not come "
                            "back if the program ends before it does. The game goes on.") +
                         QStringLiteral("\n\n") + QString::fromStdString(result.error);
    QTimer::singleShot(0, &m_window, [this, text] { m_tell(text); });
}

}  // namespace tarnivel
