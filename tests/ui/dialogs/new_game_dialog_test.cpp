// The New Game dialog: prefilling, the check boxes and name boxes kept in step, and the keys.
#include "ui/dialogs/new_game_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <optional>

namespace tarnivel {

// Most tests get a shown, active dialog from opened(), drive it with simulated keys and clicks,
// then check its widgets and what reached the play handler. That handler, made by recorder(),
// writes into the members below, which init() puts back before the next test or data row. Focus
// and access keys work only in an active window, so tests of those must go through opened().
class NewGameDialogTest : public QObject {
    Q_OBJECT

private:
    // What the handler was last given, empty until Play gets through. Check m_plays before
    // dereferencing it.
    std::optional<SeatEntries> m_played;
    int m_plays = 0;
    // The handler's answer to Play: true lets the dialog close as accepted, false keeps it open.
    bool m_accept = true;

    // The handler holds a pointer to this test object and reads m_accept when it is called, not
    // when the dialog is built.
    PlayHandler recorder() {
        return [this](const SeatEntries& entries) {
            m_played = entries;
            ++m_plays;
            return m_accept;
        };
    }

    // A dialog shown and active, prefilled with `names`.
    std::unique_ptr<NewGameDialog> opened(const std::array<QString, kSeats>& names = {}) {
        auto dialog = std::make_unique<NewGameDialog>(nullptr, names, recorder());
        dialog->show();
        dialog->activateWindow();
        // QVERIFY cannot be used in a function that returns a value, since it expands to a bare
        // return. qFail records the failure, but the test runs on with the dialog.
        if (!QTest::qWaitForWindowActive(dialog.get())) {
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        }
        return dialog;
    }

    // Moves the focus from the name box of `seat` to the next control, as Tab does.
    static void leaveNameBox(NewGameDialog& dialog, Seat seat) {
        // A real Tab key takes the focus away for the reason a player's would, unlike a popup or a
        // change of window, which theFocusGoingOutOfTheDialogIsNoLeaving treats differently.
        dialog.txtPlayer(seat).setFocus();
        QTest::keyClick(&dialog.txtPlayer(seat), Qt::Key_Tab);
    }

private Q_SLOTS:
    // Qt Test calls this before each test and before each data row, so a count or a refusal left
    // by one never reaches the next.
    void init() {
        m_played.reset();
        m_plays = 0;
        m_accept = true;
    }

    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        // Rows are 32 pixels apart, starting at 48: Black, seat 3, has its box at 48 + 96 = 144,
        // and the ticks of Green and Red sit at 80 and 112.
        QTest::newRow("Blue box") << "txtPlayer_0" << QRect(88, 48, 105, 19);
        QTest::newRow("Black box") << "txtPlayer_3" << QRect(88, 144, 105, 19);
        QTest::newRow("Green tick") << "CompPlayer_1" << QRect(208, 80, 17, 17);
        QTest::newRow("Red tick") << "CompPlayer_2" << QRect(208, 112, 17, 17);
        QTest::newRow("Play") << "btnPlay" << QRect(40, 192, 81, 33);
        QTest::newRow("Cancel") << "btnCancel" << QRect(136, 192, 81, 33);
    }
    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        // The dialog is never shown here, so the positions must already be set when the
        // constructor returns.
        NewGameDialog dialog(nullptr, {}, recorder());
        QCOMPARE(dialog.size(), QSize(255, 250));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Game"));
        auto* widget = dialog.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), box);
    }

    void frameHasNoCloseBoxAndCannotBeResized() {
        NewGameDialog dialog(nullptr, {}, recorder());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
        // Equal minimum and maximum sizes are what stop the window from being resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.isModal());
    }

    void rowLabelsCarryTheSeatColoursAndAccessKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("seat");
        QTest::addColumn<int>("key");
        QTest::newRow("Blue") << "Label1"
                              << "&Blue" << QColor(0, 0, 192) << 0 << int(Qt::Key_B);
        QTest::newRow("Green") << "Label2"
                               << "&Green" << QColor(0, 128, 0) << 1 << int(Qt::Key_G);
        QTest::newRow("Red") << "Label3"
                             << "&Red" << QColor(192, 0, 0) << 2 << int(Qt::Key_R);
        // The access key is K because Blue already has B, and two labels with one key would make
        // it ambiguous.
        QTest::newRow("Black") << "Label4"
                               << "Blac&k" << QColor(0, 0, 0) << 3 << int(Qt::Key_K);
    }
    void rowLabelsCarryTheSeatColoursAndAccessKeys() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        QFETCH(int, seat);
        QFETCH(int, key);
        auto dialog = opened();
        auto* label = dialog->findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->pos(), QPoint(24, 48 + 32 * seat));
        QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(label->font().bold());

        // Starts the focus in a box other than the one under test, so that the access key has to
        // move it: Blue's row starts in Green's box, the others in Blue's.
        dialog->txtPlayer(seat == 0 ? 1 : 0).setFocus();
        // A label cannot take the typing itself; its access key hands the focus to the name box of
        // the same seat.
        QTest::keyClick(dialog.get(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), &dialog->txtPlayer(seat));
    }

    void firstOpeningIsEmptyWithTheFocusInBlue() {
        // With no names given, opened() passes four empty strings.
        auto dialog = opened();
        for (Seat seat = 0; seat < kSeats; ++seat) {
            QCOMPARE(dialog->txtPlayer(seat).text(), QString());
            QVERIFY(!dialog->CompPlayer(seat).isChecked());
        }
        QCOMPARE(QApplication::focusWidget(), &dialog->txtPlayer(0));
    }

    void prefillsTheLastGamesNamesAndTicksComputerSeats() {
        // The dialog is given names only, with no separate flag for computer seats, so the tick at
        // seat 2 has to come from its text.
        auto dialog = opened({QStringLiteral("Ann"), QString(), QStringLiteral("computer"), {}});
        QCOMPARE(dialog->txtPlayer(0).text(), QStringLiteral("Ann"));
        QVERIFY(!dialog->CompPlayer(0).isChecked());
        QCOMPARE(dialog->txtPlayer(2).text(), QStringLiteral("computer"));
        QVERIFY(dialog->CompPlayer(2).isChecked());
        for (Seat seat : {1, 3}) {
            QCOMPARE(dialog->txtPlayer(seat).text(), QString());
            QVERIFY(!dialog->CompPlayer(seat).isChecked());
        }
    }

    void tickingAndUnticking_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterTick");
        QTest::addColumn<QString>("afterUntick");
        // Traced: Ann becomes computer on the first click, and the second click empties the box.
        // The typed name is not remembered.
        QTest::newRow("a name gives way to computer, and nothing comes back") << "Ann"
                                                                              << "computer"
                                                                              << "";
        QTest::newRow("an empty box") << ""
                                      << "computer"
                                      << "";
    }
    void tickingAndUnticking() {
        QFETCH(QString, typed);
        QFETCH(QString, afterTick);
        QFETCH(QString, afterUntick);
        auto dialog = opened();
        dialog->txtPlayer(1).setText(typed);
        QTest::mouseClick(&dialog->CompPlayer(1), Qt::LeftButton);
        QVERIFY(dialog->CompPlayer(1).isChecked());
        QCOMPARE(dialog->txtPlayer(1).text(), afterTick);
        QTest::mouseClick(&dialog->CompPlayer(1), Qt::LeftButton);
        QVERIFY(!dialog->CompPlayer(1).isChecked());
        QCOMPARE(dialog->txtPlayer(1).text(), afterUntick);
    }

    // Unticking empties the box only when it holds exactly "computer" in small letters. With a
    // capital C the name still counts as a computer's and keeps the tick, but the text is taken as
    // the player's own and survives the untick.
    void untickingKeepsAnyTextButExactlyComputer() {
        auto dialog = opened();
        QTest::mouseClick(&dialog->CompPlayer(3), Qt::LeftButton);
        dialog->txtPlayer(3).setText(QStringLiteral("Computer"));
        leaveNameBox(*dialog, 3);
        QVERIFY(dialog->CompPlayer(3).isChecked());
        QCOMPARE(dialog->txtPlayer(3).text(), QStringLiteral("Computer"));
        QTest::mouseClick(&dialog->CompPlayer(3), Qt::LeftButton);
        QCOMPARE(dialog->txtPlayer(3).text(), QStringLiteral("Computer"));
    }

    // The box agrees with the name as it is typed (so that typing a name over "computer" and
    // pressing Play never shows a ticked box beside a person); leaving the box tidies the text.
    void leavingANameBoxTicksByItsText_data() {
        QTest::addColumn<bool>("tickedBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tickedAfter");
        QTest::addColumn<QString>("textAfter");
        // From an unticked start, the name is matched without regard to case or outer spaces, and
        // leaving the box rewrites it as "computer".
        QTest::newRow("COMPUTER with spaces ticks and becomes computer")
            << false << " COMPUTER " << true << "computer";
        QTest::newRow("a name unticks and stays") << true << "Ann" << false << "Ann";
        // From a ticked start the same kind of match keeps the tick, but the text is not
        // rewritten.
        QTest::newRow("capital Computer stays ticked as typed")
            << true << "Computer" << true << "Computer";
        // Blank text is neither a computer's name nor trimmed on leaving.
        QTest::newRow("spaces only") << false << "   " << false << "   ";
        // The whole name has to match; starting with the word is not enough.
        QTest::newRow("computer inside a longer name")
            << false << "computer one" << false << "computer one";
        // Characters that draw nothing are ignored in the match. Otherwise this box would look
        // like a computer seat and yet be a person's.
        QTest::newRow("computer and a zero-width space ticks and becomes computer")
            << false << "computer\u200B" << true << "computer";
        QTest::newRow("computer behind an override ticks and becomes computer")
            << false << "\u202Dcomputer" << true << "computer";
    }
    void leavingANameBoxTicksByItsText() {
        QFETCH(bool, tickedBefore);
        QFETCH(QString, typed);
        QFETCH(bool, tickedAfter);
        QFETCH(QString, textAfter);
        auto dialog = opened();
        dialog->CompPlayer(0).setChecked(tickedBefore);
        dialog->txtPlayer(0).setFocus();
        // Selecting the text first makes the typing replace what the box holds instead of adding
        // to it.
        dialog->txtPlayer(0).selectAll();
        // QTest::keyClicks maps characters to keys and handles ASCII only, so the rows with U+200B
        // and U+202D go through insert().
        if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QTest::keyClicks(&dialog->txtPlayer(0), typed);
        } else {
            // Keys with no key of their own, as an input method enters them.
            dialog->txtPlayer(0).insert(typed);
        }
        if (typed.isEmpty()) {
            QTest::keyClick(&dialog->txtPlayer(0), Qt::Key_Delete);
        }
        // Checked before the box is left: the tick already follows the typing while the text is
        // still exactly as typed. Only the checks after leaveNameBox() expect tidied text.
        QCOMPARE(dialog->CompPlayer(0).isChecked(), tickedAfter);
        QCOMPARE(dialog->txtPlayer(0).text(), typed);
        leaveNameBox(*dialog, 0);
        QCOMPARE(dialog->CompPlayer(0).isChecked(), tickedAfter);
        QCOMPARE(dialog->txtPlayer(0).text(), textAfter);
    }

    // A context menu over the box, or another window taking the activation, leaves the box
    // holding the dialog's focus: its text is not tidied until the focus really moves on (the
    // check box agrees with it all along).
    void theFocusGoingOutOfTheDialogIsNoLeaving_data() {
        QTest::addColumn<bool>("toAnotherWindow");
        QTest::newRow("a context menu") << false;
        QTest::newRow("another window") << true;
    }
    void theFocusGoingOutOfTheDialogIsNoLeaving() {
        QFETCH(bool, toAnotherWindow);
        auto dialog = opened();
        dialog->txtPlayer(1).setFocus();
        // This text would turn into "computer" if the box were really left, so tidying at the
        // wrong moment shows up below.
        QTest::keyClicks(&dialog->txtPlayer(1), QStringLiteral(" COMPUTER "));
        QWidget other;
        QMenu menu;
        menu.addAction(QStringLiteral("Paste"));
        if (toAnotherWindow) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            // popup() returns at once, where exec() would block the test until the menu closed.
            menu.popup(dialog->txtPlayer(1).mapToGlobal(QPoint(5, 5)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
        }
        QVERIFY(dialog->CompPlayer(1).isChecked());
        QCOMPARE(dialog->txtPlayer(1).text(), QStringLiteral(" COMPUTER "));

        menu.close();
        other.close();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // The focus comes back only once the window system has activated the dialog, so this waits
        // instead of checking once.
        QTRY_COMPARE(QApplication::focusWidget(), &dialog->txtPlayer(1));
        // A real Tab now does the tidying, which shows that it was only put off while the focus
        // was outside.
        leaveNameBox(*dialog, 1);
        QVERIFY(dialog->CompPlayer(1).isChecked());
        QCOMPARE(dialog->txtPlayer(1).text(), QStringLiteral("computer"));
    }

    void enterPlaysWithTheTextsAsTyped() {
        auto dialog = opened();
        QTest::keyClicks(&dialog->txtPlayer(0), QStringLiteral(" Ann "));
        dialog->txtPlayer(2).setText(QStringLiteral("COMPUTER"));
        // Enter is pressed inside the name box, so the box is never left and no tidying runs
        // before Play.
        QTest::keyClick(&dialog->txtPlayer(0), Qt::Key_Return);
        QCOMPARE(m_plays, 1);
        // The handler gets the raw texts, outer spaces and capitals included; cleaning them is not
        // this dialog's work on Play.
        QCOMPARE(*m_played, (SeatEntries{" Ann ", "", "COMPUTER", ""}));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
    }

    // Two seats whose names read alike once cleaned, in any letter case, would pass for each
    // other: Play is refused with a word on why, and the dialog stays open as it is. Computer
    // seats all share their name.
    void twoPlayersOfOneNameAreRefused_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same name twice") << QStringList{"Bob", "", "Bob", ""} << true;
        QTest::newRow("in another letter case, with spaces")
            << QStringList{"Bob", " BOB ", "", ""} << true;
        // The override character draws the letters after it from right to left, so boB appears as
        // Bob. With it removed, boB and Bob differ only in case and clash.
        QTest::newRow("boB behind a right-to-left override, drawn as Bob")
            << QStringList{"Bob", "", "\u202EboB", ""} << true;
        QTest::newRow("with a zero-width space") << QStringList{"Ann", "", "", "Ann\u200B"} << true;
        // U+00C9 and U+00E9 are the capital and small form of one letter; folding ASCII letters
        // alone would miss the pair.
        QTest::newRow("accented, in another letter case")
            << QStringList{"\u00C9lodie", "\u00E9lodie", "", ""} << true;
        QTest::newRow("Cyrillic, in another letter case")
            << QStringList{"\u0416\u0430\u043D\u043D\u0430", "\u0436\u0430\u043D\u043D\u0430", "",
                           ""}
            << true;
        // This row also has two empty boxes, so empty seats must not count as sharing a name
        // either.
        QTest::newRow("two computer seats") << QStringList{"computer", "COMPUTER", "", ""} << false;
        // Near misses: Anna only begins with Ann, and the space inside "Bo b" is kept in the
        // comparison, unlike spaces at the ends.
        QTest::newRow("names that differ") << QStringList{"Ann", "Anna", "Bob", "Bo b"} << false;
    }
    void twoPlayersOfOneNameAreRefused() {
        QFETCH(QStringList, names);
        QFETCH(bool, refused);
        auto dialog = opened();
        for (Seat seat = 0; seat < kSeats; ++seat) {
            dialog->txtPlayer(seat).setText(names[seat]);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnPlay")),
                          Qt::LeftButton);
        // The click has returned with the message still up, so the dialog must open it without
        // blocking. The pointer is null when nothing was refused.
        auto* notice = dialog->findChild<QMessageBox*>(QStringLiteral("msgSameName"));
        // A refusal happens before the handler is called, so it never hears of the clash.
        QCOMPARE(m_plays, refused ? 0 : 1);
        QCOMPARE(dialog->isVisible(), refused);
        QCOMPARE(notice != nullptr && notice->isVisible(), refused);
        if (refused) {
            QCOMPARE(notice->text(), QStringLiteral("Two players have the same name. Give each "
                                                    "player a name of their own."));
            QCOMPARE(notice->textFormat(), Qt::PlainText);
            // The message has to go before Play can be clicked again. The loop after it checks
            // that the refusal changed no name.
            notice->button(QMessageBox::Ok)->click();
            for (Seat seat = 0; seat < kSeats; ++seat) {
                QCOMPARE(dialog->txtPlayer(seat).text(), names[seat]);
            }
            // Once one name is changed, Play goes on.
            dialog->txtPlayer(0).setText(QStringLiteral("Zed"));
            // In the refused rows seat 0 is one of the two that clash, so renaming it alone is
            // enough for Play to go through.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnPlay")),
                              Qt::LeftButton);
            QCOMPARE(m_plays, 1);
        }
    }

    // A name box holds whole code points: half of a surrogate pair on its own, pasted in or
    // left by a cut, is dropped, and the game never gets text that is not valid UTF-16.
    void nameBoxesKeepOnlyWholeCodePoints_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // In UTF-16 this one code point is the two units D83D and DE00, the same values as high
        // and low below.
        const QString grin = QStringLiteral("\U0001F600");
        const QChar high(0xD83D);
        const QChar low(0xDE00);
        QTest::newRow("a pair") << "A" + grin + "B"
                                << "A" + grin + "B";
        QTest::newRow("a high half alone") << "A" + QString(high) + "B"
                                           << "AB";
        QTest::newRow("a low half alone") << "A" + QString(low) + "B"
                                          << "AB";
        // Both halves are there, but a pair needs the high one first, so neither belongs to a pair
        // and both go.
        QTest::newRow("halves in the wrong order") << "A" + QString(low) + high + "B"
                                                   << "AB";
        QTest::newRow("a high half at the end") << "Ann" + QString(high) << "Ann";
        // The units are D83D D83D DE00. The first has no low half after it and is dropped; the
        // second and third form the pair that stays.
        QTest::newRow("a high half before a pair") << high + grin << grin;
    }
    void nameBoxesKeepOnlyWholeCodePoints() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        auto dialog = opened();
        // Pasting goes through the same path as a player's Ctrl+V, which setText() would bypass.
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&dialog->txtPlayer(0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialog->txtPlayer(0).text(), kept);
        QTest::keyClick(&dialog->txtPlayer(0), Qt::Key_Return);
        QCOMPARE(m_plays, 1);
        // The handler's text is compared as UTF-8, in which half a surrogate pair has no valid
        // form.
        QCOMPARE((*m_played)[0], kept.toStdString());
    }

    // Unlike the End of Game dialog, where Esc counts as OK, here it gives up the new game and the
    // handler is not called.
    void escapeCancelsWithoutPlaying() {
        auto dialog = opened({QStringLiteral("Ann"), {}, {}, {}});
        QTest::keyClick(&dialog->txtPlayer(0), Qt::Key_Escape);
        QCOMPARE(m_plays, 0);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
    }

    void aCloseFromTheWindowManagerCancels() {
        auto dialog = opened({QStringLiteral("Ann"), {}, {}, {}});
        // Closing the window counts as Cancel, not as Play, even with a name already filled in.
        QVERIFY(dialog->close());
        QCOMPARE(m_plays, 0);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void refusedPlayLeavesTheDialogOpenAndUnchanged() {
        m_accept = false;
        auto dialog = opened();
        dialog->txtPlayer(1).setText(QStringLiteral("  "));
        dialog->CompPlayer(3).setChecked(true);
        dialog->txtPlayer(3).setText(QStringLiteral("Computer"));
        auto* play = dialog->findChild<QPushButton*>(QStringLiteral("btnPlay"));
        QTest::mouseClick(play, Qt::LeftButton);
        // The handler was called once and answered false. That differs from the same-name refusal,
        // where it is not called at all.
        QCOMPARE(m_plays, 1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->txtPlayer(1).text(), QStringLiteral("  "));
        QCOMPARE(dialog->txtPlayer(3).text(), QStringLiteral("Computer"));
        QVERIFY(dialog->CompPlayer(3).isChecked());
        // Play must still work after a refusal, this time by its access key.
        QTest::keyClick(dialog.get(), Qt::Key_P, Qt::AltModifier);
        // A button pressed by its access key animates the press and clicks a moment later, so the
        // count is waited for.
        QTRY_COMPARE(m_plays, 2);
        QVERIFY(dialog->isVisible());
    }

    // The focus leaves the name box while the dialog is torn down; the rule for leaving a box
    // ran on the half-destroyed dialog (caught by the sanitizer build).
    void destroyingTheDialogWithTheFocusInANameBoxRunsNoRule() {
        auto dialog = opened({QStringLiteral("computer"), {}, {}, {}});
        dialog->txtPlayer(0).setFocus();
        // Makes sure the box really has the focus; otherwise destroying the dialog would not take
        // the focus from it and the test would prove nothing.
        QCOMPARE(QApplication::focusWidget(), &dialog->txtPlayer(0));
        dialog.reset();
        QCOMPARE(m_plays, 0);
    }

    void tabRunsDownTheRowsToPlayAndCancel() {
        auto dialog = opened();
        QStringList order;
        // Ten steps for ten stops: four rows of a name box and a check box, then the two buttons.
        // The name is noted before Tab is pressed, so the list begins with the control focused on
        // opening.
        for (int step = 0; step < 10; ++step) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"txtPlayer_0", "CompPlayer_0", "txtPlayer_1", "CompPlayer_1",
                                     "txtPlayer_2", "CompPlayer_2", "txtPlayer_3", "CompPlayer_3",
                                     "btnPlay", "btnCancel"}));
    }

    // The default button shows the keyboard's focus when Tab brings it there, and only then: it
    // looks the same unfocused, and focused by a program, as before.
    void theFocusedDefaultButtonShowsItsFocus() {
        auto dialog = opened();
        auto* play = dialog->findChild<QPushButton*>(QStringLiteral("btnPlay"));
        // grab() draws the button into an image, so the looks are compared pixel for pixel.
        const QImage unfocused = play->grab().toImage();
        // Focus set by a program carries a different reason from Tab's, and the button must not
        // change its look for it.
        play->setFocus();
        QVERIFY(play->hasFocus());
        QCOMPARE(play->grab().toImage(), unfocused);
        // Takes the focus off the button again, so that the two Tabs below, by way of Black's
        // check box, bring it there from the keyboard.
        dialog->txtPlayer(3).setFocus();
        QTest::keyClick(&dialog->txtPlayer(3), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), play);
        QVERIFY(play->grab().toImage() != unfocused);
    }
};

}  // namespace tarnivel

// The tests need the QApplication made here for their widgets, clipboard and focus.
QTEST_MAIN(tarnivel::NewGameDialogTest)
#include "new_game_dialog_test.moc"
