/*
 * Draws the tile pictures, the contact sheet and the program icon, and writes them out as PNG and
 * SVG files. Both writers make the folder first, then encode each picture in memory and pass the
 * bytes to writeToolOutput with the caller's FileCalls. Errors travel as strings: an empty one
 * means success, and the first one that is not empty is returned at once, so files written before
 * it stay where they are.
 */
#include "tools/picture_export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tools/tool_output.h"

namespace tarnivel {

namespace {

constexpr int kSheetRows = kSeats * kRotations;

// Saves `image` as PNG, encoded in memory first so that the file is written whole or not at all;
// an empty string on success, else the reason.
QString savePng(const QImage& image, const QString& path, FileCalls& calls) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return QStringLiteral("cannot encode %1 as PNG").arg(path);
    }
    return writeToolOutput(path, png, calls);
}

// Creates `folder` and the folders above it that are missing; an empty string on success, else
// the reason. An empty name is refused: it would mean the current folder only by accident.
QString makeFolder(const QString& folder) {
    if (folder.isEmpty()) {
        return QStringLiteral("no folder given (an empty name)");
    }
    std::error_code error;
    // This overload reports failure through `error` instead of throwing. A folder that already
    // exists is no error, though the call then returns false, so the code tests `error` and not
    // the result.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) {
        return QStringLiteral("cannot create the folder %1: %2")
            .arg(folder, QString::fromLocal8Bit(error.message()));
    }
    return {};
}

}  // namespace

QPoint sheetPosition(int number) {
    // Numbers run along a row first: with 17 tiles, number 20 is row 1, column 3, so its left edge
    // is at 4 + 3 * (kPictureSize + 4).
    const int row = number / kTiles;
    const int column = number % kTiles;
    return {kSheetGap + column * (kPictureSize + kSheetGap),
            kSheetGap + row * (kPictureSize + kSheetGap)};
}

QImage contactSheet(const PictureBank& bank) {
    // One gap comes before the first picture and one after each picture, which makes the border as
    // wide as the gaps inside. sheetPosition counts the same way, so the two must change together.
    QImage sheet(kSheetGap + kTiles * (kPictureSize + kSheetGap),
                 kSheetGap + kSheetRows * (kPictureSize + kSheetGap), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the gaps need this fill before anything is drawn.
    sheet.fill(kSheetBackground);
    QPainter painter(&sheet);
    for (int number = 0; number < kPictures; ++number) {
        painter.drawImage(sheetPosition(number), bank.imgSource(number));
    }
    return sheet;
}

QString writePictures(const QString& directory, FileCalls& calls) {
    if (QString error = makeFolder(directory); !error.isEmpty()) {
        return error;
    }
    const QDir dir(directory);
    const PictureBank bank;
    for (int number = 0; number < kPictures; ++number) {
        // Padding to three digits makes the names sort in picture number order: 7 becomes
        // tile-007.png.
        const QString name = QStringLiteral("tile-%1.png").arg(number, 3, 10, QLatin1Char('0'));
        if (QString error = savePng(bank.imgSource(number), dir.filePath(name), calls);
            !error.isEmpty()) {
            return error;
        }
    }
    // All four are composed and held in memory before the first of them is written. The contact
    // sheet draws from the same bank as the tile files.
    const std::pair<const char*, QImage> others[] = {
        {"block.png", bank.imgBlock()},
        {"logo.png", composeLogo()},
        {"icon.png", composeIcon()},
        {"sheet.png", contactSheet(bank)},
    };
    for (const auto& [name, image] : others) {
        if (QString error = savePng(image, dir.filePath(QLatin1String(name)), calls);
            !error.isEmpty()) {
            return error;
        }
    }
    return {};
}

QImage themeIcon(int size) {
    if (std::find(std::begin(kDrawnIconSizes), std::end(kDrawnIconSizes), size) !=
        std::end(kDrawnIconSizes)) {
        return composeIcon(size);
    }
    // The division drops any remainder, so a size that is not drawn on its own must be a multiple
    // of 32: 128 gives the factor 4, but 100 would give 3 and a picture of 96 pixels.
    return enlarged(composeIcon(), size / kIconSize);
}

QByteArray scalableIcon() {
    const QImage icon = composeIcon().convertToFormat(QImage::Format_ARGB32);
    QByteArray svg = QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                         "height=\"%2\" viewBox=\"0 0 %1 %2\" "
                         "shape-rendering=\"crispEdges\">\n")
                         .arg(icon.width())
                         .arg(icon.height())
                         .toUtf8();
    for (int y = 0; y < icon.height(); ++y) {
        // The loop header has no step because the body moves x to the end of the run. As `end`
        // starts at x + 1, each round advances by at least one pixel.
        for (int x = 0; x < icon.width();) {
            const QRgb colour = icon.pixel(x, y);
            int end = x + 1;
            // The comparison includes alpha, so pixels of the same colour but different opacity
            // stay in separate runs.
            while (end < icon.width() && icon.pixel(end, y) == colour) {
                ++end;
            }
            // A fully transparent run writes nothing but is still stepped over. A visible run of
            // five equal pixels from x = 3 in row 7 becomes one rectangle with x 3, y 7 and width
            // 5.
            if (qAlpha(colour) != 0) {
                // The mask removes alpha, which the six-digit fill cannot carry, and the zero
                // padding keeps dark colours at six digits: 0xff00000a gives #00000a.
                svg += QStringLiteral(
                           "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" "
                           "fill=\"#%4\"")
                           .arg(x)
                           .arg(y)
                           .arg(end - x)
                           .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                           .toUtf8();
                if (qAlpha(colour) != 255) {
                    // SVG wants opacity from 0 to 1, so an alpha of 128 is written as 0.502.
                    // Opaque runs leave the attribute out, since 1 is its default.
                    svg += QStringLiteral(" fill-opacity=\"%1\"")
                               .arg(qAlpha(colour) / 255.0, 0, 'g', 4)
                               .toUtf8();
                }
                svg += "/>\n";
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

QString writeThemeIcons(const QString& directory, const QString& name, FileCalls& calls) {
    // makeFolder is called here just for its refusal. Without this test the joined path would
    // start with a slash, as in /16x16/apps, and point at the root of the file system.
    if (directory.isEmpty()) {
        return makeFolder(directory);
    }
    for (const int size : kThemeIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
        if (QString error = makeFolder(folder); !error.isEmpty()) {
            return error;
        }
        if (QString error =
                savePng(themeIcon(size), QStringLiteral("%1/%2.png").arg(folder, name), calls);
            !error.isEmpty()) {
            return error;
        }
    }
    const QString scalable = directory + QStringLiteral("/scalable/apps");
    if (QString error = makeFolder(scalable); !error.isEmpty()) {
        return error;
    }
    return writeToolOutput(QStringLiteral("%1/%2.svg").arg(scalable, name), scalableIcon(), calls);
}

}  // namespace tarnivel
