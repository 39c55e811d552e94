// The window's games on disk: the autosave in the state folder after every step, the unfinished
// game restored at start, and Save Game and Open Game. Records are read and written by the
// records room; this adds the file dialogs and what the player is told.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "records/record_keeper.h"
#include "flow/game_view.h"

class QAction;
class QDialog;
class QWidget;

namespace tarnivel {

class TurnController;

class GameFiles {
    Q_DECLARE_TR_FUNCTIONS(GameFiles)

public:
    // Asks the player for a file to save to (`toSave`) or to open, and calls `chosen` with it
    // once the player has answered: empty when cancelled (a dialog that went away included).
    using ChooseFile =
        std::function<void(bool toSave, std::function<void(const QString& path)> chosen)>;
    // Tells the player something went wrong, in a modal message.
    using Tell = std::function<void(const QString& text)>;
    // Opens `dialog` as the window's other dialogs open, modal over it.
    using OpenModal = std::function<void(QDialog& dialog)>;

    // `window` parents the dialogs; `openModal` opens them. Both and `controller` must outlive
    // this.
    GameFiles(QWidget& window, TurnController& controller, OpenModal openModal);

    // Keeps the autosave in `folder`, creating it when missing. Without this call nothing is
    // written or restored but by hand.
    void keepGamesIn(const QString& folder);
    // At start: opens `file` when one is named, else restores the unfinished autosaved game.
    // False when neither happened: the game then starts as without records.
    bool restoreAtStart(const QString& file);
    // A step of the game the controller plays: recorded and autosaved.
    void stepTaken(const GameStep& step);

    // The Save Game and Open Game commands.
    void saveGame();
    void openGame();
    // Opens the record at `path` in place of the game on screen; a record that is refused is
    // told to the player and changes nothing. True when opened.
    bool open(const QString& path);

    // Save Game is on once a game has been recorded.
    void setSaveAction(QAction* action);
    void setChooser(ChooseFile choose) { m_choose = std::move(choose); }
    void setTeller(Tell tell) { m_tell = std::move(tell); }
    RecordKeeper& keeper() { return m_keeper; }

private:
    // Tells the player once that games cannot be kept; later failures are silent.
    void autosaveResult(const FileResult& result);
    void updateSaveAction();

    QWidget& m_window;
    TurnController& m_controller;
    OpenModal m_openModal;
    RecordKeeper m_keeper;
    QAction* m_save = nullptr;
    ChooseFile m_choose;
    Tell m_tell;
    bool m_toldCannotKeep = false;
};

}  // namespace tarnivel
