// Keyboard play in the main window: sequences of keys against what the board, the racks, the
// preview and the marks show afterwards, the marks' place on screen, and keys at times when no
// person is to move. Games are played on a clock that never waits.
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include "seams/random.h"
#include "ui/board/board_geometry.h"
#include "ui/board/picture_boxes.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarnivel {

using testing::whenOpen;

namespace {

// A clock that never waits, and runs `atLook` each time a computer move looks at it, that is
// while the computer thinks (or, under the program's own clock, while a pause runs).
class LookingClock final : public Clock {
public:
    std::function<void()> atLook;
    // How far each look moves the time on.
    double step = 1.0;
    int looks = 0;

    double now() override {
        ++looks;
        if (atLook) {
            atLook();
        }
        return m_now += step;
    }
    void pause(double seconds) override { m_now += seconds; }
    std::uint64_t seed() override { return 12345; }

private:
    double m_now = 0;
};

int keyOf(const QString& word) {
    static const std::map<QString, int> kKeys{
        {QStringLiteral("Left"), Qt::Key_Left},   {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Space"), Qt::Key_Space}, {QStringLiteral("Enter"), Qt::Key_Return},
        {QStringLiteral("Pad"), Qt::Key_Enter},   {QStringLiteral("Esc"), Qt::Key_Escape},
    };
    const auto found = kKeys.find(word);
    return found == kKeys.end() ? Qt::Key_unknown : found->second;
}

// A key of a sequence: a word of keyOf, "Held" for an Enter repeated by the keyboard as it is
// held down, or "Keypad" and a word for that key on the keypad, as the keyboard reports it.
struct KeyPress {
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
};

KeyPress keyPressOf(QString word) {
    if (word == QLatin1String("Held")) {
        return {Qt::Key_Return, Qt::NoModifier, true};
    }
    const QLatin1String keypad("Keypad");
    if (word.startsWith(keypad)) {
        return {keyOf(word.mid(keypad.size())), Qt::KeypadModifier, false};
    }
    return {keyOf(word), Qt::NoModifier, false};
}

}  // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<LookingClock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    // A fresh window whose clock moves on by half a second at each look, so that the pauses,
    // which hold the input back, last a few looks of the event loop.
    void reopenOnTheProgramsClock() {
        m_window.reset();
        m_clock->step = 0.5;
        m_window = testing::openMainWindow(*m_clock, *m_random);
        QVERIFY(m_window != nullptr);
    }
    // Runs `input` once, from the event loop, at the first look of the clock after this call.
    void atTheNextLook(std::function<void()> input) {
        m_clock->atLook = [this, input] {
            QMetaObject::invokeMethod(m_window.get(), input, Qt::QueuedConnection);
            // Last, for this ends the lambda that runs.
            m_clock->atLook = {};
        };
    }

    const GameState& state() { return m_window->controller().state(); }
    // A tile dragged in from another program and dropped on the first free cell, as the window
    // system delivers it to the window.
    void dropFromAnotherProgram(DraggedTile tile) {
        Cell target = kNoCell;
        for (Cell c = kBoardCells - 1; c >= 0; --c) {
            if (state().board[c].state == CellState::Empty) {
                target = c;
            }
        }
        BoardCellBox* box = cell(target);
        const QPoint at = box->mapTo(m_window.get(), box->rect().center());
        const std::unique_ptr<QMimeData> data(tileMimeData(tile));
        QWindow* window = m_window->windowHandle();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
    }
    bool closed() { return m_window->controller().phase() == TurnController::Phase::Closed; }
    std::uint64_t steps() { return m_window->controller().steps(); }
    BoardCellBox* cell(Cell cell) { return testing::cellBox(*m_window, cell); }
    RackSlotBox* slot(Seat seat, TileId slot) { return testing::slotBox(*m_window, seat, slot); }
    QWidget* selectionMark() {
        return m_window->findChild<QWidget*>(QStringLiteral("keySelection"));
    }
    QWidget* cursorMark() { return m_window->findChild<QWidget*>(QStringLiteral("keyCursor")); }
    const QPixmap* picture(Seat seat, Rotation rotation, TileId tile) {
        return &m_window->pixmaps().imgSource(pictureIndex(seat, rotation, tile));
    }
    // The picture that the game holds for a cell, without any preview.
    const QPixmap* gamePicture(Cell at) {
        const BoardCell& held = state().board[at];
        switch (held.state) {
            case CellState::Blocked:
                return &m_window->pixmaps().imgBlock();
            case CellState::Occupied:
                return picture(held.placed.owner, held.placed.rotation, held.placed.tile);
            default:
                return nullptr;
        }
    }
    QImage screen() { return m_window->centralWidget()->grab().toImage(); }

    void newGame(const std::array<QString, kSeats>& entries) {
        QVERIFY(testing::playThroughNewGame(*m_window, entries));
    }

    void keys(const QString& sequence) {
        for (const QString& word : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const KeyPress press = keyPressOf(word);
            QVERIFY2(press.key != Qt::Key_unknown, qPrintable(word));
            if (press.autoRepeat) {
                QTest::simulateEvent(m_window.get(), true, press.key, press.modifiers, QString(),
                                     true);
            } else {
                QTest::keyClick(m_window.get(), Qt::Key(press.key), press.modifiers);
            }
            // Each key's placement, pause and computer turns are over before the next key.
            QVERIFY(testing::settle(*m_window));
        }
    }

    // The slot that the selection mark stands around, of the seat to move, if it shows.
    std::optional<TileId> markedSlot() {
        if (!selectionMark()->isVisible()) {
            return std::nullopt;
        }
        for (TileId s = 0; s < kTiles; ++s) {
            const QRect picture(slotPosition(state().currentSeat, s),
                                QSize(kPictureSize, kPictureSize));
            if (selectionMark()->geometry().center() == picture.center()) {
                return s;
            }
        }
        return kTiles;
    }
    std::optional<Cell> markedCell() {
        if (!cursorMark()->isVisible()) {
            return std::nullopt;
        }
        for (Cell c = 0; c < kBoardCells; ++c) {
            if (cursorMark()->geometry() == QRect(cellPosition(c), QSize(kBoxSize, kBoxSize))) {
                return c;
            }
        }
        return kNoCell;
    }

    // Every cell shows what the game holds, except a free cell under the cursor, which shows the
    // selected tile at its slot's rotation.
    void expectBoardShowsGameAndPreview() {
        const std::optional<Cell> cursor = markedCell();
        const std::optional<TileId> selected = markedSlot();
        for (Cell c = 0; c < kBoardCells; ++c) {
            const QPixmap* expected = gamePicture(c);
            if (cursor == c && state().board[c].state == CellState::Empty) {
                QVERIFY(selected.has_value());
                const Seat seat = state().currentSeat;
                expected = picture(seat, state().racks[seat].slots[*selected].rotation, *selected);
            }
            QVERIFY2(cell(c)->picture() == expected, qPrintable(QStringLiteral("cell %1").arg(c)));
        }
    }

private Q_SLOTS:
    void init() {
        m_clock = std::make_unique<LookingClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = testing::openMainWindow(*m_clock, *m_random);
        QVERIFY(m_window != nullptr);
    }
    void cleanup() { m_window.reset(); }

    // Two people, Ann (Blue) and Bob (Red), on the five-by-five board of rows and columns 1..5;
    // the columns are addSequenceColumns'.
    void keySequences_data() {
        addSequenceColumns();

        QTest::newRow("no key: no marks") << "" << -1 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("Right selects the next tile") << "Right" << 1 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("Left wraps to the last tile") << "Left" << 16 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("seventeen Rights come round again")
            << QStringLiteral("Right ").repeated(17) << 0 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("Up and Down in the rack do nothing")
            << "Up Down" << -1 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("Space turns the selected tile")
            << "Right Space Space" << 1 << 2 << -1 << -1 << 0 << true;
        QTest::newRow("Enter takes it to the centre")
            << "Right Enter" << 1 << 0 << 3 << 3 << 0 << true;
        QTest::newRow("keypad Enter too") << "Pad" << 0 << 0 << 3 << 3 << 0 << true;
        QTest::newRow("the keypad's Enter and arrows, as the keypad sends them")
            << "KeypadEnter KeypadUp KeypadLeft KeypadSpace" << 0 << 1 << 2 << 2 << 0 << true;
        QTest::newRow("Enter held down takes the tile once, and places nothing")
            << "Enter Held Held" << 0 << 0 << 3 << 3 << 0 << true;
        QTest::newRow("arrows move the cursor")
            << "Enter Up Left Left" << 0 << 0 << 2 << 1 << 0 << true;
        QTest::newRow("the cursor stops at the top edge")
            << "Enter Up Up Up Up" << 0 << 0 << 1 << 3 << 0 << true;
        QTest::newRow("the cursor stops at the right edge")
            << "Enter Right Right Right Right Down Down Down" << 0 << 0 << 5 << 5 << 0 << true;
        QTest::newRow("Space on the board turns the tile and its preview")
            << "Enter Left Space" << 0 << 1 << 3 << 2 << 0 << true;
        QTest::newRow("Esc takes the tile back")
            << "Enter Right Esc" << 0 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("Esc, then the rack again")
            << "Enter Esc Right" << 1 << 0 << -1 << -1 << 0 << true;
        QTest::newRow("Enter places the tile, the next seat starts on its lowest tile")
            << "Right Space Enter Down Enter" << 0 << 0 << -1 << -1 << 1 << false;
        QTest::newRow("refused on a cell holding a tile")
            << "Enter Enter Enter Enter" << 0 << 0 << 3 << 3 << 1 << false;
        QTest::newRow("refused on a barred cell")
            << "Enter Enter Enter Right Enter" << 0 << 0 << 3 << 4 << 1 << false;
        QTest::newRow("the next seat's tile, after a refusal, to a free cell")
            << "Enter Enter Right Space Enter Right Right" << 1 << 1 << 3 << 5 << 1 << false;
        QTest::newRow("and placed there: the first seat starts on its lowest tile left")
            << "Enter Enter Right Space Enter Right Right Enter" << 1 << 0 << -1 << -1 << 2 << true;
    }

    void keySequences() { playSequence({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}}); }

    // The same in other games: `players`, the New Game dialog's entries from Blue's on;
    // `starts`, the seat that must begin (-1: any).
    void keySequencesInOtherGames_data() {
        addSequenceColumns();
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<int>("starts");
        const QStringList four{"Ann", "Cy", "Bob", "Di"};
        // The window's clock draws Red's place to begin, so Blue begins when only Blue and
        // Green play: the first key of the first game, where the keyboard has had no turn yet.
        const QStringList blueAndGreen{"Ann", "Cy", "", ""};
        QTest::newRow("four seats: the cursor stops at the bottom edge")
            << "Enter Down Down Down Down" << 0 << 0 << 6 << 3 << 0 << true << four << -1;
        QTest::newRow("four seats: the cursor stops at the right edge")
            << "Enter Right Right Right Right" << 0 << 0 << 3 << 6 << 0 << true << four << -1;
        QTest::newRow("four seats: and at the left and top edges")
            << "Enter Left Left Left Left Up Up Up Up" << 0 << 0 << 0 << 0 << 0 << true << four
            << -1;
        QTest::newRow("Blue begins the first game: Enter as the first key")
            << "Enter" << 0 << 0 << 3 << 3 << 0 << true << blueAndGreen << 0;
        QTest::newRow("Blue begins the first game: Space as the first key")
            << "Space" << 0 << 1 << -1 << -1 << 0 << true << blueAndGreen << 0;
    }
    void keySequencesInOtherGames() {
        QFETCH(QStringList, players);
        QFETCH(int, starts);
        QCOMPARE(players.size(), kSeats);
        playSequence({players[0], players[1], players[2], players[3]}, starts);
    }

private:
    // `sequence`: the keys, by the words of keyPressOf; `selected`: the slot the selection
    // marks, of the seat to move at the end (-1: no mark); `rotation`: that slot's rotation; the
    // cursor's row and column (-1: no cursor); `placed`: the tiles on the board; `firstToMove`:
    // whether the seat that began is still to move.
    static void addSequenceColumns() {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("placed");
        QTest::addColumn<bool>("firstToMove");
    }

    // Plays the keys of the data row in a new game of `entries`, which `starts` begins (-1: any
    // seat), and checks what the game and the window show afterwards.
    void playSequence(const std::array<QString, kSeats>& entries, int starts = -1) {
        QFETCH(QString, sequence);
        QFETCH(int, selected);
        QFETCH(int, rotation);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, placed);
        QFETCH(bool, firstToMove);

        newGame(entries);
        const Seat first = state().currentSeat;
        if (starts >= 0) {
            QCOMPARE(first, starts);
        }
        const GameState before = state();
        const std::uint64_t stepsBefore = steps();
        keys(sequence);

        QCOMPARE(state().currentSeat == first, firstToMove);
        const Seat seat = state().currentSeat;
        QCOMPARE(markedSlot(), selected < 0 ? std::nullopt : std::optional<TileId>(selected));
        if (selected >= 0) {
            QCOMPARE(state().racks[seat].slots[selected].rotation, rotation);
            QCOMPARE(slot(seat, selected)->picture(), picture(seat, rotation, selected));
        }
        QCOMPARE(markedCell(), row < 0 ? std::nullopt : std::optional<Cell>(cellAt(row, column)));
        int tiles = 0;
        for (Cell c = 0; c < kBoardCells; ++c) {
            tiles += state().board[c].state == CellState::Occupied ? 1 : 0;
        }
        QCOMPARE(tiles, placed);
        if (placed == 0) {
            QVERIFY(state().board == before.board);
            QCOMPARE(steps(), stepsBefore);
        }
        expectBoardShowsGameAndPreview();
    }

private Q_SLOTS:
    // The side racks stand in two columns of eight (slots 0..7, then 8..15) with slot 16 below,
    // midway: the arrows move the selection as the tiles stand, Up and Down along a column,
    // Left and Right across to the tile level with it, stopping at the rack's edges. Two people,
    // Gil (Green) and Kim (Black).
    void sideRacksFollowTheirColumns_data() {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("selected");
        QTest::newRow("Down selects the tile below") << "Down" << 1;
        QTest::newRow("Right goes across") << "Right" << 8;
        QTest::newRow("Right then Down") << "Right Down" << 9;
        QTest::newRow("Right and Left undo each other") << "Down Right Left" << 1;
        QTest::newRow("Up at the top stays") << "Up" << 0;
        QTest::newRow("Left at the left edge stays") << "Left" << 0;
        QTest::newRow("Right at the right edge stays") << "Right Right" << 8;
        QTest::newRow("down the first column to the last tile")
            << QStringLiteral("Down ").repeated(8) << 16;
        QTest::newRow("Down at the foot stays") << QStringLiteral("Down ").repeated(9) << 16;
        QTest::newRow("down the second column to the last tile")
            << QStringLiteral("Right ") + QStringLiteral("Down ").repeated(8) << 16;
        QTest::newRow("Up from the last tile") << QStringLiteral("Down ").repeated(8) + "Up" << 7;
        QTest::newRow("Right from the last tile")
            << QStringLiteral("Down ").repeated(8) + "Right" << 15;
        QTest::newRow("Down after a turn and Enter moves the cursor, not the selection")
            << "Down Space Enter Down" << 1;
    }

    void sideRacksFollowTheirColumns() {
        QFETCH(QString, sequence);
        QFETCH(int, selected);
        newGame({QString(), QStringLiteral("Gil"), QString(), QStringLiteral("Kim")});
        const Seat first = state().currentSeat;
        QVERIFY(first == 1 || first == 3);
        keys(sequence);
        QCOMPARE(state().currentSeat, first);
        QCOMPARE(markedSlot(), std::optional<TileId>(selected));
        expectBoardShowsGameAndPreview();
    }

    // A placement by keyboard is the move a drop makes: the tile at its rotation on the cell,
    // the slot emptied, the turn passed, Undo on.
    void enterPlacesAsADropDoes() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat first = state().currentSeat;
        keys(QStringLiteral("Right Right Space Enter Down Left Space Enter"));
        const BoardCell& placed = state().board[cellAt(4, 2)];
        QCOMPARE(placed.state, CellState::Occupied);
        QCOMPARE(placed.placed, (PlacedTile{first, 2, 2}));
        QVERIFY(!state().racks[first].slots[2].available);
        QCOMPARE(slot(first, 2)->picture(), nullptr);
        QCOMPARE(cell(cellAt(4, 2))->picture(), picture(first, 2, 2));
        QVERIFY(state().currentSeat != first);
        QVERIFY(commandState(state(), Command::Undo).on);
    }

    // The marks stand around the slot's picture and on the cell's frame, and change no pixel of
    // any picture: only the rings differ from the screen without them.
    void marksLeaveEveryPictureAlone() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        keys(QStringLiteral("Enter Enter Enter Right"));
        const Seat seat = state().currentSeat;
        const QImage marked = screen();
        keys(QStringLiteral("Esc"));
        QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(5, 300));
        QVERIFY(!selectionMark()->isVisible() && !cursorMark()->isVisible());
        const QImage plain = screen();

        const QRect box(cellPosition(cellAt(3, 4)), QSize(kBoxSize, kBoxSize));
        const QRect ring =
            QRect(slotPosition(seat, 0), QSize(kPictureSize, kPictureSize)).adjusted(-4, -4, 4, 4);
        QRegion marks = QRegion(box).subtracted(box.adjusted(1, 1, -1, -1));
        marks += QRegion(ring).subtracted(ring.adjusted(2, 2, -2, -2));
        int changed = 0;
        const qreal scale = marked.devicePixelRatio();
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (marked.pixel(x, y) != plain.pixel(x, y)) {
                    const QPoint at(static_cast<int>(x / scale), static_cast<int>(y / scale));
                    QVERIFY2(
                        marks.contains(at),
                        qPrintable(QStringLiteral("pixel %1, %2 changed").arg(at.x()).arg(at.y())));
                    ++changed;
                }
            }
        }
        QVERIFY(changed > 0);
        // Yellow on the frame of the barred cell, around its picture.
        QCOMPARE(marked.pixel(box.topLeft() * scale), qRgb(255, 255, 0));
    }

    // The board cursor stands out on every cell it can stand on: a free cell showing the
    // tile, a barred cell, a cell holding a tile. Against every colour beside it, inside the
    // box or out, some of its colours reach 3:1.
    void theCursorStandsOutOnEveryCell() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        keys(QStringLiteral("Enter Enter"));
        const auto luminance = [](QRgb rgb) {
            const auto channel = [](int v) {
                const double c = v / 255.0;
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
                   0.0722 * channel(qBlue(rgb));
        };
        const auto contrast = [&](QRgb a, QRgb b) {
            const double la = luminance(a);
            const double lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // The centre holds Ann's tile, (3, 4) is barred, (3, 5) is free.
        for (const QString& move :
             {QStringLiteral("Enter"), QStringLiteral("Right"), QStringLiteral("Right")}) {
            keys(move);
            const QImage shown = screen();
            QCOMPARE(shown.devicePixelRatio(), 1.0);
            const QRect box = cursorMark()->geometry();
            std::set<QRgb> ring;
            std::set<QRgb> beside;
            for (int i = 0; i < kBoxSize; ++i) {
                for (const auto& [on, in, out] :
                     {std::tuple{QPoint(box.left() + i, box.top()), QPoint(0, 1), QPoint(0, -1)},
                      std::tuple{QPoint(box.left() + i, box.bottom()), QPoint(0, -1), QPoint(0, 1)},
                      std::tuple{QPoint(box.left(), box.top() + i), QPoint(1, 0), QPoint(-1, 0)},
                      std::tuple{QPoint(box.right(), box.top() + i), QPoint(-1, 0),
                                 QPoint(1, 0)}}) {
                    ring.insert(shown.pixel(on));
                    if (box.adjusted(1, 1, -1, -1).contains(on + in)) {
                        beside.insert(shown.pixel(on + in));
                    }
                    if (!box.contains(on + out) && shown.rect().contains(on + out)) {
                        beside.insert(shown.pixel(on + out));
                    }
                }
            }
            for (const QRgb colour : beside) {
                const bool standsOut = std::any_of(ring.begin(), ring.end(), [&](QRgb mark) {
                    return contrast(mark, colour) >= 3.0;
                });
                QVERIFY2(standsOut, qPrintable(QStringLiteral("after %1: nothing of the cursor "
                                                              "stands out against #%2")
                                                   .arg(move)
                                                   .arg(colour, 6, 16, QLatin1Char('0'))));
            }
        }
    }

    // Enter on a cell that does not take the tile turns the cursor red for a moment.
    void aRefusedEnterShowsOnTheCursor() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        keys(QStringLiteral("Enter Enter Enter"));
        const QPoint corner = cursorMark()->geometry().topLeft();
        QCOMPARE(screen().pixel(corner), qRgb(255, 255, 0));
        keys(QStringLiteral("Enter"));
        QCOMPARE(markedCell(), std::optional<Cell>(cellAt(3, 3)));
        QCOMPARE(screen().pixel(corner), qRgb(255, 0, 0));
        QTRY_COMPARE(screen().pixel(corner), qRgb(255, 255, 0));
    }

    // The marks go with a click or a drag and come back with the next key, at the selection as
    // it was; the click itself acts as always.
    void theMouseTakesTheMarksAway() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        keys(QStringLiteral("Right Enter"));
        QVERIFY(markedCell().has_value());
        QTest::mouseClick(slot(seat, 5), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(markedSlot(), std::nullopt);
        QCOMPARE(markedCell(), std::nullopt);
        QCOMPARE(state().racks[seat].slots[5].rotation, 1);
        expectBoardShowsGameAndPreview();
        QCOMPARE(cell(cellAt(3, 3))->picture(), nullptr);
        keys(QStringLiteral("Right"));
        QCOMPARE(markedSlot(), std::optional<TileId>(2));
    }

    // An open menu keeps its keys: the arrows move through the menus, not the selection, and
    // Esc closes the menu without touching the board.
    void menusKeepTheirKeys() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const GameState before = state();
        QWindow* window = m_window->windowHandle();
        QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuGamE"));
        QTest::keyClick(window, Qt::Key_Right);
        QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuHelp"));
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Escape}) {
            QTest::keyClick(window, key);
        }
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(state() == before);
        QCOMPARE(markedSlot(), std::nullopt);
        expectBoardShowsGameAndPreview();
        keys(QStringLiteral("Right"));
        QCOMPARE(markedSlot(), std::optional<TileId>(1));
    }

    // A lone Alt, pressed and let go, takes no key: the next arrow moves the selection, and
    // Alt with a menu's access key still opens that menu.
    void aLoneAltTakesNoKey() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        QWindow* window = m_window->windowHandle();
        QTest::keyClick(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(markedSlot(), std::optional<TileId>(1));
        QVERIFY(!m_window->menuBar()->hasFocus());
        QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuGamE"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // Undo while a tile is on the board under the cursor: the preview goes with the turn, and
    // the seat whose move was taken back starts again on its lowest tile.
    void undoTakesTheCursorsTileAway() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat first = state().currentSeat;
        keys(QStringLiteral("Enter Enter Enter Down Down"));
        QCOMPARE(markedCell(), std::optional<Cell>(cellAt(5, 3)));
        QVERIFY(cell(cellAt(5, 3))->picture() != nullptr);
        QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(state().currentSeat, first);
        QCOMPARE(state().board[cellAt(3, 3)].state, CellState::Empty);
        QCOMPARE(markedCell(), std::nullopt);
        QCOMPARE(markedSlot(), std::optional<TileId>(0));
        expectBoardShowsGameAndPreview();
        QCOMPARE(cell(cellAt(5, 3))->picture(), nullptr);
    }

    // A drag from another program shows its own preview on the cell it hovers over: keys wait
    // until it has left, so that the two previews never meet.
    void keysWaitWhileADragHovers() {
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat seat = state().currentSeat;
        keys(QStringLiteral("Right"));
        std::unique_ptr<QMimeData> data(tileMimeData({seat, 4}));
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(cell(cellAt(2, 2)), &enter);
        QCOMPARE(markedSlot(), std::nullopt);
        keys(QStringLiteral("Enter Right Space"));
        QCOMPARE(markedCell(), std::nullopt);
        QCOMPARE(state().racks[seat].slots[1].rotation, 0);
        QCOMPARE(cell(cellAt(2, 2))->picture(), picture(seat, 0, 4));
        QCOMPARE(cell(cellAt(3, 3))->picture(), nullptr);
        QDragLeaveEvent leave;
        QApplication::sendEvent(cell(cellAt(2, 2)), &leave);
        QCOMPARE(cell(cellAt(2, 2))->picture(), nullptr);
        keys(QStringLiteral("Enter"));
        QCOMPARE(markedCell(), std::optional<Cell>(cellAt(3, 3)));
        expectBoardShowsGameAndPreview();
    }

    // With a computer seat: the marks go as the turn passes to it, keys while it thinks change
    // nothing, and the next key after its move starts on the person's lowest tile.
    void keysWhileTheComputerThinksDoNothing() {
        int sent = 0;
        // Each look of the computer's clock sends keys that are handled in its next yield, while
        // it thinks; a look after its move has ended sends none.
        const auto sendWhileThinking = [this, &sent](std::vector<int> sequence) {
            m_clock->atLook = [this, &sent, sequence] {
                QMetaObject::invokeMethod(
                    m_window.get(),
                    [this, &sent, sequence] {
                        if (state().gameOver || !state().seats[state().currentSeat].isComputer()) {
                            return;
                        }
                        for (const int key : sequence) {
                            QTest::keyClick(m_window.get(), Qt::Key(key));
                            ++sent;
                        }
                        QVERIFY(!selectionMark()->isVisible() && !cursorMark()->isVisible());
                        QVERIFY(cell(cellAt(3, 3))->picture() == gamePicture(cellAt(3, 3)));
                    },
                    Qt::QueuedConnection);
            };
        };
        sendWhileThinking({Qt::Key_Right, Qt::Key_Space, Qt::Key_Return, Qt::Key_Down,
                           Qt::Key_Return, Qt::Key_Escape});
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("computer"), {}});
        QCOMPARE(state().currentSeat, 0);
        const Rack annsRack = state().racks[0];
        keys(QStringLiteral("Right"));
        QCOMPARE(markedSlot(), std::optional<TileId>(1));

        sent = 0;
        const std::uint64_t generation = steps();
        sendWhileThinking({Qt::Key_Left, Qt::Key_Space, Qt::Key_Return, Qt::Key_Return, Qt::Key_Up,
                           Qt::Key_Return, Qt::Key_Escape});
        std::optional<Rack> rackAtTheComputersMove;
        m_window->controller().setMoveObserver(
            [&](Seat, const CandidateMove&) { rackAtTheComputersMove = state().racks[0]; });
        keys(QStringLiteral("Enter Enter"));
        m_clock->atLook = {};
        m_window->controller().setMoveObserver({});
        QVERIFY(sent > 0);
        // Ann's placement and the computer's, and nothing else.
        QCOMPARE(steps(), generation + 2);
        Rack expected = annsRack;
        expected.slots[1].available = false;
        QVERIFY(rackAtTheComputersMove.has_value());
        QVERIFY(*rackAtTheComputersMove == expected);
        QVERIFY(state().racks[0] == expected);
        // Ann to move again: no marks until her next key, which starts on her lowest tile.
        QCOMPARE(state().currentSeat, 0);
        QCOMPARE(markedSlot(), std::nullopt);
        expectBoardShowsGameAndPreview();
        keys(QStringLiteral("Space"));
        QCOMPARE(markedSlot(), std::optional<TileId>(0));
        QCOMPARE(state().racks[0].slots[0].rotation, 1);
    }

    // Keys and clicks given in a placement's pause are dropped: the next seat's turn starts as
    // if none had come, and only its own keys act on it. (Queued by the window system while the
    // pause slept, they used to act on that turn: two Enters placed its tile on the centre.)
    void inputInThePauseIsDropped_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("two Enters") << "Enter Enter";
        QTest::newRow("Space") << "Space Space";
        QTest::newRow("arrows") << "Left Right Right Up Down";
        QTest::newRow("a click on the next seat's tile") << "Click";
        QTest::newRow("all of them") << "Right Space Click Enter Down Enter Esc";
        QTest::newRow("a drop from another program of the next seat's tile") << "Drop";
    }

    void inputInThePauseIsDropped() {
        QFETCH(QString, input);
        reopenOnTheProgramsClock();
        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        const Seat first = state().currentSeat;
        const Seat next = first == 0 ? 2 : 0;
        const Rack nextRack = state().racks[next];
        const std::uint64_t generation = steps();
        bool sentInPause = false;
        atTheNextLook([&] {
            sentInPause = steps() == generation && state().currentSeat == first;
            for (const QString& word : input.split(QLatin1Char(' '))) {
                if (word == QLatin1String("Click")) {
                    QTest::mouseClick(slot(next, 0), Qt::LeftButton, {}, QPoint(20, 20));
                } else if (word == QLatin1String("Drop")) {
                    dropFromAnotherProgram(DraggedTile{next, 0});
                } else {
                    QTest::keyClick(m_window.get(), Qt::Key(keyOf(word)));
                }
            }
        });
        keys(QStringLiteral("Enter Enter"));
        QVERIFY(sentInPause);

        QCOMPARE(steps(), generation + 1);
        QCOMPARE(state().currentSeat, next);
        QVERIFY(state().racks[next] == nextRack);
        int tiles = 0;
        for (Cell c = 0; c < kBoardCells; ++c) {
            tiles += state().board[c].state == CellState::Occupied ? 1 : 0;
        }
        QCOMPARE(tiles, 1);
        QCOMPARE(markedSlot(), std::optional<TileId>(0));
        QCOMPARE(markedCell(), std::nullopt);
        expectBoardShowsGameAndPreview();
        // The next seat's own keys act as always.
        keys(QStringLiteral("Right Space"));
        QCOMPARE(markedSlot(), std::optional<TileId>(1));
        QCOMPARE(state().racks[next].slots[1].rotation, 1);
    }

    // Quit's shortcut and a close request are taken in the pause, and end it at once: the
    // program does not wait out the rest of the two seconds.
    void quitEndsThePause_data() {
        QTest::addColumn<bool>("closeRequest");
        QTest::newRow("Ctrl+Q") << false;
        QTest::newRow("close request") << true;
    }

    void quitEndsThePause() {
        QFETCH(bool, closeRequest);
        reopenOnTheProgramsClock();
        int looksInPause = 0;
        // Played inside the program's own event loop, which Quit ends.
        QTimer::singleShot(0, m_window.get(), [&] {
            newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
            atTheNextLook([&] {
                if (closeRequest) {
                    // As the window answers a window manager's close request.
                    m_window->close();
                } else {
                    QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
                }
            });
            m_clock->looks = 0;
            keys(QStringLiteral("Enter Enter"));
            looksInPause = m_clock->looks;
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(closed());
        // The look that sent it, and at most one after: a whole pause takes five.
        QVERIFY2(looksInPause <= 2, qPrintable(QString::number(looksInPause)));
        QVERIFY(!m_window->isVisible());
    }

    // Before any game, after the New Game dialog is cancelled, and once a game has ended, keys
    // change nothing and show no marks.
    void keysWithNoGameDoNothing() {
        whenOpen(QStringLiteral("frmNewGame"), [](QWidget& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        m_window->controller().onNewGameCommand();
        testing::waitForDialogs();
        const GameState atStart = state();
        keys(QStringLiteral("Right Space Enter Down Enter Esc"));
        QVERIFY(state() == atStart);
        QCOMPARE(markedSlot(), std::nullopt);
        QCOMPARE(markedCell(), std::nullopt);
        expectBoardShowsGameAndPreview();
        QCOMPARE(slot(0, 1)->picture(), picture(0, 0, 1));

        newGame({QStringLiteral("Ann"), {}, QStringLiteral("Bob"), {}});
        keys(QStringLiteral("Enter Right"));
        whenOpen(QStringLiteral("confirmBox"), [](QWidget& box) {
            static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
        });
        whenOpen(QStringLiteral("frmEndGame"),
                 [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
        m_window->controller().onEndGameCommand();
        QVERIFY(testing::dialogsAnswered());
        QVERIFY(state().gameOver);
        QCOMPARE(markedCell(), std::nullopt);
        QCOMPARE(markedSlot(), std::nullopt);
        expectBoardShowsGameAndPreview();
        const GameState atEnd = state();
        keys(QStringLiteral("Right Space Enter Enter Esc"));
        QVERIFY(state() == atEnd);
        QCOMPARE(markedCell(), std::nullopt);
        expectBoardShowsGameAndPreview();
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::KeyboardPlayTest)
#include "keyboard_play_test.moc"
