// The help: where the program looks for its help file, the viewer, and the shipped document.
#include "ui/help/help.h"

#include <sys/stat.h>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include "ui/desktop/data_files.h"
#include "ui/desktop/translations.h"
#include "ui/help/help_document.h"

namespace tarnivel {

namespace {

// What stands at the help path instead of a help document.
enum class Fault {
    // Nothing is created for this value, so the viewer is given a path at which no file stands.
    Missing,
    Folder,
    // No process opens the other end, so a plain blocking open for reading would wait forever. The
    // test can end only if the viewer finds out what stands at the path without such an open.
    Pipe,
    // A device that yields zero bytes without end: reading it to its end never finishes, so it has
    // to be refused for what it is or by a bound on the bytes read.
    Device,
    Unreadable,
    Empty,
    Binary,
    // Begins with FF FE, which a decoder choosing its encoding by the byte-order mark takes for
    // UTF-16. Almost any pair of bytes is then some character, so a check for invalid UTF-8 alone
    // would not notice the binary data.
    Utf16Binary,
    Latin1,
    Sparse1GB,
    Sparse300MB,
    NestedTables,
    NestedLists,
    TextInATable,
    TableCells,
    // Tests a reading of the quote that differs from HTML's own: the tables that follow it must
    // still be counted.
    QuoteThenNestedTables,
    QuoteThenNestedLists,
    NestedEmphasis,
    LongestWord,
};

// An HTML document of `depth` boxes nested within each other, each opened by `open` and closed
// by `close`, with a line of text at the bottom.
QByteArray nested(int depth, const QByteArray& open, const QByteArray& close) {
    // The closing text is repeated as a whole, so `close` has to list its end tags in the reverse
    // order of `open`. With depth 2, open A and close B the body is AAdeepestBB. The word
    // "deepest" is also the marker that tests search for in the viewer and that inTables and
    // several cases replace with their own content.
    return "<html><body>" + open.repeated(depth) + "deepest" + close.repeated(depth) +
           "</body></html>";
}

// A failed check here returns from this helper and not from the test that called it: the failure
// is recorded and the test goes on with whatever is at the path. The file is closed when the
// function returns, so its bytes are on the disk before a viewer reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file of `size` bytes that begins with a help document and holds nothing after it: a sparse
// file, which takes no room on the disk.
void writeSparse(const QString& path, qint64 size) {
    // The text written is 23 bytes long, so `size` has to be larger for it to survive. What resize
    // adds reads as zero bytes, so a reader that judges by the beginning sees a help document, and
    // one that reads everything first has to take in the whole size.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Help</p>");
    QVERIFY(file.resize(size));
}

// What a picture named by a help document is.
enum class Picture {
    InItsFolder,
    Pipe,
    // The document names the device itself by its absolute path, without anything in its own
    // folder.
    DevZero,
    LinkToDevZero,
    // A valid picture grown to 1 GB, so its header alone gives no reason to refuse it.
    TooLarge,
    OtherFolder,
    Above,
    // The name lies in the document's folder while the file behind it does not, so a check on the
    // name alone would let it through.
    LinkOutOfTheFolder,
    LinkInTheFolder
};

// Writes a help document of a heading and `lines` lines of text, the last one marked "last",
// into `dir`, and returns its path.
QString writeDocument(const QTemporaryDir& dir, int lines) {
    // QVERIFY cannot be used in here, as it returns without a value and this function has one to
    // return. If the file cannot be opened the path is returned all the same, and the caller's own
    // checks on the text shown then fail.
    const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray html = "<html><body><h1>First heading</h1>";
        for (int i = 0; i < lines; ++i) {
            html += "<p>line</p>";
        }
        // The named anchor is the target of the "#last" jumps in the tests of the history and of
        // showing a document again. It stands at the very end so that reaching it has to scroll,
        // given enough lines before it.
        html += "<p><a name=\"last\"></a>Last line</p></body></html>";
        file.write(html);
    }
    return path;
}

// The document `html` with `inner` at the bottom of `depth` tables nested within each other.
QByteArray inTables(int depth, const QByteArray& inner) {
    // `inner` takes the place of the marker, so the result holds "deepest" only if `inner` does.
    // An `inner` that is itself a table adds one level: depth 7 with a table inside gives tables
    // nested 8 deep.
    return nested(depth, "<table><tr><td>", "</td></tr></table>").replace("deepest", inner);
}

// The bytes of `image` as a file of `format` holds them.
QByteArray imageFile(const QImage& image, const char* format) {
    // The buffer writes straight into `bytes`, which is declared first so that it outlives the
    // buffer. If the format cannot be written the result is left without a picture, as the outcome
    // of save is not looked at here.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// How many pictures the document in `browser` shows.
int browserPictures(const QTextBrowser& browser) {
    // Qt stands each inline picture in the text as one object replacement character, so counting
    // that character counts the pictures kept in the document, whether or not their data can be
    // decoded.
    return static_cast<int>(browser.toPlainText().count(QChar::ObjectReplacementCharacter));
}

// The shipped help with `inserted` before its end.
QByteArray shippedHelpWith(const QByteArray& inserted) {
    // An empty result means that the shipped file could not be opened; the test that uses it
    // checks for that before anything else, since a row's data has no better way to report it.
    QFile file(QStringLiteral(TARNIVEL_HELP_FILE));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The insertion hangs on the literal closing body tag. Were it absent, the help would come
    // back unchanged and the rows built from it would fail for want of the word "deepest".
    return file.readAll().replace("</body>", inserted + "</body>");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot of the same name without the ending, which then runs once for each
// row, so the two names have to be changed together. QFETCH finds a column by its name and type,
// and both must match the addColumn call.
class HelpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pathRule_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::newRow("an ordinary folder") << "/usr/games"
                                            << "tarnivel"
                                            << ""
                                            << "/usr/games/tarnivel.HLP";
        // The root already ends in its separator: joining with another one would give
        // "//tarnivel.HLP".
        QTest::newRow("the root folder") << "/"
                                         << "tarnivel"
                                         << ""
                                         << "/tarnivel.HLP";
        QTest::newRow("a folder ending in a slash") << "/opt/"
                                                    << "board"
                                                    << ""
                                                    << "/opt/board.HLP";
        // The executable's extension is replaced, not added to: "board.exe" gives "board.HLP" and
        // not "board.exe.HLP".
        QTest::newRow("a renamed executable") << "/home/ann"
                                              << "board.exe"
                                              << ""
                                              << "/home/ann/board.HLP";
        // The path is passed on as it is, with no quoting or escaping of spaces and quotes.
        QTest::newRow("spaces and quotes") << "/tmp/my 'games' \"here\""
                                           << "tar nivel"
                                           << ""
                                           << "/tmp/my 'games' \"here\"/tar nivel.HLP";
        // The language goes between the base name and the extension, joined by an underscore. The
        // empty language of the rows above adds neither the code nor the underscore.
        QTest::newRow("German") << "/usr/games"
                                << "tarnivel"
                                << "de"
                                << "/usr/games/tarnivel_de.HLP";
        QTest::newRow("German in the root folder") << "/"
                                                   << "tarnivel"
                                                   << "de"
                                                   << "/tarnivel_de.HLP";
        // Both rules at once: the extension is taken off first, then the language is appended, so
        // "board.exe" with "de" becomes "board_de.HLP".
        QTest::newRow("German for a renamed executable") << "/home/ann"
                                                         << "board.exe"
                                                         << "de"
                                                         << "/home/ann/board_de.HLP";
    }
    void pathRule() {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(QString, language);
        QFETCH(QString, path);
        // The rows are compared as strings and nothing is created on the disk for them, so the
        // expected path has to come out whether or not the folder exists.
        QCOMPARE(helpFilePathFor(folder, fileName, language), path);
    }

    // An installed tree: the program in <prefix>/<bindir>, its data in <prefix>/<datadir>/tarnivel.
    void dataFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder_data() {
        // `present` lists the folders that get a tarnivel.HLP, `name` is the file asked for, and
        // `found` is the key of the folder in which the answer must lie.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        const QString beside = QStringLiteral("beside");
        const QString data = QStringLiteral("data");
        QTest::newRow("beside the program only") << QStringList{beside} << "tarnivel.HLP" << beside;
        QTest::newRow("in the data folder only") << QStringList{data} << "tarnivel.HLP" << data;
        QTest::newRow("in both: beside wins")
            << QStringList{beside, data} << "tarnivel.HLP" << beside;
        QTest::newRow("nowhere: the path beside") << QStringList{} << "tarnivel.HLP" << beside;
        // The data folder holds tarnivel.HLP while board.HLP is asked for. The search goes by the
        // exact name, finds nothing, and falls back to the path beside the program, just as when
        // no file is there at all.
        QTest::newRow("a renamed program's file is not the game's")
            << QStringList{data} << "board.HLP" << beside;
    }
    void dataFilesAreFoundBesideTheProgramThenInTheInstalledDataFolder() {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // The keys are the words used in the rows. The folders take the build's configured
        // relative paths under a temporary prefix, so the test follows the layout the program is
        // installed with; the adjoining string literals join when compiled, which puts
        // games/tarnivel under the data folder.
        const QMap<QString, QString> folders = {
            {QStringLiteral("beside"), prefix.filePath(QStringLiteral(TARNIVEL_INSTALL_BINDIR))},
            {QStringLiteral("data"),
             prefix.filePath(QStringLiteral(TARNIVEL_INSTALL_DATADIR "/games/tarnivel"))}};
        // Both folders are made in every row, so the result depends on which files are present and
        // not on whether a folder exists.
        for (const QString& folder : folders) {
            QVERIFY(QDir().mkpath(folder));
        }
        for (const QString& where : present) {
            // The file written is always tarnivel.HLP, whatever name the row asks for; the row of
            // the renamed program rests on that difference. It stays empty, since being there is
            // enough to be found.
            QFile file(folders[where] + QStringLiteral("/tarnivel.HLP"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The function is told only the program's folder and the name, so a result in the data
        // folder has to be worked out from the program's folder. The comparison is of strings: a
        // path that leads to the same file but still contains ".." would fail.
        QCOMPARE(findDataFile(folders[QStringLiteral("beside")], name),
                 folders[found] + '/' + name);
    }

    void theRunningExecutablesHelpFileLiesBesideIt() {
        // The name comes from the test executable, tarnivel_help_tests, not from the game. The
        // expected path is the same whether or not such a file exists, since the place beside the
        // program is also the fallback.
        QCOMPARE(helpFilePath(), QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/tarnivel_help_tests.HLP"));
    }

    // The help in the program's language when that copy is there; the English help otherwise.
    void theHelpIsInTheLanguageSpokenWhenThatCopyIsThere_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("copyThere");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("German, copy there") << "de" << true << "tarnivel_help_tests_de.HLP";
        // The fallback: a language whose copy is absent must yield a path to the English help, not
        // the path of the German file that is not there.
        QTest::newRow("German, no copy") << "de" << false << "tarnivel_help_tests.HLP";
        // The reverse case: a German copy lying beside the program must not be taken when the
        // language is English.
        QTest::newRow("English, German copy there") << "en" << true << "tarnivel_help_tests.HLP";
    }
    void theHelpIsInTheLanguageSpokenWhenThatCopyIsThere() {
        QFETCH(QString, language);
        QFETCH(bool, copyThere);
        QFETCH(QString, fileName);
        const QDir folder(QCoreApplication::applicationDirPath());
        // The help is looked for beside the running executable, so the copy has to be written into
        // the build's own folder, which must be writable, instead of a temporary one.
        QFile copy(folder.filePath(QStringLiteral("tarnivel_help_tests_de.HLP")));
        if (copyThere) {
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("<html><body>Hilfe</body></html>");
            copy.close();
        }
        // Made before the path is asked for and kept in a named variable, so that it is still
        // alive during the call: helpFilePath takes no language and has to learn it from the
        // program's state.
        const Translations translations({language});
        const QString path = helpFilePath();
        // Removed before the comparison, because a failed QCOMPARE returns at once and would leave
        // the German copy behind to disturb the following rows and later runs. In the row without
        // a copy there is nothing to remove, and the result is ignored.
        copy.remove();
        QCOMPARE(path, folder.filePath(fileName));
    }

    // Each row pairs a kind of fault with the message the viewer must show in place of a document;
    // %1 stands for the path. The order of the viewer's checks shows in the messages: a large file
    // is called too large and not judged by its content, and an unreadable one is not called
    // empty.
    void aHelpFileThatCannotBeShownIsNamedWithWhatIsWrong_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << Fault::Missing << "No help file was found at %1";
        QTest::newRow("a folder") << Fault::Folder
                                  << "The help path %1 is a folder, not a help file";
        QTest::newRow("a named pipe, never opened")
            << Fault::Pipe << "The help file at %1 is not a help document";
        QTest::newRow("a link to /dev/zero")
            << Fault::Device << "The help file at %1 is not a help document";
        QTest::newRow("a file that cannot be read")
            << Fault::Unreadable << "The help file at %1 cannot be read";
        QTest::newRow("an empty file") << Fault::Empty << "The help file at %1 is empty";
        QTest::newRow("binary data")
            << Fault::Binary << "The help file at %1 is not a help document";
        QTest::newRow("binary data after a UTF-16 byte-order mark")
            << Fault::Utf16Binary << "The help file at %1 is not a help document";
        QTest::newRow("text that is not UTF-8")
            << Fault::Latin1 << "The help file at %1 is not a help document";
        // The size rules over the content: past its first bytes the file is all zeros and could
        // equally be called no help document, but the expected message names the size.
        QTest::newRow("1 GB, sparse, beginning with text")
            << Fault::Sparse1GB << "The help file at %1 is too large to be a help document";
        QTest::newRow("300 MB") << Fault::Sparse300MB
                                << "The help file at %1 is too large to be a help document";
        QTest::newRow("5,000 nested tables")
            << Fault::NestedTables << "The help file at %1 is not a help document";
        QTest::newRow("deeply nested lists")
            << Fault::NestedLists << "The help file at %1 is not a help document";
        QTest::newRow("220 KB of text in a table")
            << Fault::TextInATable << "The help file at %1 is not a help document";
        QTest::newRow("20,000 table cells")
            << Fault::TableCells << "The help file at %1 is not a help document";
        // In HTML a quote inside an unquoted value is an ordinary character of it, so the value of
        // title=a' ends at the closing bracket. A scanner that took the quote for the start of a
        // quoted string would skip what follows as text, miss the nested tables, and hand them all
        // to the layout.
        QTest::newRow("an unquoted value with a quote, then 5,000 nested tables")
            << Fault::QuoteThenNestedTables << "The help file at %1 is not a help document";
        QTest::newRow("an unquoted value with a quote, then 12,000 nested lists")
            << Fault::QuoteThenNestedLists << "The help file at %1 is not a help document";
        // Inline elements open no box, yet each level is still nested in the one before: 15,000
        // pairs make 30,000 open elements, which a limit on tables and lists alone would not
        // catch.
        QTest::newRow("15,000 nested <b><i>")
            << Fault::NestedEmphasis << "The help file at %1 is not a help document";
        // Refused for its size and not for its unbroken word: a word of 200 KB is shown in
        // aDocumentWithinTheLimitsIsShown. The tags around the word add 33 bytes to the 2,097,152
        // of its letters.
        QTest::newRow("one unbroken word of 2 MiB")
            << Fault::LongestWord << "The help file at %1 is too large to be a help document";
    }
    void aHelpFileThatCannotBeShownIsNamedWithWhatIsWrong() {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        // Only the unreadable case uses this object; the others create what they need by path.
        // Constructing it neither opens nor creates the file, so the missing case still finds
        // nothing there.
        QFile file(path);
        switch (fault) {
            case Fault::Missing:
                break;
            case Fault::Folder:
                QVERIFY(QDir().mkdir(path));
                break;
            case Fault::Pipe:
                // mkfifo is a call of the operating system and takes the path as bytes, hence the
                // encoding to the file system's own form. It returns 0 on success.
                QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                break;
            case Fault::Device:
                // The first argument is what the link points to and the second is the link itself;
                // exchanged, the call would try to make a link at /dev/zero.
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
                break;
            case Fault::Unreadable:
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("<html><body><p>Help</p></body></html>");
                file.close();
                // An empty set of permissions takes reading away from the owner too. The file is
                // written and closed first, as it could not be opened again afterwards.
                QVERIFY(file.setPermissions(QFileDevice::Permissions()));
                if (QFile(path).open(QIODevice::ReadOnly)) {
                    // Permissions do not stop the superuser: a file whose reading fails with an
                    // input/output error stands in, as the process's own memory read from its
                    // unmapped start does.
                    QVERIFY(QFile::remove(path));
                    // The link can be made only because the file was removed just before, as an
                    // existing name is not replaced. On Linux this target counts as a regular file
                    // of size 0, so it passes a check on the kind of file and fails in the reading
                    // itself; the message must then be that it cannot be read, not that it is
                    // empty.
                    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
                }
                break;
            case Fault::Empty:
                writeFile(path, {});
                break;
            case Fault::Binary:
            case Fault::Utf16Binary: {
                QByteArray bytes(4096, '\0');
                for (int i = 0; i < bytes.size(); ++i) {
                    // As 7919 is odd it shares no factor with 256, so each run of 256 steps yields
                    // every byte value exactly once: 0, 239, 222 and so on, 16 times over in 4096
                    // bytes. The data therefore holds zero bytes and invalid UTF-8, and is the
                    // same in each run. The largest product, 4095 times 7919, is about 32 million
                    // and fits an int.
                    bytes[i] = static_cast<char>((i * 7919) % 256);
                }
                // The same bytes follow either beginning. One opens like an HTML document and the
                // other like UTF-16 text, so neither beginning may be enough to have the rest
                // accepted.
                writeFile(path, (fault == Fault::Binary ? "<html>" : "\xFF\xFE") + bytes);
                break;
            }
            case Fault::Latin1:
                // E9 would start a three-byte character in UTF-8, but a space follows it where a
                // continuation byte has to stand, so the text cannot be decoded.
                writeFile(path, "<html><body><p>Caf\xE9 cr\xE8me</p></body></html>");
                break;
            case Fault::Sparse1GB:
                writeSparse(path, 1024LL * 1024 * 1024);
                break;
            case Fault::Sparse300MB:
                writeSparse(path, 300LL * 1024 * 1024);
                break;
            case Fault::NestedTables:
                writeFile(path, nested(5000, "<table><tr><td>", "</td></tr></table>"));
                break;
            case Fault::NestedLists:
                writeFile(path, nested(12000, "<ul><li>", "</li></ul>"));
                break;
            case Fault::TextInATable:
                // One table only, so nesting cannot be the reason for the refusal: it is the
                // 20,000 paragraphs in the cell, 220,000 bytes in all, that have to be too much.
                writeFile(path, nested(1, "<table><tr><td>", "</td></tr></table>")
                                    .replace("deepest", QByteArray("<p>line</p>").repeated(20000)));
                break;
            case Fault::TableCells:
                // All the cells stand in a single row of a single table, which makes the number of
                // cells the one thing out of bounds.
                writeFile(path, nested(1, "<table><tr>", "</tr></table>")
                                    .replace("deepest", QByteArray("<td>x</td>").repeated(20000)));
                break;
            case Fault::QuoteThenNestedTables:
                // The paragraph with the stray quote goes in directly after the body's start,
                // ahead of all the tables, so that a misread quote would hide every one of them.
                writeFile(path, nested(5000, "<table><tr><td>", "</td></tr></table>")
                                    .replace("<body>", "<body><p title=a'>x</p>"));
                break;
            case Fault::QuoteThenNestedLists:
                writeFile(path, nested(12000, "<ul><li>", "</li></ul>")
                                    .replace("<body>", "<body><p title=a'>x</p>"));
                break;
            case Fault::NestedEmphasis:
                writeFile(path, nested(15000, "<b><i>", "</i></b>"));
                break;
            case Fault::LongestWord:
                writeFile(path, "<html><body><p>" + QByteArray(2 * 1024 * 1024, 'W') +
                                    "</p></body></html>");
                break;
        }
        // Made only after the switch, so whatever the case prepared is complete and closed by the
        // time the viewer looks at it.
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        QVERIFY(viewer.isVisible());
        // The whole text is compared, so the message has to stand alone: nothing of the refused
        // file may be shown with it. That the window is visible was checked first, as a fault must
        // be told to the player and not met with silence.
        QCOMPARE(viewer.browser().toPlainText(), message.arg(path));
    }

    // Documents near the limits that a help document may reach are shown whole: nesting to the
    // limit, the largest size, and a byte-order mark.
    void aDocumentWithinTheLimitsIsShown_data() {
        QTest::addColumn<QByteArray>("html");
        QTest::newRow("tables nested 7 deep") << nested(7, "<table><tr><td>", "</td></tr></table>");
        // Takes the limit from the help's own header, so the row moves with it. One opening of a
        // list and its item together count as one level.
        QTest::newRow("lists nested to the limit")
            << nested(kHelpNestingLimit, "<ul><li>", "</li></ul>");
        // A hundred tables inside a comment and a hundred lists inside a quoted value are text and
        // not elements. A count of opening tags that did not recognise comments and quotes would
        // refuse this document as nested too deeply.
        QTest::newRow("a comment and quoted tags do not count")
            << "<html><body><!-- " + QByteArray("<table>").repeated(100) + " --><p title=\"" +
                   QByteArray("<ul>").repeated(100) + "\">deepest</p></body></html>";
        // The repeated word is 8 bytes with its space, and the tags around the text take 33.
        // Leaving out 5 words frees 40 bytes, so for a limit divisible by 8 the document ends 7
        // bytes below it; leaving out only 4 would put it 1 byte above.
        QTest::newRow("the largest size")
            << "<html><body><p>" + QByteArray("deepest ").repeated(kHelpFileLimit / 8 - 5) +
                   "</p></body></html>";
        // The mark is EF BB BF. It must neither make the document unreadable nor appear as a
        // character at the start of the text, which the test checks for every row.
        QTest::newRow("a UTF-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBF<html><body><p>deepest \xC3\xA9</p></body></html>");
        // What the allow-list drops is not laid out at all.
        QTest::newRow("15,000 nested spans")
            << nested(15000, "<span>", "</span>").replace("<body>", "<body><p>");
        // Matching each rule against each span would take 6,250,000 steps. With the style element,
        // the classes and the style attributes dropped, nothing is left to match, and the border
        // and padding they ask for never reach the layout.
        QTest::newRow("2,500 class rules over 2,500 spans")
            << "<html><head><style>" + QByteArray(".c{color:red;border:9px solid}").repeated(2500) +
                   "</style></head><body><p>" +
                   QByteArray("<span class=c style=\"padding:99px\">x</span>").repeated(2500) +
                   "deepest</p></body></html>";
        // The value is the largest a signed 32-bit integer holds, so adding to it in such an
        // integer would overflow. The text must be shown with these attributes dropped, and the
        // test then measures the table's actual format.
        QTest::newRow("a table of the largest padding and spacing") << QByteArray(
            "<html><body><table cellpadding=2147483647 cellspacing=2147483647 "
            "border=2147483647><tr><td>deepest</td></tr></table></body></html>");
        // The word offers no place to break a line, so it must be broken between letters:
        // otherwise its 204,800 letters would make one line far wider than the 600 pixels the test
        // allows.
        QTest::newRow("one unbroken word of 200 KB")
            << "<html><body><p>" + QByteArray(200 * 1024, 'W') + " deepest</p></body></html>";
    }
    void aDocumentWithinTheLimitsIsShown() {
        QFETCH(QByteArray, html);
        // Guards the rows themselves: a document over the limit would be refused for its size, and
        // the failure would then say nothing about what the row is meant to try.
        QVERIFY(html.size() <= kHelpFileLimit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        writeFile(path, html);
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        QVERIFY(viewer.browser().toPlainText().contains(QStringLiteral("deepest")));
        QVERIFY(!viewer.browser().toPlainText().startsWith(QChar(0xFEFF)));
        // Laid out to its end, in lines no wider than the viewer, with no style from the
        // document: no table's padding, spacing or border beyond a few pixels.
        QTextDocument& document = *viewer.browser().document();
        // Fixes the width to lay out at, whatever size the window has. The ideal width checked
        // next is the width the content really takes, so it exceeds 600 if some line or table
        // could not be made to fit.
        document.setTextWidth(600);
        QVERIFY2(document.idealWidth() <= 600,
                 qPrintable(QStringLiteral("%1 px wide").arg(document.idealWidth())));
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            // The root's child frames are those directly in the document; a table inside another
            // belongs to the outer one's frame and is not visited. Frames that are not tables give
            // null and are skipped.
            if (const auto* table = qobject_cast<QTextTable*>(frame); table != nullptr) {
                const QTextTableFormat format = table->format();
                // 16 is the most that the allow-list keeps of a table's padding, spacing and
                // border, as theAllowListHoldsAtItsEdges tries at 16 and 17.
                QVERIFY(format.cellPadding() <= 16 && format.cellSpacing() <= 16 &&
                        format.border() <= 16);
            }
        }
    }

    // The pictures a document names are read only from regular files of its own folder, within
    // the size limit and never waiting; anything else shows nothing, and the document is shown.
    void aDocumentsPicturesComeOnlyFromRegularFilesInItsFolder_data() {
        QTest::addColumn<Picture>("picture");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("a picture in its folder") << Picture::InItsFolder << true;
        QTest::newRow("a named pipe in its folder") << Picture::Pipe << false;
        QTest::newRow("/dev/zero") << Picture::DevZero << false;
        QTest::newRow("a link to /dev/zero in its folder") << Picture::LinkToDevZero << false;
        QTest::newRow("a sparse picture of 1 GB") << Picture::TooLarge << false;
        QTest::newRow("a picture in another folder") << Picture::OtherFolder << false;
        QTest::newRow("a picture in the folder above") << Picture::Above << false;
        QTest::newRow("a link in its folder to a picture outside it")
            << Picture::LinkOutOfTheFolder << false;
        // Links as such are not refused: what counts is where the file behind the link lies, so
        // this one is drawn while the link in the row before is not.
        QTest::newRow("a link in its folder to a picture in it")
            << Picture::LinkInTheFolder << true;
    }
    void aDocumentsPicturesComeOnlyFromRegularFilesInItsFolder() {
        QFETCH(Picture, picture);
        QFETCH(bool, drawn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The document lives in "help", one level below the temporary folder, so that there is a
        // folder above it and another beside it in which a picture can exist and still be out of
        // bounds.
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("help"))));
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("other"))));
        const QString folder = dir.filePath(QStringLiteral("help"));
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        // `source` is what the document writes and `inFolder` is where that name leads by default.
        // A case changes `source` only when the name itself points elsewhere; the others put
        // something unusual at `inFolder` instead.
        QString source = QStringLiteral("picture.png");
        const QString inFolder = folder + QStringLiteral("/picture.png");
        switch (picture) {
            case Picture::InItsFolder:
                QVERIFY(red.save(inFolder));
                break;
            case Picture::Pipe:
                QCOMPARE(mkfifo(QFile::encodeName(inFolder).constData(), 0644), 0);
                break;
            case Picture::DevZero:
                source = QStringLiteral("/dev/zero");
                break;
            case Picture::LinkToDevZero:
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), inFolder));
                break;
            case Picture::TooLarge:
                QVERIFY(red.save(inFolder));
                // The complete picture stays at the front and zeros follow it, so a decoder
                // reading from the start would succeed. It has to be refused by the size of the
                // file before it is decoded.
                QVERIFY(QFile(inFolder).resize(1024LL * 1024 * 1024));
                break;
            case Picture::OtherFolder:
                // The picture really is written at the place named, so that a picture not drawn
                // was refused for its place and not because nothing was found. The cases of the
                // folder above and of the link out of the folder do the same.
                QVERIFY(red.save(dir.filePath(QStringLiteral("other/picture.png"))));
                source = QStringLiteral("../other/picture.png");
                break;
            case Picture::Above:
                QVERIFY(red.save(dir.filePath(QStringLiteral("picture.png"))));
                source = QStringLiteral("../picture.png");
                break;
            case Picture::LinkOutOfTheFolder:
                QVERIFY(red.save(dir.filePath(QStringLiteral("other/picture.png"))));
                // A relative target is resolved from the folder that holds the link: from "help"
                // it leads up and into "other".
                QVERIFY(QFile::link(QStringLiteral("../other/picture.png"), inFolder));
                break;
            case Picture::LinkInTheFolder:
                QVERIFY(red.save(folder + QStringLiteral("/red.png")));
                QVERIFY(QFile::link(QStringLiteral("red.png"), inFolder));
                break;
        }
        const QString path = folder + QStringLiteral("/tarnivel.HLP");
        // The same name is also given as a style sheet. A viewer that tried to read it as one
        // would wait on the pipe or never finish with the device, even if its pictures were
        // handled well.
        writeFile(path, "<html><head><link rel=\"stylesheet\" href=\"" + source.toUtf8() +
                            "\"></head><body><p>Before</p><img src=\"" + source.toUtf8() +
                            "\"><p>After</p></body></html>");
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        // The picture's own character is taken out, since it is there or not depending on the row,
        // and the paragraph breaks collapse into one space. What remains shows that a refused
        // picture takes none of the text around it along.
        QCOMPARE(
            viewer.browser().toPlainText().remove(QChar::ObjectReplacementCharacter).simplified(),
            QStringLiteral("Before After"));
        const QImage shown = qvariant_cast<QImage>(
            viewer.browser().document()->resource(QTextDocument::ImageResource, QUrl(source)));
        // A refused picture is answered with one transparent pixel and not with a null image,
        // which also makes it valid to read the pixel at 0, 0 in the checks that follow. A drawn
        // one has the 8 x 8 size, the colour and the full opacity of the file written.
        QCOMPARE(shown.size(), drawn ? red.size() : QSize(1, 1));
        QCOMPARE(QColor(shown.pixel(0, 0)) == QColor(Qt::red), drawn);
        QCOMPARE(qAlpha(shown.pixel(0, 0)), drawn ? 255 : 0);
    }

    // Pictures are counted by the size their files' headers give, before any is decoded: each
    // within a million pixels, all within four million, at most 64 of them, however many names
    // one file is given.
    void picturesAreBoundedEachInAllAndInNumber_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("shown");
        // 5600 times 5600 is 31,360,000 pixels, so each picture alone is beyond the limit and not
        // even the first is shown.
        QTest::newRow("a 5600 x 5600 picture named 16 ways") << 5600 << 16 << 0;
        // Each picture is exactly a million pixels and so allowed by itself; four of them reach
        // the limit for all together, and the other twelve are left out.
        QTest::newRow("a 1000 x 1000 picture named 16 ways") << 1000 << 16 << 4;
        // At 1,600 pixels each, even a hundred come to only 160,000, so neither limit on pixels is
        // reached and the limit on their number decides.
        QTest::newRow("a 40 x 40 picture named 100 ways") << 40 << 100 << 64;
    }
    void picturesAreBoundedEachInAllAndInNumber() {
        QFETCH(int, side);
        QFETCH(int, names);
        QFETCH(int, shown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // One bit a pixel keeps the largest picture at about 3.9 MB in memory, where 32 bits would
        // take some 125 MB. With all pixels alike the file is tiny too, so its size gives no hint
        // of what decoding it would cost.
        QImage picture(side, side, QImage::Format_Mono);
        picture.fill(0);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("big.png"))));
        QByteArray html = "<html><body><p>";
        for (int name = 0; name < names; ++name) {
            // The query makes each name a different address for the same file. Counting by
            // distinct files would see a single picture, while each name is a resource of its own
            // to the document.
            html += "<img src=\"big.png?" + QByteArray::number(name) + "\">";
        }
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        writeFile(path, html + "</p></body></html>");
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        // A picture over a limit leaves no trace in the text, not even an empty place, so the
        // characters counted are exactly the pictures accepted.
        QCOMPARE(viewer.browser().toPlainText().count(QChar::ObjectReplacementCharacter), shown);
        // Makes the document compute its layout with the accepted pictures in it. Nothing is
        // compared afterwards; the test only has to get through it.
        viewer.browser().document()->adjustSize();
    }

    // The allow-list at its edges, each limit at its value and one past it: what it keeps is
    // written back quoted and escaped, what it drops leaves nothing behind.
    void theAllowListHoldsAtItsEdges_data() {
        // `kept` are pieces that the rebuilt HTML must contain and `gone` pieces that it must not.
        // `shown` tells whether the document is accepted at all, and `pictures` how many image
        // elements are left. A refused document has empty lists, as there is nothing to look for
        // in it.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("pictures");
        const auto list = [](std::initializer_list<const char*> texts) {
            QStringList result;
            for (const char* text : texts) {
                result << QString::fromUtf8(text);
            }
            return result;
        };
        // Like nested(), but without the html and body elements, which the test itself puts around
        // every row's body.
        const auto nestedBody = [](int depth, const QByteArray& open, const QByteArray& close) {
            return open.repeated(depth) + "deepest" + close.repeated(depth);
        };
        // The value is written in single quotes and holds a double one. As the rebuilt attribute
        // is put in double quotes, copying the value as it stands would end it after the x and
        // turn the rest into an event attribute of its own.
        QTest::newRow("a quote in an attribute value")
            << QByteArray("<p><a name='x\"onmouseover=y'>t</a></p>")
            << list({"name=\"x&quot;onmouseover=y\""}) << list({"x\"onmouseover"}) << true << 0;
        QTest::newRow("a quote in an alt text")
            << QByteArray("<p><img src=\"p10.png\" alt='a\"b<c'></p>")
            << list({"alt=\"a&quot;b&lt;c\""}) << list({"a\"b", "b<c"}) << true << 1;
        // A less-than sign followed by a space, a digit or the end of the text starts no tag, so
        // it belongs to the text and has to be escaped when written back. The pair without spaces
        // shows that the digit decides, not the space.
        QTest::newRow("a < of text")
            << QByteArray("<p>1 < 2 and 3<4 <</p>") << list({"1 &lt; 2 and 3&lt;4 &lt;"})
            << list({"3<4"}) << true << 0;
        // The letters on either side close up to "abc", which they can do only if both the element
        // and its content are gone. The second one is written in capitals, as names of elements
        // are not case-sensitive.
        QTest::newRow("a style element's text")
            << QByteArray("<p>a<style>p{color:red}</style>b<STYLE>x{}</STYLE>c</p>")
            << list({"abc"}) << list({"color", "x{}"}) << true << 0;
        QTest::newRow("a script's text") << QByteArray("<p>a<script>alert(1)</script>b</p>")
                                         << list({"ab"}) << list({"alert"}) << true << 0;
        QTest::newRow("a link to a document of its folder")
            << QByteArray("<p><a href=\"other.HLP\">x</a></p>") << list({"href=\"other.HLP\""})
            << QStringList() << true << 0;
        // Three ways out: straight up, through a folder below and then up twice, and by an
        // absolute path. The second does not begin with "..", so a look at the start of the
        // address would miss it. The text and the bare anchor stay; just the address is dropped.
        QTest::newRow("a relative link out of its folder")
            << QByteArray(
                   "<p><a href=\"../other.HLP\">x</a><a href=\"sub/../../other.HLP\">y</a>"
                   "<a href=\"/other.HLP\">z</a></p>")
            << list({"<a>x</a><a>y</a><a>z</a>"}) << list({"href"}) << true << 0;
        QTest::newRow("lists nested 8 deep") << nestedBody(8, "<ul><li>", "</li></ul>")
                                             << list({"deepest"}) << QStringList() << true << 0;
        QTest::newRow("lists nested 9 deep") << nestedBody(9, "<ul><li>", "</li></ul>")
                                             << QStringList() << QStringList() << false << 0;
        QTest::newRow("quotes nested 9 deep") << nestedBody(9, "<blockquote>", "</blockquote>")
                                              << QStringList() << QStringList() << false << 0;
        // Three rounds of table, quote and list make 9 levels, while each kind alone reaches only
        // 3. The refusal shows that the kinds share one count. Cells and items add none, or the
        // lists nested 8 deep above would count as 16.
        QTest::newRow("a list in a quote in a table, 3 boxes each, 9 deep")
            << nestedBody(3, "<table><tr><td><blockquote><ol><li>",
                          "</li></ol></blockquote></td></tr></table>")
            << QStringList() << QStringList() << false << 0;
        QTest::newRow("a table's spacing of 16")
            << QByteArray(
                   "<table cellpadding=16 cellspacing=\"16\" border='16'><tr><td>x</td></tr>"
                   "</table>")
            << list({"cellpadding=\"16\"", "cellspacing=\"16\"", "border=\"16\""}) << QStringList()
            << true << 0;
        // A value over the limit is dropped and not lowered to 16: the table comes back with no
        // attribute at all. Each of the three is quoted in a different way, so each way of writing
        // a value has to be read.
        QTest::newRow("a table's spacing of 17")
            << QByteArray(
                   "<table cellpadding=17 cellspacing=\"17\" border='17'><tr><td>x</td></tr>"
                   "</table>")
            << list({"<table>"}) << list({"17"}) << true << 0;
        QTest::newRow("a picture shown 1024 pixels wide and high")
            << QByteArray("<p><img src=\"p10.png\" width=1024 height=\"1024\"></p>")
            << list({"width=\"1024\"", "height=\"1024\""}) << QStringList() << true << 1;
        // Here the whole picture goes, unlike a table, which only loses the attribute. Dropping
        // just the width would show the picture at a size the document did not ask for.
        QTest::newRow("a picture shown 1025 pixels wide")
            << QByteArray("<p><img src=\"p10.png\" width=1025></p>") << QStringList()
            << list({"<img"}) << true << 0;
        QTest::newRow("a picture shown 1025 pixels high")
            << QByteArray("<p><img src=\"p10.png\" height=1025></p>") << QStringList()
            << list({"<img"}) << true << 0;
        // Each is a million pixels as shown: four fill the budget, the fifth is dropped.
        QTest::newRow("five small pictures shown at a million pixels each")
            << QByteArray("<p>") +
                   QByteArray("<img src=\"p10.png\" width=1024 height=1024>").repeated(5) + "</p>"
            << QStringList() << QStringList() << true << 4;
    }
    void theAllowListHoldsAtItsEdges() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        QFETCH(bool, shown);
        QFETCH(int, pictures);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("help"))));
        // Two documents of the same name, one above the help's folder and one in it. As both
        // exist, an address is kept or dropped by where it leads and not by whether a file is
        // found.
        writeFile(dir.filePath(QStringLiteral("other.HLP")), "<p>outside</p>");
        writeFile(dir.filePath(QStringLiteral("help/other.HLP")), "<p>inside</p>");
        QImage small(10, 10, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(dir.filePath(QStringLiteral("help/p10.png"))));
        // Relative addresses are resolved against this one. The file itself is never written: its
        // text is handed over as a string, and only its folder matters.
        const QUrl document =
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("help/tarnivel.HLP")));
        // Calls the rebuilding directly instead of going through a viewer, because the checks are
        // on the HTML as written, with its quotes and escapes, which could no longer be seen in a
        // document that has been parsed.
        const HelpPage page = rebuildHelpDocument(
            QString::fromUtf8("<html><body>" + body + "</body></html>"), document);
        QCOMPARE(page.shown, shown);
        for (const QString& text : kept) {
            QVERIFY2(page.html.contains(text),
                     qPrintable(text + QStringLiteral(" not in ") + page.html));
        }
        for (const QString& text : gone) {
            QVERIFY2(!page.html.contains(text),
                     qPrintable(text + QStringLiteral(" in ") + page.html));
        }
        // Counts the pictures in the rebuilt text. The budget goes by the size shown: p10.png has
        // only 100 pixels, but at 1024 x 1024 each use counts as 1,048,576, so four of the five in
        // the last row are kept.
        QCOMPARE(page.html.count(QStringLiteral("<img")), pictures);
    }

    // Documents within every size, nesting and element limit that cost the layout far more
    // than their size says: each is refused with its reason, or shown (what it holds beyond the
    // help's limits dropped) well within a time limit, laid out whole, repainted and resized,
    // and no picture in it larger than a picture may be.
    void aCostlyDocumentIsRefusedOrShownPromptly_data() {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("shown");
        // The line breaks come to 260,000 bytes, and the 8 levels are ones that lists at least are
        // allowed. What is too much is the two together, as each outer table has to be laid out
        // around all that is in it.
        QTest::newRow("65,000 line breaks in 8 nested tables")
            << inTables(8, QByteArray("<br>").repeated(65000)) << false;
        QTest::newRow("60,000 line breaks in 7 nested tables")
            << inTables(7, QByteArray("<br>").repeated(60000)) << false;
        // inTables gives 7 levels and the table passed to it is the eighth. The cells are empty,
        // so a count of the text alone would find nothing here.
        QTest::newRow("1,000 empty cells in the innermost of 8 nested tables")
            << inTables(7, "<table><tr>" + QByteArray("<td></td>").repeated(1000) + "</tr></table>")
            << false;
        QTest::newRow("1,000 rows in the innermost of 8 nested tables")
            << inTables(7, "<table>" + QByteArray("<tr><td></td></tr>").repeated(1000) + "</table>")
            << false;
        QTest::newRow("1,000 empty paragraphs and items in 8 nested tables")
            << inTables(8, QByteArray("<p></p><li></li>").repeated(1000)) << false;
        // The items are not closed; each ends where the next begins, so the list is one level deep
        // and holds 10,000 items. Their number alone has to lead to the refusal.
        QTest::newRow("10,000 items in one list")
            << "<html><body><ul>" + QByteArray("<li>x").repeated(10000) + "</ul></body></html>"
            << false;
        // All the accents belong to one character on the screen, so the text can be neither broken
        // nor drawn in parts. The document is shown with the run cut down to the limit, which is
        // checked at the end of the test.
        QTest::newRow("131,000 combining accents on one letter")
            << "<html><body><p>deepest a" + QString(131000, QChar(0x0301)).toUtf8() +
                   "</p></body></html>"
            << true;
        // The same accent written as a reference: 769 is hexadecimal 301. Each is six plain ASCII
        // characters in the file, so marks have to be counted after the references are decoded.
        QTest::newRow("37,000 combining accents as references on one letter")
            << "<html><body><p>deepest a" + QByteArray("&#769;").repeated(37000) +
                   "</p></body></html>"
            << true;
        // A data URL whose type is escaped: read as a tiny JPEG by a plain reading, and as a
        // 4000 x 4000 PNG by a reading that unescapes it first.
        QImage big(4000, 4000, QImage::Format_Mono);
        // 16 million pixels at one bit each, all alike, compress to a small file, so forty copies
        // fit within the size limit. Drawn at 32 bits a pixel each would take 64 MB, together 2.56
        // GB.
        big.fill(0);
        const QByteArray oddPicture =
            "<img src=\"data:image/png;base64%20," +
            imageFile(QImage(1, 1, QImage::Format_RGB32), "JPEG").toPercentEncoding() +
            imageFile(big, "PNG").toBase64() + "\">";
        QTest::newRow("40 pictures behind escaped data URLs")
            << "<html><body><p>deepest</p>" + oddPicture.repeated(40) + "</body></html>" << true;
        // The shipped help as a fuzzer mutates it: cells, rows and items outside tables and
        // lists, headings and links wrapped around tables, two tables deep.
        QTest::newRow("the shipped help with stray cells, rows and items")
            << shippedHelpWith(
                   "<h2><a name=\"z\"><table><tr><td><table><tr><td>" +
                   QByteArray("<li>deepest<tr><th>x<td>y<caption>z</caption>").repeated(30) +
                   "</table></table></a></h2>" + QByteArray("<td>x<tr><li>y<th>").repeated(300))
            << true;
        // The rows stand inside a caption that is never closed, so how they are nested depends on
        // how the parser repairs the document. It has to be refused as a whole.
        QTest::newRow("a caption left open before 2,000 rows")
            << "<html><body><table><caption>deepest" + QByteArray("<tr><td>x").repeated(2000) +
                   "</table></body></html>"
            << false;
        QTest::newRow("the shipped help with items wrapping a heading, two tables deep")
            << shippedHelpWith("<table><tr><td><table><tr><td><h1><a href=\"#game\">" +
                               QByteArray("<li>deepest").repeated(2000) + "</a></h1>")
            << true;
    }
    void aCostlyDocumentIsRefusedOrShownPromptly() {
        QFETCH(QByteArray, html);
        QFETCH(bool, shown);
        // Catches a shipped help that could not be read, which makes the row empty, and a row over
        // the size limit, which would be refused before its cost came into question.
        QVERIFY(!html.isEmpty() && html.size() <= kHelpFileLimit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        writeFile(path, html);
        // Far above what any accepted document takes, so that a slow build does not fail it,
        // and far below what these documents took before their cost was bounded.
        constexpr qint64 kLimitMs = 5000;
        // Started after the file is written, so the time covers what a player would wait for:
        // reading, judging, laying out and painting. A refused document is held to the same limit
        // as one that is shown.
        QElapsedTimer timer;
        timer.start();
        HelpViewer viewer(nullptr);
        viewer.resize(640, 560);
        viewer.showContents(path);
        QTextBrowser& browser = viewer.browser();
        // Qt lays out a long document bit by bit; asking for its size makes it finish the layout
        // to the end. Without this call the costly part could happen after the time is taken.
        browser.document()->documentLayout()->documentSize();
        browser.viewport()->grab();
        // The first painting covers only the top of the document, so it is scrolled to its end and
        // painted there too, where the costly content added to the shipped help lies.
        browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum());
        browser.viewport()->grab();
        // Another width makes the line breaks found so far useless and forces a second full
        // layout, as when the player resizes the window.
        viewer.resize(500, 400);
        browser.document()->documentLayout()->documentSize();
        browser.viewport()->grab();
        QVERIFY2(timer.elapsed() < kLimitMs,
                 qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
        if (!shown) {
            QCOMPARE(browser.toPlainText(),
                     QStringLiteral("The help file at %1 is not a help document").arg(path));
            return;
        }
        const QString text = browser.toPlainText();
        // On failure only the first 200 characters are printed, as some of these documents hold
        // hundreds of thousands.
        QVERIFY2(text.contains(QStringLiteral("deepest")), qPrintable(text.left(200)));
        int marks = 0;
        for (const char32_t c : text.toUcs4()) {
            // Counts the marks in a row and starts again at any other character: a letter with
            // three marks and another letter give 0, 1, 2, 3, 0. Going through whole code points,
            // and not UTF-16 units, counts a mark outside the basic plane once.
            marks = QChar::isMark(c) ? marks + 1 : 0;
            QVERIFY(marks <= kHelpMarksPerCharacter);
        }
        for (QTextBlock block = browser.document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (image.isValid()) {
                    // Asked for under the name the document itself uses, so this is the picture
                    // the viewer draws. A fragment of text has no valid image format and was
                    // passed over.
                    const QImage picture = qvariant_cast<QImage>(browser.document()->resource(
                        QTextDocument::ImageResource, QUrl(image.name())));
                    // The product is taken in 64 bits, because two large sides can exceed an int:
                    // 50,000 times 50,000 is 2.5 billion, which would overflow.
                    QVERIFY(qint64{picture.width()} * picture.height() <= kHelpPicturePixels);
                }
            }
        }
    }

    // A picture embedded in the document is shown from the very bytes checked: written plainly
    // it is drawn, and written any other way (escapes, a space, a payload that is not strict
    // base64, no base64 at all) it is not, rather than read one way when checked and another
    // when shown.
    void anEmbeddedPictureIsShownOnlyAsChecked_data() {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QByteArray png = imageFile(red, "PNG");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("written plainly") << "data:image/png;base64," + png.toBase64() << true;
        // The scheme and the word base64 are not case-sensitive, so capitals are still the plain
        // way of writing it.
        QTest::newRow("in upper case") << "DATA:image/png;BASE64," + png.toBase64() << true;
        QTest::newRow("a space escaped in its type")
            << "data:image/png;base64%20," + png.toBase64() << false;
        QTest::newRow("its type escaped") << "data:image%2Fpng;base64," + png.toBase64() << false;
        // The escape stands for a letter A, a valid character of base64, put in after two full
        // groups of four. A reading that unescapes first and one that does not would decode
        // different bytes, so the picture is refused. The insertion changes a temporary copy, and
        // `png` stays whole for the rows after it.
        QTest::newRow("an escape in its payload")
            << "data:image/png;base64," + png.toBase64().insert(8, "%41") << false;
        QTest::newRow("a space in its payload")
            << "data:image/png;base64," + png.toBase64().insert(8, " ") << false;
        // The bytes are a good picture and the escapes are correct; the encoding alone is the
        // reason that it is not shown.
        QTest::newRow("escaped, not base64")
            << "data:image/png," + png.toPercentEncoding() << false;
    }
    void anEmbeddedPictureIsShownOnlyAsChecked() {
        QFETCH(QByteArray, source);
        QFETCH(bool, drawn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        writeFile(path, "<html><body><p>Before</p><img src=\"" + source +
                            "\"><p>After</p></body></html>");
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        // A refused embedded picture leaves no character in the text, so it is taken out of the
        // document and not merely drawn empty.
        QCOMPARE(browserPictures(viewer.browser()), drawn ? 1 : 0);
        if (drawn) {
            const QImage shown = qvariant_cast<QImage>(viewer.browser().document()->resource(
                QTextDocument::ImageResource, QUrl(QString::fromLatin1(source))));
            QCOMPARE(shown.size(), QSize(8, 8));
            QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::red));
        }
    }

    // The document shown, asked for again unchanged (F1 pressed again), is not laid out again;
    // changed, it is read and shown afresh.
    void theDocumentShownIsNotLaidOutAgain() {
        QTemporaryDir dir;
        const QString path = writeDocument(dir, 50);
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        // The reference and the signal spy below stay with this one document object to the end of
        // the test, so they rely on the viewer refilling its document and not replacing it.
        QTextDocument& document = *viewer.browser().document();
        // Makes sure that a layout exists before the second call, since otherwise there would be
        // nothing that could be kept.
        QVERIFY(document.begin().layout()->lineCount() > 0);
        // Attached after the first showing, so its count starts at 0 and grows only if the content
        // is set again.
        QSignalSpy changed(&document, &QTextDocument::contentsChanged);
        viewer.showContents(path);
        QCOMPARE(changed.count(), 0);
        // Scrolled down, or followed to a place in it, it is shown again from its start.
        viewer.browser().verticalScrollBar()->setValue(20);
        viewer.showContents(path);
        QCOMPARE(viewer.browser().verticalScrollBar()->value(), 0);
        // Follows a link within the document: the address differs only in its fragment, so the
        // viewer has to scroll and not load. The next call then finds an address with a fragment
        // and must still recognise the document as the one shown.
        viewer.browser().setSource(
            QUrl(viewer.browser().source().toString() + QStringLiteral("#last")));
        QVERIFY(viewer.browser().verticalScrollBar()->value() > 0);
        viewer.showContents(path);
        QCOMPARE(viewer.browser().verticalScrollBar()->value(), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(viewer.browser().toPlainText().endsWith(QStringLiteral("Last line")));
        // The same path with other bytes: the document cannot be recognised by its path alone, or
        // the old text would stay.
        writeFile(path, "<html><body><p>Changed</p></body></html>");
        viewer.showContents(path);
        QVERIFY(changed.count() > 0);
        QCOMPARE(viewer.browser().toPlainText(), QStringLiteral("Changed"));
    }

    // A style sheet is never read, however it is named: a linked one of 2 MiB in the help's
    // folder, one named by an XML processing instruction, and a style element, which go with
    // the classes and styles that use them.
    void noStyleSheetIsRead() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file exists and could be read, so its absence from the document is the viewer's
        // doing. Its size makes reading it a cost in its own right.
        writeSparse(dir.filePath(QStringLiteral("big.css")), 2 * 1024 * 1024);
        const QString path = dir.filePath(QStringLiteral("tarnivel.HLP"));
        writeFile(path,
                  "<?xml-stylesheet href=\"big.css\"?><html><head><link rel=\"stylesheet\" "
                  "href=\"big.css\"><style>@import url(big.css); p{margin:999px}</style></head>"
                  "<body><p class=\"x\" style=\"font-size:999px\">deepest</p></body></html>");
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        QCOMPARE(viewer.browser().toPlainText(), QStringLiteral("deepest"));
        QCOMPARE(viewer.browser().document()->defaultStyleSheet(), QString());
        // Asks for the sheet as Qt's HTML reader would, by its full address. An empty answer shows
        // that the document hands out no style sheet, even to a request that names an existing
        // file in the help's folder.
        QVERIFY(viewer.browser()
                    .document()
                    ->resource(QTextDocument::StyleSheetResource,
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("big.css"))))
                    .toString()
                    .isEmpty());
        const QTextBlockFormat paragraph = viewer.browser().document()->begin().blockFormat();
        // Either of the margins asked for, 999 pixels, would be far above 100, while a paragraph's
        // ordinary margin is far below, so the bound does not depend on the exact default.
        QVERIFY(paragraph.topMargin() < 100);
        QVERIFY(viewer.browser().document()->begin().charFormat().fontPointSize() < 100);
    }

    // A link leads to another document only when it is a regular file of the help's folder, a
    // link to a file outside it not followed.
    void aLinkedDocumentComesOnlyFromItsFolder_data() {
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("a document in its folder") << false;
        QTest::newRow("a link in its folder to a document outside it") << true;
    }
    void aLinkedDocumentComesOnlyFromItsFolder() {
        QFETCH(bool, throughALink);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("help"))));
        // The real document lies in the help's folder or one level above it. In the second case
        // the help's folder gets a link under the same name, so the address in the page is the
        // same in both rows.
        const QString other = throughALink ? dir.filePath(QStringLiteral("other.HLP"))
                                           : dir.filePath(QStringLiteral("help/other.HLP"));
        writeFile(other, "<html><body><p>Other page</p></body></html>");
        if (throughALink) {
            QVERIFY(QFile::link(QStringLiteral("../other.HLP"),
                                dir.filePath(QStringLiteral("help/other.HLP"))));
        }
        const QString path = dir.filePath(QStringLiteral("help/tarnivel.HLP"));
        writeFile(path, "<html><body><p><a href=\"other.HLP\">Other</a></p></body></html>");
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        // Stands in for a click on the link. The relative address is resolved against the document
        // shown, so it leads to the file or the link in "help".
        viewer.browser().setSource(QUrl(QStringLiteral("other.HLP")));
        QCOMPARE(viewer.browser().toPlainText().contains(QStringLiteral("Other page")),
                 !throughALink);
    }

    void opensADocumentWithOddCharactersInItsPathAtItsBeginning() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Several of these characters mean something in an address: put into one as plain text,
        // the path would end at the number sign and the rest would be taken for a fragment. The
        // document is found only if the path is escaped when it is turned into an address.
        // writeDocument is not used, as it writes into the temporary folder itself.
        const QString path =
            dir.filePath(QStringLiteral("a folder; with 'odd' \"names\" & #1 $(x)/tarnivel.HLP"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray html = "<html><body><h1>First heading</h1>";
        // Enough lines to be taller than a window of 300 pixels, so that there is something to
        // scroll.
        for (int i = 0; i < 200; ++i) {
            html += "<p>line</p>";
        }
        html += "<p>Last line</p></body></html>";
        file.write(html);
        // Closed by hand because the object lives on to the end of the test: until then the last
        // bytes could still be in its buffer and the viewer would read a document cut short.
        file.close();

        HelpViewer viewer(nullptr);
        viewer.resize(400, 300);
        viewer.showContents(path);
        QVERIFY(viewer.browser().toPlainText().startsWith(QStringLiteral("First heading")));
        QVERIFY(viewer.browser().toPlainText().endsWith(QStringLiteral("Last line")));
        // Goes to the end first, so that the position 0 found after the second call is its doing
        // and not simply where the view already was.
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
        // The rows that must not close guard against a shortcut that ignores its modifiers: W
        // alone and with the wrong one leave the viewer open.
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
        // Shortcuts act in the active window, so the key is pressed only once the window system
        // has made the viewer active; sent earlier it could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        // Sent to the text view inside, where the focus is when reading, so the key must reach the
        // viewer's command and not be used up by the view. The integers of the row are turned back
        // into Qt's types here.
        QTest::keyClick(&viewer.browser(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(!viewer.isVisible(), closes);
    }

    // Back goes back along the links followed, Home to the document's start, as their keys do.
    void backAndHomeReturnAlongTheLinks() {
        QTemporaryDir dir;
        HelpViewer viewer(nullptr);
        // A low window over 200 lines, so the anchor at the end is out of view and following a
        // link to it has to move the scroll bar.
        viewer.resize(400, 300);
        viewer.showContents(writeDocument(dir, 200));
        viewer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        QTextBrowser& browser = viewer.browser();
        QScrollBar& scroll = *browser.verticalScrollBar();
        // The command is found by its object name, which therefore has to stay as it is in the
        // viewer. It must be disabled at first, since there is nowhere to go back to.
        auto* back = viewer.findChild<QAction*>(QStringLiteral("helpBack"));
        QVERIFY(back != nullptr);
        QVERIFY(!back->isEnabled());

        // The old fragment is removed before the new one is added, so that the link can be
        // followed from any place without the address ending in two fragments.
        auto follow = [&browser] {
            browser.setSource(
                QUrl(browser.source().toString(QUrl::RemoveFragment) + QStringLiteral("#last")));
        };
        follow();
        QVERIFY(scroll.value() > 0);
        QVERIFY(back->isEnabled());
        QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(scroll.value(), 0);
        // One link was followed and one step taken back, so the history is empty and the command
        // has to be disabled again.
        QVERIFY(!back->isEnabled());

        follow();
        QVERIFY(scroll.value() > 0);
        QTest::keyClick(&browser, Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(scroll.value(), 0);
        // Home has to lead to the document without a fragment; scrolling to the top alone would
        // leave the address at the last link.
        QCOMPARE(browser.source().fragment(), QString());
    }

    // Wherever the game's window stands, the viewer opens on the screen and leaves the game's
    // menu bar in view; where there is room beside or below the game, it covers none of it.
    void theViewerOpensBesideTheGameAndNeverOverItsMenuBar_data() {
        // `game` is the game window's place and size, and `roomBesideOrBelow` tells whether the
        // viewer can stand clear of it. Where it cannot, it may cover the game but not the strip
        // with its menu bar.
        QTest::addColumn<QRect>("game");
        QTest::addColumn<bool>("roomBesideOrBelow");
        QTest::newRow("a narrow game: beside it") << QRect(0, 0, 300, 500) << true;
        QTest::newRow("a wide, low game: below it") << QRect(0, 0, 760, 200) << true;
        QTest::newRow("a game further right: beside it") << QRect(40, 20, 320, 400) << true;
        QTest::newRow("a game filling the screen: at the right edge")
            << QRect(0, 0, 792, 554) << false;
        QTest::newRow("a wide game with little room below: below it, as tall as the room")
            << QRect(0, 0, 760, 280) << true;
        QTest::newRow("a wide game low on the screen: at the right edge, below its menu bar")
            << QRect(0, 300, 792, 440) << false;
    }
    void theViewerOpensBesideTheGameAndNeverOverItsMenuBar() {
        QFETCH(QRect, game);
        QFETCH(bool, roomBesideOrBelow);
        QWidget window;
        window.resize(game.size());
        window.move(game.topLeft());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Taken from where the window really stands after it is shown, which the window system may
        // have changed. The strip is 20 pixels high across the top and in screen coordinates, like
        // the viewer's frame it is compared with.
        const QRect menuBar(window.geometry().topLeft(), QSize(window.width(), 20));

        HelpViewer viewer(&window);
        // Placed before it is shown, so that it appears in its final position. The frame is
        // measured only after the window is exposed, when its decoration is known.
        viewer.placeBeside(window, menuBar);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const QRect placed = viewer.frameGeometry();
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));
        QVERIFY(!placed.intersects(menuBar));
        // Works in both directions: with room the two windows must not touch, and without it they
        // must overlap, so a row that claims there is no room fails if the viewer finds some.
        QCOMPARE(!placed.intersects(window.frameGeometry()), roomBesideOrBelow);
        // However little room there is, the viewer may not shrink below a size that can be read.
        QVERIFY(viewer.width() >= 300 && viewer.height() >= 200);
    }

    // The shipped documents read as HTML, come through the allow-list as they were written
    // (rebuilt, each makes the very document that the file makes read as it stands), and every
    // link inside one leads to a place in it.
    void theShippedDocumentsLinksLeadToItsOwnPlaces_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("English") << TARNIVEL_HELP_FILE;
        QTest::newRow("German") << TARNIVEL_GERMAN_HELP_FILE;
    }
    void theShippedDocumentsLinksLeadToItsOwnPlaces() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The measure for the comparison: the file's HTML given to Qt as it stands, past the
        // allow-list.
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        const HelpRead read = readHelpDocument(path);
        QCOMPARE(read.kind, HelpFile::Document);
        QTextDocument rebuilt;
        rebuilt.setHtml(read.html);
        // Both sides are written out again by Qt, so differences in quoting or spacing between the
        // file and its rebuilt form do not count, while a dropped element, attribute or picture
        // does.
        QCOMPARE(rebuilt.toHtml(), document.toHtml());
        QCOMPARE(rebuilt.metaInformation(QTextDocument::DocumentTitle),
                 document.metaInformation(QTextDocument::DocumentTitle));
        // Links and places are gathered in one pass and compared afterwards, because a link may
        // lead to a place further down that has not been met yet.
        QStringList links;
        QSet<QString> places;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isAnchor()) {
                    continue;
                }
                // An anchor can be a place, a link or both, so the names and the address are
                // looked at separately.
                for (const QString& name : format.anchorNames()) {
                    places.insert(name);
                }
                if (!format.anchorHref().isEmpty()) {
                    links.append(format.anchorHref());
                }
            }
        }
        // Without a lower bound the loop below would pass on a document in which no link was
        // recognised at all.
        QVERIFY(links.size() >= 9);
        for (const QString& link : std::as_const(links)) {
            QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
            // The number sign is cut off before the search: "#game" leads to the place named
            // "game".
            QVERIFY2(places.contains(link.mid(1)), qPrintable(link));
        }
    }

    void theShippedDocumentCoversTheGameWithItsPictures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("topics");
        QTest::newRow("English") << TARNIVEL_HELP_FILE
                                 << QStringList{"Placing a tile",
                                                "Fighting",
                                                "The barred square",
                                                "End and scoring",
                                                "The computer player",
                                                "Computer Strength",
                                                "The New Game dialog",
                                                "Menu commands",
                                                "Ctrl+N",
                                                "Ctrl+X",
                                                "Ctrl+S",
                                                "Ctrl+Q",
                                                "Ctrl+Z",
                                                "F1"};
        // The German copy names the commands and keys as the German menus and dialogs show them.
        QTest::newRow("German") << TARNIVEL_GERMAN_HELP_FILE
                                << QStringList{"Einen Stein legen",
                                               "Der Kampf",
                                               "Das gesperrte Quadrat",
                                               "Spielende und Wertung",
                                               "Der Computer als Gegner",
                                               "Computerstärke",
                                               "Der Dialog „Neues Spiel“",
                                               "Die Menübefehle",
                                               "Spiel beenden",
                                               "Punktestand zeigen",
                                               "Rückgängig",
                                               "Über Tarnivel",
                                               "Alt+S",
                                               "Alt+A",
                                               "Alt+Z",
                                               "Strg+N",
                                               "Strg+X",
                                               "Strg+S",
                                               "Strg+Q",
                                               "Strg+Z",
                                               "F1"};
    }
    void theShippedDocumentCoversTheGameWithItsPictures() {
        QFETCH(QString, path);
        QFETCH(QStringList, topics);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Searches the file's raw text, so two opening braces are found even where the viewer
        // would not show them, as in an attribute or a comment.
        QVERIFY(!html.contains(QStringLiteral("{{")));
        HelpViewer viewer(nullptr);
        viewer.showContents(file.fileName());
        const QString text = viewer.browser().toPlainText();
        for (const QString& topic : topics) {
            // The topics are looked for in the text shown and not in the HTML, so a topic split by
            // tags is still found and one that is not displayed is missed. Capitals count.
            QVERIFY2(text.contains(topic), qPrintable(topic));
        }
        // Every picture is embedded and readable.
        int pictures = 0;
        for (QTextBlock block = viewer.browser().document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                if (image.isValid()) {
                    // The resource may be held as an image or as a pixmap, so both conversions are
                    // tried; a resource of another kind gives null for each.
                    const QVariant resource = viewer.browser().document()->resource(
                        QTextDocument::ImageResource, QUrl(image.name()));
                    QVERIFY2(!qvariant_cast<QImage>(resource).isNull() ||
                                 !qvariant_cast<QPixmap>(resource).isNull(),
                             "an image of the help document cannot be read");
                    ++pictures;
                }
            }
        }
        // At least 18 pictures, counted by use and not by distinct name. This also keeps the test
        // from passing when no picture was found and the check in the loop never ran.
        QVERIFY(pictures > 17);
    }
};

}  // namespace tarnivel

// Makes the main function, which creates the application object that the viewers need before it
// runs the slots. The include after it brings in the generated meta-object code, needed because
// the class is declared in a source file and not in a header.
QTEST_MAIN(tarnivel::HelpTest)
#include "help_test.moc"
