// The End of Game dialog: one fixed row per seat, counted from the board, and its keys.
#include "ui/dialogs/end_game_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "rules/board_text.h"

namespace tarnivel {

namespace {

// Blue (Ann) has two tiles on the board, Red (the computer) one; Green and Black are not in
// play. Tile 0 has three Open sides, tile 4 three, tile 2 two.
GameState finishedGame() {
    // The seats left at their defaults, 1 and 3, are the ones whose rows must stay blank. The
    // board text is seven cells a row, with a border of x around the five by five cells inside.
    GameState state;
    state.seats[0].name = "Ann";
    state.seats[2] = SeatInfo{"computer", SeatKind::Standard};
    state.playerCount = 2;
    state.board = *boardFromText(
        "x x x x x x x "
        "x 0/0/1 . . . . x "
        "x . # . 2/2/0 . x "
        "x . . . . . x "
        "x 0/4/3 . . . . x "
        "x . . . . . x "
        "x x x x x x x");
    return state;
}

// A label that is not found gives a text of its own, so the comparison fails and prints it instead
// of the test crashing on a null pointer.
QString labelText(QWidget& dialog, const QString& name) {
    auto* label = dialog.findChild<QLabel*>(name);
    return label == nullptr ? QStringLiteral("<missing>") : label->text();
}

}  // namespace

// Qt Test runs the private slots in turn, calling a test's _data slot first to fill its rows. The
// tests build their own dialog and state, so nothing carries over. Widgets are found by object
// name, so renaming one in the dialog breaks the tests here.
class EndGameDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; if the board's text does not read back, Qt Test skips them all.
    void initTestCase() { QVERIFY(boardFromText(boardToText(finishedGame().board))); }

    void rowsKeepTheirPlacesAndSeatsNotInPlayStayBlank_data() {
        QTest::addColumn<int>("seat");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QColor>("colour");
        // Blue's score adds the Open sides of tiles 0 and 4: 3 + 3 = 6.
        QTest::newRow("Blue") << 0 << "Ann"
                              << "2"
                              << "6" << QColor(0, 0, 192);
        QTest::newRow("Green") << 1 << ""
                               << ""
                               << "" << QColor(0, 128, 0);
        // This red is not the 192, 0, 0 that the New Game dialog's test expects of its Red label,
        // so one shared constant would fail one of the two.
        QTest::newRow("Red") << 2 << "computer"
                             << "1"
                             << "2" << QColor(192, 64, 0);
        // Black's row has no fixed colour: it takes the application's text colour, so the expected
        // value is read from the palette at run time.
        QTest::newRow("Black") << 3 << ""
                               << ""
                               << "" << QApplication::palette().color(QPalette::Text);
    }
    void rowsKeepTheirPlacesAndSeatsNotInPlayStayBlank() {
        QFETCH(int, seat);
        QFETCH(QString, name);
        QFETCH(QString, tiles);
        QFETCH(QString, score);
        QFETCH(QColor, colour);
        EndGameDialog dialog(nullptr, finishedGame());
        // Rows are 24 pixels apart and placed by seat number, not by how many seats play: Red,
        // seat 2, stays at 56 + 48 = 104 though Green above it is blank.
        const int y = 56 + 24 * seat;
        const std::array<std::tuple<QString, QString, QRect>, 3> row{{
            {QStringLiteral("lblName_%1").arg(seat), name, QRect(40, y, 97, 17)},
            {QStringLiteral("lblTiles_%1").arg(seat), tiles, QRect(160, y, 57, 17)},
            {QStringLiteral("lblScore_%1").arg(seat), score, QRect(240, y, 41, 17)},
        }};
        for (const auto& [objectName, text, box] : row) {
            auto* label = dialog.findChild<QLabel*>(objectName);
            // Stops the test here, naming the label, before the pointer is used below.
            QVERIFY2(label != nullptr, qPrintable(objectName));
            QCOMPARE(label->text(), text);
            QCOMPARE(label->geometry(), box);
            // The text starts at the label's top-left corner, on the row's line.
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
            QCOMPARE(label->palette().color(QPalette::WindowText), colour);
            QCOMPARE(label->font().pixelSize(), 11);
        }
    }

    void layoutAndFrame() {
        EndGameDialog dialog(nullptr, finishedGame());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("End of Game"));
        QCOMPARE(dialog.size(), QSize(319, 222));
        // Without a close box the dialog can still be closed by the window manager, which
        // aCloseFromTheWindowManagerActsAsOk covers.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Base));
        QCOMPARE(labelText(dialog, QStringLiteral("Label2")), QStringLiteral("Player"));
        QCOMPARE(labelText(dialog, QStringLiteral("Label3")), QStringLiteral("Tiles"));
        QCOMPARE(labelText(dialog, QStringLiteral("Label1")), QStringLiteral("Score"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOK"));
        QVERIFY(ok != nullptr);
        QCOMPARE(ok->geometry(), QRect(120, 176, 81, 33));
        QVERIFY(ok->isDefault());
    }

    // A QLabel left to detect the format itself would draw the first name in bold and lose its
    // tags.
    void namesAreShownAsPlainText() {
        GameState state = finishedGame();
        state.seats[0].name = "<b>Ann</b>";
        state.seats[2] = SeatInfo{"Tom & Jerry", SeatKind::Person};
        EndGameDialog dialog(nullptr, state);
        auto* blue = dialog.findChild<QLabel*>(QStringLiteral("lblName_0"));
        auto* red = dialog.findChild<QLabel*>(QStringLiteral("lblName_2"));
        QCOMPARE(blue->text(), QStringLiteral("<b>Ann</b>"));
        QCOMPARE(blue->textFormat(), Qt::PlainText);
        QCOMPARE(red->text(), QStringLiteral("Tom & Jerry"));
        QCOMPARE(red->textFormat(), Qt::PlainText);
        // With a buddy set, QLabel reads & as the mark of an access key and would not draw it as
        // typed.
        QCOMPARE(red->buddy(), nullptr);
    }

    // Nobody has placed a tile, yet the two seats in play show 0, which tells them apart from the
    // blank rows of seats not in play.
    void anEndedGameWithNoPlacementShowsNoughts() {
        GameState state;
        state.seats[1].name = "Bob";
        state.seats[3] = SeatInfo{"computer", SeatKind::Standard};
        EndGameDialog dialog(nullptr, state);
        for (Seat seat : {1, 3}) {
            QCOMPARE(labelText(dialog, QStringLiteral("lblTiles_%1").arg(seat)),
                     QStringLiteral("0"));
            QCOMPARE(labelText(dialog, QStringLiteral("lblScore_%1").arg(seat)),
                     QStringLiteral("0"));
        }
    }

    // Enter and Esc close it as OK does; Esc with a modifier is no closing key.
    void enterAndEscapeCloseAsOk_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void enterAndEscapeCloseAsOk() {
        QFETCH(int, key);
        EndGameDialog dialog(nullptr, finishedGame());
        // Shown with show() and not exec(), which would block before the keys below could be sent.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key(key));
        QVERIFY(!dialog.isVisible());
        // QDialog by itself rejects on Esc, so Accepted here depends on the dialog's own handling
        // of the key.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void aCloseFromTheWindowManagerActsAsOk() {
        EndGameDialog dialog(nullptr, finishedGame());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // QDialog's default answer to a close is also to reject; the dialog has to turn it into
        // Accepted.
        QVERIFY(dialog.close());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

}  // namespace tarnivel

// Supplies main() with the QApplication that the widgets and palettes need. The .moc include after
// it is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tarnivel::EndGameDialogTest)
#include "end_game_dialog_test.moc"
