// frmMain: the board, the four racks, the seats' names and the menu bar. It turns the mouse and
// the menu into calls of the turn controller, and shows the game through the GameView
// operations. It keeps no game state of its own beyond the hover preview of a dragged tile.
//
// Widgets carry their design names as object names; the elements of an array carry the index
// after an underscore: imgField_0 .. imgField_48, imgBlue_0 .. imgBlue_16 (and imgGreen_,
// imgRed_, imgBlack_), lblName_0 .. lblName_3.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/game_view.h"
#include "flow/turn_controller.h"
#include "ui/board/pictures.h"

class QAction;
class QDialog;
class QMenu;

namespace tarnivel {

class Announcer;
class Clock;
class Random;
class BoardCellBox;
class BoardSquare;
class GameFiles;
class HelpViewer;
class InputHold;
class KeyboardPlay;
class QtSessionLoop;
class RackSlotBox;
class ReviewWindow;
class TurnIndicator;
class WindowLossWatch;
struct DraggedTile;

class MainWindow final : public QMainWindow, public GameView {
    Q_OBJECT

public:
    // The window as it opens, before the first game. The clock and the random source serve the
    // game and must outlive the window. @pre a QApplication exists.
    MainWindow(Clock& clock, Random& random);
    ~MainWindow() override;

    // Shows the window with its frame at the top-left corner of the screen; once the event
    // loop runs, the game starts: with the record `file` when one is named and can be opened,
    // else with the unfinished game kept in the state folder (see keepGamesIn), else by opening
    // the New Game dialog.
    void start(const QString& file = QString());
    // The same, with the file named by its bytes, which need not be UTF-8.
    void start(const std::string& file);

    TurnController& controller() { return m_controller; }
    // Keyboard play and the hint, which it shows.
    KeyboardPlay& keyboard() { return *m_keyboard; }
    // The autosave, Save Game and Open Game; GameFiles::keepGamesIn names the state folder.
    GameFiles& files() { return *m_files; }
    // Opens `dialog` modal over the window, as the window's own dialogs open: it answers through
    // its signals. The dialog deletes itself when closed.
    void openModal(QDialog& dialog);
    const PixmapBank& pixmaps() const { return m_pixmaps; }

    // Asks the X server whether the main window is still there and the connection to it holds,
    // without handling any event, and when not, ends the program as windowLost does; true then.
    // Always false off X.
    bool lookForLostDisplay();

    // The help commands: the viewer opens on the help file's contents, or closes.
    void showHelpContents();
    void closeHelpViewer();
    void showAboutBox();
    // The review window, once Review Game has opened it.
    ReviewWindow* reviewWindow() const { return m_review; }

    void drawCell(Cell cell) override;
    void refreshCell(Cell cell) override;
    void drawRackSlot(Seat seat, TileId slot) override;
    void showRack(Seat seat, bool shown) override;
    void setBoardArea(int playerCount) override;
    void setTurnIndicator(const std::string& name, bool shown) override;
    void setBusy(bool on) override;
    void setCommandState(Command command, bool shown, bool on) override;
    void repaintAll() override;
    void confirm(const std::string& text, const std::string& title,
                 std::function<void(bool)> answer) override;
    void showNewGameDialog(const PlayHandler& onPlay) override;
    void showScores() override;
    void holdInput(bool held) override;
    void endProgram() override;
    void stepTaken(const GameStep& step) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ModalScope;

    // The main window has gone from the display: the program ends at once, as Quit ends it, but
    // with a failure status.
    void windowLost();

    void buildBoard(QWidget* client);
    void buildMenus();
    void buildStrengthMenu(QMenu* game);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut, void (MainWindow::*handler)());
    const QPixmap* pictureOf(Cell cell) const;
    void layOutTurnIndicator();
    void updateCursor();
    void dragOver(Cell cell, DraggedTile tile);
    // Shows `tile` on the free `cell`, turned by `rotation`, until the cell is drawn again.
    void previewTile(Cell cell, DraggedTile tile, Rotation rotation);
    void dragLeft(Cell cell);
    void dropped(Cell cell, DraggedTile tile);
    void deliverDrop();
    // Renews the spoken name of a cell or slot from the game and the keyboard's marks.
    void nameCell(Cell cell);
    void nameSlot(Seat seat, TileId slot);

    void newGameChosen() { m_controller.onNewGameCommand(); }
    void endGameChosen() { m_controller.onEndGameCommand(); }
    void showScoresChosen() { m_controller.onShowScoresCommand(); }
    void quitChosen() { m_controller.onQuitCommand(); }
    void undoChosen() { m_controller.onUndoCommand(); }
    // Help > Hint: shown only for a person to move, when the window is not busy.
    void hintChosen();
    void updateHintCommand();
    void saveGameChosen();
    void openGameChosen();
    // Game > Review Game…: the game on screen, or a record chosen in a file dialog.
    void reviewGameChosen();

    PictureBank m_pictures;
    PixmapBank m_pixmaps;
    QPixmap m_logo;
    std::unique_ptr<QtSessionLoop> m_loop;
    TurnController m_controller;
    const GameState& m_state;
    std::unique_ptr<GameFiles> m_files;

    BoardSquare* m_shape1 = nullptr;
    std::array<BoardCellBox*, kBoardCells> m_imgField{};
    std::array<std::array<RackSlotBox*, kTiles>, kSeats> m_racks{};
    std::array<std::array<bool, kTiles>, kSeats> m_draggable{};
    std::array<QLabel*, kSeats> m_lblName{};
    std::array<QAction*, kCommands> m_commands{};
    QAction* m_mnuGamQuit = nullptr;
    QAction* m_mnuHelIndex = nullptr;
    QAction* m_mnuHelHint = nullptr;
    QMenu* m_mnuHelp = nullptr;
    TurnIndicator* m_mnuTurn = nullptr;
    HelpViewer* m_help = nullptr;
    ReviewWindow* m_review = nullptr;
    Announcer* m_announcer = nullptr;
    // What an Undo would take back now, kept from before it, when the game no longer holds it.
    UndoRecord m_undoable;
    std::unique_ptr<KeyboardPlay> m_keyboard;

    std::optional<Cell> m_previewCell;
    struct Drop {
        Cell cell;
        Seat seat;
        TileId slot;
        // The session's step when the tile was dropped: the drop is a move of that step only.
        std::uint64_t step;
    };
    std::optional<Drop> m_pendingDrop;
    int m_dragsRunning = 0;

    bool m_busy = false;
    int m_modalDepth = 0;
    bool m_waitCursorSet = false;
    bool m_closing = false;
    // Whether the main window was destroyed by another X client: the program then ends with a
    // failure status, touching the window no more.
    bool m_windowLost = false;
    std::unique_ptr<WindowLossWatch> m_lossWatch;
    // While a placement's pause lasts.
    std::unique_ptr<InputHold> m_inputHold;
    // The scopes of the dialogs open now.
    std::vector<ModalScope*> m_openScopes;
};

}  // namespace tarnivel
