// Every picture the program shows: the 272 tile pictures, the barred-cell picture, the About
// logo and the program icon, composed from data in code with no picture file read at run time.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <array>

#include "rules/game_state.h"
#include "rules/tiles.h"

namespace tarnivel {

// Tile pictures, the barred-cell picture and the logo are square, this many pixels a side.
inline constexpr int kPictureSize = 39;
inline constexpr int kIconSize = 32;

// The colours of the standard 16-colour VGA palette that the pictures use. Pictures are held
// as QImage::Format_RGB32, so every pixel is opaque.
namespace palette {
inline constexpr QRgb black = 0xff000000;
inline constexpr QRgb white = 0xffffffff;
inline constexpr QRgb lightGrey = 0xffc0c0c0;
inline constexpr QRgb darkGrey = 0xff808080;
inline constexpr QRgb blue = 0xff0000ff;
inline constexpr QRgb green = 0xff008000;
inline constexpr QRgb red = 0xffff0000;
inline constexpr QRgb brightGreen = 0xff00ff00;
inline constexpr QRgb darkCyan = 0xff008080;
inline constexpr QRgb cyan = 0xff00ffff;
}  // namespace palette

// The colour in which a seat's symbols are drawn on its tiles. @pre 0 <= seat < 4.
QRgb seatColour(Seat seat);

// One tile picture: frame and face, then on each board side the sword or shield glyph of the
// kind that the turned tile shows there, in the seat's colour. The frame never turns with the
// tile; only the symbols do. @pre 0 <= seat < 4, 0 <= rotation < 4, 0 <= tile < 17.
QImage composeTilePicture(Seat seat, Rotation rotation, TileId tile);

// The barred-cell picture: a skull over a one-pixel dark cyan and cyan checkerboard.
QImage composeBlockPicture();

// The About box's logo: a tile frame with a black shield at the top, a black upright sword on
// the left and the product's initial in bright green with a dark grey shadow.
QImage composeLogo();

// The 32 x 32 program icon: the logo's design drawn at that size.
QImage composeIcon();

// The sizes at which the icon is drawn from the logo's design, pixel by pixel, rather than
// enlarged from the 32 x 32 icon: the sizes of a desktop's icon theme up to 48 that are no
// whole multiple of 32, and 32 itself.
inline constexpr int kDrawnIconSizes[] = {16, 22, 24, kIconSize, 48};

// The icon drawn at `size` x `size`: the frame of a tile at that size, the black shield at the
// top centre, the black upright sword along the left with its hilt at the top, and the bright
// green initial with its dark grey shadow below and to the right, each in the place and
// proportion it has at 32 x 32 as nearly as whole pixels allow. composeIcon(32) is
// composeIcon(). @pre size is one of kDrawnIconSizes.
QImage composeIcon(int size);

// The picture bank: all 272 tile pictures in pictureIndex order, plus the barred-cell picture.
// Each tile picture is composed the first time it is asked for and kept, never changed
// afterwards, so that showing a tile in any orientation is a look-up; a program pays at start
// only for the pictures it shows then. Used from one thread at a time. Needs no running
// application.
class PictureBank {
public:
    PictureBank();

    // Picture number `number` = pictureIndex(seat, rotation, tile). @pre 0 <= number < 272.
    const QImage& imgSource(int number) const;
    const QImage& imgBlock() const { return m_block; }

private:
    mutable std::array<QImage, kPictures> m_tiles;
    QImage m_block;
};

// Crisp pictures on high-density screens.
//
// A picture is always shown at its own size in device-independent pixels. On a screen whose
// device pixel ratio is not 1, Qt would scale each 39 x 39 picture while drawing it, which can
// smear it. Instead the program enlarges each picture once, by a whole factor and by pixel
// repetition (Qt::FastTransformation), and marks the result with that device pixel ratio, so
// that Qt draws it one to one on a screen of a whole ratio. The program leaves the ratio to Qt;
// on a fractional one the nearest whole enlargement is drawn without smoothing.

// The whole factor, at least 1, by which to enlarge pictures for a screen of this ratio.
int wholeScaleFactor(qreal devicePixelRatio);

// `image` enlarged `factor` times by pixel repetition: every pixel becomes a factor x factor
// square of its colour. @pre factor >= 1.
QImage enlarged(const QImage& image, int factor);

// `image` enlarged `factor` times by pixel repetition, with its device pixel ratio set to
// `factor`: shown at the image's own size, drawn without any further scaling on a screen of
// that ratio. @pre factor >= 1; a QGuiApplication exists.
QPixmap crispPixmap(const QImage& image, int factor);

// An icon holding `image` at 1, 2, 3 and 4 times its size, each enlarged by pixel repetition,
// so that Qt picks an exact size instead of smoothing one. @pre a QGuiApplication exists.
QIcon crispIcon(const QImage& image);

// The bank's pictures as pixmaps for one whole scale factor, each made the first time it is
// asked for and kept: what the main window puts into board cells and rack slots. Keeps a
// reference to `pictures`, which must outlive it. @pre a QGuiApplication exists.
class PixmapBank {
public:
    PixmapBank(const PictureBank& pictures, int factor);

    // @pre 0 <= number < 272.
    const QPixmap& imgSource(int number) const;
    const QPixmap& imgBlock() const { return m_block; }

private:
    const PictureBank& m_pictures;
    int m_factor;
    mutable std::array<QPixmap, kPictures> m_tiles;
    QPixmap m_block;
};

}  // namespace tarnivel
