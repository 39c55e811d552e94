// Writing every picture of the program to PNG files, for looking at them and checking them
// outside the program.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "seams/whole_file.h"
#include "ui/board/pictures.h"

namespace tarnivel {

// The contact sheet shows all tile pictures in 16 rows of 17, one row per seat and rotation in
// picture number order, on white with this many pixels between and around the pictures.
inline constexpr int kSheetGap = 4;
inline constexpr QRgb kSheetBackground = palette::white;

// The top-left corner of picture `number` on the contact sheet. @pre 0 <= number < 272.
QPoint sheetPosition(int number);

QImage contactSheet(const PictureBank& bank);

// Writes tile-000.png ... tile-271.png, block.png, logo.png, icon.png and sheet.png into
// `directory`, creating it when missing (an empty name is refused). The files are lossless PNGs
// with opaque RGB pixels, each written whole or not at all through `calls`. Returns an empty
// string on success, else one line saying what could not be written and why.
QString writePictures(const QString& directory, FileCalls& calls = systemFileCalls());

// The sizes of the program icon in an icon theme: those drawn at their own size
// (kDrawnIconSizes), and the enlargements of the 32 x 32 picture by whole factors.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The program icon at a size of kThemeIconSizes: drawn at that size when it is one of
// kDrawnIconSizes, else the 32 x 32 picture enlarged by pixel repetition.
QImage themeIcon(int size);

// The 32 x 32 program icon as a scalable picture (SVG): one square of its colour for each pixel
// (neighbouring pixels of one colour in a row joined into one rectangle), drawn without
// smoothing, so that at any size it shows the 32 x 32 icon enlarged.
QByteArray scalableIcon();

// Writes the program icon into an icon theme under `directory` as
// <size>x<size>/apps/<name>.png for every size of kThemeIconSizes (themeIcon), and as
// scalable/apps/<name>.svg (scalableIcon). Returns an empty string on success, else the reason.
QString writeThemeIcons(const QString& directory, const QString& name,
                        FileCalls& calls = systemFileCalls());

}  // namespace tarnivel
