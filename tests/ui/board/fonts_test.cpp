// The application's font on a machine whose default face is monospaced (as a minimal one with
// only the Liberation fonts is: the test `fonts_monospaced_default` runs with such a fontconfig)
// and on one whose default is proportional (`fonts`, this machine's own): the menus and the help
// show a proportional face on both, and a proportional default is left exactly as it is.
#include <QApplication>
#include <QFontInfo>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>

#include "ui/board/looks.h"
#include "ui/help/help.h"
#include "ui_support.h"

namespace tarnivel {

class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMenusAndTheHelpShowAProportionalFace() {
        const bool monospacedDefault = qEnvironmentVariableIsSet("TARNIVEL_MONOSPACED_DEFAULT");
        const QFont before = QApplication::font();
        // The machine is what the test was started for.
        QCOMPARE(QFontInfo(before).fixedPitch(), monospacedDefault);

        QCOMPARE(preferProportionalApplicationFont(), monospacedDefault);
        const QFont after = QApplication::font();
        if (monospacedDefault) {
            QCOMPARE(QFontInfo(after).family(), QString::fromLatin1(kProportionalFamily));
            QCOMPARE(after.pointSizeF(), before.pointSizeF());
        } else {
            QCOMPARE(after, before);
        }

        testing::SteppingClock clock;
        XoshiroRandom random;
        MainWindow window(clock, random);
        HelpViewer help(&window);
        for (const QWidget* widget :
             std::initializer_list<const QWidget*>{window.menuBar(), &help.browser()}) {
            const QFontInfo shown(widget->font());
            QVERIFY2(!shown.fixedPitch(), qPrintable(shown.family()));
        }
        for (QAction* menu : window.menuBar()->actions()) {
            QVERIFY(menu->menu() != nullptr);
            QVERIFY2(!QFontInfo(menu->menu()->font()).fixedPitch(), qPrintable(menu->text()));
        }
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::FontsTest)
#include "fonts_test.moc"
