// Under a dark desktop theme every text the windows draw stays readable: each one is measured on
// the screen against what lies behind it. The contrast rule itself, and the colour choices for
// the seats' texts, are checked against known values.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/board/pictures.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/end_game_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/help/help.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarnivel {

using testing::whenOpen;

namespace {

// A dark theme as desktops ship them: light text on dark grey, in which the theme's own pairs of
// colours read well.
QPalette darkPalette() {
    QPalette palette;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(255, 255, 255);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, QColor(120, 170, 255));
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return palette;
}

// The three seats' names beside the racks keep the game's own colours on the game's own
// background, which no theme changes; only Black's name follows the system's text colour.
bool keepsTheGamesColours(const QWidget& widget) {
    for (Seat seat : {0, 1, 2}) {
        if (widget.objectName() == QStringLiteral("lblName_%1").arg(seat) &&
            widget.window()->objectName() == QStringLiteral("frmMain")) {
            return true;
        }
    }
    return false;
}

// What lies behind the text in `area` of `image`: the area's most frequent colour.
QColor backgroundIn(const QImage& image, const QRect& area, QHash<QRgb, int>& counts) {
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    return QColor(background);
}

// Checks that text drawn in `text` within `area` of `image` reads against what lies behind it,
// and that it is drawn at all. Without a text colour, the pixel that stands out most from the
// background is taken for it (the edges of letters blend the two, so they stand out less).
void expectReadable(const QImage& image, const QRect& area, const QString& what,
                    const QColor& text = QColor()) {
    QHash<QRgb, int> counts;
    const QColor background = backgroundIn(image, area, counts);
    double drawn = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        drawn = std::max(drawn, contrastRatio(QColor(it.key()), background));
    }
    QVERIFY2(drawn >= 2.0, qPrintable(what + QStringLiteral(": no text to be seen")));
    const double contrast = text.isValid() ? contrastRatio(text, background) : drawn;
    QVERIFY2(contrast >= kReadableContrast,
             qPrintable(QStringLiteral("%1: %2 on %3, contrast %4")
                            .arg(what, text.isValid() ? text.name() : QStringLiteral("text"),
                                 background.name())
                            .arg(contrast, 0, 'f', 2)));
}

// Measures every text of the shown window `window`: labels, buttons' captions, the name boxes'
// texts and the help viewer's page. Frames are left out of the measured area.
void expectEveryTextReadable(QWidget& window) {
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), window.size());
    int measured = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Greyed-out controls are meant to stand back.
        if (!widget->isVisible() || !widget->isEnabled() || keepsTheGamesColours(*widget)) {
            continue;
        }
        const QRect box(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        const QString what = window.objectName() + QLatin1Char('/') + widget->objectName();
        // Each kind of widget draws its text in its foreground colour.
        const QColor text = widget->palette().color(widget->foregroundRole());
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            expectReadable(image, box, what, text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                   button && !button->text().isEmpty()) {
            expectReadable(image, box.adjusted(4, 4, -4, -4), what, text);
        } else if (auto* line = qobject_cast<QLineEdit*>(widget); line && !line->text().isEmpty()) {
            expectReadable(image, box.adjusted(2, 2, -2, -2), what, text);
        } else if (auto* browser = qobject_cast<QTextBrowser*>(widget)) {
            const QRect page(browser->viewport()->mapTo(&window, QPoint(0, 0)),
                             browser->viewport()->size());
            expectReadable(image, page, what, browser->palette().color(QPalette::Text));
        } else {
            continue;
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        ++measured;
    }
    QVERIFY2(measured > 0, "no text was measured");
}

}  // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::SteppingClock> m_clock;
    std::unique_ptr<XoshiroRandom> m_random;
    std::unique_ptr<MainWindow> m_window;

    // A window in the middle of a four-seat game of people, so that every name is drawn.
    void startGame() {
        whenOpen(QStringLiteral("frmNewGame"), [](QWidget& dialog) {
            const std::array<QString, kSeats> names{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                                    QStringLiteral("Cy"), QStringLiteral("Dee")};
            for (Seat seat = 0; seat < kSeats; ++seat) {
                dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat))
                    ->setText(names[seat]);
            }
            dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
        });
        m_window->controller().onNewGameCommand();
        QVERIFY(testing::dialogsAnswered());
        m_window->show();
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setPalette(darkPalette()); }

    void init() {
        m_clock = std::make_unique<testing::SteppingClock>();
        m_random = std::make_unique<XoshiroRandom>();
        m_window = std::make_unique<MainWindow>(*m_clock, *m_random);
    }
    void cleanup() { m_window.reset(); }

    void contrastRatioFollowsTheLuminanceRule_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same colour") << QColor(0, 128, 128) << QColor(0, 128, 128) << 1.0;
        QTest::newRow("mid grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("order does not matter")
            << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
        QTest::newRow("black on the board's background")
            << QColor(Qt::black) << QColor(0, 128, 128) << 4.40;
        QTest::newRow("white on the board's background")
            << QColor(Qt::white) << QColor(0, 128, 128) << 4.77;
        QTest::newRow("pure blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
    }
    void contrastRatioFollowsTheLuminanceRule() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(a, b))));
    }

    // Black's name stands on the board's own background, which is as dark for a light theme as
    // for a dark one: it takes the system's text colour unless black stands out more.
    void blacksNameTakesTheBetterOfTheSystemsTextAndBlack_data() {
        QTest::addColumn<QColor>("systemText");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("a light theme's black") << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("a dark theme's white") << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("a dark theme's light grey") << QColor(200, 200, 200) << QColor(Qt::black);
        QTest::newRow("a light theme's dark grey") << QColor(60, 60, 60) << QColor(Qt::black);
        QTest::newRow("a pale yellow") << QColor(255, 255, 200) << QColor(255, 255, 200);
    }
    void blacksNameTakesTheBetterOfTheSystemsTextAndBlack() {
        QFETCH(QColor, systemText);
        QFETCH(QColor, expected);
        QPalette palette = darkPalette();
        palette.setColor(QPalette::Text, systemText);
        QApplication::setPalette(palette);
        const QColor chosen = windowTextOn(QColor(0, 128, 128));
        QApplication::setPalette(darkPalette());
        QCOMPARE(chosen, expected);
    }

    // On a light background the seats keep the colours the game is drawn with, even the green
    // that stands a little below the rule on a light grey face; on a dark one they are lightened
    // just enough to read, and stay the same hue.
    void seatColoursLightenOnlyOnDarkBackgrounds_data() {
        QTest::addColumn<QColor>("seat");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("blue on white") << QColor(0, 0, 192) << QColor(Qt::white) << true;
        QTest::newRow("green on a light face")
            << QColor(0, 128, 0) << QColor(239, 239, 239) << true;
        QTest::newRow("orange red on white") << QColor(192, 64, 0) << QColor(Qt::white) << true;
        QTest::newRow("blue on dark grey") << QColor(0, 0, 192) << QColor(53, 53, 53) << false;
        QTest::newRow("green on dark grey") << QColor(0, 128, 0) << QColor(35, 35, 35) << false;
        QTest::newRow("red on dark grey") << QColor(192, 0, 0) << QColor(53, 53, 53) << false;
        QTest::newRow("black on dark grey") << QColor(Qt::black) << QColor(53, 53, 53) << false;
        QTest::newRow("black on black") << QColor(Qt::black) << QColor(Qt::black) << false;
        QTest::newRow("green that reads on dark grey")
            << QColor(0, 192, 0) << QColor(35, 35, 35) << true;
    }
    void seatColoursLightenOnlyOnDarkBackgrounds() {
        QFETCH(QColor, seat);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor text = seatTextOn(seat, background);
        if (kept) {
            QCOMPARE(text, seat);
            return;
        }
        QVERIFY2(contrastRatio(text, background) >= kReadableContrast, qPrintable(text.name()));
        QVERIFY2(contrastRatio(text, background) < kReadableContrast + 0.5,
                 qPrintable(QStringLiteral("%1 is lighter than it needs to be").arg(text.name())));
        if (seat.hsvHue() >= 0) {
            QVERIFY2(std::abs(text.hsvHue() - seat.hsvHue()) <= 2, qPrintable(text.name()));
        }
    }

    void theMainWindowsTextsAndMenusRead() {
        startGame();
        m_window->setTurnIndicator("Ann's turn", true);
        expectEveryTextReadable(*m_window);
        if (QTest::currentTestFailed()) {
            return;
        }
        QMenuBar* bar = m_window->menuBar();
        const QImage image = m_window->grab().toImage();
        for (QAction* action : bar->actions()) {
            if (action->isVisible()) {
                const QRect item(bar->mapTo(m_window.get(), bar->actionGeometry(action).topLeft()),
                                 bar->actionGeometry(action).size());
                expectReadable(image, item, action->text());
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
            QMenu* menu = action->menu();
            if (menu == nullptr) {
                continue;
            }
            menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QImage shown = menu->grab().toImage();
            for (QAction* entry : menu->actions()) {
                // Greyed-out items are meant to stand back.
                if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
                    expectReadable(shown, menu->actionGeometry(entry), entry->text());
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                }
            }
            menu->hide();
        }
    }

    void theNewGameDialogsTextsRead() {
        const std::array<QString, kSeats> names{QStringLiteral("Ann"), QStringLiteral("computer"),
                                                QStringLiteral("Bob"), QStringLiteral("Eve")};
        NewGameDialog dialog(nullptr, names, [](const SeatEntries&) { return false; });
        dialog.show();
        expectEveryTextReadable(dialog);
    }

    void theEndOfGameTablesTextsRead() {
        startGame();
        EndGameDialog dialog(nullptr, m_window->controller().state());
        dialog.show();
        expectEveryTextReadable(dialog);
    }

    void theAboutBoxsTextsRead() {
        const QPixmap logo = QPixmap::fromImage(composeLogo());
        AboutBox box(nullptr, logo);
        box.show();
        expectEveryTextReadable(box);
    }

    void theEndGameQuestionReads() {
        startGame();
        bool asked = false;
        whenOpen(QStringLiteral("confirmBox"), [&asked](QWidget& box) {
            asked = true;
            // Measured first, then answered No, also when a measurement fails (it returns
            // early). Answering before measuring would let the measurement's wait for the
            // box to be shown close it first on a busy machine.
            expectEveryTextReadable(box);
            QTimer::singleShot(0, &box, [&box] { static_cast<QDialog&>(box).reject(); });
        });
        m_window->controller().onEndGameCommand();
        QVERIFY(testing::dialogsAnswered());
        QVERIFY(asked);
    }

    void theHelpViewersTextReads() {
        HelpViewer viewer(nullptr);
        viewer.showContents(QStringLiteral("/nonexistent/tarnivel.HLP"));
        expectEveryTextReadable(viewer);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::DarkPaletteTest)
#include "dark_palette_test.moc"
