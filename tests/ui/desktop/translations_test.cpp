// The program speaks the player's language: German from the catalogue built into it (and Qt's own
// words for the standard buttons), whatever catalogue lies on disk, and English exactly as written
// for English, the C locale and a language it has no catalogue for.
#include "ui/desktop/translations.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <map>
#include <memory>

#include "flow/turn_controller.h"
#include "seams/random.h"
#include "ui/access/announcer.h"
#include "ui/access/spoken_names.h"
#include "ui/board/pictures.h"
#include "ui/desktop/data_files.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/end_game_dialog.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/help/help.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarnivel {

using testing::whenOpen;

namespace {

using Texts = std::map<QString, QString>;

// Every text of the main window's menus, the New Game dialog, the End of Game table, the About
// box and the End Game question, by the name of what shows it. A window's or a dialog's name
// stands for its caption; "confirmBox/yes" and "confirmBox/no" for the question's buttons.
const Texts kEnglish{
    {"frmMain", "Tarnivel"},
    {"mnuGamE", "&Game"},
    {"mnuGamNew", "&New Game"},
    {"mnuGamEnd", "&End Game"},
    {"mnuGamShow", "&Show Scores"},
    {"mnuGamReview", "&Review Game…"},
    {"mnuGamStrength", "&Computer Strength"},
    {"mnuGamStandard", "&Standard"},
    {"mnuGamStrong", "S&trong"},
    {"mnuGamExpert", "&Expert"},
    {"mnuGamQuit", "&Quit"},
    {"mnuHelp", "&Help"},
    {"mnuHelUndo", "&Undo"},
    {"mnuHelIndex", "&Contents"},
    {"mnuHelAbout", "&About"},
    {"mnuTurn", "[Player's Turn]"},
    {"frmNewGame", "New Game"},
    {"frmNewGame/Label6", "Player Name"},
    {"frmNewGame/Label5", "Computer"},
    {"frmNewGame/Label1", "&Blue"},
    {"frmNewGame/Label2", "&Green"},
    {"frmNewGame/Label3", "&Red"},
    {"frmNewGame/Label4", "Blac&k"},
    {"frmNewGame/btnPlay", "&Play"},
    {"frmNewGame/btnCancel", "&Cancel"},
    {"frmEndGame", "End of Game"},
    {"frmEndGame/Label2", "Player"},
    {"frmEndGame/Label3", "Tiles"},
    {"frmEndGame/Label1", "Score"},
    {"frmEndGame/btnOK", "&OK"},
    {"frmAbout", "About Tarnivel"},
    {"frmAbout/Label1",
     sizeof(void*) == 8 ? "Tarnivel 1.0  (64-bit version)" : "Tarnivel 1.0  (32-bit version)"},
    {"frmAbout/btnOK", "&OK"},
    {"confirmBox", "End Current Game"},
    {"confirmBox/qt_msgbox_label", "Are you sure you want to end the current game?"},
    {"confirmBox/yes", "&Yes"},
    {"confirmBox/no", "&No"},
    {"helpViewer", "Tarnivel Help"},
};

const Texts kGerman{
    {"frmMain", "Tarnivel"},
    {"mnuGamE", "&Spiel"},
    {"mnuGamNew", "&Neues Spiel"},
    {"mnuGamEnd", "Spiel b&eenden"},
    {"mnuGamShow", "&Punktestand zeigen"},
    {"mnuGamReview", "Partie &durchgehen…"},
    {"mnuGamStrength", "Computer&stärke"},
    {"mnuGamStandard", "&Standard"},
    {"mnuGamStrong", "S&tark"},
    {"mnuGamExpert", "&Experte"},
    {"mnuGamQuit", "&Beenden"},
    {"mnuHelp", "&Hilfe"},
    {"mnuHelUndo", "&Rückgängig"},
    {"mnuHelIndex", "&Inhalt"},
    {"mnuHelAbout", "Ü&ber Tarnivel"},
    {"mnuTurn", "[Spieler am Zug]"},
    {"frmNewGame", "Neues Spiel"},
    {"frmNewGame/Label6", "Spielername"},
    {"frmNewGame/Label5", "Computer"},
    {"frmNewGame/Label1", "&Blau"},
    {"frmNewGame/Label2", "&Grün"},
    {"frmNewGame/Label3", "&Rot"},
    {"frmNewGame/Label4", "Schwar&z"},
    {"frmNewGame/btnPlay", "&Spielen"},
    {"frmNewGame/btnCancel", "&Abbrechen"},
    {"frmEndGame", "Spielende"},
    {"frmEndGame/Label2", "Spieler"},
    {"frmEndGame/Label3", "Steine"},
    {"frmEndGame/Label1", "Punkte"},
    {"frmEndGame/btnOK", "&OK"},
    {"frmAbout", "Über Tarnivel"},
    {"frmAbout/Label1",
     sizeof(void*) == 8 ? "Tarnivel 1.0  (64-Bit-Version)" : "Tarnivel 1.0  (32-Bit-Version)"},
    {"frmAbout/btnOK", "&OK"},
    {"confirmBox", "Laufendes Spiel beenden"},
    {"confirmBox/qt_msgbox_label", "Möchten Sie das laufende Spiel wirklich beenden?"},
    {"confirmBox/yes", "&Ja"},
    {"confirmBox/no", "&Nein"},
    {"helpViewer", "Tarnivel-Hilfe"},
};

void addWidgetTexts(Texts& texts, const QWidget& window) {
    texts[window.objectName()] = window.windowTitle();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty() && !label->text().isEmpty()) {
            texts[window.objectName() + QLatin1Char('/') + label->objectName()] = label->text();
        }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->objectName().isEmpty()) {
            texts[window.objectName() + QLatin1Char('/') + button->objectName()] = button->text();
        }
    }
}

// The texts that the windows and dialogs show, read off the widgets as the program builds them.
Texts shownTexts() {
    Texts texts;
    testing::SteppingClock clock;
    XoshiroRandom random;
    MainWindow window(clock, random);
    texts[window.objectName()] = window.windowTitle();
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        texts[menu->objectName()] = menu->title();
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->objectName().startsWith(QLatin1String("mnu")) && !action->isSeparator()) {
            texts[action->objectName()] = action->text();
        }
    }
    texts[QStringLiteral("mnuTurn")] = window.findChild<QLabel*>(QStringLiteral("mnuTurn"))->text();

    addWidgetTexts(texts, NewGameDialog(nullptr, {}, [](const SeatEntries&) { return false; }));
    addWidgetTexts(texts, EndGameDialog(nullptr, window.controller().state()));
    const QPixmap logo = QPixmap::fromImage(composeLogo());
    addWidgetTexts(texts, AboutBox(nullptr, logo));
    addWidgetTexts(texts, HelpViewer(nullptr));

    whenOpen(QStringLiteral("confirmBox"), [&texts](QWidget& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        addWidgetTexts(texts, box);
        texts[QStringLiteral("confirmBox/yes")] = box.button(QMessageBox::Yes)->text();
        texts[QStringLiteral("confirmBox/no")] = box.button(QMessageBox::No)->text();
        box.reject();
    });
    bool answered = false;
    window.confirm(kEndGameQuestion, kEndGameTitle, [&answered](bool) { answered = true; });
    [[maybe_unused]] const bool done = QTest::qWaitFor([&answered] { return answered; }, 5000);
    return texts;
}

// The texts of `shown` that `expected` names, so that a difference reads as a list.
Texts textsNamed(const Texts& shown, const Texts& expected) {
    Texts named;
    for (const auto& [name, text] : expected) {
        named[name] = shown.count(name) > 0 ? shown.at(name) : QStringLiteral("(not shown)");
    }
    return named;
}

QString listed(const Texts& texts) {
    QString list;
    for (const auto& [name, text] : texts) {
        list += QStringLiteral("\n  %1: %2").arg(name, text);
    }
    return list;
}

void expectTexts(const Texts& expected) {
    const Texts shown = textsNamed(shownTexts(), expected);
    QVERIFY2(shown == expected, qPrintable(QStringLiteral("shown:") + listed(shown) +
                                           QStringLiteral("\nexpected:") + listed(expected)));
}

// The access keys of `captions`, folded to lower case: "Spiel b&eenden" has e.
QStringList accessKeys(const QStringList& captions) {
    QStringList keys;
    for (const QString& caption : captions) {
        for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < caption.size();
             at = caption.indexOf(QLatin1Char('&'), at + 2)) {
            if (caption[at + 1] != QLatin1Char('&')) {
                keys.append(caption[at + 1].toLower());
            }
        }
    }
    return keys;
}

void expectDistinctKeys(const QString& where, const QStringList& captions) {
    QStringList keys = accessKeys(captions);
    QCOMPARE(keys.size(), captions.size());
    QVERIFY2(keys.removeDuplicates() == 0,
             qPrintable(QStringLiteral("%1: %2").arg(where, captions.join(QStringLiteral(", ")))));
}

// A caption as drawn: without the access key's ampersand ("&&" stands for one).
QString drawnText(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// Where a label's text is drawn within the dialog: its advance, placed by the label's alignment
// within its contents.
QRect drawnTextRect(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QString text = drawnText(label.text());
    const QRect contents = label.contentsRect();
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    const QRect inside =
        QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, contents);
    return inside.translated(label.pos());
}

// Every text of a dialog is whole and clear of its neighbours: a label's text fits the label
// (nothing cut), a button's caption fits the button with room for its frame, and no label's
// text comes closer than kClearance pixels to another of the dialog's widgets beside it.
constexpr int kClearance = 4;

void expectClearTexts(QWidget& dialog) {
    const QString where = dialog.objectName();
    const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty() || label->isHidden()) {
            continue;
        }
        const QString name = where + QLatin1Char('/') + label->objectName() +
                             QStringLiteral(" \"") + label->text() + QLatin1Char('"');
        const QRect text = drawnTextRect(*label);
        QVERIFY2(label->wordWrap() || label->contentsRect().translated(label->pos()).contains(text),
                 qPrintable(name + QStringLiteral(" is cut: its text needs %1 px, it has %2")
                                       .arg(text.width())
                                       .arg(label->contentsRect().width())));
        for (const QWidget* other : widgets) {
            if (other == label || other->isHidden() ||
                qobject_cast<const QLabel*>(other) != nullptr) {
                continue;
            }
            const QRect near = other->geometry().adjusted(-kClearance, 0, kClearance, 0);
            QVERIFY2(!near.intersects(text),
                     qPrintable(name + QStringLiteral(" touches %1: text %2..%3, it %4..%5")
                                           .arg(other->objectName())
                                           .arg(text.left())
                                           .arg(text.right())
                                           .arg(other->x())
                                           .arg(other->geometry().right())));
        }
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        const int needed =
            QFontMetrics(button->font()).horizontalAdvance(drawnText(button->text()));
        QVERIFY2(needed + 2 * kClearance <= button->width(),
                 qPrintable(where + QLatin1Char('/') + button->objectName() +
                            QStringLiteral(" \"%1\" is cut: %2 px in %3")
                                .arg(button->text())
                                .arg(needed)
                                .arg(button->width())));
    }
}

// The catalogue as the build writes it, beside the one built into the program.
const QString kBuilt = QStringLiteral(TARNIVEL_TRANSLATIONS_DIR "/tarnivel_de.qm");

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void germanMenusAndDialogs() {
        const Translations german({QStringLiteral("de")});
        QCOMPARE(currentLanguage(), QStringLiteral("de"));
        expectTexts(kGerman);
    }

    void englishAsWritten() {
        const Translations none({QStringLiteral("tlh"), QStringLiteral("C")});
        QCOMPARE(currentLanguage(), QString());
        expectTexts(kEnglish);
    }

    // The first language of the list that is either English or has a catalogue decides.
    void theFirstLanguageTranslatedIsSpoken_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("German") << QStringList{"de"} << "de";
        QTest::newRow("German of Germany") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
        QTest::newRow("German of Austria, no plain German")
            << QStringList{"de-AT", "de-Latn-AT"} << "de";
        QTest::newRow("underscores") << QStringList{"de_CH"} << "de";
        QTest::newRow("French first, then German") << QStringList{"fr-FR", "fr", "de"} << "de";
        QTest::newRow("English first, then German") << QStringList{"en-US", "en", "de"} << "";
        QTest::newRow("British English") << QStringList{"en-GB", "de"} << "";
        QTest::newRow("the C locale") << QStringList{"C"} << "";
        QTest::newRow("an unknown language") << QStringList{"tlh", "C"} << "";
        QTest::newRow("no language") << QStringList{} << "";
        QTest::newRow("a name that only begins like English") << QStringList{"eno", "de"} << "de";
    }
    void theFirstLanguageTranslatedIsSpoken() {
        QFETCH(QStringList, languages);
        QFETCH(QString, spoken);
        {
            const Translations translations(languages);
            QCOMPARE(currentLanguage(), spoken);
            QCOMPARE(NewGameDialog(nullptr, {}, {})
                         .findChild<QPushButton*>(QStringLiteral("btnPlay"))
                         ->text(),
                     spoken.isEmpty() ? QStringLiteral("&Play") : QStringLiteral("&Spielen"));
        }
        // Gone with the object.
        QCOMPARE(currentLanguage(), QString());
        QCOMPARE(QCoreApplication::translate("tarnivel::NewGameDialog", "&Play"),
                 QStringLiteral("&Play"));
    }

    // The program's catalogue is the one built into it: a damaged catalogue where the program
    // once looked for one (translations/ beside it and in its installed data folder) or in the
    // working directory is never read, and the embedded one is the catalogue the build writes.
    void aDamagedCatalogueOnDiskIsNeverRead_data() {
        QTest::addColumn<QByteArray>("content");
        QFile real(kBuilt);
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray built = real.readAll();
        QVERIFY(!built.isEmpty());
        QTest::newRow("an empty file") << QByteArray();
        QTest::newRow("not a catalogue") << QByteArray("<TS>not compiled</TS>\n");
        QTest::newRow("a catalogue cut in half") << built.left(built.size() / 2);
        QByteArray damaged = built;
        for (qsizetype at = 16; at < damaged.size(); at += 97) {
            damaged[at] = char(damaged[at] ^ 0x5a);
        }
        QTest::newRow("a catalogue with damaged bytes") << damaged;
        // A compiled catalogue that holds no message: its magic number and nothing else.
        const char magic[] = "\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD";
        QTest::newRow("a catalogue of no messages") << QByteArray(magic, 16);
    }
    void aDamagedCatalogueOnDiskIsNeverRead() {
        QFETCH(QByteArray, content);
        QFile built(kBuilt);
        QFile embedded(kCataloguesFolder + QStringLiteral("/tarnivel_de.qm"));
        QVERIFY(built.open(QIODevice::ReadOnly));
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QCOMPARE(embedded.readAll(), built.readAll());

        QStringList folders;
        for (const QString& data : dataFolders(executableFolder())) {
            folders.append(data + QStringLiteral("/translations"));
        }
        folders.append(QDir::currentPath());
        folders.removeDuplicates();
        QStringList written;
        const auto removeWritten = qScopeGuard([&written] {
            for (const QString& path : written) {
                QFile::remove(path);
            }
        });
        for (const QString& folder : folders) {
            QVERIFY(QDir().mkpath(folder));
            const QString path = folder + QStringLiteral("/tarnivel_de.qm");
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            written.append(path);
            QCOMPARE(file.write(content), content.size());
            file.close();
        }
        // Quietly: the loading itself says nothing.
        static QStringList said;
        said.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { said.append(text); });
        const Translations translations({QStringLiteral("de")});
        qInstallMessageHandler(previous);
        QCOMPARE(said, QStringList());
        QCOMPARE(currentLanguage(), QStringLiteral("de"));
        expectTexts(kGerman);
    }

    // The turn indicator puts its words around the seat's name: after it in English, before it
    // in German, where "Am Zug: Ann" needs no possessive. The name stays set apart.
    void theTurnIndicatorsWords_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        const QString ann = QChar(0x2068) + QStringLiteral("Ann") + QChar(0x2069);
        QTest::newRow("English") << "C" << ann + QStringLiteral("'s turn");
        QTest::newRow("German") << "de" << QStringLiteral("Am Zug: ") + ann;
    }
    void theTurnIndicatorsWords() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        const Translations translations({language});
        testing::SteppingClock clock;
        XoshiroRandom random;
        MainWindow window(clock, random);
        window.setTurnIndicator("Ann", true);
        // The whole text, as the indicator gives it when it shortens the name on screen.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("mnuTurn"))->toolTip(), caption);
    }

    // A computer seat's name is the word of the program's language wherever it shows or is
    // spoken: its name label, the End of Game table and every announcement of its moves.
    void aComputerSeatIsNamedInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::newRow("English") << "C"
                                 << "computer";
        QTest::newRow("German") << "de"
                                << "Computer";
    }
    void aComputerSeatIsNamedInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, word);
        const Translations translations({language});
        testing::SteppingClock clock;
        XoshiroRandom random(3);
        MainWindow window(clock, random);
        window.show();
        QVERIFY(testing::playThroughNewGame(window, {"Ann", "", "computer", ""}));
        QStringList said;
        connect(window.findChild<Announcer*>(), &Announcer::announced, this,
                [&said](const QString& text) { said << text; });
        const GameState& state = window.controller().state();
        if (state.currentSeat == 0) {
            Cell free = 0;
            while (state.board[free].state != CellState::Empty) {
                ++free;
            }
            window.controller().onTileDropped(free, 0, 0);
            QVERIFY(testing::settle(window));
        }
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblName_2"))->text(), word);
        QVERIFY(!said.isEmpty());
        QVERIFY2(said.back().contains(word, Qt::CaseSensitive), qPrintable(said.back()));
        if (language == QLatin1String("de")) {
            QVERIFY2(!said.join(' ').contains(QStringLiteral("computer")),
                     qPrintable(said.join(' ')));
        }
        EndGameDialog scores(&window, state);
        QCOMPARE(scores.findChild<QLabel*>(QStringLiteral("lblName_2"))->text(), word);
    }

    // What a screen reader reads, in German: the colours, the sides, the check boxes and the
    // table, with no English word left and no possessive to inflect.
    void spokenNamesInGerman_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        const GameState state;
        auto both = [](const std::function<QString()>& name) {
            QString english;
            QString german;
            {
                const Translations none({QStringLiteral("C")});
                english = name();
            }
            {
                const Translations de({QStringLiteral("de")});
                german = name();
            }
            return std::pair{english, german};
        };
        const std::array<std::pair<const char*, std::function<QString()>>, 7> cases{{
            {"a rack tile", [state] { return SpokenNames::slotName(state, 0, 5, false); }},
            {"a selected rack tile", [state] { return SpokenNames::slotName(state, 2, 0, true); }},
            {"a Computer check box", [] { return SpokenNames::computerCheckName(3); }},
            {"a tiles cell", [] { return SpokenNames::tallyTilesCell(1, 7); }},
            {"a score cell", [] { return SpokenNames::tallyScoreCell(2, 12); }},
            {"the turn indicator's description", [] { return SpokenNames::toMove(2); }},
            {"a refused Enter", [] { return SpokenNames::cannotPlaceHere(); }},
        }};
        for (const auto& [row, name] : cases) {
            const auto [english, german] = both(name);
            QTest::newRow(row) << english << german;
        }
    }
    void spokenNamesInGerman() {
        QFETCH(QString, english);
        QFETCH(QString, german);
        static const std::map<QString, QString> kExpected{
            {"Blue tile 5: Shields top and left", "Stein 5 von Blau: Schilde oben und links"},
            {"Red tile 0: Sword top, selected", "Stein 0 von Rot: Schwert oben, ausgewählt"},
            {"Black is played by the computer", "Schwarz wird vom Computer gespielt"},
            {"Green tiles: 7", "Steine von Grün: 7"},
            {"Red score: 12", "Punkte von Rot: 12"},
            {"Red to move", "Rot ist am Zug"},
            {"Cannot place here", "Hier kann kein Stein liegen"},
        };
        QVERIFY2(kExpected.count(english) == 1, qPrintable(english));
        QCOMPARE(german, kExpected.at(english));
    }

    // A row label of the New Game dialog, narrowed where its word is long, ends before its name
    // box; an English one keeps the dialog's face.
    void rowLabelsEndBeforeTheNameBoxes_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("English") << "en";
    }
    void rowLabelsEndBeforeTheNameBoxes() {
        QFETCH(QString, language);
        const Translations translations({language});
        NewGameDialog dialog(nullptr, {}, {});
        for (Seat seat = 0; seat < kSeats; ++seat) {
            const auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label%1").arg(seat + 1));
            const QWidget* box =
                dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat));
            QVERIFY2(label->geometry().right() < box->x(), qPrintable(label->text()));
            if (language == QLatin1String("en")) {
                QCOMPARE(label->font().stretch(), int(QFont::AnyStretch));
            }
        }
    }

    // In every language, no dialog's text is cut or touches a box beside it (German's "Schwarz"
    // once ran into its name box).
    void dialogTextsAreWholeAndClear_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("English") << "C";
    }
    void dialogTextsAreWholeAndClear() {
        QFETCH(QString, language);
        const Translations translations({language});
        testing::SteppingClock clock;
        XoshiroRandom random;
        MainWindow window(clock, random);
        NewGameDialog newGame(nullptr, {}, {});
        expectClearTexts(newGame);
        EndGameDialog endGame(nullptr, window.controller().state());
        expectClearTexts(endGame);
        const QPixmap logo = QPixmap::fromImage(composeLogo());
        AboutBox about(nullptr, logo);
        expectClearTexts(about);
    }

    // Within a menu, a menu bar and a dialog, no two captions share an access key, in German and
    // in English (where Show Scores and Computer Strength once shared S).
    void accessKeysDoNotCollide_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("English") << "C";
    }
    void accessKeysDoNotCollide() {
        QFETCH(QString, language);
        const Translations translations({language});
        testing::SteppingClock clock;
        XoshiroRandom random;
        MainWindow window(clock, random);
        QStringList bar;
        for (const QAction* menu : window.menuBar()->actions()) {
            bar.append(menu->text());
        }
        // Each menu, a submenu as well, on its own.
        for (const QMenu* menu : window.findChildren<QMenu*>()) {
            QStringList items;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    items.append(action->text());
                }
            }
            expectDistinctKeys(menu->objectName(), items);
        }
        expectDistinctKeys(QStringLiteral("menu bar"), bar);

        const NewGameDialog dialog(nullptr, {}, {});
        QStringList captions;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                captions.append(label->text());
            }
        }
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            captions.append(button->text());
        }
        expectDistinctKeys(dialog.objectName(), captions);

        const HelpViewer viewer(nullptr);
        QStringList actions;
        for (const QAction* action : viewer.findChildren<QAction*>()) {
            if (action->text().contains(QLatin1Char('&'))) {
                actions.append(action->text());
            }
        }
        QVERIFY(!actions.isEmpty());
        expectDistinctKeys(viewer.objectName(), actions);
    }

    // Run by ctest under a locale of the environment; TARNIVEL_EXPECTED_LANGUAGE names the
    // language the program must then speak ("de", or empty for English).
    void followsTheSystemsLocale() {
        if (!qEnvironmentVariableIsSet("TARNIVEL_EXPECTED_LANGUAGE")) {
            QSKIP("run by ctest with a locale in the environment");
        }
        const QString expected = qEnvironmentVariable("TARNIVEL_EXPECTED_LANGUAGE");
        const Translations translations(QLocale::system().uiLanguages());
        QCOMPARE(currentLanguage(), expected);
        expectTexts(expected.isEmpty() ? kEnglish : kGerman);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::TranslationsTest)
#include "translations_test.moc"
