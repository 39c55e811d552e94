#include "ui/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/access/announcer.h"
#include "ui/access/keyboard_play.h"
#include "ui/access/spoken_names.h"
#include "ui/board/board_geometry.h"
#include "ui/board/looks.h"
#include "ui/board/picture_boxes.h"
#include "ui/desktop/close_request.h"
#include "ui/desktop/input_hold.h"
#include "ui/desktop/keyboard_return.h"
#include "ui/desktop/qt_session_loop.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/end_game_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/game_files.h"
#include "ui/help/help.h"
#include "ui/review/review_window.h"
#include "ui/turn_indicator.h"

namespace tarnivel {

namespace {

// Left-hand gap between the menus and the turn indicator.
constexpr int kIndicatorGap = 8;

// The marks that set a name apart as a run of its own direction, so that neither a right-to-left
// name nor a direction control in it reorders or turns round the words around it.
const QChar kFirstStrongIsolate(0x2068);
const QChar kPopIsolate(0x2069);

// The questions the game asks, which it passes in English, for the translation tools.
[[maybe_unused]] const std::array<const char*, 2> kQuestions{
    QT_TRANSLATE_NOOP("tarnivel::MainWindow", "Are you sure you want to end the current game?"),
    QT_TRANSLATE_NOOP("tarnivel::MainWindow", "End Current Game"),
};

const std::array<const char*, kSeats> kRackNames{"imgBlue", "imgGreen", "imgRed", "imgBlack"};

struct NameLook {
    QColor colour;
    double centreX;
    int top;
};

NameLook nameLook(Seat seat) {
    switch (seat) {
        case 0:
            return {QColor(0, 0, 192), 396, 440};
        case 1:
            return {QColor(0, 192, 0), 66.5, 56};
        case 2:
            return {QColor(128, 0, 0), 395.5, 0};
        default:
            // Black's name stands on the window's own background, whatever the system's colours.
            return {windowTextOn(kBoardBackground), 732, 56};
    }
}

// The turn indicator's text for the seat called `name`, the name set apart from the words.
QString turnCaption(const QString& name) {
    return MainWindow::tr("%1's turn").arg(kFirstStrongIsolate + name + kPopIsolate);
}

}  // namespace

// Counts a modal dialog for the pointer's sake, lends it the help's shortcut (F1) and Quit's
// (Ctrl+Q), which the blocked main window cannot take, and gives the main window back the focus
// when the dialog has gone, so that its shortcuts work at once.
class MainWindow::ModalScope {
public:
    explicit ModalScope(MainWindow& window) : m_window(window) {
        ++m_window.m_modalDepth;
        m_window.updateCursor();
    }
    // As above, and F1 opens the help and Ctrl+Q quits from the dialog too.
    ModalScope(MainWindow& window, QWidget& dialog) : ModalScope(window) {
        dialog.addAction(m_window.m_mnuHelIndex);
        dialog.addAction(m_window.m_mnuGamQuit);
    }
    ~ModalScope() {
        --m_window.m_modalDepth;
        m_window.updateCursor();
        if (!m_window.m_closing) {
            m_window.activateWindow();
        }
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    MainWindow& m_window;
};

MainWindow::MainWindow(Clock& clock, Random& random)
    : m_pixmaps(m_pictures, wholeScaleFactor(qApp->devicePixelRatio())),
      m_logo(crispPixmap(composeLogo(), wholeScaleFactor(qApp->devicePixelRatio()))),
      m_loop(std::make_unique<QtSessionLoop>(clock)),
      m_controller(*this, *m_loop, random),
      m_state(m_controller.state()),
      m_files(std::make_unique<GameFiles>(*this, m_controller,
                                          [this](QDialog& dialog) { openModal(dialog); })) {
    setObjectName(QStringLiteral("frmMain"));
    installBoardRoles();
    installTurnIndicatorRoles();
    setWindowTitle(tr("Tarnivel"));
    setWindowIcon(crispIcon(composeIcon()));
    // Recorded for the toolkit; the help commands build their path from the executable.
    qApp->setProperty("helpFile", QLatin1String(kApplicationHelpFile));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientSize);
    fillBackground(*client, kBoardBackground);
    setCentralWidget(client);
    buildBoard(client);
    buildMenus();

    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            drawRackSlot(seat, slot);
        }
    }
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        nameCell(cell);
    }

    KeyboardPlay::Window keys;
    keys.frame = this;
    keys.client = client;
    keys.showPreview = [this](Cell cell, DraggedTile tile, Rotation rotation) {
        previewTile(cell, tile, rotation);
    };
    keys.hidePreview = [this](Cell cell) { dragLeft(cell); };
    keys.marksMovedOnCell = [this](Cell cell) { nameCell(cell); };
    keys.marksMovedOnSlot = [this](Seat seat, TileId slot) { nameSlot(seat, slot); };
    keys.cellBox = [this](Cell cell) -> QWidget* { return m_imgField[cell]; };
    keys.slotBox = [this](Seat seat, TileId slot) -> QWidget* { return m_racks[seat][slot]; };
    m_announcer = new Announcer(client);
    keys.announce = [this](const QString& text) { m_announcer->announce(text); };
    // A hint has a notification of its own, so that the last move's stays to be read again.
    auto* hints = new Announcer(client);
    hints->setObjectName(QStringLiteral("hintAnnouncer"));
    keys.announceHint = [hints](const QString& text) { hints->announce(text); };
    m_keyboard = std::make_unique<KeyboardPlay>(m_controller, std::move(keys));
    m_files->onOpened = [this](const GameState& game, const QString& fileName) {
        m_undoable = game.undo;
        const QString next = game.gameOver
                                 ? SpokenNames::gameOver()
                                 : turnCaption(SpokenNames::seatName(game.seats[game.currentSeat]))
                                           .remove(kFirstStrongIsolate)
                                           .remove(kPopIsolate) +
                                       QLatin1Char('.');
        m_announcer->announce(SpokenNames::gameOpened(game, fileName) + QLatin1Char(' ') + next);
    };
    // The window destroyed by another client takes the game with it, whatever is running at the
    // time (a computer's thinking, a dialog).
    m_lossWatch = std::make_unique<WindowLossWatch>(*this, [this] { windowLost(); });
    keepTheKeyboardWhenWindowsClose(*this);
    // F1 opens the help from every dialog, the file dialogs and their questions included.
    lendToDialogs(*this, *m_mnuHelIndex);
}

MainWindow::~MainWindow() {
    // A dialog still open ends now, while the window it counts on is whole; what it answers the
    // game is no longer asked.
    m_closing = true;
    for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible()) {
            QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
            dialog->reject();
        }
    }
    for (ModalScope* scope : std::exchange(m_openScopes, {})) {
        delete scope;
    }
    if (m_waitCursorSet) {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::buildBoard(QWidget* client) {
    // Created from the back to the front: the board square, the cells and rack slots, the names.
    m_shape1 = new BoardSquare(client, kSquareFill, kSquareBorder);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setGeometry(squareGeometry(4));

    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        auto* box = new BoardCellBox(client, cell);
        box->setObjectName(QStringLiteral("imgField_%1").arg(cell));
        box->move(cellPosition(cell));
        // Only a free cell takes a tile: a barred or occupied one refuses the drop.
        box->takesDrop = [this, cell](DraggedTile) {
            return m_state.board[cell].state == CellState::Empty;
        };
        box->onDragOver = [this, cell](DraggedTile tile) { dragOver(cell, tile); };
        box->onDragLeave = [this, cell] { dragLeft(cell); };
        box->onDrop = [this, cell](DraggedTile tile) { dropped(cell, tile); };
        m_imgField[cell] = box;
    }

    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            auto* box = new RackSlotBox(client, seat, slot);
            box->setObjectName(
                QStringLiteral("%1_%2").arg(QLatin1String(kRackNames[seat])).arg(slot));
            box->move(slotPosition(seat, slot));
            box->canDrag = [this, seat, slot] {
                return m_draggable[seat][slot] && m_racks[seat][slot]->isVisible();
            };
            box->onClick = [this, seat, slot] { m_controller.onRackTileClicked(seat, slot); };
            box->onDragStarted = [this] { ++m_dragsRunning; };
            box->onDragEnded = [this] {
                --m_dragsRunning;
                QMetaObject::invokeMethod(
                    this, [this] { deliverDrop(); }, Qt::QueuedConnection);
            };
            m_racks[seat][slot] = box;
        }
    }

    const QFont nameFont = uiFont(kLargePoints, true);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        QLabel* label = plainLabel(client, QStringLiteral("lblName_%1").arg(seat), QString(),
                                   nameFont, nameLook(seat).colour);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A click on a name goes to what lies under it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        m_lblName[seat] = label;
    }
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, void (MainWindow::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setNativeMenuBar(false);
    keepLoneAltFromMenuBar(*bar);

    QMenu* game = bar->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("mnuGamE"));
    auto command = [this](Command c) -> QAction*& { return m_commands[static_cast<int>(c)]; };
    command(Command::NewGame) =
        addItem(game, "mnuGamNew", tr("&New Game"), QKeySequence(Qt::CTRL | Qt::Key_N),
                &MainWindow::newGameChosen);
    command(Command::EndGame) =
        addItem(game, "mnuGamEnd", tr("&End Game"), QKeySequence(Qt::CTRL | Qt::Key_X),
                &MainWindow::endGameChosen);
    command(Command::ShowScores) =
        addItem(game, "mnuGamShow", tr("&Show Scores"), QKeySequence(Qt::CTRL | Qt::Key_S),
                &MainWindow::showScoresChosen);
    m_files->setSaveAction(addItem(game, "mnuGamSave", tr("Sa&ve Game…"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                   &MainWindow::saveGameChosen));
    addItem(game, "mnuGamOpen", tr("&Open Game…"), QKeySequence(Qt::CTRL | Qt::Key_O),
            &MainWindow::openGameChosen);
    addItem(game, "mnuGamReview", tr("&Review Game…"), QKeySequence(),
            &MainWindow::reviewGameChosen);
    game->addSeparator()->setObjectName(QStringLiteral("mnuGamNul"));
    buildStrengthMenu(game);
    m_mnuGamQuit = addItem(game, "mnuGamQuit", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                           &MainWindow::quitChosen);

    m_mnuHelp = bar->addMenu(tr("&Help"));
    m_mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    command(Command::Undo) = addItem(m_mnuHelp, "mnuHelUndo", tr("&Undo"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undoChosen);
    m_mnuHelHint = addItem(m_mnuHelp, "mnuHelHint", tr("&Hint"), QKeySequence(Qt::CTRL | Qt::Key_H),
                           &MainWindow::hintChosen);
    m_mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelNul"));
    m_mnuHelIndex = addItem(m_mnuHelp, "mnuHelIndex", tr("&Contents"), QKeySequence(Qt::Key_F1),
                            &MainWindow::showHelpContents);
    addItem(m_mnuHelp, "mnuHelAbout", tr("&About"), QKeySequence(), &MainWindow::showAboutBox);

    for (int c = 0; c < kCommands; ++c) {
        const CommandState state = commandState(m_state, static_cast<Command>(c));
        m_commands[c]->setVisible(state.shown);
        m_commands[c]->setEnabled(state.on);
    }
    m_mnuHelHint->setEnabled(false);

    m_mnuTurn = new TurnIndicator(bar, &turnCaption);
    m_mnuTurn->setText(tr("[Player's Turn]"));
    m_mnuTurn->hide();
    bar->setCornerWidget(m_mnuTurn, Qt::TopRightCorner);
}

void MainWindow::buildStrengthMenu(QMenu* game) {
    // The level of every computer seat, from its next move on; the program keeps no settings,
    // so every run starts at Standard, and a game that comes back brings its own.
    QMenu* strength = game->addMenu(tr("&Computer Strength"));
    strength->setObjectName(QStringLiteral("mnuGamStrength"));
    auto* levels = new QActionGroup(strength);
    levels->setExclusive(true);
    const auto addLevel = [&](const char* name, const QString& caption, MoveChoice choice) {
        QAction* level = strength->addAction(caption);
        level->setObjectName(QLatin1String(name));
        level->setCheckable(true);
        // The level, for a restored game to check its own.
        level->setData(static_cast<int>(choice));
        levels->addAction(level);
        connect(level, &QAction::triggered, this, [this, choice] {
            for (Seat seat = 0; seat < kSeats; ++seat) {
                m_controller.setMoveChoice(seat, choice);
            }
            m_files->levelChosen(choice);
        });
        return level;
    };
    addLevel("mnuGamStandard", tr("&Standard"), MoveChoice::Best)->setChecked(true);
    addLevel("mnuGamStrong", tr("S&trong"), MoveChoice::Strong);
    addLevel("mnuGamExpert", tr("&Expert"), MoveChoice::Expert);
}

void MainWindow::start(const QString& file) {
    start(file.isEmpty() ? std::string() : QFile::encodeName(file).toStdString());
}

void MainWindow::start(const std::string& file) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Sized before it is first shown, so that the move places the frame. Left for show() to
    // size, the window would be resized once it exists, before the window manager has framed
    // it, and the move would then place the client area, the title bar above the screen.
    adjustSize();
    move(screen->geometry().topLeft());
    show();
    // The keyboard is the window's from the start, whether a dialog opens over it or a game
    // comes back at once; without a window manager nothing else would give it.
    activateWindow();
    // The game starts from the event loop, so that everything it runs, and the end of the
    // program, happens inside the loop that the program's main function waits in.
    QTimer::singleShot(0, this, [this, file] {
        if (!m_files->restoreAtStart(file)) {
            m_controller.onStart();
        }
    });
}

const QPixmap* MainWindow::pictureOf(Cell cell) const {
    const BoardCell& board = m_state.board[cell];
    switch (board.state) {
        case CellState::Blocked:
            return &m_pixmaps.imgBlock();
        case CellState::Occupied:
            return &m_pixmaps.imgSource(
                pictureIndex(board.placed.owner, board.placed.rotation, board.placed.tile));
        case CellState::Empty:
        case CellState::OutOfPlay:
            break;
    }
    return nullptr;
}

void MainWindow::drawCell(Cell cell) {
    if (m_previewCell == cell) {
        m_previewCell.reset();
    }
    m_imgField[cell]->setPicture(pictureOf(cell));
    nameCell(cell);
}

void MainWindow::nameCell(Cell cell) {
    const bool underCursor = m_keyboard && m_keyboard->cursorCell() == cell;
    const std::optional<TileId> slot = m_keyboard ? m_keyboard->selectedSlot() : std::nullopt;
    setSpokenName(*m_imgField[cell], SpokenNames::cellName(m_state, cell, underCursor));
    setSpokenDescription(*m_imgField[cell],
                         underCursor && slot && m_state.board[cell].state == CellState::Empty
                             ? SpokenNames::previewDescription(m_state.currentSeat, *slot,
                                                               m_keyboard->previewRotation())
                             : QString());
}

void MainWindow::nameSlot(Seat seat, TileId slot) {
    const bool selected =
        m_keyboard && seat == m_state.currentSeat && m_keyboard->selectedSlot() == slot;
    setSpokenName(*m_racks[seat][slot], SpokenNames::slotName(m_state, seat, slot, selected));
}

void MainWindow::refreshCell(Cell cell) {
    drawCell(cell);
    m_imgField[cell]->repaint();
}

void MainWindow::drawRackSlot(Seat seat, TileId slot) {
    const RackSlot& rackSlot = m_state.racks[seat].slots[slot];
    m_racks[seat][slot]->setPicture(
        rackSlot.available ? &m_pixmaps.imgSource(pictureIndex(seat, rackSlot.rotation, slot))
                           : nullptr);
    m_draggable[seat][slot] = isDraggable(m_state, seat, slot);
    nameSlot(seat, slot);
    m_racks[seat][slot]->repaint();
}

void MainWindow::showRack(Seat seat, bool shown) {
    for (RackSlotBox* box : m_racks[seat]) {
        box->setVisible(shown);
        box->setEnabled(shown);
    }
    m_keyboard->gameMayHaveMoved();
    updateHintCommand();
}

void MainWindow::setBoardArea(int playerCount) {
    m_shape1->hide();
    m_shape1->setGeometry(squareGeometry(playerCount));
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const bool cellInPlay =
            isInPlay(rowOf(cell), playerCount) && isInPlay(columnOf(cell), playerCount);
        BoardCellBox* box = m_imgField[cell];
        box->setVisible(cellInPlay);
        box->setFramed(cellInPlay);
        box->setAcceptDrops(cellInPlay);
        box->setPicture(nullptr);
    }
    m_previewCell.reset();
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        nameCell(cell);
    }
    m_keyboard->gameMayHaveMoved();
    m_shape1->show();
}

void MainWindow::layOutTurnIndicator() {
    QMenuBar* bar = menuBar();
    const bool shown = m_mnuTurn->isVisibleTo(bar);
    // Hidden, the indicator leaves the bar to its menus, which can then be measured.
    m_mnuTurn->hide();
    const QRect lastMenu = bar->actionGeometry(m_mnuHelp->menuAction());
    m_mnuTurn->setLimit(bar->width() - (lastMenu.right() + 1) - kIndicatorGap);
    m_mnuTurn->setItemHeight(lastMenu.height());
    m_mnuTurn->setVisible(shown);
}

void MainWindow::setTurnIndicator(const std::string& name, bool shown) {
    const SeatInfo& seat = m_state.seats[m_state.currentSeat];
    m_mnuTurn->setName(seat.name == name ? SpokenNames::seatName(seat)
                                         : QString::fromStdString(name));
    // A screen reader reads the whole text, however the name is shortened on screen.
    setSpokenName(*m_mnuTurn, m_mnuTurn->toolTip().remove(kFirstStrongIsolate).remove(kPopIsolate));
    setSpokenDescription(*m_mnuTurn, SpokenNames::toMove(m_state.currentSeat));
    m_mnuTurn->setVisible(shown);
    layOutTurnIndicator();
    updateHintCommand();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOutTurnIndicator();
}

void MainWindow::updateCursor() {
    // Dialogs opened while the game is busy show the ordinary pointer.
    const bool wanted = m_busy && m_modalDepth == 0;
    if (wanted && !m_waitCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (!wanted && m_waitCursorSet) {
        QApplication::restoreOverrideCursor();
    }
    m_waitCursorSet = wanted;
}

void MainWindow::setBusy(bool on) {
    m_busy = on;
    updateCursor();
    updateHintCommand();
}

void MainWindow::setCommandState(Command command, bool shown, bool on) {
    QAction* action = m_commands[static_cast<int>(command)];
    action->setVisible(shown);
    action->setEnabled(on);
    updateHintCommand();
}

void MainWindow::updateHintCommand() {
    // A hint is for a person to move in a game that goes on, outside the placement's pause and
    // a computer's think, which both keep the window busy.
    if (m_mnuHelHint != nullptr) {
        m_mnuHelHint->setEnabled(!m_busy && m_state.playerCount > 0 && m_keyboard &&
                                 m_keyboard->humanToMove());
    }
}

void MainWindow::hintChosen() {
    updateHintCommand();
    if (m_mnuHelHint->isEnabled()) {
        m_keyboard->requestHint();
    }
}

void MainWindow::repaintAll() {
    for (Seat seat = 0; seat < kSeats; ++seat) {
        QLabel* label = m_lblName[seat];
        const NameLook look = nameLook(seat);
        // Centred on its place; a name too long for its band is shortened in its middle, so
        // that both its ends show, and one that would reach past an end of the band is moved
        // back inside it: it never covers a rack slot.
        const QRect band = nameBand(seat);
        const QString name = showName(*label, SpokenNames::seatName(m_state.seats[seat]),
                                      band.width(), Qt::ElideMiddle);
        const int width = label->fontMetrics().horizontalAdvance(name);
        const int left = std::clamp(static_cast<int>(std::floor(look.centreX - width / 2.0)),
                                    band.left(), band.left() + band.width() - width);
        label->setGeometry(left, look.top, width, band.height());
        label->setVisible(!name.isEmpty());
    }
    repaint();
}

void MainWindow::confirm(const std::string& text, const std::string& title,
                         std::function<void(bool)> answer) {
    auto* box = new QuestionBox(this, tr(title.c_str()), tr(text.c_str()), *this);
    box->setObjectName(QStringLiteral("confirmBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Opened first, so that the dialog's scope has ended when the answer is acted on. A box that
    // went away (destroyed by another client) answers No.
    openModal(*box);
    connect(box, &QDialog::finished, this,
            [answer = std::move(answer)](int result) { answer(result == QMessageBox::Yes); });
}

void MainWindow::showNewGameDialog(const PlayHandler& onPlay) {
    std::array<QString, kSeats> names;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        names[seat] = QString::fromStdString(m_state.seats[seat].name);
    }
    auto* dialog = new NewGameDialog(this, names, onPlay);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    centreWithFrame(*dialog, *this);
    openModal(*dialog);
}

void MainWindow::openModal(QDialog& dialog) {
    // The scope lasts until the dialog has finished, however it finishes, or the window goes.
    auto* scope = new ModalScope(*this, dialog);
    m_openScopes.push_back(scope);
    connect(
        &dialog, &QDialog::finished, this,
        [this, scope] {
            std::erase(m_openScopes, scope);
            delete scope;
        },
        Qt::SingleShotConnection);
    dialog.open();
}

void MainWindow::saveGameChosen() {
    m_files->saveGame();
}

void MainWindow::openGameChosen() {
    m_files->openGame();
}

void MainWindow::reviewGameChosen() {
    if (m_review == nullptr) {
        m_review = new ReviewWindow(m_pixmaps, this);
        // Beside the main window where the screen has room for it; the window manager decides
        // where it does not.
        const QRect frame = frameGeometry();
        const QRect screen = this->screen()->availableGeometry();
        if (frame.right() + 1 + m_review->sizeHint().width() <= screen.right() + 1) {
            m_review->move(frame.right() + 1, frame.top());
        }
    }
    const RecordKeeper& keeper = m_files->keeper();
    std::string error;
    if (keeper.empty() ||
        !m_review->showRecord(
            keeper.text(),
            keeper.autosaveFile().empty() ? std::string() : analysisFileOf(keeper.autosaveFile()),
            error)) {
        m_review->show();
        m_review->chooseRecord();
        return;
    }
    m_review->show();
    m_review->raise();
    m_review->activateWindow();
}

void MainWindow::stepTaken(const GameStep& step) {
    m_files->stepTaken(step);
    if (step.kind == GameStep::Kind::Placement) {
        // One announcement of what happened and what comes next, for a person's move and a
        // computer's alike.
        const QString next = step.gameGoesOn ? m_mnuTurn->accessibleName() + QLatin1Char('.')
                                             : SpokenNames::gameOver();
        m_announcer->announce(SpokenNames::placementSummary(m_state) + QLatin1Char(' ') + next);
        updateHintCommand();
    } else if (step.kind == GameStep::Kind::Undo && m_undoable.lastCell != kNoCell) {
        m_announcer->announce(SpokenNames::undoSummary(m_state, m_undoable) + QLatin1Char(' ') +
                              m_mnuTurn->accessibleName() + QLatin1Char('.'));
    }
    m_undoable = m_state.undo;
}

void MainWindow::showScores() {
    auto* dialog = new EndGameDialog(this, m_state);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The placement that ended the game is announced just before the dialog takes the keyboard,
    // and a screen reader drops what it has not yet said as a window opens: the dialog's name
    // leads with those words, so that they are read with the scores.
    if (m_state.gameOver && m_announcer->latest().endsWith(SpokenNames::gameOver())) {
        dialog->setAccessibleName(m_announcer->latest() + QLatin1Char(' ') + dialog->windowTitle());
    }
    centreWithFrame(*dialog, *this);
    openModal(*dialog);
}

void MainWindow::showAboutBox() {
    auto* box = new AboutBox(this, m_logo);
    box->setAttribute(Qt::WA_DeleteOnClose);
    centreWithFrame(*box, *this);
    openModal(*box);
}

void MainWindow::showHelpContents() {
    if (m_help == nullptr) {
        m_help = new HelpViewer(this);
        // Quit from anywhere: its shortcut works while the help has the keyboard too.
        m_help->addAction(m_mnuGamQuit);
        m_help->placeBeside(*this, QRect(menuBar()->mapToGlobal(QPoint(0, 0)), menuBar()->size()));
    }
    m_help->showContents(helpFilePath());
}

void MainWindow::closeHelpViewer() {
    if (m_help != nullptr) {
        m_help->close();
    }
}

void MainWindow::holdInput(bool held) {
    if (held && !m_inputHold) {
        m_inputHold = std::make_unique<InputHold>(QList<QAction*>{m_mnuGamQuit});
    } else if (!held) {
        m_inputHold.reset();
    }
}

void MainWindow::endProgram() {
    closeHelpViewer();
    // The dialogs go with the window: a question left open is answered No, which the ending
    // game ignores.
    for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible()) {
            dialog->reject();
        }
    }
    if (!m_closing) {
        m_closing = true;
        if (!m_windowLost) {
            close();
        }
    }
    QCoreApplication::exit(m_windowLost ? 1 : 0);
}

bool MainWindow::lookForLostDisplay() {
    if (!m_windowLost && testAttribute(Qt::WA_WState_Created) &&
        isDisplayLost(static_cast<std::uintptr_t>(winId()))) {
        windowLost();
    }
    return m_windowLost;
}

void MainWindow::windowLost() {
    if (m_windowLost) {
        return;
    }
    m_windowLost = true;
    // Every event loop running ends, the modal dialogs' and the computer's yields among them,
    // and the computer's move is abandoned at its next look at the game.
    m_controller.onQuitCommand();
    QCoreApplication::exit(1);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    closeHelpViewer();
    event->accept();
    if (!m_closing) {
        m_closing = true;
        // Ends the program: a computer move that is thinking stops at its next yield.
        m_controller.onQuitCommand();
    }
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // The toolkit drops a window manager's close request for a window that a modal dialog blocks,
    // and the window would stay open under the New Game, End Game or End of Game dialog. Closing
    // is never refused, so the request closes the window whatever is open over it.
    if (isCloseRequest(eventType, message)) {
        close();
        return true;
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::paintEvent(QPaintEvent*) {
    // Beyond the fixed client area, a window made larger shows the board's background colour.
    QPainter(this).fillRect(rect(), kBoardBackground);
}

void MainWindow::dragOver(Cell cell, DraggedTile tile) {
    previewTile(cell, tile, m_state.racks[tile.seat].slots[tile.slot].rotation);
}

void MainWindow::previewTile(Cell cell, DraggedTile tile, Rotation rotation) {
    if (m_state.board[cell].state != CellState::Empty) {
        return;
    }
    m_imgField[cell]->setPicture(
        &m_pixmaps.imgSource(pictureIndex(tile.seat, rotation, tile.slot)));
    m_previewCell = cell;
}

void MainWindow::dragLeft(Cell cell) {
    if (m_previewCell == cell) {
        drawCell(cell);
    }
}

void MainWindow::dropped(Cell cell, DraggedTile tile) {
    m_pendingDrop = Drop{cell, tile.seat, tile.slot, m_controller.steps()};
    // Delivered from the event loop once the drag's own loop has ended, so that the placement's
    // pause and the computer turns after it never run inside the drag.
    QMetaObject::invokeMethod(
        this, [this] { deliverDrop(); }, Qt::QueuedConnection);
    // A drag from another program can end while a computer seat thinks, whose move may then
    // commit and pause before the drop is handed on: its preview goes with the drag. (The drop
    // is handed on before the cell is repainted, so an accepted one shows its tile at once.) A
    // drag from a rack keeps its preview until the drop is handed on as its own loop ends.
    if (m_dragsRunning == 0 && m_previewCell == cell) {
        drawCell(cell);
    }
}

void MainWindow::deliverDrop() {
    if (m_dragsRunning > 0 || !m_pendingDrop) {
        return;
    }
    const Drop drop = *m_pendingDrop;
    m_pendingDrop.reset();
    if (m_previewCell == drop.cell) {
        drawCell(drop.cell);
    }
    // Once the game has moved on (a computer seat's move committed before the drop was handed
    // on), the drop is no move of the turn that is now to play.
    if (drop.step != m_controller.steps()) {
        return;
    }
    m_controller.onTileDropped(drop.cell, drop.seat, drop.slot);
}

}  // namespace tarnivel
