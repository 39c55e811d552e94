// A monkey at the window: seeded sessions of random user input through the real widgets of the
// main window and its dialogs (clicks on rack tiles and board cells, drags and drops of tiles,
// shortcuts, the menus, the dialogs' boxes and buttons, the help viewer), legal or not, arriving
// at any moment: while a human is to move, inside the computer's yields and inside the modal
// dialogs. Input goes in as the platform delivers it, to the window that has the keyboard or lies
// under the pointer, so that a window blocked by a modal dialog gets none of it. At every moment
// the test gets control (before and after each event, inside the dialogs, at a placement's pause
// and at the start of a computer move) the game's invariants, the command states and what every
// cell, rack slot, name, menu item, the turn indicator and the pointer show are checked against
// the moves the game allows, every fight's outcome is judged, and each opening of the End of
// Game dialog is counted and its scores compared with the board. A quit ends a session. The
// modal End of Game dialog keeps this monkey from reaching a stale computer move or a stale
// drop after New Game (the dialog has to close, and the move or drop with it, before the next
// game can start): those are left to the monkey at the turn controller, which issues New Game
// inside the dialog and inside the computer's yields. A failure names the seed and the event;
// TARNIVEL_WINDOW_MONKEY_SEED=<seed> replays that session alone, and
// TARNIVEL_WINDOW_MONKEY_SESSIONS=<count> runs that many sessions for a longer search.
// Each session keeps its games in a scratch state folder of its own: every autosave must replay,
// and now and then the window is killed (destroyed with no chance to save more) and started
// again, when the game it restores must be the game it had. The monkey also asks for hints
// (Ctrl+H, Help > Hint), switches the Computer Strength, and saves and opens games through the
// file dialogs' own widgets, answering them with a file, with Esc, or with a damaged file. (The
// file dialogs read folders, and the hints search, on threads of their own: a replay of one seed
// may take another path where they come in.)
#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "ai/strong_player.h"
#include "records/game_record.h"
#include "records/record_keeper.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "support/game_watcher.h"
#include "support/odd_entries.h"
#include "ui/access/keyboard_play.h"
#include "ui/board/board_geometry.h"
#include "ui/board/looks.h"
#include "ui/board/picture_boxes.h"
#include "ui/game_files.h"
#include "ui/help/help.h"
#include "ui/main_window.h"

namespace tarnivel {
namespace {

using testing::GameWatcher;
using testing::Moment;
using testing::ShownGame;

constexpr std::uint64_t kFirstSeed = 9000;
constexpr int kSessions = 30;
// A session ends with Quit, or its window is closed once this many games have been set up.
constexpr int kGamesPerSession = 5;
// Events after which a session closes its window; far more than its games take.
constexpr long kEventLimit = 5000;
// Ticks (events and idle looks) after which a session that has not ended has hung.
constexpr long kTickLimit = 500000;
// While a computer seat thinks, one look in this many brings an event; while its move waits out
// its thinking time (the last moments before it commits), one in this many.
constexpr int kThinkingOneIn = 12;
constexpr int kWaitingOneIn = 2;
// Between ticks while the session waits on its timers, in milliseconds.
constexpr int kWaitTickMs = 2;
// How long a button pressed by its access key may take to go up, in milliseconds of real time.
constexpr int kButtonWaitMs = 5000;
// Ticks of 5 ms that a hint's search is waited for, at most.
constexpr long kHintWaitLimit = 20000;
// A picture that is neither in the picture bank nor the barred-cell picture.
constexpr int kStrangePicture = -3;

const std::array<const char*, kSeats> kRackNames{"imgBlue", "imgGreen", "imgRed", "imgBlack"};
const std::array<const char*, kCommands> kCommandItems{"mnuGamNew", "mnuGamEnd", "mnuGamShow",
                                                       "mnuHelUndo"};
// The row labels' access keys of the New Game dialog.
constexpr std::array<Qt::Key, kSeats> kRowKeys{Qt::Key_B, Qt::Key_G, Qt::Key_R, Qt::Key_K};

// Input events carry their own time, far enough apart that no two clicks make a double click.
ulong nextTimestamp() {
    static ulong timestamp = 0;
    return timestamp += 1000;
}

// The offscreen platform says so whenever a menu opens; nothing of it is the program's.
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    previousHandler(type, context, message);
}

// Which of the weights a uniform draw falls in.
int pick(Random& dice, const std::vector<int>& weights) {
    int total = 0;
    for (const int weight : weights) {
        total += weight;
    }
    int roll = dice.below(total);
    int index = 0;
    for (const int weight : weights) {
        if (roll < weight) {
            return index;
        }
        roll -= weight;
        ++index;
    }
    return index - 1;
}

std::string text(const QPoint& point) {
    return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
}

std::string shortEntry(const std::string& entry) {
    return "\"" + entry.substr(0, 20) + (entry.size() > 20 ? "...\"" : "\"");
}

// The events at the main window, and how likely each is: when no computer seat thinks, while one
// thinks, and while its move waits out its thinking time. The last wait is the last chance for
// events before the move commits, so drops are likelier then.
enum class WindowEvent {
    ClickSlot,
    Drag,
    ClickBoard,
    CtrlZ,
    CtrlX,
    CtrlN,
    CtrlS,
    F1,
    Menu,
    HelpClosed,
    TitleBar,
    EnterOrEsc,
    PlayKey,
    CtrlH,
    CtrlO,
    CtrlShiftS,
    Kill,
};
struct WindowEventWeights {
    WindowEvent event;
    int atRest;
    int thinking;
    int waiting;
};
constexpr std::array<WindowEventWeights, 17> kWindowEvents{{
    {WindowEvent::ClickSlot, 18, 15, 15},
    {WindowEvent::Drag, 40, 10, 40},
    {WindowEvent::ClickBoard, 3, 0, 0},
    {WindowEvent::CtrlZ, 6, 10, 10},
    {WindowEvent::CtrlX, 1, 2, 2},
    {WindowEvent::CtrlN, 5, 3, 3},
    {WindowEvent::CtrlS, 3, 2, 2},
    {WindowEvent::F1, 2, 5, 5},
    {WindowEvent::Menu, 6, 10, 10},
    {WindowEvent::HelpClosed, 2, 3, 3},
    {WindowEvent::TitleBar, 0, 3, 3},
    {WindowEvent::EnterOrEsc, 2, 0, 0},
    {WindowEvent::PlayKey, 20, 4, 4},
    {WindowEvent::CtrlH, 3, 2, 2},
    {WindowEvent::CtrlO, 1, 1, 1},
    {WindowEvent::CtrlShiftS, 1, 1, 1},
    {WindowEvent::Kill, 1, 0, 0},
}};

// What a run of sessions went through.
struct MonkeyFigures {
    testing::WatchedCounts watched;
    long events = 0;
    long thinkingEvents = 0;
    long dialogEvents = 0;
    long plays = 0;
    long gamesToTheEnd = 0;
    long previews = 0;
    long drops = 0;
    long computerMoves = 0;
    long abandonedMoves = 0;
    long quits = 0;
    long hintsAsked = 0;
    long hintsShown = 0;
    long strengthSwitches = 0;
    long fileDialogs = 0;
    long saves = 0;
    long opens = 0;
    long refusedOpens = 0;
    long autosavesReplayed = 0;
    long restores = 0;
};

class Session;

// The game's time: virtual, and moved on a little by every look, so that a computer move waits
// out its thinking time and a placement its pause in a few looks. The start of a placement's
// pause (the session looks at the time to start its timer) and the seed drawn at the start of
// every computer move are moments the monkey checks.
class MonkeyClock final : public Clock {
public:
    MonkeyClock(Session& session, std::uint64_t seed) : m_session(session), m_time(seed) {}
    double now() override;
    void pause(double seconds) override { m_time.advance(seconds); }
    std::uint64_t seed() override;

private:
    Session& m_session;
    VirtualClock m_time;
    // A computer move looks first for its start, then after its search while it waits.
    bool m_moveStarting = false;
};

// One session: a window from its start to its quit, with a tick posted to the event loop after
// every look, so that the monkey's input arrives in whichever loop runs: the application's, a
// computer move's yields or a modal dialog's.
class Session {
public:
    explicit Session(std::uint64_t seed);

    // Runs the window until it has closed; returns the first failure, or an empty text.
    std::string run();
    void addTo(MonkeyFigures& figures) const;

    // How far a look moves the time on; `waiting` when the look is a move's check of its
    // thinking time, after its search.
    double lookStep(bool waiting) {
        m_looked = m_looked || waiting;
        return 1.0 + m_dice.below(5);
    }
    void atPause();
    void atMoveStart();
    // The session looks at the time: once for each placement's pause, as it starts, the pause
    // is checked.
    void looked() {
        if (m_watching && m_window &&
            m_window->controller().phase() == TurnController::Phase::Pausing &&
            m_window->controller().steps() != m_pauseSeenAt) {
            // The session's steps count every placement: the next pause comes at another.
            m_pauseSeenAt = m_window->controller().steps();
            atPause();
        }
    }

private:
    // A drag over the main window, from a rack slot or from outside the program.
    struct Drag {
        std::unique_ptr<QMimeData> data;
        std::optional<DraggedTile> tile;
        std::string what;
        bool inside = false;
        bool accepted = false;
        QPoint at;
        int hoversLeft = 0;
        // The cell that the drag came over last, and whether that cell was free as it came: the
        // toolkit hands moves only to a cell that took the drag as it entered.
        const QWidget* over = nullptr;
        bool overTook = false;
    };
    // The tile picture that a board cell shows while a drag is over it.
    struct Preview {
        Cell cell;
        int picture;
    };

    const GameState& state() const { return m_window->controller().state(); }
    bool closed() const { return m_window->controller().phase() == TurnController::Phase::Closed; }
    QWindow* mainWindow() const { return m_window->windowHandle(); }
    QPoint inWindow(const QPoint& clientPoint) const {
        return m_client->mapTo(m_window.get(), clientPoint);
    }
    bool thinking() const {
        const GameState& now = state();
        return !now.gameOver && !closed() && now.seats[now.currentSeat].isComputer();
    }

    // Posts the next tick; a tick posted before it does nothing.
    void schedule(int milliseconds);
    void tick(std::uint64_t number);
    void fail(const std::string& what);
    void note(const std::string& what);
    void checkpoint(Moment moment);
    ShownGame readScreen(std::string& fault) const;
    struct KeyMarks {
        std::optional<TileId> slot;
        std::optional<Cell> cursor;
    };
    KeyMarks readKeyMarks(std::string& fault) const;
    int pictureNumber(const QPixmap* picture) const;

    // Input as the platform delivers it.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& typed = {});
    void mouse(QWindow* window, const QPoint& at, QEvent::Type type, Qt::MouseButtons held,
               Qt::MouseButton button);
    void click(QWindow* window, const QPoint& at);
    void clickWidget(QWidget& widget);
    void typeText(const QString& typed, const QWidget& dialog);

    // The events.
    void actInWindow(bool thinking, bool waiting);
    void actInDialog(QWidget& dialog);
    std::string scoresViolation();
    void actInNewGame(QWidget& dialog);
    void actInQuestion(QMessageBox& box);
    void actInOkBox(QWidget& dialog);
    void actInNotice(QMessageBox& box);
    void strayInDialog();
    void clickRackSlot();
    void clickElsewhere();
    void shortcut(int key, Qt::KeyboardModifiers modifiers, const char* name);
    void openMenu();
    void chooseFromMenu();
    void quitOrClose(bool byShortcut);
    void closeAtTheEnd();
    void closeHelpViewer();
    void hookNewGame(QWidget& dialog);

    // The window's files, the hint and the kill.
    void bindWindow();
    void askForHint(const char* how);
    void actInFileDialog(QFileDialog& dialog);
    void actInMessage(QMessageBox& box);
    void answerFileDialog(QFileDialog& dialog, const QString& path);
    void killAndRestart();
    std::string autosaveViolation();
    void gameReplaced(const QString& record);
    std::string replacementViolation();

    // Drags.
    QPoint pointIn(const QWidget& box);
    QPoint randomDragPoint(bool aimed);
    void startDrag(bool atomic);
    void hover(const QPoint& at, bool quietly);
    void endDrag(bool drop);
    QWidget* dropTarget(const QPoint& at) const;

    // Declared first: the window draws a seed while it is built.
    std::string m_failure;
    bool m_watching = false;
    std::vector<std::string> m_recent;
    static constexpr std::size_t kRecent = 20;

    std::uint64_t m_seed;
    XoshiroRandom m_dice;
    MonkeyClock m_clock;
    XoshiroRandom m_game;
    // The session's state folder, with its autosave and the games it saves; it outlives every
    // window of the session.
    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<GameWatcher> m_watcher;

    QWidget* m_client = nullptr;
    std::array<BoardCellBox*, kBoardCells> m_cells{};
    std::array<std::array<RackSlotBox*, kTiles>, kSeats> m_slots{};
    std::array<QLabel*, kSeats> m_names{};
    std::array<QAction*, kCommands> m_commands{};
    QLabel* m_turn = nullptr;
    // The keyboard's selection around a rack slot and its cursor on a board cell.
    QWidget* m_keySelection = nullptr;
    QWidget* m_keyCursor = nullptr;
    std::unordered_map<const QPixmap*, int> m_pictureNumbers;

    std::optional<Drag> m_drag;
    std::optional<Preview> m_preview;
    // The last drop, until the next tick, by when the window has handed it on.
    struct Dropped {
        Cell cell;
        DraggedTile tile;
        std::uint64_t generation;
    };
    std::optional<Dropped> m_dropped;
    // The menu opened by the last event ('G' Game, 'H' Help), whose item the next event chooses.
    char m_menu = 0;
    QPointer<QWidget> m_hookedDialog;
    // The End of Game dialog last seen open, so that each opening is judged once.
    QPointer<QWidget> m_scoresDialog;
    std::optional<SeatEntries> m_pressedEntries;
    // The state at the start of each computer move, the latest last. Only the latest can commit
    // (a move started inside another's yields changes the game, so the other gives up), and an
    // abandoned move's entry only stays below the later ones.
    std::vector<GameState> m_moveStarts;
    std::optional<GameState> m_atQuit;
    std::uint64_t m_tick = 0;
    bool m_waitingForButton = false;
    // Whether the clock was looked at since the last tick: a computer move is waiting.
    bool m_looked = false;
    std::uint64_t m_pauseSeenAt = ~std::uint64_t{0};
    std::optional<GameState> m_pausedState;
    // The session's games are played: its window is being closed, not quit by the monkey.
    bool m_closingAtTheEnd = false;

    long m_ticksRun = 0;
    long m_events = 0;
    long m_thinkingEvents = 0;
    long m_dialogEvents = 0;
    long m_plays = 0;
    long m_gamesToTheEnd = 0;
    bool m_wasOver = true;
    long m_previews = 0;
    long m_drops = 0;
    long m_movesStarted = 0;
    long m_computerMoves = 0;

    // What the watchers of the windows before this one counted.
    testing::WatchedCounts m_pastWatched;
    // The autosave as last replayed.
    QByteArray m_lastAutosave;
    // A hint asked for: the next events wait for its search to end.
    bool m_awaitingHint = false;
    long m_hintWaits = 0;
    bool m_hintWasShown = false;
    // An Open Game answered with a file, and the state on screen then: when the game changes
    // from it, the file replaced the game.
    std::optional<std::tuple<QString, GameState, long>> m_opening;
    // The games a record has put on the board in this window (GameFiles::onOpened).
    long m_openedGames = 0;
    // The game before the window was killed, which the next window must restore.
    std::optional<GameState> m_beforeKill;
    bool m_restarting = false;
    QString m_lastSaved;
    long m_hintsAsked = 0;
    long m_hintsShown = 0;
    long m_strengthSwitches = 0;
    long m_fileDialogs = 0;
    long m_saves = 0;
    long m_opens = 0;
    long m_refusedOpens = 0;
    long m_autosavesReplayed = 0;
    long m_restores = 0;

    // Declared last: destroyed first, it takes the tick still waiting with it.
    QObject m_tickOwner;
};

double MonkeyClock::now() {
    m_session.looked();
    m_time.advance(m_session.lookStep(!std::exchange(m_moveStarting, false)));
    return m_time.now();
}

std::uint64_t MonkeyClock::seed() {
    m_moveStarting = true;
    m_session.atMoveStart();
    return m_time.seed();
}

Session::Session(std::uint64_t seed)
    : m_seed(seed), m_dice(seed), m_clock(*this, seed), m_game(seed ^ 0x5eedULL) {
    bindWindow();
    m_watcher = std::make_unique<GameWatcher>(state(), [this] { return closed(); });
    m_watching = true;
}

// Builds the session's window, keeping its games in the session's folder, and finds its widgets.
void Session::bindWindow() {
    m_window = std::make_unique<MainWindow>(m_clock, m_game);
    m_window->files().keepGamesIn(m_folder.path());
    m_openedGames = 0;
    m_window->files().onOpened = [this, told = m_window->files().onOpened](
                                     const GameState& game, const QString& fileName) {
        ++m_openedGames;
        if (told) {
            told(game, fileName);
        }
    };
    // The Strong search on a small budget: the hint comes as the window shows any hint, sooner.
    m_window->keyboard().setHintSearch([](const GameState& game, std::uint64_t seed,
                                          const StrongBudget&, const std::atomic<bool>& stop) {
        return searchStrongMove(game, seed, StrongBudget{8, 32, 0.5, 0.5, 3, 8}, stop);
    });
    m_client = m_window->centralWidget();
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        m_cells[cell] = m_window->findChild<BoardCellBox*>(QStringLiteral("imgField_%1").arg(cell));
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            m_slots[seat][slot] = m_window->findChild<RackSlotBox*>(
                QStringLiteral("%1_%2").arg(QLatin1String(kRackNames[seat])).arg(slot));
        }
        m_names[seat] = m_window->findChild<QLabel*>(QStringLiteral("lblName_%1").arg(seat));
    }
    for (int c = 0; c < kCommands; ++c) {
        m_commands[c] = m_window->findChild<QAction*>(QLatin1String(kCommandItems[c]));
    }
    m_turn = m_window->findChild<QLabel*>(QStringLiteral("mnuTurn"));
    m_keySelection = m_window->findChild<QWidget*>(QStringLiteral("keySelection"));
    m_keyCursor = m_window->findChild<QWidget*>(QStringLiteral("keyCursor"));
    m_pictureNumbers.clear();
    for (int number = 0; number < kPictures; ++number) {
        m_pictureNumbers[&m_window->pixmaps().imgSource(number)] = number;
    }
    m_pictureNumbers[&m_window->pixmaps().imgBlock()] = ShownGame::kBarred;
}

std::string Session::run() {
    m_window->start();
    schedule(0);
    QApplication::exec();
    if (m_failure.empty() && !closed()) {
        fail("the event loop ended although nothing quit");
    }
    return m_failure;
}

void Session::addTo(MonkeyFigures& figures) const {
    figures.watched += m_pastWatched;
    figures.watched += m_watcher->counts();
    figures.events += m_events;
    figures.thinkingEvents += m_thinkingEvents;
    figures.dialogEvents += m_dialogEvents;
    figures.plays += m_plays;
    figures.gamesToTheEnd += m_gamesToTheEnd;
    figures.previews += m_previews;
    figures.drops += m_drops;
    figures.computerMoves += m_computerMoves;
    figures.abandonedMoves += m_movesStarted - m_computerMoves;
    figures.quits += closed() && !m_closingAtTheEnd ? 1 : 0;
    figures.hintsAsked += m_hintsAsked;
    figures.hintsShown += m_hintsShown;
    figures.strengthSwitches += m_strengthSwitches;
    figures.fileDialogs += m_fileDialogs;
    figures.saves += m_saves;
    figures.opens += m_opens;
    figures.refusedOpens += m_refusedOpens;
    figures.autosavesReplayed += m_autosavesReplayed;
    figures.restores += m_restores;
}

void Session::schedule(int milliseconds) {
    const std::uint64_t number = ++m_tick;
    QTimer::singleShot(milliseconds, &m_tickOwner, [this, number] { tick(number); });
}

void Session::fail(const std::string& what) {
    if (!m_failure.empty()) {
        return;
    }
    m_failure = "seed " + std::to_string(m_seed) + ", event " + std::to_string(m_events) + ": " +
                what + "\nthe last events, oldest first:";
    for (const std::string& event : m_recent) {
        m_failure += "\n  " + event;
    }
}

void Session::note(const std::string& what) {
    if (m_recent.size() == kRecent) {
        m_recent.erase(m_recent.begin());
    }
    const QWidget* modal = QApplication::activeModalWidget();
    const std::string where = modal != nullptr ? " (in " + modal->objectName().toStdString() + ")"
                              : thinking()     ? " (while the computer thinks)"
                                               : "";
    m_recent.push_back(std::to_string(m_events) + " " + what + where);
}

int Session::pictureNumber(const QPixmap* picture) const {
    if (picture == nullptr) {
        return ShownGame::kNothing;
    }
    const auto found = m_pictureNumbers.find(picture);
    return found == m_pictureNumbers.end() ? kStrangePicture : found->second;
}

// `text` without direction controls.
QString withoutDirectionMarks(QString text) {
    text.removeIf([](QChar c) {
        return (c >= QChar(0x2066) && c <= QChar(0x2069)) ||
               (c >= QChar(0x202A) && c <= QChar(0x202E));
    });
    return text;
}

// The game's text for what a label shows: `meant` when the label shows it as the window shows
// any name (on one line with control characters as spaces, its direction controls balanced) or
// shortened from it with an ellipsis; otherwise the label's own text, for the watcher to report.
std::string gameText(const QString& shown, const std::string& meant) {
    const QString whole = shownName(QString::fromStdString(meant));
    if (shown == whole) {
        return meant;
    }
    const QString seen = withoutDirectionMarks(shown);
    const QString all = withoutDirectionMarks(whole);
    const qsizetype dots = seen.indexOf(QChar(0x2026));
    if (dots >= 0 && seen.size() < all.size() && all.startsWith(seen.left(dots)) &&
        all.endsWith(seen.mid(dots + 1))) {
        return meant;
    }
    return shown.toStdString();
}

// The name the turn indicator says it is the turn of, `meant` when it is that: its tooltip holds
// the whole text, the name set apart from the words; what it shows is that, or that with the
// name shortened, and always ends in the words.
std::string turnName(const QLabel& indicator, const std::string& meant) {
    const QString words = QStringLiteral("'s turn");
    const QString whole = indicator.toolTip();
    if (!whole.startsWith(QChar(0x2068)) || !whole.endsWith(QChar(0x2069) + words) ||
        !indicator.text().endsWith(QChar(0x2069) + words) ||
        gameText(indicator.text().chopped(words.size() + 1).mid(1), meant) != meant) {
        return whole.toStdString() + " showing " + indicator.text().toStdString();
    }
    return gameText(whole.chopped(words.size() + 1).mid(1), meant);
}

// What the widgets show, as a ShownGame. Whatever the window shows that a ShownGame cannot hold
// (a rack partly shown, a cell shown but unframed, the preview of a dragged tile) is judged here
// and reported in `fault`.
ShownGame Session::readScreen(std::string& fault) const {
    const QWidget* window = m_window.get();
    ShownGame shown;
    shown.hiddenDraggableKnown = false;
    for (int c = 0; c < kCommands; ++c) {
        shown.commands[c] = CommandState{m_commands[c]->isVisible(), m_commands[c]->isEnabled()};
    }
    shown.turnShown = m_turn->isVisibleTo(window);
    const GameState& game = state();
    shown.turnName = turnName(*m_turn, game.seats[game.currentSeat].name);
    const QCursor* pointer = QApplication::overrideCursor();
    shown.busy = pointer != nullptr && pointer->shape() == Qt::WaitCursor;
    if (pointer != nullptr && !shown.busy) {
        fault = "a pointer other than the wait pointer is set for the whole program";
    }
    // A dialog shows the ordinary pointer, also when the game goes on to a pause under it.
    if (QApplication::activeModalWidget() != nullptr && !shown.busy) {
        shown.busy = m_window->controller().phase() == TurnController::Phase::Pausing;
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        int usable = 0;
        for (TileId slot = 0; slot < kTiles; ++slot) {
            const RackSlotBox& box = *m_slots[seat][slot];
            const bool visible = box.isVisibleTo(window);
            if (visible != box.isEnabled()) {
                fault = "slot " + std::to_string(slot) + " of seat " + std::to_string(seat) +
                        (visible ? " is shown but disabled" : " is hidden but enabled");
            }
            usable += visible ? 1 : 0;
            shown.slots[seat][slot] = pictureNumber(box.picture());
            shown.draggable[seat][slot] = visible && box.canDrag && box.canDrag();
        }
        if (usable != 0 && usable != kTiles) {
            fault = "the rack of seat " + std::to_string(seat) + " is partly shown";
        }
        shown.rackShown[seat] = usable == kTiles;
        const QLabel& name = *m_names[seat];
        shown.names[seat] =
            name.isVisibleTo(window) ? gameText(name.text(), game.seats[seat].name) : std::string();
    }
    const KeyMarks keys = readKeyMarks(fault);
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCellBox& box = *m_cells[cell];
        const bool visible = box.isVisibleTo(window);
        if (visible != box.isFramed() || visible != box.acceptDrops()) {
            fault = "cell " + std::to_string(cell) + (visible ? " is shown" : " is hidden") +
                    (box.isFramed() ? " and framed" : " and unframed") +
                    (box.acceptDrops() ? ", taking drops" : ", taking no drops");
        }
        shown.cellShown[cell] = visible;
        shown.cells[cell] = pictureNumber(box.picture());
        if (m_preview && m_preview->cell == cell && state().board[cell].state == CellState::Empty) {
            if (shown.cells[cell] != m_preview->picture) {
                fault = "cell " + std::to_string(cell) + " shows picture " +
                        std::to_string(shown.cells[cell]) + " under a drag of picture " +
                        std::to_string(m_preview->picture);
            }
            shown.cells[cell] = ShownGame::kNothing;
        }
        if (keys.cursor == cell && keys.slot && state().board[cell].state == CellState::Empty) {
            const Seat seat = state().currentSeat;
            // The hint's turn while a hint is shown, else the slot's.
            const int picture =
                pictureIndex(seat, m_window->keyboard().previewRotation(), *keys.slot);
            if (shown.cells[cell] != picture) {
                fault = "cell " + std::to_string(cell) + " shows picture " +
                        std::to_string(shown.cells[cell]) +
                        " under the keyboard cursor with picture " + std::to_string(picture);
            }
            shown.cells[cell] = ShownGame::kNothing;
        }
    }
    return shown;
}

// Where the keyboard's marks stand, read off their widgets; a mark where keyboard play has no
// business (no human to move, a slot without its tile, a cell out of play) is reported in
// `fault`.
Session::KeyMarks Session::readKeyMarks(std::string& fault) const {
    KeyMarks marks;
    const GameState& game = state();
    const bool humanToMove = !game.gameOver && !game.seats[game.currentSeat].isComputer();
    if (m_keySelection->isVisibleTo(m_window.get())) {
        const Seat seat = game.currentSeat;
        for (TileId slot = 0; slot < kTiles; ++slot) {
            if (m_keySelection->geometry().center() ==
                QRect(slotPosition(seat, slot), QSize(kPictureSize, kPictureSize)).center()) {
                marks.slot = slot;
            }
        }
        if (!humanToMove || !marks.slot || !game.racks[seat].slots[*marks.slot].available ||
            !m_slots[seat][*marks.slot]->isVisibleTo(m_window.get())) {
            fault = "the keyboard selection stands at " + text(m_keySelection->pos()) +
                    " where seat " + std::to_string(seat) + " has no tile to play";
        }
    }
    if (m_keyCursor->isVisibleTo(m_window.get())) {
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            if (m_keyCursor->pos() == cellPosition(cell)) {
                marks.cursor = cell;
            }
        }
        if (marks.cursor && m_window->keyboard().hintShown() &&
            game.board[*marks.cursor].state != CellState::Empty) {
            fault = "a hint shows a tile on cell " + std::to_string(*marks.cursor) +
                    ", which is not free";
        }
        if (!humanToMove || !marks.cursor || !marks.slot ||
            !m_cells[*marks.cursor]->isVisibleTo(m_window.get())) {
            fault = "the keyboard cursor stands at " + text(m_keyCursor->pos()) +
                    " without a tile of the seat to move on a cell in play";
        }
    }
    return marks;
}

void Session::checkpoint(Moment moment) {
    if (!m_failure.empty() || m_watcher == nullptr) {
        return;
    }
    // In a placement's pause the tile put down waits unresolved, and nothing may change.
    if (moment == Moment::Settled && m_pausedState &&
        m_window->controller().phase() == TurnController::Phase::Pausing) {
        if (!(state() == *m_pausedState)) {
            fail("the game changed in a placement's pause");
        }
        return;
    }
    std::string fault = replacementViolation();
    if (!fault.empty()) {
        fail(fault);
        return;
    }
    const bool hintShown = m_window->keyboard().hintShown();
    m_hintsShown += hintShown && !m_hintWasShown ? 1 : 0;
    m_hintWasShown = hintShown;
    const ShownGame shown = readScreen(fault);
    if (closed()) {
        // The program is closing: its window is no longer judged, and nothing more may happen
        // in the game.
        fault.clear();
        if (!m_atQuit) {
            m_atQuit = state();
        } else if (!(state() == *m_atQuit)) {
            fault = "the game changed after the program began to close";
        }
    }
    if (fault.empty()) {
        fault = scoresViolation();
    }
    if (fault.empty()) {
        fault = m_watcher->check(moment, &shown);
    }
    if (fault.empty() && moment == Moment::Settled) {
        fault = autosaveViolation();
    }
    const GameState& now = state();
    if (now.gameOver && !m_wasOver && !closed() &&
        (testing::emptyCellsInPlay(now) == 0 || testing::tilesInRacksInPlay(now) == 0)) {
        ++m_gamesToTheEnd;
    }
    m_wasOver = now.gameOver;
    if (!fault.empty()) {
        fail(fault);
    }
}

// An End of Game dialog that has opened since the last look is one opening, with the rows it
// shows.
std::string Session::scoresViolation() {
    QWidget* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmEndGame") && widget->isVisible()) {
            dialog = widget;
        }
    }
    if (dialog == nullptr || dialog == m_scoresDialog) {
        return {};
    }
    m_scoresDialog = dialog;
    testing::ShownScores shown;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        const auto text = [&](const char* name) {
            const auto* label = dialog->findChild<QLabel*>(
                QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(seat));
            return label == nullptr ? std::string("(none)") : label->text().toStdString();
        };
        shown.tiles[seat] = text("lblTiles");
        shown.scores[seat] = text("lblScore");
    }
    return m_watcher->scoresOpened(shown);
}

void Session::atPause() {
    const GameState& now = state();
    note("pause of seat " + std::to_string(now.currentSeat));
    m_pausedState = now;
    checkpoint(Moment::MidPlacement);
    if (!now.seats[now.currentSeat].isComputer()) {
        // A drop is a move of the step of the game it was made in, or of none.
        if (m_dropped && m_window->controller().steps() != m_dropped->generation) {
            const BoardCell& placed = now.board[m_dropped->cell];
            if (placed.state == CellState::Occupied &&
                placed.placed.owner == m_dropped->tile.seat &&
                placed.placed.tile == m_dropped->tile.slot) {
                fail("a drop made in one step of the game was played in a later one");
            }
        }
        return;
    }
    ++m_computerMoves;
    if (m_moveStarts.empty()) {
        fail("a computer seat placed a tile without a move having started");
        return;
    }
    // The move may commit only if nothing changed since it started but its own tile.
    GameState expected = m_moveStarts.back();
    m_moveStarts.pop_back();
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCell& placed = now.board[cell];
        if (expected.board[cell].state == CellState::Empty && placed.state == CellState::Occupied &&
            placed.placed.owner == now.currentSeat) {
            expected.board[cell] = placed;
            expected.racks[now.currentSeat].slots[placed.placed.tile].available = false;
            break;
        }
    }
    if (testing::gameMoved(expected, now)) {
        fail("a computer move committed after the game changed during its yields");
    }
}

void Session::atMoveStart() {
    if (!m_watching) {
        return;
    }
    m_moveStarts.push_back(state());
    ++m_movesStarted;
    note("computer move starts");
    checkpoint(Moment::Settled);
}

void Session::tick(std::uint64_t number) {
    if (number != m_tick) {
        return;
    }
    m_dropped.reset();
    if (++m_ticksRun > kTickLimit) {
        fail("the session never ended");
    }
    if (std::exchange(m_restarting, false)) {
        // The new window has started: with the game it restored, or with none.
        m_watcher = std::make_unique<GameWatcher>(state(), [this] { return closed(); });
        if (state().playerCount > 0) {
            gameReplaced(m_folder.filePath(QLatin1String(kAutosaveName)));
        }
        if (m_beforeKill) {
            if (testing::gameMoved(*m_beforeKill, state())) {
                fail("the game restored after the kill is not the game before it");
            }
            ++m_restores;
            m_beforeKill.reset();
        }
    }
    checkpoint(Moment::Settled);
    if (!m_failure.empty() || closed()) {
        // Only looks from here on, until the window has closed.
        schedule(0);
        if (!closed()) {
            m_closingAtTheEnd = true;
            m_window->close();
        }
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // (The file dialogs' own tool buttons show as down while they are checked.)
    if (modal != nullptr && m_menu == 0 && qobject_cast<QFileDialog*>(modal) == nullptr) {
        // A button pressed by its access key lands a moment later, in real time. No event comes
        // in between, and the next tick follows its release, so that the session does not
        // depend on how long that moment is.
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (!button->isDown()) {
                continue;
            }
            if (std::exchange(m_waitingForButton, true)) {
                fail("a button pressed by its access key never went up");
                schedule(0);
                return;
            }
            QObject::connect(
                button, &QAbstractButton::released, &m_tickOwner,
                [this] {
                    m_waitingForButton = false;
                    schedule(0);
                },
                Qt::SingleShotConnection);
            schedule(kButtonWaitMs);
            return;
        }
    }
    // A hint asked for is mostly waited for, so that it can be shown before the next input
    // takes it away.
    if (m_awaitingHint && modal == nullptr && m_window->keyboard().hintSearching() &&
        ++m_hintWaits < kHintWaitLimit) {
        schedule(5);
        return;
    }
    m_awaitingHint = false;
    m_hintWaits = 0;
    // Posted before the event. While the session waits on its timers, ticks come a little apart,
    // so that the session's time moves on between the monkey's events.
    const TurnController::Phase phase = m_window->controller().phase();
    schedule(phase == TurnController::Phase::Thinking || phase == TurnController::Phase::Pausing
                 ? kWaitTickMs
                 : 0);
    const bool waiting = std::exchange(m_looked, false);
    if (thinking() && !m_drag && m_menu == 0 && modal == nullptr &&
        QApplication::activePopupWidget() == nullptr &&
        m_dice.below(waiting ? kWaitingOneIn : kThinkingOneIn) != 0) {
        return;
    }
    ++m_events;

    if (QApplication::activePopupWidget() != nullptr && m_menu == 0) {
        note("Esc on the open menu");
        pressKey(Qt::Key_Escape);
    } else if (m_menu != 0) {
        chooseFromMenu();
    } else if (modal != nullptr) {
        ++m_dialogEvents;
        actInDialog(*modal);
    } else if (m_drag) {
        if (m_drag->hoversLeft > 0) {
            --m_drag->hoversLeft;
            hover(randomDragPoint(m_drag->hoversLeft == 0), false);
        } else {
            endDrag(m_dice.below(6) != 0);
        }
    } else {
        const bool computerThinks = thinking();
        m_thinkingEvents += computerThinks ? 1 : 0;
        actInWindow(computerThinks, computerThinks && waiting);
    }
    checkpoint(Moment::Settled);
    if (m_watcher != nullptr &&
        (m_events >= kEventLimit ||
         m_pastWatched.setUps + m_watcher->counts().setUps >= kGamesPerSession) &&
        !m_drag && m_menu == 0 && QApplication::activeModalWidget() == nullptr && !closed()) {
        closeAtTheEnd();
    }
}

void Session::pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& typed) {
    QPointer<QWindow> target = QGuiApplication::focusWindow();
    if (target == nullptr) {
        note("(the key went nowhere: no window has the keyboard)");
        return;
    }
    qt_handleKeyEvent(target, QEvent::KeyPress, key, modifiers, typed);
    if (target != nullptr) {
        qt_handleKeyEvent(target, QEvent::KeyRelease, key, modifiers, typed);
    }
}

void Session::mouse(QWindow* window, const QPoint& at, QEvent::Type type, Qt::MouseButtons held,
                    Qt::MouseButton button) {
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, button, type, Qt::NoModifier,
                        static_cast<int>(nextTimestamp()));
}

void Session::click(QWindow* window, const QPoint& at) {
    QPointer<QWindow> target = window;
    mouse(window, at, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    if (target != nullptr) {
        mouse(window, at, QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
    }
}

void Session::clickWidget(QWidget& widget) {
    QWidget* top = widget.window();
    click(top->windowHandle(), widget.mapTo(top, widget.rect().center()));
}

// Types `typed` into whatever has the keyboard, one key a character: Tab moves the focus, a
// line break presses Enter, and other control characters are typed as Ctrl and a letter.
// Stops once `dialog` has closed.
void Session::typeText(const QString& typed, const QWidget& dialog) {
    for (qsizetype i = 0; i < typed.size() && dialog.isVisible();) {
        const qsizetype length =
            typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QString character = typed.mid(i, length);
        i += length;
        const char16_t unit = character[0].unicode();
        if (unit == u'\t') {
            pressKey(Qt::Key_Tab);
        } else if (unit == u'\n' || unit == u'\r') {
            pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        } else if (unit >= 1 && unit <= 26) {
            pressKey(Qt::Key_A + unit - 1, Qt::ControlModifier);
        } else if (unit >= u'a' && unit <= u'z') {
            pressKey(Qt::Key_A + (unit - u'a'), Qt::NoModifier, character);
        } else if (unit >= u'A' && unit <= u'Z') {
            pressKey(Qt::Key_A + (unit - u'A'), Qt::ShiftModifier, character);
        } else if (unit >= 0x20 && unit < 0x7f) {
            pressKey(unit, Qt::NoModifier, character);
        } else {
            pressKey(0, Qt::NoModifier, character);
        }
    }
}

// --- the main window ---

// One event at the main window; while a computer seat thinks, a drag goes over the window and
// ends within the event.
void Session::actInWindow(bool thinking, bool waiting) {
    if (!thinking && QGuiApplication::focusWindow() != mainWindow() && m_dice.below(2) == 0) {
        note("the main window is clicked on its title bar");
        m_window->activateWindow();
        return;
    }
    if (m_dice.below(thinking ? 1000 : 2000) == 0) {
        quitOrClose(m_dice.below(3) != 0);
        return;
    }
    std::vector<int> weights;
    for (const WindowEventWeights& weight : kWindowEvents) {
        weights.push_back(waiting ? weight.waiting : thinking ? weight.thinking : weight.atRest);
    }
    switch (kWindowEvents[static_cast<std::size_t>(pick(m_dice, weights))].event) {
        case WindowEvent::ClickSlot:
            clickRackSlot();
            break;
        case WindowEvent::Drag:
            startDrag(thinking);
            break;
        case WindowEvent::ClickBoard:
            clickElsewhere();
            break;
        case WindowEvent::CtrlZ:
            shortcut(Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z");
            break;
        case WindowEvent::CtrlX:
            shortcut(Qt::Key_X, Qt::ControlModifier, "Ctrl+X");
            break;
        case WindowEvent::CtrlN:
            shortcut(Qt::Key_N, Qt::ControlModifier, "Ctrl+N");
            break;
        case WindowEvent::CtrlS:
            m_watcher->scoresAsked();
            shortcut(Qt::Key_S, Qt::ControlModifier, "Ctrl+S");
            break;
        case WindowEvent::F1:
            shortcut(Qt::Key_F1, Qt::NoModifier, "F1");
            break;
        case WindowEvent::Menu:
            openMenu();
            break;
        case WindowEvent::HelpClosed:
            closeHelpViewer();
            break;
        case WindowEvent::TitleBar:
            note("the main window is clicked on its title bar");
            m_window->activateWindow();
            break;
        case WindowEvent::PlayKey: {
            static constexpr std::array<std::pair<int, const char*>, 8> kKeys{{
                {Qt::Key_Left, "Left"},
                {Qt::Key_Right, "Right"},
                {Qt::Key_Up, "Up"},
                {Qt::Key_Down, "Down"},
                {Qt::Key_Space, "Space"},
                {Qt::Key_Return, "Enter"},
                {Qt::Key_Enter, "keypad Enter"},
                {Qt::Key_Escape, "Esc"},
            }};
            const auto& [key, name] = kKeys[static_cast<std::size_t>(m_dice.below(kKeys.size()))];
            note(name);
            pressKey(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            break;
        }
        case WindowEvent::CtrlH:
            askForHint("Ctrl+H");
            break;
        case WindowEvent::CtrlO:
            shortcut(Qt::Key_O, Qt::ControlModifier, "Ctrl+O");
            break;
        case WindowEvent::CtrlShiftS:
            shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+S");
            break;
        case WindowEvent::Kill:
            killAndRestart();
            break;
        case WindowEvent::EnterOrEsc: {
            const int key = m_dice.below(2) == 0 ? Qt::Key_Return : Qt::Key_Escape;
            note(key == Qt::Key_Return ? "Enter" : "Esc");
            pressKey(key);
            break;
        }
    }
}

void Session::shortcut(int key, Qt::KeyboardModifiers modifiers, const char* name) {
    note(name);
    pressKey(key, modifiers);
}

QPoint Session::pointIn(const QWidget& box) {
    // Inside the box, off the line that it shares with its neighbours.
    return box.geometry().topLeft() + QPoint(1 + m_dice.below(39), 1 + m_dice.below(39));
}

void Session::clickRackSlot() {
    const Seat seat = m_dice.below(4) != 0 ? state().currentSeat : m_dice.below(kSeats);
    const TileId slot = m_dice.below(kTiles);
    note("click on slot " + std::to_string(slot) + " of seat " + std::to_string(seat));
    click(mainWindow(), inWindow(pointIn(*m_slots[seat][slot])));
}

void Session::clickElsewhere() {
    const Cell cell = m_dice.below(kBoardCells);
    const QPoint at = m_dice.below(3) != 0 ? pointIn(*m_cells[cell]) : QPoint(5, 300);
    note("click on the board at " + text(at));
    click(mainWindow(), inWindow(at));
}

void Session::openMenu() {
    m_menu = m_dice.below(2) == 0 ? 'G' : 'H';
    note(m_menu == 'G' ? "Alt+G" : "Alt+H");
    pressKey(m_menu == 'G' ? Qt::Key_G : Qt::Key_H, Qt::AltModifier);
}

void Session::chooseFromMenu() {
    const char menu = std::exchange(m_menu, 0);
    // The items' access letters; Quit is chosen rarely, since it ends the session.
    struct Choice {
        Qt::Key key;
        const char* name;
        int weight;
    };
    static const std::vector<Choice> kGame{
        {Qt::Key_N, "New Game", 10},   {Qt::Key_E, "End Game", 3},
        {Qt::Key_S, "Show Scores", 6}, {Qt::Key_V, "Save Game", 3},
        {Qt::Key_O, "Open Game", 3},   {Qt::Key_C, "Computer Strength", 3},
        {Qt::Key_Q, "Quit", 1},        {Qt::Key_Escape, "Esc", 3}};
    static const std::vector<Choice> kHelp{{Qt::Key_U, "Undo", 10},
                                           {Qt::Key_H, "Hint", 5},
                                           {Qt::Key_C, "Contents", 4},
                                           {Qt::Key_A, "About", 8},
                                           {Qt::Key_Escape, "Esc", 3}};
    // The Computer Strength submenu; Strong computer moves take real time, so Standard is the
    // likelier choice.
    static const std::vector<Choice> kStrength{
        {Qt::Key_S, "Standard", 4}, {Qt::Key_T, "Strong", 1}, {Qt::Key_Escape, "Esc", 1}};
    const std::vector<Choice>& choices = menu == 'G' ? kGame : menu == 'H' ? kHelp : kStrength;
    std::vector<int> weights;
    for (const Choice& choice : choices) {
        weights.push_back(choice.weight);
    }
    const Choice& choice = choices[static_cast<std::size_t>(pick(m_dice, weights))];
    note(std::string("menu item ") + choice.name);
    if (menu == 'G' && choice.key == Qt::Key_S) {
        m_watcher->scoresAsked();
    }
    if (menu == 'H' && choice.key == Qt::Key_H) {
        askForHint(nullptr);
        m_menu = 0;
    }
    if (menu == 'C' && choice.key != Qt::Key_Escape) {
        ++m_strengthSwitches;
    }
    const QString letter =
        choice.key == Qt::Key_Escape ? QString() : QString(QChar(choice.key - Qt::Key_A + 'a'));
    if (menu == 'H' && choice.key == Qt::Key_H) {
        pressKey(choice.key, Qt::NoModifier, letter);
        return;
    }
    pressKey(choice.key, Qt::NoModifier, letter);
    // The submenu opens: the next event chooses from it.
    if (menu == 'G' && choice.key == Qt::Key_C) {
        m_menu = QApplication::activePopupWidget() != nullptr ? 'C' : 0;
    }
}

void Session::quitOrClose(bool byShortcut) {
    if (byShortcut) {
        note("Ctrl+Q");
        pressKey(Qt::Key_Q, Qt::ControlModifier);
    } else {
        note("the main window's close box");
        m_window->close();
    }
}

void Session::closeAtTheEnd() {
    note("the session's games are played: the main window's close box");
    m_closingAtTheEnd = true;
    m_window->close();
}

void Session::closeHelpViewer() {
    auto* viewer = m_window->findChild<HelpViewer*>();
    if (viewer == nullptr || !viewer->isVisible()) {
        note("F1");
        pressKey(Qt::Key_F1);
        return;
    }
    note("the help viewer's close box");
    viewer->close();
}

// --- drags ---

QWidget* Session::dropTarget(const QPoint& at) const {
    // As the toolkit finds it: the widget under the point, or the nearest parent of it that
    // takes drops.
    QWidget* widget = m_window->childAt(at);
    if (widget == nullptr) {
        widget = m_window.get();
    }
    while (widget != nullptr && !widget->isWindow() && !widget->acceptDrops()) {
        widget = widget->parentWidget();
    }
    return widget != nullptr && widget->acceptDrops() ? widget : nullptr;
}

// A point of the main window for a drag, or a null point for one outside it. An aimed point is
// mostly on a free cell.
QPoint Session::randomDragPoint(bool aimed) {
    const int kind = aimed ? pick(m_dice, {70, 15, 5, 5, 5}) : pick(m_dice, {30, 35, 10, 10, 15});
    switch (kind) {
        case 0: {
            std::vector<Cell> free;
            for (Cell cell = 0; cell < kBoardCells; ++cell) {
                if (state().board[cell].state == CellState::Empty) {
                    free.push_back(cell);
                }
            }
            if (!free.empty()) {
                return inWindow(
                    pointIn(*m_cells[free[m_dice.below(static_cast<int>(free.size()))]]));
            }
            [[fallthrough]];
        }
        case 1:
            return inWindow(pointIn(*m_cells[m_dice.below(kBoardCells)]));
        case 2:
            return inWindow(pointIn(*m_slots[m_dice.below(kSeats)][m_dice.below(kTiles)]));
        case 3:
            // The board square's margin, or the window's background.
            return inWindow(m_dice.below(2) == 0 ? QPoint(290 + m_dice.below(5), 300)
                                                 : QPoint(150, 20 + m_dice.below(500)));
        default:
            return {};
    }
}

// A drag begins: from a rack slot, by pressing the mouse on it and moving it far enough, or from
// another program, with a tile (mostly one that a human seat could play) or with data that is no
// tile at all. An atomic drag goes over the window and ends within this one event.
void Session::startDrag(bool atomic) {
    Drag drag;
    if (m_dice.below(atomic ? 2 : 4) != 0) {
        const Seat seat = m_dice.below(5) != 0 ? state().currentSeat : m_dice.below(kSeats);
        TileId slot = m_dice.below(kTiles);
        if (m_dice.below(5) != 0) {
            std::vector<TileId> left;
            for (TileId tile = 0; tile < kTiles; ++tile) {
                if (state().racks[seat].slots[tile].available) {
                    left.push_back(tile);
                }
            }
            if (!left.empty()) {
                slot = left[m_dice.below(static_cast<int>(left.size()))];
            }
        }
        RackSlotBox& box = *m_slots[seat][slot];
        // In a placement's pause the press is held back, and no drag starts.
        const bool starts = box.isVisibleTo(m_window.get()) && box.canDrag && box.canDrag() &&
                            m_window->controller().phase() != TurnController::Phase::Pausing;
        const QPoint from = inWindow(pointIn(box));
        const QPoint to = from + QPoint(QApplication::startDragDistance() + 2, 1);
        drag.what = "slot " + std::to_string(slot) + " of seat " + std::to_string(seat);
        note("press on " + drag.what + " and move" + (starts ? "" : ": no drag starts"));
        mouse(mainWindow(), from, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        mouse(mainWindow(), to, QEvent::MouseMove, Qt::LeftButton, Qt::NoButton);
        mouse(mainWindow(), to, QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
        if (!starts) {
            return;
        }
        drag.tile = DraggedTile{seat, slot};
    } else if (m_dice.below(6) != 0) {
        drag.tile = DraggedTile{m_dice.below(kSeats), m_dice.below(kTiles)};
        std::vector<DraggedTile> playable;
        for (Seat seat = 0; seat < kSeats; ++seat) {
            for (TileId slot = 0; slot < kTiles; ++slot) {
                if (testing::slotDraggable(state(), seat, slot)) {
                    playable.push_back({seat, slot});
                }
            }
        }
        if (!playable.empty() && m_dice.below(5) != 0) {
            drag.tile = playable[m_dice.below(static_cast<int>(playable.size()))];
        }
        drag.what = "slot " + std::to_string(drag.tile->slot) + " of seat " +
                    std::to_string(drag.tile->seat) + " from another program";
        note("a drag begins: " + drag.what);
    } else {
        drag.what = "data that is no tile, from another program";
        note("a drag begins: " + drag.what);
    }
    if (drag.tile) {
        drag.data.reset(tileMimeData(*drag.tile));
    } else {
        drag.data = std::make_unique<QMimeData>();
        drag.data->setText(QStringLiteral("1 2"));
        drag.data->setData(QStringLiteral("application/x-tarnivel-tile"), "9 99");
    }
    drag.hoversLeft = 1 + m_dice.below(3);
    m_drag = std::move(drag);
    if (!atomic) {
        return;
    }
    while (m_drag->hoversLeft > 0) {
        --m_drag->hoversLeft;
        hover(randomDragPoint(m_drag->hoversLeft == 0), true);
    }
    endDrag(m_dice.below(3) != 0);
}

// The drag moves to `at` (a null point: out of the window), as the platform reports it: an
// enter when it comes over the window, then a move; a leave when it goes out.
void Session::hover(const QPoint& at, bool quietly) {
    Drag& drag = *m_drag;
    QWindow* window = mainWindow();
    if (!quietly) {
        note("drag of " + drag.what + (at.isNull() ? " out of the window" : " to " + text(at)));
    }
    m_preview.reset();
    if (at.isNull()) {
        if (drag.inside) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
        }
        drag.inside = false;
        drag.accepted = false;
        drag.over = nullptr;
        return;
    }
    auto* cell = qobject_cast<BoardCellBox*>(dropTarget(at));
    if (cell != drag.over) {
        drag.over = cell;
        drag.overTook = cell != nullptr && state().board[cell->cell()].state == CellState::Empty;
    }
    if (!drag.inside) {
        drag.inside = true;
        QDragEnterEvent enter(at, Qt::MoveAction, drag.data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        drag.accepted = enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction;
    }
    QDragMoveEvent move(at, Qt::MoveAction, drag.data.get(), Qt::LeftButton, Qt::NoModifier);
    if (drag.accepted) {
        move.setDropAction(Qt::MoveAction);
        move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    drag.accepted = move.isAccepted() && move.dropAction() != Qt::IgnoreAction;
    drag.at = at;

    if (drag.tile && cell != nullptr && drag.overTook &&
        state().board[cell->cell()].state == CellState::Empty) {
        const Rotation rotation = state().racks[drag.tile->seat].slots[drag.tile->slot].rotation;
        m_preview = Preview{cell->cell(), pictureIndex(drag.tile->seat, rotation, drag.tile->slot)};
        ++m_previews;
    }
}

// The drag ends: the button released where the pointer is (a drop, when what lies there takes
// it; the platform sends none otherwise), or the drag cancelled by Esc.
void Session::endDrag(bool drop) {
    Drag drag = std::move(*m_drag);
    m_drag.reset();
    QWindow* window = mainWindow();
    if (drag.inside && drag.accepted && drop) {
        note("drop of " + drag.what + " at " + text(drag.at));
        ++m_drops;
        QDropEvent event(drag.at, Qt::MoveAction, drag.data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
        // The window hands the drop on from its event loop; the next tick is posted after it,
        // so that it comes first. No drag of the window's own runs (the offscreen platform's
        // drags end as they start), so the preview goes with the drop.
        schedule(0);
        m_preview.reset();
        if (drag.tile && dropTarget(drag.at) != nullptr) {
            if (auto* cell = qobject_cast<BoardCellBox*>(dropTarget(drag.at))) {
                m_dropped = Dropped{cell->cell(), *drag.tile, m_window->controller().steps()};
            }
        }
        return;
    }
    note(std::string(drop ? "release" : "Esc") + " ending the drag of " + drag.what +
         (drag.inside ? "" : " outside the window"));
    if (drag.inside) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
    }
    m_preview.reset();
}

// --- the dialogs ---

void Session::actInDialog(QWidget& dialog) {
    const QString name = dialog.objectName();
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        actInFileDialog(*files);
    } else if (name == QLatin1String("msgSameName")) {
        actInNotice(static_cast<QMessageBox&>(dialog));
    } else if (auto* box = qobject_cast<QMessageBox*>(&dialog);
               box != nullptr && name != QLatin1String("confirmBox")) {
        actInMessage(*box);
    } else if (name == QLatin1String("frmNewGame")) {
        actInNewGame(dialog);
    } else if (name == QLatin1String("confirmBox")) {
        actInQuestion(static_cast<QMessageBox&>(dialog));
    } else if (name == QLatin1String("frmEndGame") || name == QLatin1String("frmAbout")) {
        actInOkBox(dialog);
    } else {
        fail("an unknown modal window is open: " + name.toStdString());
    }
}

// Whatever else a user may do while a dialog is open: click the main window (which is blocked),
// press one of its shortcuts, or press another key.
void Session::strayInDialog() {
    switch (m_dice.below(4)) {
        case 0: {
            const Seat seat = m_dice.below(kSeats);
            note("click on the blocked main window");
            click(mainWindow(), inWindow(pointIn(*m_slots[seat][m_dice.below(kTiles)])));
            break;
        }
        case 1: {
            constexpr std::array<Qt::Key, 5> kKeys{Qt::Key_N, Qt::Key_X, Qt::Key_S, Qt::Key_Z,
                                                   Qt::Key_Q};
            note("a main-window shortcut in the dialog");
            pressKey(kKeys[static_cast<std::size_t>(m_dice.below(5))], Qt::ControlModifier);
            break;
        }
        case 2:
            note("F1 in the dialog");
            pressKey(Qt::Key_F1);
            break;
        default:
            note(m_dice.below(2) == 0 ? "Tab" : "Shift+Tab");
            pressKey(Qt::Key_Tab, m_dice.below(2) == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            break;
    }
}

void Session::hookNewGame(QWidget& dialog) {
    if (m_hookedDialog == &dialog) {
        return;
    }
    m_hookedDialog = &dialog;
    // Play runs the set-up from its click; its release comes just before, and is where the
    // entries that it hands on are read.
    auto* play = dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"));
    QObject::connect(play, &QAbstractButton::released, &dialog, [this, &dialog] {
        SeatEntries entries;
        for (Seat seat = 0; seat < kSeats; ++seat) {
            entries[seat] = dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat))
                                ->text()
                                .toStdString();
        }
        m_pressedEntries = entries;
    });
    QObject::connect(play, &QAbstractButton::clicked, &dialog, [this] {
        if (!m_pressedEntries) {
            fail("Play was clicked without being released");
            return;
        }
        const SeatEntries& entries = *m_pressedEntries;
        note("Play with " + shortEntry(entries[0]) + ", " + shortEntry(entries[1]) + ", " +
             shortEntry(entries[2]) + ", " + shortEntry(entries[3]));
        ++m_plays;
        m_watcher->playing(entries);
        m_pressedEntries.reset();
        checkpoint(Moment::Settled);
    });
}

void Session::actInNewGame(QWidget& dialog) {
    hookNewGame(dialog);
    auto nameBox = [&dialog](Seat seat) {
        return dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat));
    };
    auto button = [&dialog](const char* name) {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    };
    switch (pick(m_dice, {40, 10, 22, 7, 8})) {
        case 0: {
            const Seat seat = m_dice.below(kSeats);
            const int kind = m_dice.below(10);
            const std::string entry = kind == 0   ? std::string("Player")
                                      : kind == 1 ? testing::computerEntry(m_dice)
                                                  : testing::oddEntry(m_dice);
            const bool paste = entry.size() > 40 || m_dice.below(3) == 0;
            const bool replace = m_dice.below(3) != 0;
            note(std::string(paste ? "paste " : "type ") + shortEntry(entry) +
                 (replace ? " over" : " into") + " the name box of seat " + std::to_string(seat));
            if (m_dice.below(2) == 0) {
                clickWidget(*nameBox(seat));
            } else {
                pressKey(kRowKeys[static_cast<std::size_t>(seat)], Qt::AltModifier);
            }
            if (replace) {
                pressKey(Qt::Key_A, Qt::ControlModifier);
            }
            if (paste) {
                QGuiApplication::clipboard()->setText(QString::fromStdString(entry));
                pressKey(Qt::Key_V, Qt::ControlModifier);
            } else {
                typeText(QString::fromStdString(entry), dialog);
            }
            break;
        }
        case 1: {
            const Seat seat = m_dice.below(kSeats);
            auto* box = dialog.findChild<QWidget*>(QStringLiteral("CompPlayer_%1").arg(seat));
            if (m_dice.below(2) == 0) {
                note("click on the Computer box of seat " + std::to_string(seat));
                clickWidget(*box);
            } else {
                note("Space on the focused control");
                pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            }
            break;
        }
        case 2:
            // An access key's press lands a moment later, in real time: it is the rarest route.
            switch (pick(m_dice, {9, 9, 1})) {
                case 0:
                    note("click on Play");
                    clickWidget(*button("btnPlay"));
                    break;
                case 1:
                    note("Enter");
                    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                    break;
                default:
                    note("Alt+P");
                    pressKey(Qt::Key_P, Qt::AltModifier);
                    break;
            }
            break;
        case 3:
            switch (pick(m_dice, {7, 1, 7})) {
                case 0:
                    note("click on Cancel");
                    clickWidget(*button("btnCancel"));
                    break;
                case 1:
                    note("Alt+C");
                    pressKey(Qt::Key_C, Qt::AltModifier);
                    break;
                default:
                    note("Esc");
                    pressKey(Qt::Key_Escape);
                    break;
            }
            break;
        default:
            strayInDialog();
            break;
    }
}

void Session::actInQuestion(QMessageBox& box) {
    switch (pick(m_dice, {20, 20, 10, 10, 1, 1, 8})) {
        case 0:
            note("click on Yes");
            clickWidget(*box.button(QMessageBox::Yes));
            break;
        case 1:
            note("click on No");
            clickWidget(*box.button(QMessageBox::No));
            break;
        case 2:
            note("Enter");
            pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case 3:
            note("Esc");
            pressKey(Qt::Key_Escape);
            break;
        case 4:
            note("Y");
            pressKey(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
            break;
        case 5:
            note("N");
            pressKey(Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
            break;
        default:
            strayInDialog();
            break;
    }
    // Over an unfinished game, Open Game asks first: answered otherwise than Yes, the game on
    // screen stays, and whatever it does next is its own move, not the file's.
    if (m_opening && !box.isVisible() && box.clickedButton() != box.button(QMessageBox::Yes)) {
        note("(the game on screen stays)");
        m_opening.reset();
    }
}

void Session::actInOkBox(QWidget& dialog) {
    switch (pick(m_dice, {30, 20, 1, 8, 10, 20})) {
        case 0:
            note("click on OK");
            clickWidget(*dialog.findChild<QPushButton*>(QStringLiteral("btnOK")));
            break;
        case 1:
            note("Enter");
            pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case 2:
            note("Alt+O");
            pressKey(Qt::Key_O, Qt::AltModifier);
            break;
        case 3:
            note("the window manager closes the dialog");
            dialog.close();
            break;
        case 4:
            note("Esc");
            pressKey(Qt::Key_Escape);
            break;
        default:
            strayInDialog();
            break;
    }
}

// --- hints, files and kills ---

// Asks for a hint by Ctrl+H, or (`how` null) notes the Help > Hint just chosen.
void Session::askForHint(const char* how) {
    ++m_hintsAsked;
    m_awaitingHint = m_dice.below(3) != 0;
    if (how != nullptr) {
        shortcut(Qt::Key_H, Qt::ControlModifier, how);
    }
}

// A Save Game or Open Game dialog, found as the modal window whatever runs it: answered with a
// file typed into its own name box, with Esc, or by straying.
void Session::actInFileDialog(QFileDialog& dialog) {
    ++m_fileDialogs;
    if (QGuiApplication::focusWindow() != dialog.windowHandle()) {
        // As a user would: the dialog is clicked on its title bar first.
        note("the file dialog is clicked on its title bar");
        dialog.activateWindow();
        return;
    }
    const bool save = dialog.acceptMode() == QFileDialog::AcceptSave;
    switch (pick(m_dice, {6, 3, 1})) {
        case 0: {
            QString path;
            bool damaged = false;
            if (save) {
                path = m_folder.filePath(QStringLiteral("saved-%1.tarnivel").arg(m_dice.below(3)));
            } else if (!m_lastSaved.isEmpty() && m_dice.below(2) == 0) {
                path = m_lastSaved;
            } else {
                // A damaged record: a saved game or the autosave cut inside a line or with a
                // number no record holds, or no record at all.
                QFile source(m_lastSaved.isEmpty() ? m_folder.filePath(QLatin1String(kAutosaveName))
                                                   : m_lastSaved);
                QByteArray bytes =
                    source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
                switch (m_dice.below(3)) {
                    case 0: {
                        qsizetype cut = bytes.size() * 2 / 3;
                        while (cut > 0 && bytes[cut - 1] == '\n') {
                            --cut;
                        }
                        bytes.truncate(cut);
                        break;
                    }
                    case 1:
                        bytes.replace("\"cell\":", "\"cell\":0");
                        break;
                    default:
                        bytes = "not a record\n";
                        break;
                }
                if (!bytes.contains("\"cell\":0") && !bytes.startsWith("not") &&
                    (bytes.isEmpty() || bytes.endsWith('\n'))) {
                    bytes = "{\"event\":\"start\"\n";
                }
                path = m_folder.filePath(QStringLiteral("damaged.tarnivel"));
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                    file.write(bytes) != bytes.size()) {
                    fail("cannot write the damaged record");
                    return;
                }
                damaged = true;
            }
            QPointer<QFileDialog> open = &dialog;
            // Set before the answer, which may open the file before it returns.
            if (!save) {
                m_opening = std::make_tuple(damaged ? QString() : path, state(), m_openedGames);
            }
            answerFileDialog(dialog, path);
            if (open != nullptr && open->isVisible()) {
                note("(the file dialog stays open)");
                m_opening.reset();
            } else if (save) {
                m_lastSaved = path;
                ++m_saves;
            }
            break;
        }
        case 1:
            note("Esc in the file dialog");
            pressKey(Qt::Key_Escape);
            break;
        default:
            strayInDialog();
            break;
    }
}

// Types `path` into the file dialog's name box, by pasting it, and presses Enter.
void Session::answerFileDialog(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) {
        fail("the file dialog has no box for the file's name");
        return;
    }
    note("the file " + QFileInfo(path).fileName().toStdString() + " in the file dialog, and Enter");
    clickWidget(*name);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(path);
    pressKey(Qt::Key_V, Qt::ControlModifier);
    if (QApplication::activePopupWidget() != nullptr) {
        pressKey(Qt::Key_Escape);
    }
    pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

// A message other than the game's own question: the file dialogs' own (replace a file?) and
// the window's word that a file could not be opened or saved.
void Session::actInMessage(QMessageBox& box) {
    if (box.objectName() == QLatin1String("fileMessageBox") && m_opening) {
        if (!std::get<0>(*m_opening).isEmpty()) {
            fail("a game that Save Game wrote could not be opened: " + box.text().toStdString());
            return;
        }
        // A damaged record, refused as it must be.
        ++m_refusedOpens;
        m_opening.reset();
    }
    const QList<QAbstractButton*> buttons = box.buttons();
    switch (pick(m_dice, {5, 3, 4, 1})) {
        case 0:
            note("Enter in the message");
            pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case 1:
            note("Esc in the message");
            pressKey(Qt::Key_Escape);
            break;
        case 2:
            if (!buttons.isEmpty()) {
                QAbstractButton& button = *buttons[m_dice.below(static_cast<int>(buttons.size()))];
                note("click on " + button.text().toStdString() + " in the message");
                clickWidget(button);
                break;
            }
            [[fallthrough]];
        default:
            strayInDialog();
            break;
    }
}

// The New Game dialog's word that two players have the same name.
void Session::actInNotice(QMessageBox& box) {
    switch (pick(m_dice, {30, 20, 8, 10, 20})) {
        case 0:
            note("click on the notice's OK");
            clickWidget(*box.button(QMessageBox::Ok));
            break;
        case 1:
            note("Enter");
            pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case 2:
            note("the window manager closes the notice");
            box.close();
            break;
        case 3:
            note("Esc");
            pressKey(Qt::Key_Escape);
            break;
        default:
            strayInDialog();
            break;
    }
}

// When an Open Game has replaced the game on screen: a damaged record must never have, and the
// watcher takes the game read as it is.
std::string Session::replacementViolation() {
    if (!m_opening) {
        return {};
    }
    // The game goes on behind the dialogs: only a record put on the board replaces it.
    const auto [path, before, openedBefore] = *m_opening;
    if (m_openedGames == openedBefore) {
        return {};
    }
    m_opening.reset();
    if (path.isEmpty()) {
        return "a damaged record was opened";
    }
    gameReplaced(path);
    ++m_opens;
    return {};
}

// The watcher takes the game read from `record` as it is.
void Session::gameReplaced(const QString& record) {
    note("(the game read from " + QFileInfo(record).fileName().toStdString() + ")");
    m_watcher->gameReplaced();
}

// The autosave, whenever it has changed: it must replay through the rules, one game.
std::string Session::autosaveViolation() {
    QFile file(m_folder.filePath(QLatin1String(kAutosaveName)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (bytes == m_lastAutosave) {
        return {};
    }
    m_lastAutosave = bytes;
    ++m_autosavesReplayed;
    RecordReplay replay;
    replayRecordText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     replay);
    if (!replay.error().empty()) {
        return "the autosave does not replay: " + replay.error();
    }
    if (replay.games() != 1) {
        return "the autosave holds " + std::to_string(replay.games()) + " games";
    }
    return {};
}

// The window is killed, as by a signal: destroyed with nothing closed or saved, and a new one
// started on the same state folder, which must restore the game that ran.
void Session::killAndRestart() {
    note("the window is killed and started again");
    const GameState& now = state();
    if (now.playerCount > 0 && !now.gameOver) {
        m_beforeKill = now;
        if (m_window->controller().phase() == TurnController::Phase::Pausing) {
            // A tile put down waits out its pause unresolved, and is no step yet: the game kept
            // is the one before it, as the record stands.
            RecordReplay kept;
            replayRecordText(m_window->files().keeper().text(), kept);
            m_beforeKill = kept.state();
        }
    }
    m_pastWatched += m_watcher->counts();
    m_watcher.reset();
    m_preview.reset();
    m_dropped.reset();
    m_opening.reset();
    // The new window's session counts its steps afresh: its first pause is a pause of its own.
    m_pausedState.reset();
    m_pauseSeenAt = ~std::uint64_t{0};
    m_awaitingHint = false;
    m_hintWasShown = false;
    m_watching = false;
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bindWindow();
    m_watching = true;
    m_restarting = true;
    m_window->start();
    // After the start's own restore, which the window has posted.
    schedule(0);
}

}  // namespace

class WindowMonkeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        previousHandler = qInstallMessageHandler(quietHandler);
        // The window ends the program itself; a closed last window must not also post a quit
        // that would end the next session's event loop before it starts.
        QApplication::setQuitOnLastWindowClosed(false);
        // The file dialogs as the toolkit's own widgets, whatever the platform offers, keeping
        // their history in a settings folder of the test's own, never the user's.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(m_settings.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
    }

    void noSequenceOfInputBreaksTheWindow() {
        std::uint64_t first = kFirstSeed;
        int sessions = kSessions;
        if (const char* only = std::getenv("TARNIVEL_WINDOW_MONKEY_SEED")) {
            first = std::strtoull(only, nullptr, 10);
            sessions = 1;
        }
        // A longer run, from the same first seed, for a search by hand.
        if (const char* count = std::getenv("TARNIVEL_WINDOW_MONKEY_SESSIONS")) {
            sessions = std::atoi(count);
        }
        MonkeyFigures figures;
        for (int session = 0; session < sessions; ++session) {
            const std::uint64_t seed = first + static_cast<std::uint64_t>(session);
            std::string failure;
            {
                Session monkey(seed);
                failure = monkey.run();
                monkey.addTo(figures);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!failure.empty()) {
                // In full here: the test's own message is cut short.
                std::fprintf(stderr, "%s\n", failure.c_str());
            }
            QVERIFY2(failure.empty(),
                     ("replay with TARNIVEL_WINDOW_MONKEY_SEED=" + std::to_string(seed)).c_str());
        }
        const testing::WatchedCounts& seen = figures.watched;
        std::printf(
            "%d sessions: %ld events (%ld while the computer thought, %ld in dialogs), %d checks, "
            "%ld plays, %d games set up (%ld played to the end), %d set-ups refused, %d "
            "placements, %d captures, %d "
            "undos, %d ends, %d scores shown, %ld previews, %ld drops, %ld computer moves played "
            "and %ld abandoned, %ld quits; %ld hints asked (%ld shown), %ld strength switches, "
            "%ld file dialogs, %ld saves, %ld opens, %ld damaged records refused, %ld autosaves "
            "replayed, %ld windows killed and restored\n",
            sessions, figures.events, figures.thinkingEvents, figures.dialogEvents, seen.checks,
            figures.plays, seen.setUps, figures.gamesToTheEnd, seen.refusedSetUps, seen.placements,
            seen.captures, seen.undos, seen.ends, seen.scoresShown, figures.previews, figures.drops,
            figures.computerMoves, figures.abandonedMoves, figures.quits, figures.hintsAsked,
            figures.hintsShown, figures.strengthSwitches, figures.fileDialogs, figures.saves,
            figures.opens, figures.refusedOpens, figures.autosavesReplayed, figures.restores);
        // The whole run must have reached every kind of event it is meant to try. A replay of
        // one seed, or a slice of a longer search, is judged by its own checks alone: one
        // session need not reach them all.
        if (std::getenv("TARNIVEL_WINDOW_MONKEY_SEED") != nullptr ||
            std::getenv("TARNIVEL_WINDOW_MONKEY_SESSIONS") != nullptr) {
            return;
        }
        QVERIFY(seen.setUps > sessions);
        QVERIFY(seen.refusedSetUps > 0);
        QVERIFY(seen.captures > 0);
        QVERIFY(seen.undos > 0);
        QVERIFY(seen.ends > 0);
        QVERIFY(seen.scoresShown > 0);
        QVERIFY(figures.gamesToTheEnd > 0);
        QVERIFY(figures.thinkingEvents > 0);
        QVERIFY(figures.previews > 0);
        QVERIFY(figures.abandonedMoves > 0);
        QVERIFY(figures.hintsShown > 0);
        QVERIFY(figures.strengthSwitches > 0);
        QVERIFY(figures.saves > 0);
        QVERIFY(figures.opens > 0);
        QVERIFY(figures.refusedOpens > 0);
        QVERIFY(figures.autosavesReplayed > 0);
        QVERIFY(figures.restores > 0);
    }

private:
    QTemporaryDir m_settings;
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::WindowMonkeyTest)
#include "window_monkey_test.moc"
