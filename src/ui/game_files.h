// The window's games on disk: the autosave in the state folder after every step, the unfinished
// game restored at start, and Save Game and Open Game. Records are read and written by the
// records room, every write on the record writer's thread; this adds the file dialogs and what
// the player is told.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "flow/game_view.h"
#include "records/record_keeper.h"
#include "records/record_writer.h"
#include "ui/desktop/call_inbox.h"

class QAction;
class QDialog;
class QWidget;

namespace tarnivel {

class TurnController;
struct LoadedRecord;

class GameFiles {
    Q_DECLARE_TR_FUNCTIONS(GameFiles)

public:
    // Asks the player for a file to save to (`toSave`) or to open, and calls `chosen` with it
    // once the player has answered: empty when cancelled (a dialog that went away included). The
    // name to save to is the one that will be written, its extension added.
    using ChooseFile =
        std::function<void(bool toSave, std::function<void(const QString& path)> chosen)>;
    // Tells the player something went wrong, in a modal message.
    using Tell = std::function<void(const QString& text)>;
    // Asks whether the unfinished game on screen may end for another one, and calls `answered`
    // with true for yes once the player has answered.
    using Ask = std::function<void(std::function<void(bool yes)> answered)>;
    // Opens `dialog` as the window's other dialogs open, modal over it.
    using OpenModal = std::function<void(QDialog& dialog)>;

    // `window` parents the dialogs; `openModal` opens them. Both and `controller` must outlive
    // this.
    GameFiles(QWidget& window, TurnController& controller, OpenModal openModal);
    // Waits for the writes asked for.
    ~GameFiles();

    // Keeps the autosave in `folder` (its bytes, as the file system names it), creating it when
    // missing, and removes what a save that was killed left there. Without this call nothing is
    // written or restored but by hand.
    void keepGamesIn(const std::string& folder);
    void keepGamesIn(const QString& folder) {
        keepGamesIn(QFile::encodeName(folder).toStdString());
    }
    // Games are not kept, for `why` (told once, as a folder that cannot be used is told).
    void keepNoGames(const QString& why);
    // Another program holds `folder` and did not answer: this one keeps no games there, so that
    // two never write one autosave.
    void keepNoGamesBesideAnother(const std::string& folder);
    // A second start handed over `file` (its bytes; empty: none): the window comes to the front,
    // and the file is opened as Open Game opens it, once no dialog is open.
    void handedOver(const std::string& file);
    // At start: opens `file` (its bytes) when one is named, else restores the unfinished
    // autosaved game; an unfinished autosaved game is not replaced by `file` without asking.
    // An autosave that cannot be read is moved aside and told. False when no game came back: the
    // game then starts as without records.
    bool restoreAtStart(const std::string& file);
    bool restoreAtStart(const QString& file) {
        return restoreAtStart(file.isEmpty() ? std::string()
                                             : QFile::encodeName(file).toStdString());
    }
    // A step of the game the controller plays: recorded and autosaved.
    void stepTaken(const GameStep& step);
    // Every computer seat plays at `level` from its next move on: recorded and autosaved.
    void levelChosen(MoveChoice level);

    // The Save Game and Open Game commands.
    void saveGame();
    void openGame();
    // Opens the record at `path` (its bytes) in place of the game on screen, asking first when
    // that game is unfinished (the record is then opened on Yes, once answered); a record that is
    // refused is told to the player and changes nothing. True when the record was read: opened,
    // or waiting for the answer.
    bool open(const std::string& path);
    bool open(const QString& path) { return open(QFile::encodeName(path).toStdString()); }

    // Waits until every save asked for has landed or failed, at most `limit`; true when none is
    // left.
    bool waitForSaves(std::chrono::milliseconds limit);
    // Waits for every save, as long as they take (Quit). Empty when the last autosave landed,
    // else why it did not.
    std::string finishSaving();

    // Every write and read makes its system calls through `calls` from now on. `calls` must
    // outlive this.
    void setFileCalls(FileCalls& calls);
    // Save Game is on once a game has been recorded.
    void setSaveAction(QAction* action);
    void setChooser(ChooseFile choose) { m_choose = std::move(choose); }
    void setTeller(Tell tell) { m_tell = std::move(tell); }
    void setAsker(Ask ask) { m_ask = std::move(ask); }
    RecordKeeper& keeper() { return m_keeper; }
    // Told of each game a record puts on the board, just before it is played on: the game, and
    // the file's name (empty for the unfinished game restored at start).
    std::function<void(const GameState& game, const QString& fileName)> onOpened;

private:
    // Tells the player once that games cannot be kept; later failures are silent.
    void autosaveResult(const FileResult& result);
    void updateSaveAction();
    // Tells `text` once no dialog is open: never under or over another one.
    void tellWhenFree(const QString& text);
    // The unfinished autosave, when it can be read; one that cannot is moved aside or, when the
    // system could not read it, left alone and never written over. Told either way.
    bool takeAutosave(LoadedRecord& loaded);
    // Puts a record that was read on screen and makes it the game kept; `fileName` names its
    // file to the player, empty for the autosave.
    void adopt(LoadedRecord& loaded, const QString& fileName);
    // Asks whether the unfinished game on screen may end, and on Yes puts `loaded` in its place.
    void askThenAdopt(LoadedRecord loaded, const QString& fileName);
    // Whether an unfinished game is on screen.
    bool unfinishedGameShown() const;
    void startWriter(FileCalls& calls);
    // The game has started (at restoreAtStart or its first step): what was told before is told.
    void gameStarted();

    QWidget& m_window;
    TurnController& m_controller;
    OpenModal m_openModal;
    RecordKeeper m_keeper;
    FileCalls* m_calls;
    QAction* m_save = nullptr;
    ChooseFile m_choose;
    // The folder of the file last chosen in either file dialog, where both open.
    QString m_lastFolder;
    Tell m_tell;
    Ask m_ask;
    bool m_toldCannotKeep = false;
    // Whether the game has started: what is told before waits for it, so that it comes after
    // the New Game dialog that opens then, not under it.
    bool m_started = false;
    QStringList m_toldBeforeStart;
    // What the last autosave came to, set on the writer's thread.
    std::mutex m_lastMutex;
    std::string m_lastAutosaveError;
    // Receives the writer's answers on the window's thread; gone before this, with them.
    std::unique_ptr<CallInbox> m_answers;
    std::unique_ptr<RecordWriter> m_writer;
};

}  // namespace tarnivel
