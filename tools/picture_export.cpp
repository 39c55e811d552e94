#include "tools/picture_export.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>

namespace tarnivel {

namespace {

constexpr int kSheetRows = kSeats * kRotations;

// Saves `image` as PNG; an empty string on success, else the reason.
QString savePng(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    if (!image.save(&file, "PNG")) {
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    return {};
}

}  // namespace

QPoint sheetPosition(int number) {
    const int row = number / kTiles;
    const int column = number % kTiles;
    return {kSheetGap + column * (kPictureSize + kSheetGap),
            kSheetGap + row * (kPictureSize + kSheetGap)};
}

QImage contactSheet(const PictureBank& bank) {
    QImage sheet(kSheetGap + kTiles * (kPictureSize + kSheetGap),
                 kSheetGap + kSheetRows * (kPictureSize + kSheetGap), QImage::Format_RGB32);
    sheet.fill(kSheetBackground);
    QPainter painter(&sheet);
    for (int number = 0; number < kPictures; ++number) {
        painter.drawImage(sheetPosition(number), bank.imgSource(number));
    }
    return sheet;
}

QString writePictures(const QString& directory) {
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral("."))) {
        return QStringLiteral("cannot create directory %1").arg(directory);
    }
    const PictureBank bank;
    for (int number = 0; number < kPictures; ++number) {
        const QString name = QStringLiteral("tile-%1.png").arg(number, 3, 10, QLatin1Char('0'));
        if (QString error = savePng(bank.imgSource(number), dir.filePath(name)); !error.isEmpty()) {
            return error;
        }
    }
    const std::pair<const char*, QImage> others[] = {
        {"block.png", bank.imgBlock()},
        {"logo.png", composeLogo()},
        {"icon.png", composeIcon()},
        {"sheet.png", contactSheet(bank)},
    };
    for (const auto& [name, image] : others) {
        if (QString error = savePng(image, dir.filePath(QLatin1String(name))); !error.isEmpty()) {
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
    return enlarged(composeIcon(), size / kIconSize);
}

QString writeThemeIcons(const QString& directory, const QString& name) {
    for (const int size : kThemeIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
        if (!QDir().mkpath(folder)) {
            return QStringLiteral("cannot create directory %1").arg(folder);
        }
        if (QString error = savePng(themeIcon(size), QStringLiteral("%1/%2.png").arg(folder, name));
            !error.isEmpty()) {
            return error;
        }
    }
    return {};
}

}  // namespace tarnivel
