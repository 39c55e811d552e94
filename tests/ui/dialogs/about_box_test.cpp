// The About box: its logo, its line and a single OK button that only Enter, Space or a click
// presses.
#include "ui/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/board/pictures.h"

namespace tarnivel {

// Checks the About box's look, its product line, its focus and the ways it closes. Qt Test runs
// initTestCase first, which fills the logo that the tests then hand to their boxes, and runs a
// test that has a _data partner once for each row of that partner's table. A test that needs a box
// builds its own on the stack, so a closed one never carries its result into the next. The tests
// of focus and keys wait until the window is active, since a widget has keyboard focus only then.
class AboutBoxTest : public QObject {
    Q_OBJECT

private:
    QPixmap m_logo;

private Q_SLOTS:
    void initTestCase() { m_logo = crispPixmap(composeLogo(), 1); }

    void showsTheLogoAndTheProductLine() {
        AboutBox box(nullptr, m_logo);
        QCOMPARE(box.windowTitle(), QStringLiteral("About Tarnivel"));
        // The box is never shown in this test, so its size and its children's places must already
        // be set by its constructor.
        QCOMPARE(box.size(), QSize(425, 265));
        QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
        auto* logo = box.findChild<QWidget*>(QStringLiteral("Image1"));
        QVERIFY(logo != nullptr);
        QCOMPARE(logo->geometry(), QRect(40, 40, 39, 39));
        // A new QImage holds undefined pixels, so the comparison passes only if the widget paints
        // its whole area.
        QImage drawn(39, 39, QImage::Format_RGB32);
        logo->render(&drawn);
        QCOMPARE(drawn, composeLogo());

        auto* line = box.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(line != nullptr);
        // This build's own word size.
        QCOMPARE(line->text(), sizeof(void*) == 8
                                   ? QStringLiteral("Tarnivel 1.0  (64-bit version)")
                                   : QStringLiteral("Tarnivel 1.0  (32-bit version)"));
        // The product line names the release the project is built as, to its minor number.
        const QString release = QStringLiteral(TARNIVEL_VERSION).section(QLatin1Char('.'), 0, 1);
        // A version such as 1.0.3 is cut to 1.0, and the two spaces after it keep 1.0 from
        // matching a line that says 1.01.
        QVERIFY2(line->text().startsWith(QStringLiteral("Tarnivel %1  ").arg(release)),
                 qPrintable(QStringLiteral("version %1").arg(QStringLiteral(TARNIVEL_VERSION))));
        QCOMPARE(line->pos(), QPoint(120, 32));
        // pixelSize() gives -1 for a font sized in points, so the label's font must be set in
        // pixels.
        QCOMPARE(line->font().pixelSize(), 13);
        QVERIFY(line->font().bold());

        auto* ok = box.findChild<QPushButton*>(QStringLiteral("btnOK"));
        QCOMPARE(ok->geometry(), QRect(176, 208, 81, 33));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QVERIFY(!ok->font().bold());
    }

    void theProductLineNamesTheBuildsWordSize_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("line");
        QTest::newRow("32-bit") << 32 << "Tarnivel 1.0  (32-bit version)";
        QTest::newRow("64-bit") << 64 << "Tarnivel 1.0  (64-bit version)";
    }
    void theProductLineNamesTheBuildsWordSize() {
        QFETCH(int, bits);
        QFETCH(QString, line);
        // Asked directly, because a box shows only the word size of its own build.
        QCOMPARE(productLine(bits), line);
    }

    void okIsTheOnlyControlThatTakesTheFocus() {
        AboutBox box(nullptr, m_logo);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("btnOK"));
        QCOMPARE(QApplication::focusWidget(), ok);
        // With a single stop in the focus chain, Tab comes back to the button it left.
        QTest::keyClick(ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        // Tab alone would not reveal a child that takes focus by a click, so the policies are
        // checked too.
        for (QWidget* child : box.findChildren<QWidget*>()) {
            if (child != ok) {
                QCOMPARE(child->focusPolicy(), Qt::NoFocus);
            }
        }
    }

    void closingKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc, as OK") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Shift+Esc does nothing")
            << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << true;
    }
    void closingKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        AboutBox box(nullptr, m_logo);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // An access key clicks its button after a short animation.
        QTest::qWait(200);
        // The wait also serves the row that must stay open: a late close would show here.
        QCOMPARE(!box.isVisible(), closes);
        if (closes) {
            // A plain QDialog rejects on Esc, so this holds for that row only if the box turns Esc
            // into an accept.
            QCOMPARE(box.result(), int(QDialog::Accepted));
        }
    }

    void aCloseFromTheWindowManagerActsAsOk() {
        AboutBox box(nullptr, m_logo);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // close() returns false when the dialog refuses its close event, so the box must both let
        // itself be closed and report Accepted.
        QVERIFY(box.close());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
};

}  // namespace tarnivel

// Creates the QApplication before the test object, as the pixmap and the widgets need one.
QTEST_MAIN(tarnivel::AboutBoxTest)
#include "about_box_test.moc"
