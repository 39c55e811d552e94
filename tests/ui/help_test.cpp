// The help: where the program looks for its help file, the viewer, and the shipped document.
#include "ui/help.h"

#include <sys/stat.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "ui/data_files.h"

namespace tarnivel {

namespace {

// What stands at the help path instead of a help document.
enum class Fault { Missing, Folder, Pipe, Unreadable, Empty, Binary };

// Writes a help document of a heading and `lines` lines of text, the last one marked "last",
// into `dir`, and returns its path.
QString writeDocument(const QTemporaryDir& dir, int lines) {
    const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
    QFile file(path);
    // If the file cannot be opened, the path is returned all the same and nothing stands there, so
    // the failure shows up in the caller's own checks.
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray html = "<html><body><h1>First heading</h1>";
        for (int i = 0; i < lines; ++i) {
            html += "<p>line</p>";
        }
        // The anchor sits in the final paragraph, so with enough lines before it a jump to "#last"
        // has to scroll the view. The document holds `lines` + 1 paragraphs after the heading.
        html += "<p><a name=\"last\"></a>Last line</p></body></html>";
        file.write(html);
    }
    // The QFile goes out of scope on return, which flushes and closes it, so the caller can hand
    // the path to a viewer at once.
    return path;
}

}  // namespace

// Runs each private slot as one test. A slot whose name ends in _data fills the table for the test
// of the same name, which then runs once per row and reads its columns with QFETCH. The tests
// build their own temporary folders and viewers, so they share no state and can run in any order.
class HelpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pathRule_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("path");
        QTest::newRow("an ordinary folder") << "/usr/games"
                                            << "tarnivel"
                                            << "/usr/games/tarnivel.HLP";
        // The root already ends in a slash, so joining must not add a second one: "/" and
        // "tarnivel" give "/tarnivel.HLP", not "//tarnivel.HLP".
        QTest::newRow("the root folder") << "/"
                                         << "tarnivel"
                                         << "/tarnivel.HLP";
        QTest::newRow("a folder ending in a slash") << "/opt/"
                                                    << "board"
                                                    << "/opt/board.HLP";
        // An extension is replaced rather than extended: "board.exe" becomes "board.HLP", not
        // "board.exe.HLP". A name without a dot simply gains ".HLP".
        QTest::newRow("a renamed executable") << "/home/ann"
                                              << "board.exe"
                                              << "/home/ann/board.HLP";
        QTest::newRow("spaces and quotes") << "/tmp/my 'games' \"here\""
                                           << "tar nivel"
                                           << "/tmp/my 'games' \"here\"/tar nivel.HLP";
    }
    void pathRule() {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(QString, path);
        QCOMPARE(helpFilePathFor(folder, fileName), path);
    }

    // An installed tree: the program in <prefix>/<bindir>, its data in <prefix>/<datadir>/tarnivel.
    void dataFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        const QString beside = QStringLiteral("beside");
        const QString data = QStringLiteral("data");
        QTest::newRow("beside the program only") << QStringList{beside} << "tarnivel.HLP" << beside;
        QTest::newRow("in the data folder only") << QStringList{data} << "tarnivel.HLP" << data;
        QTest::newRow("in both: beside wins")
            << QStringList{beside, data} << "tarnivel.HLP" << beside;
        // With the file in neither folder the result is still a full path, the one beside the
        // program, and not an empty string.
        QTest::newRow("nowhere: the path beside") << QStringList{} << "tarnivel.HLP" << beside;
        // The test writes nothing but tarnivel.HLP, so a search for board.HLP must pass over the
        // data folder, although a help file lies there, and fall back to the path beside the
        // program.
        QTest::newRow("a renamed program's file is not the game's")
            << QStringList{data} << "board.HLP" << beside;
    }
    void dataFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder() {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // The two folders come from the install layout that the build defines. Only the program's
        // folder is handed to findDataFile, which has to work out the data folder from it.
        const QMap<QString, QString> folders = {
            {QStringLiteral("beside"), prefix.filePath(QStringLiteral(TARNIVEL_INSTALL_BINDIR))},
            {QStringLiteral("data"),
             prefix.filePath(QStringLiteral(TARNIVEL_INSTALL_DATADIR "/tarnivel"))}};
        // Both folders are made for every row, so rows differ in where the file lies and not in
        // which folders exist.
        for (const QString& folder : folders) {
            QVERIFY(QDir().mkpath(folder));
        }
        for (const QString& where : present) {
            // `where` must be one of the two keys above: a lookup of an unknown key in this const
            // map gives an empty string, and the file would then be aimed at the root folder.
            QFile file(folders[where] + QStringLiteral("/tarnivel.HLP"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(findDataFile(folders[QStringLiteral("beside")], name),
                 folders[found] + '/' + name);
    }

    void theRunningExecutablesHelpFileLiesBesideIt() {
        // This ties the test to its executable's name: building it as anything but
        // tarnivel_help_tests makes the comparison fail.
        QCOMPARE(helpFilePath(), QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/tarnivel_help_tests.HLP"));
    }

    void aHelpFileThatCannotBeShownIsNamedWithWhatIsWrong_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << Fault::Missing << "No help file was found at %1";
        QTest::newRow("a folder") << Fault::Folder << "No help file was found at %1";
        // Opening a named pipe for reading normally blocks until something opens it for writing,
        // and nothing here does. The viewer must look at what kind of file it has before it opens
        // it, or this row would hang.
        QTest::newRow("a named pipe, never opened")
            << Fault::Pipe << "No help file was found at %1";
        QTest::newRow("a file that cannot be read")
            << Fault::Unreadable << "The help file at %1 cannot be read";
        QTest::newRow("an empty file") << Fault::Empty << "The help file at %1 is empty";
        QTest::newRow("binary data")
            << Fault::Binary << "The help file at %1 is not a help document";
    }
    void aHelpFileThatCannotBeShownIsNamedWithWhatIsWrong() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        QFile file(path);
        switch (fault) {
            case Fault::Missing:
                break;
            case Fault::Folder:
                QVERIFY(QDir().mkdir(path));
                break;
            case Fault::Pipe:
                QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                break;
            case Fault::Unreadable:
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("<html><body><p>Help</p></body></html>");
                file.close();
                QVERIFY(file.setPermissions(QFileDevice::Permissions()));
                // The probe is a temporary object, closed again before the body runs. It succeeds
                // when the cleared permission bits do not bind the process.
                if (QFile(path).open(QIODevice::ReadOnly)) {
                    // Permissions do not stop the superuser: a file whose reading fails with an
                    // input/output error stands in, as the process's own memory read from its
                    // unmapped start does.
                    QVERIFY(QFile::remove(path));
                    // The link is created at the help path and points to the process's memory
                    // file. The ordinary file has to be removed first, because QFile::link does
                    // not overwrite an existing one.
                    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
                }
                break;
            case Fault::Empty:
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.close();
                break;
            case Fault::Binary: {
                QVERIFY(file.open(QIODevice::WriteOnly));
                QByteArray bytes(4096, '\0');
                for (int i = 0; i < bytes.size(); ++i) {
                    // 7919 leaves 239 when divided by 256, and 239 is odd, so each run of 256
                    // steps yields every byte value once: 0, 239, 222 and so on. The 4096 bytes
                    // therefore hold each value 16 times, zero bytes included. The largest
                    // product, 4095 * 7919, still fits an int.
                    bytes[i] = static_cast<char>((i * 7919) % 256);
                }
                // The data starts like a help document, so a check of the opening tag alone would
                // accept it; the bytes after it have to be looked at too.
                file.write("<html>");
                file.write(bytes);
                file.close();
                break;
            }
        }
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        // The viewer opens even when there is nothing to show, because its text area is where the
        // message appears.
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.browser().toPlainText(), message.arg(path));
    }

    void opensADocumentWithOddCharactersInItsPathAtItsBeginning() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // In a URL a "#" begins the fragment, so a path pasted unescaped into one would be cut at
        // "#1". The path has to be turned into a URL as a local file name for the document to be
        // found.
        const QString path =
            dir.filePath(QStringLiteral("a folder; with 'odd' \"names\" & #1 $(x)/tarnivel.HLP"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray html = "<html><body><h1>First heading</h1>";
        for (int i = 0; i < 200; ++i) {
            html += "<p>line</p>";
        }
        html += "<p>Last line</p></body></html>";
        file.write(html);
        // The QFile stays in scope for the rest of the test, so it is closed by hand; otherwise
        // text still in its buffer could be missing when the viewer reads the file.
        file.close();

        HelpViewer viewer(nullptr);
        // The small window makes 200 lines overflow it. If they fitted, the scroll bar's maximum
        // would be 0 and the check for a return to the beginning would prove nothing.
        viewer.resize(400, 300);
        viewer.showContents(path);
        QVERIFY(viewer.browser().toPlainText().startsWith(QStringLiteral("First heading")));
        QVERIFY(viewer.browser().toPlainText().endsWith(QStringLiteral("Last line")));
        viewer.browser().verticalScrollBar()->setValue(
            viewer.browser().verticalScrollBar()->maximum());
        viewer.showContents(path);
        QCOMPARE(viewer.browser().verticalScrollBar()->value(), 0);
        viewer.close();
        QVERIFY(!viewer.isVisible());
    }

    void escAndCtrlWCloseTheViewer_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << 0 << false;
        QTest::newRow("Alt+W") << int(Qt::Key_W) << int(Qt::AltModifier) << false;
    }
    void escAndCtrlWCloseTheViewer() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        HelpViewer viewer(nullptr);
        viewer.showContents(writeDocument(dir, 20));
        viewer.activateWindow();
        // Shortcuts are matched against the active window, so a key sent before the activation has
        // arrived could be lost and the closing rows would fail.
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        // The key goes to the text area rather than to the viewer, so closing must also work from
        // inside the browser, which handles keys of its own.
        QTest::keyClick(&viewer.browser(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(!viewer.isVisible(), closes);
    }

    // Back goes back along the links followed, Home to the document's start, as their keys do.
    void backAndHomeReturnAlongTheLinks() {
        QTemporaryDir dir;
        HelpViewer viewer(nullptr);
        viewer.resize(400, 300);
        viewer.showContents(writeDocument(dir, 200));
        viewer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        QTextBrowser& browser = viewer.browser();
        QScrollBar& scroll = *browser.verticalScrollBar();
        auto* back = viewer.findChild<QAction*>(QStringLiteral("helpBack"));
        QVERIFY(back != nullptr);
        // Opening the document must not itself leave a step to go back to.
        QVERIFY(!back->isEnabled());

        // Follows the link by setting the source, as a click on it would. The old fragment is
        // removed first, so the address carries a single "#last" wherever the browser stands.
        auto follow = [&browser] {
            browser.setSource(
                QUrl(browser.source().toString(QUrl::RemoveFragment) + QStringLiteral("#last")));
        };
        follow();
        QVERIFY(scroll.value() > 0);
        QVERIFY(back->isEnabled());
        QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(scroll.value(), 0);
        QVERIFY(!back->isEnabled());

        follow();
        QVERIFY(scroll.value() > 0);
        QTest::keyClick(&browser, Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(scroll.value(), 0);
        // Position 0 alone is not enough: the source must be the document itself again and no
        // longer its "#last" place.
        QCOMPARE(browser.source().fragment(), QString());
    }

    // Wherever the game's window stands, the viewer opens on the screen and leaves the game's
    // menu bar in view; where there is room beside or below the game, it covers none of it.
    void theViewerOpensBesideTheGameAndNeverOverItsMenuBar_data() {
        QTest::addColumn<QRect>("game");
        QTest::addColumn<bool>("roomBesideOrBelow");
        QTest::newRow("a narrow game: beside it") << QRect(0, 0, 300, 500) << true;
        QTest::newRow("a wide, low game: below it") << QRect(0, 0, 760, 200) << true;
        QTest::newRow("a game further right: beside it") << QRect(40, 20, 320, 400) << true;
        // No place is free of the game here, so the viewer has to overlap the window while still
        // keeping off the menu bar.
        QTest::newRow("a game filling the screen: at the right edge")
            << QRect(0, 0, 792, 554) << false;
    }
    void theViewerOpensBesideTheGameAndNeverOverItsMenuBar() {
        QFETCH(QRect, game);
        QFETCH(bool, roomBesideOrBelow);
        QWidget window;
        window.resize(game.size());
        window.move(game.topLeft());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The plain window has no menu bar; its top 20 pixels stand in for one, in screen
        // coordinates, as the viewer's frame is below.
        const QRect menuBar(window.geometry().topLeft(), QSize(window.width(), 20));

        // Declared after the window it is given, the viewer is destroyed first and does not
        // outlive it.
        HelpViewer viewer(&window);
        viewer.placeBeside(window, menuBar);
        viewer.show();
        // The frame's size is dependable only once the window system has shown the window, and the
        // checks below include the frame.
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const QRect placed = viewer.frameGeometry();
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));
        QVERIFY(!placed.intersects(menuBar));
        // The comparison works both ways: a row with room must give no overlap, and the row
        // without room must give one.
        QCOMPARE(!placed.intersects(window.frameGeometry()), roomBesideOrBelow);
        QVERIFY(viewer.width() >= 300 && viewer.height() >= 200);
    }

    // The shipped document reads as HTML, and every link inside it leads to a place in it.
    void theShippedDocumentsLinksLeadToItsOwnPlaces() {
        QFile file(QStringLiteral(TARNIVEL_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        QStringList links;
        QSet<QString> places;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                // Qt marks both link sources and link targets as anchors, so one fragment can add
                // names, an address or both.
                if (!format.isAnchor()) {
                    continue;
                }
                for (const QString& name : format.anchorNames()) {
                    places.insert(name);
                }
                if (!format.anchorHref().isEmpty()) {
                    links.append(format.anchorHref());
                }
            }
        }
        // Without a minimum, a document whose links were lost would pass, since the loop below
        // would have nothing to check.
        QVERIFY(links.size() >= 9);
        // Links are checked only after the whole document has been read, because a link near the
        // top may lead to a place further down. For "#last" the name looked up is "last".
        for (const QString& link : std::as_const(links)) {
            QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
            QVERIFY2(places.contains(link.mid(1)), qPrintable(link));
        }
    }

    void theShippedDocumentCoversTheGameWithItsPictures() {
        QFile file(QStringLiteral(TARNIVEL_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(!html.contains(QStringLiteral("{{")));
        HelpViewer viewer(nullptr);
        viewer.showContents(file.fileName());
        // The topics are sought in the rendered text, where a line break within a phrase in the
        // HTML source has become a space.
        const QString text = viewer.browser().toPlainText();
        for (const char* topic :
             {"Placing a tile", "Fighting", "The barred square", "End and scoring",
              "The computer player", "Computer Strength", "The New Game dialog", "Menu commands",
              "Ctrl+N", "Ctrl+X", "Ctrl+S", "Ctrl+Q", "Ctrl+Z", "F1"}) {
            QVERIFY2(text.contains(QLatin1String(topic)), topic);
        }
        // Every picture is embedded and readable.
        int pictures = 0;
        for (QTextBlock block = viewer.browser().document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (image.isValid()) {
                    // Asking the document for the resource takes the route used for display. The
                    // result may be held as an image or as a pixmap, so either one counts if it is
                    // not null.
                    const QVariant resource = viewer.browser().document()->resource(
                        QTextDocument::ImageResource, QUrl(image.name()));
                    QVERIFY2(!qvariant_cast<QImage>(resource).isNull() ||
                                 !qvariant_cast<QPixmap>(resource).isNull(),
                             "an image of the help document cannot be read");
                    ++pictures;
                }
            }
        }
        // At least 18 pictures must be found, which also keeps the loop above from passing on a
        // document without any.
        QVERIFY(pictures > 17);
    }
};

}  // namespace tarnivel

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tarnivel::HelpTest)
#include "help_test.moc"
