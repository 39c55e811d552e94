// Writing every picture of the program to PNG files, for looking at them and checking them
// outside the program.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "ui/pictures.h"

namespace tarnivel {

// The contact sheet shows all tile pictures in 16 rows of 17, one row per seat and rotation in
// picture number order, on white with this many pixels between and around the pictures.
inline constexpr int kSheetGap = 4;
inline constexpr QRgb kSheetBackground = palette::white;

// The top-left corner of picture `number` on the contact sheet. @pre 0 <= number < 272.
QPoint sheetPosition(int number);

QImage contactSheet(const PictureBank& bank);

// Writes tile-000.png ... tile-271.png, block.png, logo.png, icon.png and sheet.png into
// `directory`, creating it when missing. The files are lossless PNGs with opaque RGB pixels.
// Returns an empty string on success, else one line saying what could not be written and why.
QString writePictures(const QString& directory);

// The sizes of the program icon in an icon theme: the 32 x 32 picture itself and its
// enlargements by whole factors.
inline constexpr int kThemeIconSizes[] = {32, 64, 128, 256};

// Writes the program icon into an icon theme under `directory` as
// <size>x<size>/apps/<name>.png for every size of kThemeIconSizes, each enlarged from the
// 32 x 32 picture by pixel repetition. Returns an empty string on success, else the reason.
QString writeThemeIcons(const QString& directory, const QString& name);

}  // namespace tarnivel
