// The help: where the program looks for its help file, the viewer, and the shipped document.
#include "ui/help.h"

#include <sys/stat.h>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace tarnivel {

namespace {

// What stands at the help path instead of a help document.
enum class Fault { Missing, Folder, Pipe, Unreadable, Empty, Binary };

}  // namespace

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
        QTest::newRow("the root folder") << "/"
                                         << "tarnivel"
                                         << "/tarnivel.HLP";
        QTest::newRow("a folder ending in a slash") << "/opt/"
                                                    << "board"
                                                    << "/opt/board.HLP";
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

    void theRunningExecutablesHelpFileLiesBesideIt() {
        QCOMPARE(helpFilePath(), QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/tarnivel_help_tests.HLP"));
    }

    void aHelpFileThatCannotBeShownIsNamedWithWhatIsWrong_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << Fault::Missing << "No help file was found at %1";
        QTest::newRow("a folder") << Fault::Folder << "No help file was found at %1";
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
                if (QFile(path).open(QIODevice::ReadOnly)) {
                    // Permissions do not stop the superuser: a file whose reading fails with an
                    // input/output error stands in, as the process's own memory read from its
                    // unmapped start does.
                    QVERIFY(QFile::remove(path));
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
                    bytes[i] = static_cast<char>((i * 7919) % 256);
                }
                file.write("<html>");
                file.write(bytes);
                file.close();
                break;
            }
        }
        HelpViewer viewer(nullptr);
        viewer.showContents(path);
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.browser().toPlainText(), message.arg(path));
    }

    void opensADocumentWithOddCharactersInItsPathAtItsBeginning() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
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
        file.close();

        HelpViewer viewer(nullptr);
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

    void theShippedDocumentCoversTheGameWithItsPictures() {
        QFile file(QStringLiteral(TARNIVEL_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(!html.contains(QStringLiteral("{{")));
        HelpViewer viewer(nullptr);
        viewer.showContents(file.fileName());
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
                    const QVariant resource = viewer.browser().document()->resource(
                        QTextDocument::ImageResource, QUrl(image.name()));
                    QVERIFY2(!qvariant_cast<QImage>(resource).isNull() ||
                                 !qvariant_cast<QPixmap>(resource).isNull(),
                             "an image of the help document cannot be read");
                    ++pictures;
                }
            }
        }
        QVERIFY(pictures > 17);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::HelpTest)
#include "help_test.moc"
