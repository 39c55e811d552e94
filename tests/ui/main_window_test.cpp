// The main window: its layout, its menu through a game, drag and drop, turning tiles, names,
// the pointer, the help and quitting. Games are played on a clock that never waits.
#include "ui/main_window.h"

#include <sys/stat.h>
#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWindow>

#include "seams/random.h"
#include "ui/board/board_geometry.h"
#include "ui/board/looks.h"
#include "ui/board/picture_boxes.h"
#include "ui/desktop/close_request.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/help/help.h"
#include "ui_support.h"

// Last: the X protocol's C header, for a window manager's close request.
#include <xcb/xcb.h>

namespace tarnivel {

using testing::openDialog;
using testing::whenOpen;

namespace {

// The rack slots' top-left corners as the layout gives them, slot by slot: Blue, Green, Red,
// Black.
constexpr std::array<std::array<QPoint, kSeats>, kTiles> kSlotCorners{{
    {{{184, 464}, {24, 88}, {184, 24}, {688, 88}}},
    {{{232, 464}, {24, 136}, {232, 24}, {688, 136}}},
    {{{280, 464}, {24, 184}, {280, 24}, {688, 184}}},
    {{{328, 464}, {24, 232}, {328, 24}, {688, 232}}},
    {{{376, 464}, {24, 280}, {376, 24}, {688, 280}}},
    {{{424, 464}, {24, 328}, {424, 24}, {688, 328}}},
    {{{472, 464}, {24, 376}, {472, 24}, {688, 376}}},
    {{{520, 464}, {24, 424}, {520, 24}, {688, 424}}},
    {{{568, 464}, {72, 88}, {568, 24}, {736, 88}}},
    {{{208, 512}, {72, 136}, {208, 72}, {736, 136}}},
    {{{256, 512}, {72, 184}, {256, 72}, {736, 184}}},
    {{{304, 512}, {72, 232}, {304, 72}, {736, 232}}},
    {{{352, 512}, {72, 280}, {352, 72}, {736, 280}}},
    {{{400, 512}, {72, 328}, {400, 72}, {736, 328}}},
    {{{448, 512}, {72, 376}, {448, 72}, {736, 376}}},
    {{{496, 512}, {72, 424}, {496, 72}, {736, 424}}},
    {{{544, 512}, {48, 472}, {544, 72}, {712, 472}}},
}};

const std::array<const char*, kSeats> kRackNames{"imgBlue", "imgGreen", "imgRed", "imgBlack"};

const QRgb kBackground = qRgb(0, 128, 128);

// How a name gets into its box: key by key as a keyboard sends it, pasted from the clipboard,
// or committed whole by an input method.
enum class Entry { Typed, Pasted, Composed };

void enter(QLineEdit& box, const QString& text, Entry how) {
    switch (how) {
        case Entry::Typed:
            for (qsizetype i = 0; i < text.size();) {
                const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, text.mid(i, length),
                                    Qt::NoModifier);
                i += length;
            }
            break;
        case Entry::Pasted:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Entry::Composed: {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(&box, &event);
            break;
        }
    }
}

// Checks that the two pictures agree in every pixel outside `except`.
void expectSameOutside(const QImage& seen, const QImage& usual, const QRegion& except) {
    QCOMPARE(seen.size(), usual.size());
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            if (seen.pixel(x, y) != usual.pixel(x, y) && !except.contains(QPoint(x, y))) {
                QFAIL(
                    qPrintable(QStringLiteral("drawn outside its place at %1, %2").arg(x).arg(y)));
            }
        }
    }
}

// How many columns of `area` lie between the first and the last that show anything but
// `background`: 0 when nothing is drawn there.
int inkWidth(const QImage& picture, const QRect& area, QRgb background) {
    int first = -1;
    int last = -1;
    const QRect inside = area.intersected(picture.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (picture.pixel(x, y) != background) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// How wide the ink of `text` is, drawn plainly on one line in `font` with its start `left`
// pixels into a strip `width` pixels wide: what a label of the text should show.
int plainInkWidth(const QString& text, const QFont& font, int left, int width) {
    QImage strip(width, 40, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(left, 20), text);
    painter.end();
    return inkWidth(strip, strip.rect(), qRgb(255, 255, 255));
}

// A label as it stood when it was looked at.
struct LabelSeen {
    LabelSeen() = default;
    explicit LabelSeen(const QLabel& label)
        : text(label.text()),
          format(label.textFormat()),
          shown(label.isVisible()),
          hasBuddy(label.buddy() != nullptr),
          font(label.font()),
          box(label.isVisible() ? label.geometry() : QRect()) {}

    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool shown = false;
    bool hasBuddy = false;
    QFont font;
    QRect box;
};

// Checks that the label, at its box in `picture`, shows as much ink as its text drawn plainly:
// neither markup nor an access key has taken characters away. `left` and `width` place the text
// as for plainInkWidth.
void expectPlainInk(const QImage& picture, const LabelSeen& label, QRgb background, int left,
                    int width) {
    const int drawn = inkWidth(picture, label.box, background);
    const int plain = plainInkWidth(label.text, label.font, left, width);
    QVERIFY2(
        std::abs(drawn - plain) <= 2,
        qPrintable(
            QStringLiteral("%1 px of ink where the plain text has %2 px").arg(drawn).arg(plain)));
}

// Whether the last `suffix.size()` characters of `text` are drawn left to right, after everything
// before them: laid out as a label lays out plain text, its direction taken from the text's first
// strong character.
bool endsReadingInOrder(const QString& text, const QFont& font, const QString& suffix) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const int start = static_cast<int>(text.size() - suffix.size());
    if (start < 0 || !text.endsWith(suffix)) {
        return false;
    }
    qreal previous = line.cursorToX(start);
    for (int i = 0; i < start; ++i) {
        if (line.cursorToX(i) > previous + 0.5) {
            return false;
        }
    }
    for (int i = start + 1; i <= text.size(); ++i) {
        const qreal x = line.cursorToX(i);
        if (x <= previous) {
            return false;
        }
        previous = x;
    }
    return true;
}

// Asks `window` to close as a window manager does when its close box is pressed: on X, the
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, sent through the X server. The
// offscreen platform has no window manager, and the window is closed directly.
void requestClose(QWidget& window) {
    const CloseRequestAtoms atoms = closeRequestAtoms();
    if (atoms.deleteWindow == 0) {
        window.close();
        return;
    }
    xcb_connection_t* connection =
        qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atoms.protocols;
    event.data.data32[0] = atoms.deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The marks that set a run of text apart as a unit of its own direction.
QString withoutIsolates(QString text) {
    text.remove(QChar(0x2066)).remove(QChar(0x2067)).remove(QChar(0x2068)).remove(QChar(0x2069));
    return text;
}

// Time that moves on by a second at every look, so that a computer move waits out its thinking
// time in a few looks. The fifth look of a move runs `atLastWait`, and every look `atLook` (the
// session looks at the time as it starts a placement's pause).
class LastWaitClock final : public Clock {
public:
    std::function<void()> atLastWait;
    std::function<void()> atLook;

    double now() override {
        if (++m_looks == 5 && atLastWait) {
            atLastWait();
        }
        if (atLook) {
            atLook();
        }
        return m_now += 1.0;
    }
    void pause(double seconds) override { m_now += seconds; }
    std::uint64_t seed() override {
        m_looks = 0;
        return 12345;
    }

private:
    double m_now = 0;
    int m_looks = 0;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    MainWindow& window() { return *m_window; }
    const GameState& state() { return m_window->controller().state(); }
    bool closed() { return m_window->controller().phase() == TurnController::Phase::Closed; }

    BoardCellBox* cell(Cell cell) {
        return m_window->findChild<BoardCellBox*>(QStringLiteral("imgField_%1").arg(cell));
    }
    RackSlotBox* slot(Seat seat, TileId slot) {
        return m_window->findChild<RackSlotBox*>(
            QStringLiteral("%1_%2").arg(QLatin1String(kRackNames[seat])).arg(slot));
    }
    QAction* item(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }
    QLabel* turnIndicator() { return m_window->findChild<QLabel*>(QStringLiteral("mnuTurn")); }
    const QPixmap* picture(Seat seat, Rotation rotation, TileId tile) {
        return &m_window->pixmaps().imgSource(pictureIndex(seat, rotation, tile));
    }
    QImage screen() { return m_window->centralWidget()->grab().toImage(); }

    // The turn indicator's tooltip as the pointer resting on the indicator shows it.
    struct TipSeen {
        bool shown = false;
        // The text it reads, its lines joined again.
        QString text;
        bool markup = false;
        QSize size;
        int screenWidth = 0;
    };
    TipSeen turnTip() {
        QLabel& indicator = *turnIndicator();
        const QPoint at = indicator.rect().center();
        QHelpEvent event(QEvent::ToolTip, at, indicator.mapToGlobal(at));
        QApplication::sendEvent(&indicator, &event);
        TipSeen tip;
        QWidget* label = nullptr;
        tip.shown = QTest::qWaitFor(
            [&label] { return (label = openDialog(QStringLiteral("qtooltip_label"))) != nullptr; },
            2000);
        if (!tip.shown) {
            return tip;
        }
        tip.size = label->size();
        tip.screenWidth = label->screen()->geometry().width();
        // Read only once it is known to hold no picture, which reading would load.
        const QString shown = QToolTip::text();
        tip.markup = shown.contains(QStringLiteral("<img"), Qt::CaseInsensitive) ||
                     shown.contains(QStringLiteral("<b>"), Qt::CaseInsensitive);
        if (!tip.markup) {
            QTextDocument document;
            document.setHtml(shown);
            tip.text = document.toRawText().remove(QChar::LineSeparator);
        }
        QToolTip::hideText();
        return tip;
    }

    // No seat's name label covers a rack slot, shown or not, nor reaches beyond the window.
    void expectNoNameOverASlot() {
        for (Seat named = 0; named < kSeats; ++named) {
            const auto* label =
                m_window->findChild<QLabel*>(QStringLiteral("lblName_%1").arg(named));
            if (!label->isVisible()) {
                continue;
            }
            const QRect box = label->geometry();
            QVERIFY2(QRect(QPoint(0, 0), QSize(792, 554)).contains(box),
                     qPrintable(QStringLiteral("seat %1's name beyond the window").arg(named)));
            for (Seat seat = 0; seat < kSeats; ++seat) {
                for (TileId tile = 0; tile < kTiles; ++tile) {
                    QVERIFY2(!box.intersects(slot(seat, tile)->geometry()),
                             qPrintable(QStringLiteral("seat %1's name over %2")
                                            .arg(named)
                                            .arg(slot(seat, tile)->objectName())));
                }
            }
        }
    }

    // A folder of files that a name's markup could point at.
    QTemporaryDir m_files;
    QString fifoPath() {
        const QString path = m_files.filePath(QStringLiteral("fifo"));
        if (!QFileInfo::exists(path)) {
            mkfifo(QFile::encodeName(path).constData(), 0600);
        }
        return path;
    }

    // Sets a game up through the New Game dialog, as Play with these texts does.
    void newGame(const std::array<QString, kSeats>& entries) {
        whenOpen(QStringLiteral("frmNewGame"), [entries](QWidget& dialog) {
            for (Seat seat = 0; seat < kSeats; ++seat) {
                dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat))
                    ->setText(entries[seat]);
            }
            dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        });
        m_window->controller().onNewGameCommand();
        testing::waitForDialogs();
        // Once the dialog has closed and computer seats drawn first have moved, a person is to
        // move.
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        QVERIFY(testing::settle(*m_window));
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    }

    // Closes an open dialog as Cancel does, a question as No does.
    static void dismiss(QWidget& open) {
        if (auto* box = qobject_cast<QMessageBox*>(&open)) {
            box->button(QMessageBox::No)->click();
        } else {
            static_cast<QDialog&>(open).reject();
        }
    }

    // Opens the dialog called `dialog` by its menu command: New Game, About, the End Game
    // question, or the End of Game dialog through that question answered Yes.
    void openFromItsMenu(const QString& dialog) {
        if (dialog == QLatin1String("frmNewGame")) {
            item("mnuGamNew")->trigger();
        } else if (dialog == QLatin1String("frmAbout")) {
            item("mnuHelAbout")->trigger();
        } else {
            if (dialog == QLatin1String("frmEndGame")) {
                whenOpen(QStringLiteral("confirmBox"), [](QWidget& open) {
                    static_cast<QMessageBox&>(open).button(QMessageBox::Yes)->click();
                });
            }
            item("mnuGamEnd")->trigger();
        }
    }

    // Whether a dialog of this name opens within the events that `action` causes; it is closed
    // again at once.
    bool opensDialog(const QString& objectName, const std::function<void()>& action) {
        bool opened = false;
        QPointer<QTimer> waiting = whenOpen(objectName, [&opened](QWidget& dialog) {
            opened = true;
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                box->button(QMessageBox::No)->click();
            } else {
                static_cast<QDialog&>(dialog).accept();
            }
        });
        action();
        QTest::qWait(50);
        delete waiting;
        return opened;
    }

    void sendDrag(QWidget* target, QEvent::Type type, const DraggedTile& tile) {
        std::unique_ptr<QMimeData> data(tileMimeData(tile));
        const QPointF centre(20, 20);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent event(centre.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        } else if (type == QEvent::DragLeave) {
            QDragLeaveEvent event;
            QApplication::sendEvent(target, &event);
        } else {
            QDropEvent event(centre, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

    // Whether `target` accepts a drag of `tile` as it enters and as it moves over it.
    std::pair<bool, bool> dragAnswers(QWidget* target, const DraggedTile& tile) {
        std::unique_ptr<QMimeData> data(tileMimeData(tile));
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(QPoint(21, 20), Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        // The toolkit hands a move over the same widget the answer given so far.
        move.setAccepted(enter.isAccepted());
        QApplication::sendEvent(target, &move);
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return {enter.isAccepted(), move.isAccepted()};
    }

    // A full drag that ends on `target`, the events that the drop queues, and the placement's
    // pause and computer turns that follow.
    void dragAndDrop(Cell target, Seat seat, TileId tile) {
        sendDrag(cell(target), QEvent::DragEnter, {seat, tile});
        sendDrag(cell(target), QEvent::Drop, {seat, tile});
        QCoreApplication::processEvents();
        QVERIFY(testing::settle(*m_window));
    }

    // A fresh window, on `clock`.
    void reopen(std::unique_ptr<Clock> clock) {
        m_window.reset();
        m_clock = std::move(clock);
        m_window = std::make_unique<MainWindow>(*m_clock, *m_random);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // What became of a drop that another program made while a computer seat thought: Ann's
    // tile 0, dropped on a free cell in the last wait of the computer's first move.
    struct LateDrop {
        Cell cell = kNoCell;
        // In the pause of the computer's placement: the cell's picture, and the picture of what
        // the game holds there.
        const QPixmap* shownInPause = nullptr;
        const QPixmap* heldInPause = nullptr;
        // Whether the cell was still free when the computer's move had passed the turn to Ann.
        bool freeAfterTheMove = false;
    };
    LateDrop dropInTheComputersLastWait() {
        auto owned = std::make_unique<LastWaitClock>();
        LastWaitClock& clock = *owned;
        reopen(std::move(owned));
        LateDrop late;
        bool paused = false;
        clock.atLastWait = [this, &late] {
            if (late.cell != kNoCell) {
                return;
            }
            late.cell = firstCellIn(CellState::Empty);
            QMetaObject::invokeMethod(
                &window(),
                [this, &late] {
                    sendDrag(cell(late.cell), QEvent::DragEnter, {0, 0});
                    sendDrag(cell(late.cell), QEvent::Drop, {0, 0});
                },
                Qt::QueuedConnection);
        };
        clock.atLook = [this, &late, &paused] {
            if (late.cell == kNoCell || paused ||
                window().controller().phase() != TurnController::Phase::Pausing) {
                return;
            }
            paused = true;
            late.shownInPause = cell(late.cell)->picture();
            const BoardCell& held = state().board[late.cell];
            late.heldInPause =
                held.state == CellState::Occupied
                    ? picture(held.placed.owner, held.placed.rotation, held.placed.tile)
                    : nullptr;
        };
        window().controller().setMoveObserver([this, &late](Seat, const CandidateMove&) {
            if (!late.freeAfterTheMove && late.cell != kNoCell) {
                late.freeAfterTheMove = state().board[late.cell].state == CellState::Empty;
            }
        });
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        if (late.cell == kNoCell) {
            // Ann was drawn to move first.
            dragAndDrop(cellAt(3, 3), 0, 4);
        }
        [&] { QVERIFY(testing::settle(window())); }();
        window().controller().setMoveObserver({});
        clock.atLook = {};
        return late;
    }

    Cell firstCellIn(CellState wanted) {
        for (Cell c = 0; c < kBoardCells; ++c) {
            if (state().board[c].state == wanted) {
                return c;
            }
        }
        return kNoCell;
    }

    void openWindow() {
        m_clock = std::make_unique<testing::SteppingClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = std::make_unique<MainWindow>(*m_clock, *m_random);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // What a game shows of Blue's name, from the New Game dialog to the score table.
    struct BlueNameSeen {
        QString boxText;
        QSize newGameSize;
        QSize windowSize;
        QImage client;
        LabelSeen name;
        QImage bar;
        LabelSeen indicator;
        QRect menus;
        bool blueToMove = false;
        QImage scores;
        QSize scoresSize;
        LabelSeen scoresName;
        QString scoresSpoken;
        TipSeen tip;
    };

    // Enters `blue` into Blue's box of the New Game dialog, Cy and Bob beside it in Green's and
    // Red's, and presses Play with Enter in Blue's box. Green and Red then move until Blue, if a
    // person, is to move; the window is looked at, and the game ended to see the score table.
    BlueNameSeen playWithBlue(const QString& blue, Entry how) {
        BlueNameSeen seen;
        whenOpen(QStringLiteral("frmNewGame"), [&](QWidget& dialog) {
            auto box = [&dialog](Seat seat) {
                return dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat));
            };
            box(1)->setText(QStringLiteral("Cy"));
            box(2)->setText(QStringLiteral("Bob"));
            box(0)->setFocus();
            enter(*box(0), blue, how);
            seen.boxText = box(0)->text();
            seen.newGameSize = dialog.size();
            QTest::keyClick(box(0), Qt::Key_Return);
        });
        m_window->controller().onNewGameCommand();
        testing::waitForDialogs();
        for (TileId tile = 0; !state().gameOver && !state().seats[0].isComputer() &&
                              inPlay(state(), 0) && state().currentSeat != 0;
             ++tile) {
            dragAndDrop(firstCellIn(CellState::Empty), state().currentSeat, tile);
        }
        QCoreApplication::processEvents();
        seen.blueToMove = state().currentSeat == 0 && !state().gameOver;
        seen.windowSize = m_window->size();
        seen.client = screen();
        seen.name = LabelSeen(*m_window->findChild<QLabel*>(QStringLiteral("lblName_0")));
        seen.bar = m_window->menuBar()->grab().toImage();
        seen.indicator = LabelSeen(*turnIndicator());
        if (seen.blueToMove) {
            seen.tip = turnTip();
        }
        seen.menus = m_window->menuBar()->actionGeometry(
            m_window->findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction());

        whenOpen(QStringLiteral("confirmBox"), [](QWidget& dialog) {
            static_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
        });
        whenOpen(QStringLiteral("frmEndGame"), [&seen](QWidget& dialog) {
            seen.scores = dialog.grab().toImage();
            seen.scoresSize = dialog.size();
            seen.scoresName = LabelSeen(*dialog.findChild<QLabel*>(QStringLiteral("lblName_0")));
            seen.scoresSpoken =
                dialog.findChild<QLabel*>(QStringLiteral("lblName_0"))->accessibleName();
            static_cast<QDialog&>(dialog).accept();
        });
        m_window->controller().onEndGameCommand();
        testing::waitForDialogs();
        return seen;
    }

private Q_SLOTS:
    void init() { openWindow(); }
    void cleanup() {
        QApplication::restoreOverrideCursor();
        m_window.reset();
    }

    void opensWithEveryCellAndRackSlotInItsPlace() {
        QCOMPARE(window().objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Tarnivel"));
        QCOMPARE(window().centralWidget()->size(), QSize(792, 554));
        QCOMPARE(window().centralWidget()->minimumSize(), window().centralWidget()->maximumSize());
        QVERIFY(!window().menuBar()->isNativeMenuBar());

        auto* square = window().findChild<QWidget*>(QStringLiteral("Shape1"));
        QCOMPARE(square->geometry(), QRect(248, 136, 297, 297));
        for (Cell c = 0; c < kBoardCells; ++c) {
            QVERIFY(cell(c)->isVisible());
            QVERIFY(cell(c)->isFramed());
            QCOMPARE(cell(c)->picture(), nullptr);
            QCOMPARE(cell(c)->geometry(),
                     QRect(256 + 40 * columnOf(c), 144 + 40 * rowOf(c), 41, 41));
        }
        for (Seat seat = 0; seat < kSeats; ++seat) {
            for (TileId tile = 0; tile < kTiles; ++tile) {
                RackSlotBox* box = slot(seat, tile);
                QVERIFY(box->isVisible());
                QVERIFY(!box->isFramed());
                QCOMPARE(box->geometry(), QRect(kSlotCorners[tile][seat], QSize(41, 41)));
                QCOMPARE(box->picture(), picture(seat, 0, tile));
            }
            QVERIFY(
                !window().findChild<QLabel*>(QStringLiteral("lblName_%1").arg(seat))->isVisible());
        }
    }

    void drawsTheDesignsColours() {
        const QImage shown = screen();
        // The colour at client-area pixel (x, y), whatever the screen's scale.
        auto at = [&shown](int x, int y) {
            const qreal ratio = shown.devicePixelRatio();
            return QColor(shown.pixel(qRound(x * ratio), qRound(y * ratio)));
        };
        QCOMPARE(at(5, 5), QColor(0, 128, 128));
        QCOMPARE(at(248, 136), QColor(64, 64, 64));
        QCOMPARE(at(250, 138), QColor(0, 192, 192));
        // A cell's frame is black and its inside shows the square's fill.
        QCOMPARE(at(256, 144), QColor(Qt::black));
        QCOMPARE(at(276, 164), QColor(0, 192, 192));
    }

    // On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2), every picture pixel becomes a
    // 2 x 2 square of the same colour: the pictures are not smoothed.
    void picturesStayCrispAtTheScreensScale() {
        const int factor = wholeScaleFactor(window().devicePixelRatio());
        if (factor != window().devicePixelRatio()) {
            QSKIP("the screen's scale is not a whole number");
        }
        const QImage shown = screen();
        QCOMPARE(shown.devicePixelRatio(), qreal(factor));
        const QImage tile = PictureBank().imgSource(pictureIndex(0, 0, 0));
        QImage slotShown = shown.copy(QRect(QPoint(184, 464) * factor, tile.size() * factor))
                               .convertToFormat(QImage::Format_RGB32);
        slotShown.setDevicePixelRatio(1);
        QCOMPARE(slotShown, enlarged(tile, factor));
    }

    void theMenuOpensAsTheCommandsStand() {
        const std::vector<std::tuple<const char*, QString, QKeySequence, bool, bool>> items{
            {"mnuGamNew", "&New Game", QKeySequence(Qt::CTRL | Qt::Key_N), true, true},
            {"mnuGamEnd", "&End Game", QKeySequence(Qt::CTRL | Qt::Key_X), false, false},
            {"mnuGamShow", "&Show Scores", QKeySequence(Qt::CTRL | Qt::Key_S), true, false},
            {"mnuGamQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), true, true},
            {"mnuHelUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), true, false},
            {"mnuHelIndex", "&Contents", QKeySequence(Qt::Key_F1), true, true},
            {"mnuHelAbout", "&About", QKeySequence(), true, true},
        };
        for (const auto& [name, caption, shortcut, shown, on] : items) {
            QAction* action = item(name);
            QVERIFY2(action != nullptr, name);
            QCOMPARE(action->text(), caption);
            QCOMPARE(action->shortcut(), shortcut);
            QCOMPARE(action->isVisible(), shown);
            QCOMPARE(action->isEnabled(), on);
        }
        QCOMPARE(window().findChild<QMenu*>(QStringLiteral("mnuGamE"))->title(),
                 QStringLiteral("&Game"));
        QCOMPARE(window().findChild<QMenu*>(QStringLiteral("mnuHelp"))->title(),
                 QStringLiteral("&Help"));
        QVERIFY(!turnIndicator()->isVisible());
        QCOMPARE(window().menuBar()->cornerWidget(Qt::TopRightCorner), turnIndicator());
    }

    void boardAreaForEachNumberOfSeats_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("2 seats") << QStringList{"Ann", "", "Bob", ""} << QRect(288, 176, 217, 217)
                                 << 1 << 5;
        QTest::newRow("3 seats") << QStringList{"Ann", "Bob", "Cy", ""} << QRect(288, 176, 257, 257)
                                 << 1 << 6;
        QTest::newRow("4 seats") << QStringList{"Ann", "Bob", "Cy", "Di"}
                                 << QRect(248, 136, 297, 297) << 0 << 6;
    }
    void boardAreaForEachNumberOfSeats() {
        QFETCH(QStringList, names);
        QFETCH(QRect, square);
        QFETCH(int, first);
        QFETCH(int, last);
        newGame({names[0], names[1], names[2], names[3]});
        QCOMPARE(window().findChild<QWidget*>(QStringLiteral("Shape1"))->geometry(), square);
        for (Cell c = 0; c < kBoardCells; ++c) {
            const bool inPlay = rowOf(c) >= first && rowOf(c) <= last && columnOf(c) >= first &&
                                columnOf(c) <= last;
            QCOMPARE(cell(c)->isVisible(), inPlay);
            QCOMPARE(cell(c)->picture(), nullptr);
        }
        // Only the rack of the seat to move is shown.
        for (Seat seat = 0; seat < kSeats; ++seat) {
            QCOMPARE(slot(seat, 0)->isVisible(), seat == state().currentSeat);
        }
    }

    // Each seat's name label: its own colour, its top edge and the centre its text is laid
    // around, with names of different lengths. `name`, when given, is the seat's instead: a name
    // that reaches past the window on the near side is shown whole while it fits the far one.
    void nameLabelsStandInTheirPlacesInTheirColours_data() {
        QTest::addColumn<int>("seat");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("centre");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("name");
        const QColor black = QApplication::palette().color(QPalette::Text);
        QTest::newRow("Blue") << 0 << QColor(0, 0, 192) << 396.0 << 440 << QString();
        QTest::newRow("Green") << 1 << QColor(0, 192, 0) << 66.5 << 56 << QString();
        QTest::newRow("Red") << 2 << QColor(128, 0, 0) << 395.5 << 0 << QString();
        QTest::newRow("Black") << 3 << black << 732.0 << 56 << QString();
        // A name as wide as its band, wider than twice the room between its centre and the
        // window's edge: shown whole, flush at that edge.
        QTest::newRow("Green, as wide as its band, wider than the room on its left")
            << 1 << QColor(0, 192, 0) << 66.5 << 56 << QStringLiteral("band");
        QTest::newRow("Black, as wide as its band, wider than the room on its right")
            << 3 << black << 732.0 << 56 << QStringLiteral("band");
    }
    void nameLabelsStandInTheirPlacesInTheirColours() {
        QFETCH(int, seat);
        QFETCH(QColor, colour);
        QFETCH(double, centre);
        QFETCH(int, top);
        QFETCH(QString, name);
        std::array<QString, kSeats> names{QStringLiteral("Ann"), QStringLiteral("Wilhelmina"),
                                          QStringLiteral("Bo"), QStringLiteral("Maximilian")};
        const auto* label = window().findChild<QLabel*>(QStringLiteral("lblName_%1").arg(seat));
        const bool fillsBand = name == QLatin1String("band");
        if (fillsBand) {
            // The most Ws the band holds.
            const QFontMetrics metrics = label->fontMetrics();
            name.clear();
            while (metrics.horizontalAdvance(name + QLatin1Char('W')) <= nameBand(seat).width()) {
                name += QLatin1Char('W');
            }
            QVERIFY(metrics.horizontalAdvance(name) > 2 * std::min(centre, 792 - centre));
        }
        if (!name.isEmpty()) {
            names[seat] = name;
        }
        newGame(names);
        QCoreApplication::processEvents();
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), names[seat]);
        const QRect box = label->geometry();
        QCOMPARE(box.top(), top);
        QCOMPARE(box.height(), 20);
        if (fillsBand) {
            QVERIFY(nameBand(seat).contains(box));
            QCOMPARE(seat == 1 ? box.left() : box.right(), seat == 1 ? 0 : 791);
        } else {
            QVERIFY2(
                std::abs(box.left() + box.width() / 2.0 - centre) <= 1,
                qPrintable(QStringLiteral("centred on %1").arg(box.left() + box.width() / 2.0)));
        }
        // The text is drawn in the seat's colour: its strokes hold pixels of exactly that colour.
        const QImage shown = screen();
        const qreal ratio = shown.devicePixelRatio();
        int inColour = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = std::max(box.left(), 0); x <= std::min(box.right(), 791); ++x) {
                inColour += QColor(shown.pixel(qRound(x * ratio), qRound(y * ratio))) == colour;
            }
        }
        QVERIFY2(inColour > 10,
                 qPrintable(QStringLiteral("%1 pixels of the colour").arg(inColour)));
    }

    void clickTurnsATileOnlyWhenItCanBeDragged() {
        QTest::mouseClick(slot(0, 3), Qt::LeftButton);
        QCOMPARE(slot(0, 3)->picture(), picture(0, 0, 3));
        QCOMPARE(state().racks[0].slots[3].rotation, 0);

        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        for (Rotation turned = 1; turned <= 4; ++turned) {
            QTest::mouseClick(slot(seat, 3), Qt::LeftButton);
            QCOMPARE(slot(seat, 3)->picture(), picture(seat, turned % 4, 3));
        }
    }

    void dragPreviewsOnlyOnEmptyCellsAndRefusedDropsChangeNothing() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat first = state().currentSeat;
        // Turned twice, the tile is previewed and placed at rotation 2.
        QTest::mouseClick(slot(first, 5), Qt::LeftButton);
        QTest::mouseClick(slot(first, 5), Qt::LeftButton);
        const Cell target = cellAt(3, 3);
        sendDrag(cell(cellAt(2, 2)), QEvent::DragEnter, {first, 5});
        QCOMPARE(cell(cellAt(2, 2))->picture(), picture(first, 2, 5));
        sendDrag(cell(cellAt(2, 2)), QEvent::DragLeave, {first, 5});
        QCOMPARE(cell(cellAt(2, 2))->picture(), nullptr);
        QCOMPARE(state().board[cellAt(2, 2)].state, CellState::Empty);

        sendDrag(cell(target), QEvent::DragEnter, {first, 5});
        sendDrag(cell(target), QEvent::Drop, {first, 5});
        // The drop is handed on from the event loop, not from inside the drag.
        QCOMPARE(state().board[target].state, CellState::Empty);
        QCoreApplication::processEvents();
        QCOMPARE(state().board[target].state, CellState::Occupied);
        QVERIFY(testing::settle(window()));
        QCOMPARE(state().board[target].placed, (PlacedTile{first, 5, 2}));
        QCOMPARE(cell(target)->picture(), picture(first, 2, 5));
        QCOMPARE(slot(first, 5)->picture(), nullptr);
        QVERIFY(item("mnuHelUndo")->isEnabled());

        const Seat second = state().currentSeat;
        QVERIFY(second != first);
        const Cell barred = firstCellIn(CellState::Blocked);
        QVERIFY(barred != kNoCell);
        sendDrag(cell(barred), QEvent::DragEnter, {second, 0});
        QCOMPARE(cell(barred)->picture(), &window().pixmaps().imgBlock());
        sendDrag(cell(barred), QEvent::DragLeave, {second, 0});

        const QImage before = screen();
        const GameState stateBefore = state();
        for (Cell refused : {barred, target}) {
            dragAndDrop(refused, second, 0);
            QCOMPARE(screen(), before);
            QVERIFY(state() == stateBefore);
            QVERIFY(item("mnuHelUndo")->isEnabled());
        }
    }

    // A free cell drawn anew under a drag that it took, as when a computer's tile put down there
    // loses its fight, shows the drag again from the drag's next move. The drag comes to the
    // window as the platform brings it, so the toolkit routes it to the cells.
    void aFreeCellDrawnAnewUnderADragShowsItAgainAtTheNextMove() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat first = state().currentSeat;
        dragAndDrop(cellAt(3, 3), first, 5);
        const Seat second = state().currentSeat;
        const Cell target = firstCellIn(CellState::Empty);
        std::unique_ptr<QMimeData> data(tileMimeData({second, 0}));
        QWindow* platformWindow = window().windowHandle();
        const QPoint centre = cell(target)->mapTo(&window(), cell(target)->rect().center());
        QDragEnterEvent enter(centre, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(platformWindow, &enter);
        QCOMPARE(cell(target)->picture(), picture(second, 0, 0));
        static_cast<GameView&>(window()).drawCell(target);
        QCOMPARE(cell(target)->picture(), nullptr);
        QDragMoveEvent move(centre + QPoint(1, 1), Qt::MoveAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        // The platform hands the move the answer that the enter gave.
        move.setDropAction(Qt::MoveAction);
        move.accept();
        QCoreApplication::sendEvent(platformWindow, &move);
        QCOMPARE(cell(target)->picture(), picture(second, 0, 0));
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(platformWindow, &leave);
        QCOMPARE(cell(target)->picture(), nullptr);
    }

    // The pointer shows whether a drop will be taken: a drag is accepted over a free cell only.
    void aDragIsAcceptedExactlyWhereTheDropWouldBeTaken_data() {
        QTest::addColumn<CellState>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a free cell") << CellState::Empty << true;
        QTest::newRow("a barred cell") << CellState::Blocked << false;
        QTest::newRow("an occupied cell") << CellState::Occupied << false;
    }
    void aDragIsAcceptedExactlyWhereTheDropWouldBeTaken() {
        QFETCH(CellState, kind);
        QFETCH(bool, accepted);
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        dragAndDrop(cellAt(3, 3), state().currentSeat, 5);
        const Cell over = firstCellIn(kind);
        QVERIFY(over != kNoCell);
        const GameState before = state();
        const auto [onEnter, onMove] = dragAnswers(cell(over), {state().currentSeat, 0});
        QCOMPARE(onEnter, accepted);
        QCOMPARE(onMove, accepted);
        QVERIFY(state() == before);
    }

    void menuStatesAndShortcutsThroughAGame() {
        QVERIFY(!opensDialog(QStringLiteral("confirmBox"), [this] { press(Qt::Key_X); }));
        QVERIFY(!opensDialog(QStringLiteral("frmEndGame"), [this] { press(Qt::Key_S); }));

        newGame({QStringLiteral("Ann"), QStringLiteral("Bob"), {}, {}});
        const Seat first = state().currentSeat;
        QVERIFY(turnIndicator()->isVisible());
        QCOMPARE(withoutIsolates(turnIndicator()->text()),
                 QString::fromStdString(state().seats[first].name) + QStringLiteral("'s turn"));
        QVERIFY(!item("mnuGamNew")->isVisible());
        QVERIFY(item("mnuGamEnd")->isVisible() && item("mnuGamEnd")->isEnabled());
        QVERIFY(!opensDialog(QStringLiteral("frmNewGame"), [this] { press(Qt::Key_N); }));

        dragAndDrop(cellAt(1, 1), first, 0);
        QVERIFY(item("mnuHelUndo")->isEnabled());
        press(Qt::Key_Z);
        QCOMPARE(state().board[cellAt(1, 1)].state, CellState::Empty);
        QCOMPARE(state().currentSeat, first);
        QCOMPARE(slot(first, 0)->picture(), picture(first, 0, 0));
        QVERIFY(!item("mnuHelUndo")->isEnabled());
        const GameState afterUndo = state();
        press(Qt::Key_Z);
        QVERIFY(state() == afterUndo);

        // End Game asks first; No changes nothing.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString question;
        whenOpen(QStringLiteral("confirmBox"), [&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            icon = box.icon();
            question = box.text();
            QCOMPARE(box.windowTitle(), QStringLiteral("End Current Game"));
            QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
            box.button(QMessageBox::No)->click();
        });
        press(Qt::Key_X);
        QTest::qWait(20);
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(question, QStringLiteral("Are you sure you want to end the current game?"));
        QVERIFY(state() == afterUndo);
        QTRY_COMPARE(QApplication::activeWindow(), &window());

        // Yes ends the game and shows the scores; Enter closes them.
        whenOpen(QStringLiteral("confirmBox"), [](QWidget& dialog) {
            static_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
        });
        bool scoresShown = false;
        whenOpen(QStringLiteral("frmEndGame"), [&scoresShown](QWidget& dialog) {
            scoresShown = true;
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        press(Qt::Key_X);
        QTest::qWait(20);
        QVERIFY(scoresShown);
        QVERIFY(state().gameOver);
        QTRY_COMPARE(QApplication::activeWindow(), &window());
        QVERIFY(item("mnuGamNew")->isVisible() && item("mnuGamNew")->isEnabled());
        QVERIFY(!item("mnuGamEnd")->isVisible());
        QVERIFY(item("mnuGamShow")->isEnabled());
        QVERIFY(!turnIndicator()->isVisible());
        for (Seat seat = 0; seat < kSeats; ++seat) {
            QVERIFY(!slot(seat, 0)->isVisible());
        }
        QVERIFY(!opensDialog(QStringLiteral("confirmBox"), [this] { press(Qt::Key_X); }));
        QVERIFY(opensDialog(QStringLiteral("frmEndGame"), [this] { press(Qt::Key_S); }));
        QTRY_COMPARE(QApplication::activeWindow(), &window());
    }

    void aComputerSeatMovesAfterTheHumansDropAndItsMoveCannotBeUndone() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        // Whoever was drawn first, Ann is to move once the dialog's call has returned.
        QCOMPARE(state().currentSeat, 0);
        auto tilesLeft = [this](Seat seat) {
            const auto& slots = state().racks[seat].slots;
            return std::count_if(slots.begin(), slots.end(),
                                 [](const RackSlot& s) { return s.available; });
        };
        const auto computerBefore = tilesLeft(2);
        const Cell target = firstCellIn(CellState::Empty);
        dragAndDrop(target, 0, 4);
        QVERIFY(testing::settle(window()));
        QCOMPARE(tilesLeft(0), kTiles - 1);
        QCOMPARE(tilesLeft(2), computerBefore - 1);
        QCOMPARE(state().currentSeat, 0);
        QCOMPARE(withoutIsolates(turnIndicator()->text()), QStringLiteral("Ann's turn"));
        QVERIFY(!item("mnuHelUndo")->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The drop is handed on from the event loop, and the computer's move may commit before that:
    // its pause must not show the dragged tile on a free cell.
    void aForeignDropInTheComputersLastWaitLeavesNoPreviewInItsPause() {
        const LateDrop late = dropInTheComputersLastWait();
        QVERIFY(late.cell != kNoCell);
        QCOMPARE(late.shownInPause, late.heldInPause);
    }

    // Made while the computer seat was to move, the drop is nobody's move once it is handed on,
    // when Ann is to move.
    void aForeignDropInTheComputersLastWaitIsNotPlayedInTheNextTurn() {
        const LateDrop late = dropInTheComputersLastWait();
        QVERIFY(late.freeAfterTheMove);
        QCOMPARE(state().board[late.cell].state, CellState::Empty);
        QVERIFY(state().racks[0].slots[0].available);
    }

    // Names as a player may enter them, with what the set-up keeps (the entry less its leading and
    // trailing spaces, or "computer") and what the labels show: the name on one line, as plain
    // text, never as markup or an access key.
    void aNameIsKeptAsEnteredAndShownAsPlainTextInItsPlace_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Entry>("how");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("computer");
        QTest::addColumn<QString>("shown");
        const QString nul(QChar(0));
        auto row = [](const char* name, const QString& entry, Entry how, const QString& stored,
                      bool computer, const QString& shown) {
            QTest::newRow(name) << entry << how << stored << computer << shown;
        };
        auto same = [&row](const char* name, const QString& entry, Entry how) {
            row(name, entry, how, entry, false, entry);
        };
        row("outer spaces go, inner ones stay", "  Ann  Lee  ", Entry::Typed, "Ann  Lee", false,
            "Ann  Lee");
        same("no-break spaces stay", "\u00A0Ann\u00A0", Entry::Typed);
        same("Arabic: the words after the name stay after it",
             "\u0639\u0628\u062F \u0627\u0644\u0644\u0647", Entry::Composed);
        same("Hebrew with a number", "\u05E9\u05E8\u05D4 2", Entry::Composed);
        same("Chinese", "\u738B\u5C0F\u660E", Entry::Composed);
        same("Cyrillic, typed", "\u0416\u0430\u043D\u043D\u0430", Entry::Typed);
        same("emoji of several code points",
             "\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F1EB\U0001F1F7\U0001F44D"
             "\U0001F3FD",
             Entry::Composed);
        // Combining marks beyond two on a letter are dropped, so that the name stays on its
        // line and inside its band.
        row("stacked combining marks: two on the letter",
            "Ze\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B\u030C\u0323\u0324"
            "\u0325\u0326\u0327\u0328",
            Entry::Pasted, "Ze\u0301\u0302", false, "Ze\u0301\u0302");
        same("two marks on each letter stay", "Vie\u0323\u0302t Nguye\u0302\u0303n", Entry::Pasted);
        row("line breaks pasted in: spaces, one line, and the menu bar keeps its height",
            "Ann\tLee\r\nSmith", Entry::Pasted, "Ann Lee  Smith", false, "Ann Lee  Smith");
        row("pasted U+0000 is dropped", "A" + nul + "B", Entry::Pasted, "AB", false, "AB");
        row("C1 controls: a next line is a space, the others are dropped",
            "A\u0085B\u0090\u009BC\u0080", Entry::Pasted, "A BC", false, "A BC");
        // Format characters are dropped before the name is kept, compared or shown: no name
        // reads as another, nor as "computer", through what cannot be seen.
        row("a right-to-left mark is dropped", "Ann\u200F", Entry::Pasted, "Ann", false, "Ann");
        row("a right-to-left override is dropped", "Ann\u202E", Entry::Pasted, "Ann", false, "Ann");
        row("an override before nnA: it reads nnA", "\u202EnnA", Entry::Pasted, "nnA", false,
            "nnA");
        row("a closing isolate mark is dropped", "ab\u2069\u05E9\u05DC", Entry::Pasted,
            "ab\u05E9\u05DC", false, "ab\u05E9\u05DC");
        row("an opening isolate mark is dropped", "\u05E9\u05DC\u2066ab", Entry::Pasted,
            "\u05E9\u05DCab", false, "\u05E9\u05DCab");
        row("isolates and embeddings are dropped", "\u2067ab\u202Bcd\u2069\u202C", Entry::Pasted,
            "abcd", false, "abcd");
        row("computer and a zero-width space: the computer", "computer\u200B", Entry::Pasted,
            "computer", true, "computer");
        row("a zero-width joiner inside a word is dropped: computer", "comp\u200Duter",
            Entry::Pasted, "computer", true, "computer");
        row("a soft hyphen and a word joiner are dropped", "An\u00ADn\u2060", Entry::Pasted, "Ann",
            false, "Ann");
        same("bold markup", "<b>x</b>", Entry::Typed);
        same("an image tag", "<img src=x>", Entry::Typed);
        same("an entity", "&amp;", Entry::Typed);
        same("an ampersand inside", "A&B", Entry::Typed);
        same("two ampersands", "&&", Entry::Typed);
        same("a lone ampersand", "&", Entry::Typed);
        same("bold markup before a word", "<b>Bold</b> Ann", Entry::Typed);
        same("an image of /dev/zero", "<img src=/dev/zero>", Entry::Typed);
        same("an image of a FIFO", "<img src=" + fifoPath() + ">", Entry::Pasted);
        same("a table and a style", "<table><tr><td style=\"color:red\">T</td></tr></table>",
             Entry::Pasted);
        same("entities", "&lt;b&gt;&#65;&nbsp;&quot;", Entry::Typed);
        row("spaces only: out of play", "   ", Entry::Typed, "", false, "");
        row("255 zero-width spaces: out of play", QString(255, QChar(0x200B)), Entry::Pasted, "",
            false, "");
        row("joiners, marks and a filler: out of play",
            "\u200D\u2060\uFEFF\u200E\u3164\uFE0F\u00A0\u3000", Entry::Pasted, "", false, "");
        row("a tab alone: out of play", "\t", Entry::Pasted, "", false, "");
        row("computer in mixed case with spaces", "  CoMpUtEr ", Entry::Typed, "computer", true,
            "computer");
        same("fullwidth COMPUTER is a person's name",
             "\uFF23\uFF2F\uFF2D\uFF30\uFF35\uFF34\uFF25\uFF32", Entry::Composed);
    }
    void aNameIsKeptAsEnteredAndShownAsPlainTextInItsPlace() {
        QFETCH(QString, entry);
        QFETCH(Entry, how);
        QFETCH(QString, stored);
        QFETCH(bool, computer);
        QFETCH(QString, shown);
        const bool inPlay = !stored.isEmpty();
        // The same game with a short name, or none, as everything but the name should look.
        const BlueNameSeen usual = playWithBlue(
            inPlay ? (computer ? QStringLiteral("computer") : QStringLiteral("A")) : QString(),
            Entry::Typed);
        openWindow();
        const BlueNameSeen seen = playWithBlue(entry, how);

        QCOMPARE(seen.boxText, entry);
        QCOMPARE(seen.newGameSize, QSize(255, 250));
        QCOMPARE(state().seats[0].name, stored.toStdString());
        QCOMPARE(state().seats[0].isComputer(), computer);
        QCOMPARE(seen.windowSize, usual.windowSize);
        QCOMPARE(window().centralWidget()->size(), QSize(792, 554));

        // Blue's name label: the name on one line, exactly as wide, centred on its place, and
        // nothing drawn beyond it.
        const LabelSeen& name = seen.name;
        QCOMPARE(name.shown, inPlay);
        if (inPlay) {
            QCOMPARE(name.text, shown);
            QCOMPARE(name.format, Qt::PlainText);
            QVERIFY(!name.hasBuddy);
            QCOMPARE(name.box.width(), QFontMetrics(name.font).horizontalAdvance(shown));
            QCOMPARE(name.box.top(), 440);
            QCOMPARE(name.box.height(), 20);
            QVERIFY(std::abs(name.box.left() + name.box.width() / 2.0 - 396) <= 1);
            const QRect visible = name.box.intersected(seen.client.rect());
            expectPlainInk(seen.client, name, kBackground, name.box.left() - visible.left(),
                           visible.width());
        }
        expectSameOutside(seen.client, usual.client, QRegion(name.box) + usual.name.box);

        // The turn indicator: on the menus' line, after them, inside the bar, the name set
        // apart from the words after it.
        const LabelSeen& indicator = seen.indicator;
        QCOMPARE(seen.bar.size(), usual.bar.size());
        QCOMPARE(indicator.box.top(), seen.menus.top());
        QCOMPARE(indicator.box.height(), seen.menus.height());
        QVERIFY(indicator.box.left() > seen.menus.right());
        QVERIFY(indicator.box.right() < seen.bar.width());
        QCOMPARE(indicator.format, Qt::PlainText);
        if (seen.blueToMove) {
            QCOMPARE(withoutIsolates(indicator.text),
                     withoutIsolates(shown) + QStringLiteral("'s turn"));
            QVERIFY(endsReadingInOrder(indicator.text, indicator.font, QStringLiteral("'s turn")));
        }
        expectSameOutside(seen.bar, usual.bar, QRegion(indicator.box) + usual.indicator.box);

        // Its tooltip: the whole text, read as plain text, and no wider than the screen.
        if (seen.blueToMove) {
            QVERIFY(seen.tip.shown);
            QVERIFY(!seen.tip.markup);
            QCOMPARE(seen.tip.text, QChar(0x2068) + shown + QChar(0x2069) + "'s turn");
            QVERIFY(seen.tip.size.width() <= seen.tip.screenWidth);
        }
        expectNoNameOverASlot();

        // The score table's row: the name cut to its fixed label, with an ellipsis when it is
        // too long for it; for a seat out of play no label, as nothing stands there to read.
        const LabelSeen& row = seen.scoresName;
        QCOMPARE(seen.scoresSize, QSize(319, 222));
        QCOMPARE(row.shown, inPlay);
        QCOMPARE(row.box, inPlay ? QRect(40, 56, 97, 17) : QRect());
        if (QFontMetrics(row.font).horizontalAdvance(shown) <= row.box.width()) {
            QCOMPARE(row.text, shown);
        } else {
            QVERIFY(row.text.endsWith(QChar(0x2026)));
            QVERIFY(shown.startsWith(row.text.chopped(1)));
        }
        QCOMPARE(row.format, Qt::PlainText);
        QVERIFY(!row.hasBuddy);
        expectPlainInk(seen.scores, row, systemWindowColour().rgb(), 0, row.box.width());
        expectSameOutside(seen.scores, usual.scores, QRegion(row.box));
        if (inPlay) {
            QCOMPARE(seen.scoresSpoken, "Blue player: " + oneLine(stored));
        }
    }

    // The turn indicator shows the whole of its words, "'s turn", after the menus and inside the
    // bar, and the whole name when it fits; a name too long for the space left is shortened in
    // its middle. The tooltip holds the whole text.
    void turnIndicatorShowsItsWordsWholeAndShortensANameTooLong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short") << "Ann" << false;
        QTest::newRow("medium") << QString(30, QLatin1Char('W')) << false;
        QTest::newRow("132 characters") << QString(132, QLatin1Char('W')) << true;
        QTest::newRow("over-long, right to left")
            << QString(200, QChar(0x05E9)) + QStringLiteral("ab") << true;
        QTest::newRow("over-long, closing an isolate it never opened")
            << QStringLiteral("ab\u2069") + QString(200, QChar(0x05E9)) << true;
        QTest::newRow("over-long, right to left, the shortening cutting out an isolate's close")
            << QString(2, QChar(0x05E9)) + QChar(0x2067) + QString(100, QChar(0x05E9)) +
                   QChar(0x2069) + QString(100, QLatin1Char('W'))
            << true;
    }
    void turnIndicatorShowsItsWordsWholeAndShortensANameTooLong() {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        QMenuBar* bar = window().menuBar();
        const QRect lastMenu = bar->actionGeometry(
            window().findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction());
        const int menusEnd = lastMenu.right();
        // Set twice, so that a text following a longer or shorter one is laid out afresh.
        window().setTurnIndicator("x", true);
        window().setTurnIndicator(name.toStdString(), true);
        QCoreApplication::processEvents();
        QLabel& indicator = *turnIndicator();
        const QRect shown = indicator.geometry();
        QVERIFY(indicator.isVisible());
        QVERIFY(shown.right() < bar->width());
        QVERIFY(shown.left() > menusEnd);
        // On the line of the menus' captions: as high and as tall as a menu item, text centred.
        QCOMPARE(shown.top(), lastMenu.top());
        QCOMPARE(shown.height(), lastMenu.height());
        QVERIFY(indicator.alignment() & Qt::AlignVCenter);

        const QString words = QStringLiteral("'s turn");
        const QString whole = QChar(0x2068) + shownName(name) + QChar(0x2069) + words;
        QCOMPARE(indicator.toolTip(), whole);
        QVERIFY(indicator.text().endsWith(QChar(0x2069) + words));
        QVERIFY(endsReadingInOrder(indicator.text(), indicator.font(), words));
        QVERIFY(indicator.fontMetrics().horizontalAdvance(indicator.text()) <=
                indicator.contentsRect().width());
        QCOMPARE(indicator.text() != whole, shortened);
        // A name exactly as wide as its room is kept whole.
        const QFontMetrics metrics(indicator.font());
        const QString shownWhole = shownName(name);
        QCOMPARE(
            fittedName(shownWhole, metrics, metrics.horizontalAdvance(shownWhole), Qt::ElideMiddle),
            shownWhole);
        if (shortened) {
            QVERIFY(indicator.text().contains(QChar(0x2026)));
            // It fills the space left, less a character or two.
            QVERIFY(shown.right() >= bar->width() - 40);
        }
        QCOMPARE(
            bar->actionGeometry(window().findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction())
                .right(),
            menusEnd);
    }

    // A name far too long for any place: its box takes the first 255 characters, and wherever it
    // is shown it is shortened with an ellipsis to what its place can show, keeping its ends.
    void aNameTooLongIsCutInItsBoxAndShortenedWhereShown_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Entry>("how");
        const QString mixed = QStringLiteral(
            "Ann \u05E9\u05E8\u05D4 \u738B\u5C0F\u660E \u0416\u0430\u043D\u043D\u0430 "
            "\U0001F469\u200D\U0001F469\u200D\U0001F467 Ze\u0301\u0302 \u0639\u0628\u062F ");
        QString longMixed;
        while (longMixed.size() < 100000) {
            longMixed += mixed;
        }
        QTest::newRow("100,000 characters of mixed scripts, pasted")
            << longMixed.left(100000) << Entry::Pasted;
        QTest::newRow("100,000 characters, pasted")
            << QString(100000, QLatin1Char('W')) << Entry::Pasted;
        QTest::newRow("1,000,000 characters, pasted")
            << QString(1000000, QLatin1Char('W')) << Entry::Pasted;
        QTest::newRow("300 characters, typed") << QString(300, QLatin1Char('W')) << Entry::Typed;
        QTest::newRow("255 Hebrew letters in words, pasted")
            << QStringLiteral("\u05E9\u05E8\u05D4\u05D0 ").repeated(51) << Entry::Pasted;
        QTest::newRow("emoji past the limit, composed")
            << QString(100, QLatin1Char('W')) + QString(200, QChar(0x263A)) +
                   QStringLiteral("\U0001F600").repeated(100)
            << Entry::Composed;
    }
    void aNameTooLongIsCutInItsBoxAndShortenedWhereShown() {
        QFETCH(QString, entry);
        QFETCH(Entry, how);
        // The first 255 characters, whole code points.
        qsizetype units = 0;
        for (int points = 0; points < kNameBoxLimit && units < entry.size(); ++points) {
            units += entry[units].isHighSurrogate() ? 2 : 1;
        }
        const QString kept = entry.left(units);

        const BlueNameSeen seen = playWithBlue(entry, how);
        QCOMPARE(seen.boxText, kept);
        const QString name = QString::fromStdString(state().seats[0].name);
        QCOMPARE(name, kept.trimmed());

        // Shortened in its middle where it is shown, the two ends kept.
        auto keepsItsEnds = [&name](const QString& text) {
            const qsizetype dots = text.indexOf(QChar(0x2026));
            return dots > 0 && dots + 1 < text.size() && name.startsWith(text.left(dots)) &&
                   name.endsWith(withoutIsolates(text.mid(dots + 1)));
        };
        // Blue's label stays between Green's and Black's columns.
        QVERIFY(keepsItsEnds(seen.name.text));
        QVERIFY(seen.name.box.left() >= 113 && seen.name.box.right() < 688);
        expectNoNameOverASlot();
        QCOMPARE(seen.name.box.width(),
                 QFontMetrics(seen.name.font).horizontalAdvance(seen.name.text));
        if (seen.blueToMove) {
            const LabelSeen& indicator = seen.indicator;
            QVERIFY(indicator.text.endsWith(QStringLiteral("'s turn")));
            QVERIFY(keepsItsEnds(indicator.text.chopped(8).mid(1)));
            QVERIFY(QFontMetrics(indicator.font).horizontalAdvance(indicator.text) <=
                    indicator.box.width());
            // The tooltip holds the whole name, in lines that fit the screen.
            QVERIFY(seen.tip.shown);
            QCOMPARE(seen.tip.text, QChar(0x2068) + shownName(name) + QChar(0x2069) + "'s turn");
            QVERIFY2(seen.tip.size.width() <= seen.tip.screenWidth / 2 + 20,
                     qPrintable(QStringLiteral("%1 px wide").arg(seen.tip.size.width())));
        }
        // The score table's name ends in an ellipsis within its label.
        const LabelSeen& row = seen.scoresName;
        QCOMPARE(row.box, QRect(40, 56, 97, 17));
        QVERIFY(row.text.endsWith(QChar(0x2026)));
        QVERIFY(name.startsWith(row.text.chopped(1)));
        QVERIFY(QFontMetrics(row.font).horizontalAdvance(row.text) <= row.box.width());
    }

    // Names as long as a box takes, in every seat: each label stays in its own band, and a click
    // on any slot of the seat to move, sent through the window as the pointer sends it, turns
    // that slot's tile (Blue's long name once covered Green's and Black's slots 7 and 15).
    void longNamesCoverNoRackSlotNorTakeItsClicks_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Latin") << QString(255, QLatin1Char('W'));
        QTest::newRow("right to left") << QString(255, QChar(0x05E9));
    }
    void longNamesCoverNoRackSlotNorTakeItsClicks() {
        QFETCH(QString, name);
        // Played until the seat drawn to move is Green or Black, whose columns Blue's name
        // reached over; a later game starts in a window of its own.
        for (int game = 0; game < 8; ++game) {
            if (game > 0) {
                openWindow();
            }
            // Four names of the longest length, each its own.
            auto own = [&name](int seat) { return name.chopped(1) + QChar(u'1' + seat); };
            newGame({own(0), own(1), own(2), own(3)});
            QCoreApplication::processEvents();
            expectNoNameOverASlot();
            const Seat seat = state().currentSeat;
            if (seat == 1 || seat == 3) {
                break;
            }
        }
        const Seat seat = state().currentSeat;
        for (TileId tile = 0; tile < kTiles; ++tile) {
            RackSlotBox* box = slot(seat, tile);
            QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              box->mapTo(&window(), box->rect().center()));
            QCOMPARE(state().racks[seat].slots[tile].rotation, 1);
        }
    }

    void busyPointerIsOnOrOffAndDialogsShowTheOrdinaryPointer() {
        window().setBusy(true);
        window().setBusy(true);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        bool ordinaryInDialog = false;
        QRect frame;
        whenOpen(QStringLiteral("frmAbout"), [&](QWidget& dialog) {
            ordinaryInDialog = QApplication::overrideCursor() == nullptr;
            frame = dialog.frameGeometry();
            static_cast<QDialog&>(dialog).accept();
        });
        item("mnuHelAbout")->trigger();
        testing::waitForDialogs();
        QVERIFY(ordinaryInDialog);
        // Opened centred on the screen, frame included.
        const QRect screenArea = window().screen()->geometry();
        QCOMPARE(frame.topLeft(),
                 QPoint(screenArea.x() + (screenArea.width() - frame.width()) / 2,
                        screenArea.y() + (screenArea.height() - frame.height()) / 2));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QTRY_COMPARE(QApplication::activeWindow(), &window());
        window().setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        window().setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The window asked to close, as a window manager asks, from inside the modal loop of a
    // dialog: the program's own loop ends, with status 0, and the dialog with it. The toolkit
    // used to drop such a request under a modal dialog, and nothing closed. On X the request is
    // the window manager's WM_DELETE_WINDOW message through the X server (the
    // main_window_close_request test runs this under a virtual X server); without a window
    // manager to ask, the window is closed directly.
    void aCloseRequestUnderADialogEndsTheProgram_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the New Game dialog") << "frmNewGame";
        QTest::newRow("the End Game question") << "confirmBox";
        QTest::newRow("the End of Game dialog") << "frmEndGame";
    }
    void aCloseRequestUnderADialogEndsTheProgram() {
        QFETCH(QString, dialog);
        if (dialog != QLatin1String("frmNewGame")) {
            whenOpen(QStringLiteral("frmNewGame"), [this](QWidget& newGame) {
                newGame.findChild<QLineEdit*>(QStringLiteral("txtPlayer_0"))
                    ->setText(QStringLiteral("Ann"));
                newGame.findChild<QLineEdit*>(QStringLiteral("txtPlayer_2"))
                    ->setText(QStringLiteral("computer"));
                newGame.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
                QTimer::singleShot(0, m_window.get(),
                                   [this] { m_window->controller().onEndGameCommand(); });
            });
        }
        if (dialog == QLatin1String("frmEndGame")) {
            whenOpen(QStringLiteral("confirmBox"), [](QWidget& question) {
                static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click();
            });
        }
        whenOpen(dialog, [this](QWidget&) {
            QTimer::singleShot(0, m_window.get(), [this] { requestClose(*m_window); });
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        window().start();
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(watchdog.isActive());
        QVERIFY(!window().isVisible());
        QVERIFY(closed());
        QCOMPARE(openDialog(dialog), nullptr);
    }

    // The help lives beside the game: input reaches it through the window system while a dialog
    // blocks the main window, and Esc closes it there.
    void theHelpTakesInputWhileADialogBlocksTheGame_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the New Game dialog") << "frmNewGame";
        QTest::newRow("the About box") << "frmAbout";
    }
    void theHelpTakesInputWhileADialogBlocksTheGame() {
        QFETCH(QString, dialog);
        press(Qt::Key_F1, Qt::NoModifier);
        auto* viewer = window().findChild<HelpViewer*>();
        QVERIFY(viewer != nullptr && viewer->isVisible());
        bool helpClosed = false;
        bool gameBlocked = false;
        bool dialogStayed = false;
        whenOpen(dialog, [&](QWidget& open) {
            // A click on the game's menu bar is dropped: no menu opens.
            QMenuBar* bar = window().menuBar();
            const QRect game = bar->actionGeometry(bar->actions().first());
            QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              bar->mapTo(&window(), game.center()));
            gameBlocked = QApplication::activePopupWidget() == nullptr;
            // The click gives the keyboard back to the dialog once the click has been handled;
            // that happens first, as it would before a player could reach for the help.
            QCoreApplication::processEvents();
            // The help, clicked into, takes the keys.
            viewer->activateWindow();
            if (QTest::qWaitForWindowActive(viewer)) {
                QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
            }
            helpClosed = !viewer->isVisible();
            dialogStayed = open.isVisible();
            static_cast<QDialog&>(open).reject();
        });
        if (dialog == QLatin1String("frmNewGame")) {
            item("mnuGamNew")->trigger();
            testing::waitForDialogs();
        } else {
            item("mnuHelAbout")->trigger();
            testing::waitForDialogs();
        }
        QVERIFY(helpClosed);
        QVERIFY(gameBlocked);
        QVERIFY(dialogStayed);
    }

    // A window manager that minimises a dialog all the same must not leave the program out of
    // reach: the dialog and the main window come back at once.
    void aMinimisedDialogComesBackWithTheMainWindow_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the New Game dialog") << "frmNewGame";
        QTest::newRow("the About box") << "frmAbout";
        QTest::newRow("the End Game question") << "confirmBox";
    }
    void aMinimisedDialogComesBackWithTheMainWindow() {
        QFETCH(QString, dialog);
        if (dialog == QLatin1String("confirmBox")) {
            newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        }
        bool minimised = false;
        bool restored = false;
        whenOpen(dialog, [&](QWidget& open) {
            window().setWindowState(Qt::WindowMinimized);
            open.setWindowState(Qt::WindowMinimized);
            minimised = open.isMinimized();
            restored = QTest::qWaitFor(
                [&] { return !open.isMinimized() && !window().isMinimized() && open.isVisible(); },
                2000);
            dismiss(open);
        });
        openFromItsMenu(dialog);
        testing::waitForDialogs();
        QVERIFY(minimised);
        QVERIFY(restored);
    }

    // Every dialog is a transient child of the main window, so that a compositor that places
    // windows itself puts it over the game; and opening it leaves the main window's client area
    // and menu bar without native windows of their own. (Made native, as winId() on a dialog
    // makes its parent's children, they were drawn on Wayland with their damage misplaced and
    // only the first of them flushed: the board stayed stale after a game set up in New Game.)
    void aDialogIsTheMainWindowsTransientChildAndLeavesItsChildrenAlien_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the New Game dialog") << "frmNewGame";
        QTest::newRow("the About box") << "frmAbout";
        QTest::newRow("the End Game question") << "confirmBox";
        QTest::newRow("the End of Game dialog") << "frmEndGame";
    }
    void aDialogIsTheMainWindowsTransientChildAndLeavesItsChildrenAlien() {
        QFETCH(QString, dialog);
        if (dialog != QLatin1String("frmNewGame") && dialog != QLatin1String("frmAbout")) {
            newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        }
        QWindow* transientParent = nullptr;
        bool seen = false;
        whenOpen(dialog, [&](QWidget& open) {
            seen = true;
            transientParent =
                open.windowHandle() != nullptr ? open.windowHandle()->transientParent() : nullptr;
            dismiss(open);
        });
        openFromItsMenu(dialog);
        // The dialogs open without a loop of their own: their answers come from the event loop.
        QTRY_VERIFY(seen);
        QVERIFY(testing::dialogsAnswered());
        QCOMPARE(transientParent, window().windowHandle());
        for (QWidget* child :
             {window().centralWidget(), static_cast<QWidget*>(window().menuBar())}) {
            QVERIFY2(!child->testAttribute(Qt::WA_NativeWindow) && child->internalWinId() == 0,
                     qPrintable(child->objectName() + QStringLiteral(" has a native window")));
        }
    }

    // Quitting ends the application's event loops, so these come last.
    void helpOpensAndQuitClosesItWithTheWindow() {
        item("mnuHelIndex")->trigger();
        auto* viewer = window().findChild<HelpViewer*>();
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->browser().toPlainText(),
                 QStringLiteral("No help file was found at ") + helpFilePath());
        item("mnuGamQuit")->trigger();
        QVERIFY(!viewer->isVisible());
        QVERIFY(!window().isVisible());
        QVERIFY(closed());
    }

    void closingTheWindowQuitsAndClosesTheHelp() {
        press(Qt::Key_F1, Qt::NoModifier);
        auto* viewer = window().findChild<HelpViewer*>();
        QVERIFY(viewer != nullptr && viewer->isVisible());
        QVERIFY(window().close());
        QVERIFY(!viewer->isVisible());
        QVERIFY(closed());
        QVERIFY(state().gameOver);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::MainWindowTest)
#include "main_window_test.moc"
