// The exported files read back as exactly the pictures the program shows.
#include "tools/picture_export.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "tools/tool_output.h"

namespace tarnivel {

// The real calls, but every write from the `fullAfter`-th on fails with `error`, as a disk that
// fills up (or a pipe whose reader has gone) does.
class FillingCalls final : public FileCalls {
public:
    // `fullAfter` counts calls of write, not bytes: 0 fails the first call, 100 lets a hundred
    // through.
    FillingCalls(int fullAfter, int error) : m_left(fullAfter), m_error(error) {}
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // The counter goes down on every call and stays at or below zero once used up, so a retry
        // or a later file fails too. errno is set before returning -1, as a caller of write(2)
        // expects.
        if (m_left-- <= 0) {
            errno = m_error;
            return -1;
        }
        return FileCalls::write(fd, data, size);
    }

private:
    int m_left;
    int m_error;
};

// Expected pictures come from the bank and the compose functions, not from stored files, so a
// changed picture needs no change here. Tests that write files do so in a QTemporaryDir of their
// own, which keeps them independent of each other and of their order.
class PictureExportTest : public QObject {
    Q_OBJECT

private:
    PictureBank m_bank;

    // The file read back, after checking that it holds no transparency.
    static QImage readBack(const QString& path) {
        const QImage image(path);
        if (image.isNull()) {
            // QVERIFY would return without a value, which a function giving back a QImage cannot
            // do. qFail only records the failure, so execution goes on and the null image reaches
            // the caller.
            QTest::qFail(qPrintable(QStringLiteral("cannot read %1").arg(path)), __FILE__,
                         __LINE__);
        }
        if (image.hasAlphaChannel()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 has an alpha channel").arg(path)), __FILE__,
                         __LINE__);
        }
        // QImage's comparison also compares formats, and the PNG reader chooses its own; bringing
        // the image to RGB32 leaves only size and colours to differ.
        return image.convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    void writesEveryPictureIntoANewDirectory() {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        // Neither `new` nor `pictures` exists yet, so both levels have to be created.
        const QString directory = temporary.filePath(QStringLiteral("new/pictures"));
        QCOMPARE(writePictures(directory), QString());

        const QDir dir(directory);
        // The four beside the tiles are block, logo, icon and sheet; the exact count also catches
        // a stray file.
        QCOMPARE(dir.entryList(QDir::Files).size(), kPictures + 4);
        for (int number = 0; number < kPictures; ++number) {
            // The number is padded with zeros to three digits: picture 7 is tile-007.png.
            const QString name = QStringLiteral("tile-%1.png").arg(number, 3, 10, QLatin1Char('0'));
            QVERIFY2(readBack(dir.filePath(name)) == m_bank.imgSource(number), qPrintable(name));
        }
        QCOMPARE(readBack(dir.filePath(QStringLiteral("block.png"))), m_bank.imgBlock());
        QCOMPARE(readBack(dir.filePath(QStringLiteral("logo.png"))), composeLogo());
        QCOMPARE(readBack(dir.filePath(QStringLiteral("icon.png"))), composeIcon());
        QCOMPARE(readBack(dir.filePath(QStringLiteral("sheet.png"))), contactSheet(m_bank));
    }

    // Row by row in number order, 17 to a row, each picture whole on white.
    void contactSheetShowsEveryPictureInNumberOrder() {
        const QImage sheet = contactSheet(m_bank);
        // A cell is a picture with the gap to its left and above it. One more gap closes the sheet
        // at the right and at the bottom, hence the extra kSheetGap in both dimensions.
        const QSize cell(kPictureSize + kSheetGap, kPictureSize + kSheetGap);
        QCOMPARE(sheet.size(), QSize(kTiles * cell.width() + kSheetGap,
                                     kSeats * kRotations * cell.height() + kSheetGap));
        QCOMPARE(sheetPosition(0), QPoint(kSheetGap, kSheetGap));
        // 16 ends the first row and 17 begins the second; 271 = 15 * 17 + 16 is the last place of
        // the sixteenth row.
        QCOMPARE(sheetPosition(16), QPoint(kSheetGap + 16 * cell.width(), kSheetGap));
        QCOMPARE(sheetPosition(17), QPoint(kSheetGap, kSheetGap + cell.height()));
        QCOMPARE(sheetPosition(271),
                 QPoint(kSheetGap + 16 * cell.width(), kSheetGap + 15 * cell.height()));
        for (int number = 0; number < kPictures; ++number) {
            const QRect place(sheetPosition(number), QSize(kPictureSize, kPictureSize));
            QVERIFY2(sheet.copy(place) == m_bank.imgSource(number),
                     qPrintable(QStringLiteral("picture %1").arg(number)));
        }
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                // The remainder is below the gap in the strip that opens each cell. The closing
                // strips are covered as well: the first column after the last cell has remainder
                // 0.
                if (x % cell.width() < kSheetGap || y % cell.height() < kSheetGap) {
                    QVERIFY2(sheet.pixel(x, y) == kSheetBackground,
                             qPrintable(QStringLiteral("x %1, y %2").arg(x).arg(y)));
                }
            }
        }
    }

    // The theme sizes up to 48 are the icons drawn at their size; the larger ones are the
    // 32 x 32 icon with each pixel repeated into a square, unsmoothed.
    void writesTheIconAtEveryThemeSize() {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        QCOMPARE(writeThemeIcons(temporary.path(), QStringLiteral("game")), QString());
        const QImage icon = composeIcon();
        for (const int size : kThemeIconSizes) {
            const QImage written =
                readBack(temporary.filePath(QStringLiteral("%1x%1/apps/game.png").arg(size)));
            QCOMPARE(written.size(), QSize(size, size));
            if (size <= 48) {
                QCOMPARE(written, composeIcon(size));
                continue;
            }
            // The division must come out even for the mapping to hold: at size 64 the factor would
            // be 2, and pixel (5, 3) would repeat icon pixel (2, 1).
            const int factor = size / kIconSize;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    QVERIFY2(
                        written.pixel(x, y) == icon.pixel(x / factor, y / factor),
                        qPrintable(QStringLiteral("size %1, x %2, y %3").arg(size).arg(x).arg(y)));
                }
            }
        }

        // The scalable icon: its rectangles, painted one by one, give the 32 x 32 icon again.
        QFile svg(temporary.filePath(QStringLiteral("scalable/apps/game.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&svg);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name(), QStringLiteral("svg"));
        QCOMPARE(reader.attributes().value(QStringLiteral("viewBox")),
                 QStringLiteral("0 0 %1 %1").arg(kIconSize));
        QImage painted(icon.size(), QImage::Format_ARGB32);
        // A pixel that no rectangle covers stays transparent and so differs from the opaque icon
        // in the last comparison.
        painted.fill(Qt::transparent);
        int rectangles = 0;
        // The loop ends at the closing svg tag, but also on malformed XML, so the reader's error
        // is checked after it.
        while (reader.readNextStartElement()) {
            QCOMPARE(reader.name(), QStringLiteral("rect"));
            const QXmlStreamAttributes a = reader.attributes();
            const QRect place(a.value(QStringLiteral("x")).toInt(),
                              a.value(QStringLiteral("y")).toInt(),
                              a.value(QStringLiteral("width")).toInt(),
                              a.value(QStringLiteral("height")).toInt());
            // Checked before painting, since setPixel outside the image would only warn and change
            // nothing.
            QVERIFY(QRect(QPoint(0, 0), icon.size()).contains(place));
            const QColor colour(a.value(QStringLiteral("fill")).toString());
            QVERIFY(colour.isValid());
            // QRect's bottom and right are the last row and column inside it (top + height - 1),
            // so both loops include them.
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    painted.setPixel(x, y, colour.rgb());
                }
            }
            ++rectangles;
            // Reads up to the end of this rect; without it the next call would look for children
            // of the rect instead of its sibling.
            reader.skipCurrentElement();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QVERIFY(rectangles > 0);
        QCOMPARE(painted, icon.convertToFormat(QImage::Format_ARGB32));
    }

    void refusesADirectoryItCannotCreate_data() {
        QTest::addColumn<QString>("below");
        // An empty `below` aims at the file itself; the other row aims at a directory whose parent
        // is the file.
        QTest::newRow("a file") << QString();
        QTest::newRow("below a file") << QStringLiteral("pictures");
    }
    void refusesADirectoryItCannotCreate() {
        QFETCH(QString, below);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const QString file = temporary.filePath(QStringLiteral("file"));
        // A plain file in the way makes creating the directory fail whatever rights the test runs
        // with, which a read-only folder would not do for root.
        QFile blocker(file);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString error = writePictures(below.isEmpty() ? file : file + '/' + below);
        QVERIFY(!error.isEmpty());
        // The message has to fit on one line.
        QVERIFY(!error.contains('\n'));
        // The blocking file is still there, and nothing was written beside it.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::Files), QStringList{"file"});
    }

    // The disk fills up at the first picture, among the tiles and at the last one: the reason is
    // told, and every picture under its own name is whole.
    void aFullDiskLeavesOnlyWholePictures_data() {
        QTest::addColumn<int>("fullAfter");
        QTest::newRow("at once") << 0;
        QTest::newRow("among the tiles") << 100;
        // All the tiles, the block, the logo and the icon get through, and the write of the sheet,
        // the last picture, fails.
        QTest::newRow("at the contact sheet") << kPictures + 3;
    }
    void aFullDiskLeavesOnlyWholePictures() {
        QFETCH(int, fullAfter);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        FillingCalls calls(fullAfter, ENOSPC);
        const QString error = writePictures(temporary.path(), calls);
        QVERIFY2(error.contains(QStringLiteral(": No space left on device")), qPrintable(error));
        // Hidden files are listed too, so a partly written file left under a dotted name would
        // raise the count.
        const QStringList written = QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden);
        // This equality relies on each picture going out in a single write call: after 100 good
        // writes there are exactly 100 files, and the failed one leaves none. Splitting a picture
        // over several writes would break it.
        QCOMPARE(written.size(), fullAfter);
        for (const QString& name : written) {
            QVERIFY2(!readBack(temporary.filePath(name)).isNull(), qPrintable(name));
        }
    }

    // Standard output for "-": a write that fails is told as standard output's, with the reason.
    void aFailedWriteToStandardOutputIsTold() {
        // With 0 the very first write fails and is never passed on, so no text reaches the test's
        // real standard output.
        FillingCalls calls(0, EPIPE);
        QCOMPARE(writeToolOutput(QStringLiteral("-"), QByteArrayLiteral("text"), calls),
                 QStringLiteral("cannot write standard output: Broken pipe"));
    }
};

}  // namespace tarnivel

// The macro defines main, so it stands outside the namespace and needs the qualified class name.
QTEST_MAIN(tarnivel::PictureExportTest)
#include "picture_export_test.moc"
