#include "ui/board/pictures.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

namespace tarnivel {

namespace {

struct Pixel {
    int row;
    int column;
};

constexpr int kLast = kPictureSize - 1;

using Grid = std::span<const std::string_view>;

// The glyphs of the top side, as drawn: X is a symbol pixel, a dot is face. The sword lies
// along the side with its hilt to the left; the shield's straight edge is parallel to it.
constexpr std::string_view kSwordTop[] = {
    "......X................",  //
    "...XXXX................",  //
    ".XX...X................",  //
    "XXXXXXXXXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXXXXXXX..",  //
    "......X................",  //
    "......X................",  //
};
constexpr Pixel kSwordTopAt = {3, 8};

constexpr std::string_view kShieldTop[] = {
    "XXXXXXXXXXX",  //
    "XXXXXXXXXXX",  //
    "XXXXXXXXXXX",  //
    "XXXXXXXXXXX",  //
    "XXXXXXXXXXX",  //
    ".XXXXXXXXX.",  //
    "...XXXXX...",  //
    ".....X.....",  //
};
constexpr Pixel kShieldTopAt = {4, 14};

// The barred-cell skull, symmetric about the picture's middle column: X black, o white, a dot
// leaves the checkerboard showing.
constexpr std::string_view kSkull[] = {
    ".......XXXXXXX.......",  //
    ".....XXoooooooXX.....",  //
    "...XXoooooooooooXX...",  //
    "..XoooooooooooooooX..",  //
    ".XoooooooooooooooooX.",  //
    ".XoooooooooooooooooX.",  //
    "XoooooooooooooooooooX",  //
    "XoooooooooooooooooooX",  //
    "XooooXXoooooooXXooooX",  //
    "XooooXXXXoooXXXXooooX",  //
    "XooooXXXXoooXXXXooooX",  //
    "XooooXXXXoooXXXXooooX",  //
    "XooooXXXXoooXXXXooooX",  //
    ".XooooXXooXooXXooooX.",  //
    ".XooooooooXooooooooX.",  //
    "..XoooooooXoooooooX..",  //
    "...XoooooXXXoooooX...",  //
    "...XoooooXoXoooooX...",  //
    "....XoooooooooooX....",  //
    "....XoooXoXoXoooX....",  //
    "....XooXoooooXooX....",  //
    "....XoXoooooooXoX....",  //
    "....XoooooooooooX....",  //
    ".....XXoooooooXX.....",  //
    ".......XXXXXXX.......",  //
};
constexpr Pixel kSkullAt = {7, 9};

// The product's initial "T" for the logo; drawn with its shadow 2 pixels down and right, the
// two together fill rows 14-32, columns 15-31.
constexpr std::string_view kLogoInitial[] = {
    "XXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXX",  //
    "XX....XXX....XX",  //
    "X.....XXX.....X",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    "......XXX......",  //
    ".....XXXXX.....",  //
    "....XXXXXXX....",  //
};
constexpr Pixel kLogoInitialAt = {14, 15};
constexpr int kLogoShadowOffset = 2;

// The icon draws the logo's design again at 32 x 32, with glyphs of its own size.
constexpr std::string_view kIconShield[] = {
    "XXXXXXXXXX",  //
    "XXXXXXXXXX",  //
    "XXXXXXXXXX",  //
    ".XXXXXXXX.",  //
    "..XXXXXX..",  //
    "....XX....",  //
};
constexpr Pixel kIconShieldAt = {3, 11};

constexpr std::string_view kIconSword[] = {
    "...XX.",  //
    "..XXX.",  //
    ".X.XX.",  //
    ".X.XX.",  //
    ".X.XX.",  //
    "XXXXXX",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...XX.",  //
    "...X..",  //
    "...X..",  //
};
constexpr Pixel kIconSwordAt = {7, 3};

constexpr std::string_view kIconInitial[] = {
    "XXXXXXXXXXXX",  //
    "XXXXXXXXXXXX",  //
    "X...XXXX...X",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "....XXXX....",  //
    "...XXXXXX...",  //
};
constexpr Pixel kIconInitialAt = {11, 12};
constexpr int kIconShadowOffset = 1;

// The same design drawn at the other sizes of a desktop's icon theme: every element keeps its
// place and share of the 32 x 32 icon as nearly as whole pixels allow, with a row or column of
// face between elements, and details too fine for the size (the sword's knuckle guard at 16)
// left out.
constexpr std::string_view kIcon16Shield[] = {
    "XXXXXX",  //
    ".XXXX.",  //
    "..XX..",  //
};
constexpr std::string_view kIcon16Sword[] = {
    ".X.",  //
    ".X.",  //
    "XXX",  //
    ".X.",  //
    ".X.",  //
    ".X.",  //
    ".X.",  //
    ".X.",  //
    ".X.",  //
};
constexpr std::string_view kIcon16Initial[] = {
    "XXXXXX",  //
    "X.XX.X",  //
    "..XX..",  //
    "..XX..",  //
    ".XXXX.",  //
};

constexpr std::string_view kIcon22Shield[] = {
    "XXXXXX",  //
    "XXXXXX",  //
    ".XXXX.",  //
    "..XX..",  //
};
constexpr std::string_view kIcon22Sword[] = {
    "..XX.",  //
    ".XXX.",  //
    "X.XX.",  //
    "XXXXX",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..X..",  //
    "..X..",  //
};
constexpr std::string_view kIcon22Initial[] = {
    "XXXXXXX",  //
    "X.XXX.X",  //
    "..XXX..",  //
    "..XXX..",  //
    "..XXX..",  //
    "..XXX..",  //
    "..XXX..",  //
    "..XXX..",  //
    ".XXXXX.",  //
};

constexpr std::string_view kIcon24Shield[] = {
    "XXXXXXXX",  //
    "XXXXXXXX",  //
    ".XXXXXX.",  //
    "...XX...",  //
};
constexpr std::string_view kIcon24Sword[] = {
    "..XX.",  //
    ".XXX.",  //
    "X.XX.",  //
    "X.XX.",  //
    "XXXXX",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..XX.",  //
    "..X..",  //
    "..X..",  //
};
constexpr std::string_view kIcon24Initial[] = {
    "XXXXXXXXX",  //
    "XXXXXXXXX",  //
    "X..XXX..X",  //
    "...XXX...",  //
    "...XXX...",  //
    "...XXX...",  //
    "...XXX...",  //
    "...XXX...",  //
    "...XXX...",  //
    "...XXX...",  //
    "..XXXXX..",  //
};

constexpr std::string_view kIcon48Shield[] = {
    "XXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXX",  //
    ".XXXXXXXXXXXXXX.",  //
    "...XXXXXXXXXX...",  //
    ".....XXXXXX.....",  //
    ".......XX.......",  //
};
constexpr std::string_view kIcon48Sword[] = {
    "....XXX..",  //
    "....XXX..",  //
    "..XXXXX..",  //
    ".X..XXX..",  //
    ".X..XXX..",  //
    ".X..XXX..",  //
    ".X..XXX..",  //
    "XXXXXXXXX",  //
    "XXXXXXXXX",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XXX..",  //
    "....XX...",  //
    "....XX...",  //
    "....X....",  //
};
constexpr std::string_view kIcon48Initial[] = {
    "XXXXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXXXX",  //
    "XX....XXXXXX....XX",  //
    "X.....XXXXXX.....X",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    "......XXXXXX......",  //
    ".....XXXXXXXX.....",  //
    "....XXXXXXXXXX....",  //
};

// One size of the icon: the frame of that size, and each element placed with its top-left
// corner where given.
struct IconDrawing {
    int size;
    Grid shield;
    Pixel shieldAt;
    Grid sword;
    Pixel swordAt;
    Grid initial;
    Pixel initialAt;
    int shadowOffset;
};

const IconDrawing kIconDrawings[] = {
    {16, kIcon16Shield, {3, 5}, kIcon16Sword, {4, 2}, kIcon16Initial, {7, 6}, 1},
    {22, kIcon22Shield, {3, 8}, kIcon22Sword, {5, 3}, kIcon22Initial, {8, 9}, 1},
    {24, kIcon24Shield, {3, 8}, kIcon24Sword, {5, 3}, kIcon24Initial, {8, 9}, 1},
    {kIconSize, kIconShield, kIconShieldAt, kIconSword, kIconSwordAt, kIconInitial, kIconInitialAt,
     kIconShadowOffset},
    {48, kIcon48Shield, {4, 16}, kIcon48Sword, {10, 4}, kIcon48Initial, {16, 18}, 2},
};

constexpr std::size_t countOf(Grid grid, char mark) {
    std::size_t count = 0;
    for (std::string_view line : grid) {
        count += static_cast<std::size_t>(std::count(line.begin(), line.end(), mark));
    }
    return count;
}

// The X pixels of a grid placed with its top-left corner at `at`.
template <std::size_t Count>
constexpr std::array<Pixel, Count> pixelsOf(Grid grid, Pixel at) {
    std::array<Pixel, Count> pixels{};
    std::size_t n = 0;
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            if (grid[row][column] == 'X') {
                pixels[n++] = {at.row + static_cast<int>(row),
                               at.column + static_cast<int>(column)};
            }
        }
    }
    return pixels;
}

// One clockwise quarter turn about the centre pixel of a tile picture.
constexpr Pixel quarterTurn(Pixel p) {
    return {p.column, kLast - p.row};
}

// The glyph of each board side: the top side's glyph turned once per side number.
template <std::size_t Count>
constexpr std::array<std::array<Pixel, Count>, kSides> glyphsOfSides(
    const std::array<Pixel, Count>& top) {
    std::array<std::array<Pixel, Count>, kSides> sides{};
    sides[kTop] = top;
    for (Side side = 1; side < kSides; ++side) {
        for (std::size_t i = 0; i < Count; ++i) {
            sides[side][i] = quarterTurn(sides[side - 1][i]);
        }
    }
    return sides;
}

constexpr auto kSwordGlyphs =
    glyphsOfSides(pixelsOf<countOf(kSwordTop, 'X')>(kSwordTop, kSwordTopAt));
constexpr auto kShieldGlyphs =
    glyphsOfSides(pixelsOf<countOf(kShieldTop, 'X')>(kShieldTop, kShieldTopAt));

void paint(QImage& image, Pixel p, QRgb colour) {
    reinterpret_cast<QRgb*>(image.scanLine(p.row))[p.column] = colour;
}

// A glyph's pixels, written straight into the image's memory: one detach for the whole glyph
// rather than one for each pixel, which at start, with 272 pictures to compose, is a good part of
// what composing them costs.
template <std::size_t Count>
void paintAll(QImage& image, const std::array<Pixel, Count>& pixels, QRgb colour) {
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (Pixel p : pixels) {
        bits[p.row * stride + p.column] = colour;
    }
}

// Paints every `mark` of the grid, placed with its top-left corner at `at`, in `colour`.
void stamp(QImage& image, Grid grid, Pixel at, char mark, QRgb colour) {
    for (std::size_t row = 0; row < grid.size(); ++row) {
        for (std::size_t column = 0; column < grid[row].size(); ++column) {
            if (grid[row][column] == mark) {
                paint(image, {at.row + static_cast<int>(row), at.column + static_cast<int>(column)},
                      colour);
            }
        }
    }
}

// A letter in bright green over its dark grey shadow, `offset` pixels down and right.
void stampInitial(QImage& image, Grid grid, Pixel at, int offset) {
    stamp(image, grid, {at.row + offset, at.column + offset}, 'X', palette::darkGrey);
    stamp(image, grid, at, 'X', palette::brightGreen);
}

// The tile frame at any size: black outer ring, white lit edge along the top and left, dark
// grey shaded edge along the bottom and right, light grey face inside.
QImage frameAndFace(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(palette::lightGrey);
    const int last = size - 1;
    for (int i = 0; i <= last; ++i) {
        paint(image, {0, i}, palette::black);
        paint(image, {last, i}, palette::black);
        paint(image, {i, 0}, palette::black);
        paint(image, {i, last}, palette::black);
    }
    for (int i = 1; i < last; ++i) {
        paint(image, {1, i}, palette::white);
        paint(image, {i, 1}, palette::white);
    }
    for (int i = 2; i < last; ++i) {
        paint(image, {last - 1, i}, palette::darkGrey);
        paint(image, {i, last - 1}, palette::darkGrey);
    }
    return image;
}

}  // namespace

QRgb seatColour(Seat seat) {
    constexpr std::array<QRgb, kSeats> colours = {palette::blue, palette::green, palette::red,
                                                  palette::black};
    return colours[seat];
}

QImage composeTilePicture(Seat seat, Rotation rotation, TileId tile) {
    static const QImage frame = frameAndFace(kPictureSize);
    QImage image = frame.copy();
    const QRgb colour = seatColour(seat);
    for (Side side = 0; side < kSides; ++side) {
        switch (edgeToward(tile, rotation, side)) {
            case EdgeKind::Sword:
                paintAll(image, kSwordGlyphs[side], colour);
                break;
            case EdgeKind::Shield:
                paintAll(image, kShieldGlyphs[side], colour);
                break;
            case EdgeKind::Open:
                break;
        }
    }
    return image;
}

QImage composeBlockPicture() {
    QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
    for (int row = 0; row < kPictureSize; ++row) {
        for (int column = 0; column < kPictureSize; ++column) {
            paint(image, {row, column},
                  (row + column) % 2 == 0 ? palette::darkCyan : palette::cyan);
        }
    }
    stamp(image, kSkull, kSkullAt, 'X', palette::black);
    stamp(image, kSkull, kSkullAt, 'o', palette::white);
    return image;
}

QImage composeLogo() {
    QImage image = frameAndFace(kPictureSize);
    paintAll(image, kShieldGlyphs[kTop], palette::black);
    // The right side's sword mirrored left to right: upright, hilt at the top.
    for (Pixel p : kSwordGlyphs[kRight]) {
        paint(image, {p.row, kLast - p.column}, palette::black);
    }
    stampInitial(image, kLogoInitial, kLogoInitialAt, kLogoShadowOffset);
    return image;
}

QImage composeIcon() {
    return composeIcon(kIconSize);
}

QImage composeIcon(int size) {
    const auto drawing = std::find_if(std::begin(kIconDrawings), std::end(kIconDrawings),
                                      [size](const IconDrawing& d) { return d.size == size; });
    Q_ASSERT(drawing != std::end(kIconDrawings));
    QImage image = frameAndFace(drawing->size);
    stamp(image, drawing->shield, drawing->shieldAt, 'X', palette::black);
    stamp(image, drawing->sword, drawing->swordAt, 'X', palette::black);
    stampInitial(image, drawing->initial, drawing->initialAt, drawing->shadowOffset);
    return image;
}

PictureBank::PictureBank() : m_block(composeBlockPicture()) {}

const QImage& PictureBank::imgSource(int number) const {
    QImage& picture = m_tiles[number];
    if (picture.isNull()) {
        const int perSeat = kRotations * kTiles;
        picture = composeTilePicture(number / perSeat, number % perSeat / kTiles, number % kTiles);
    }
    return picture;
}

int wholeScaleFactor(qreal devicePixelRatio) {
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

QImage enlarged(const QImage& image, int factor) {
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QPixmap crispPixmap(const QImage& image, int factor) {
    QPixmap pixmap = QPixmap::fromImage(factor == 1 ? image : enlarged(image, factor));
    pixmap.setDevicePixelRatio(factor);
    return pixmap;
}

QIcon crispIcon(const QImage& image) {
    constexpr int kLargestFactor = 4;
    QIcon icon;
    for (int factor = 1; factor <= kLargestFactor; ++factor) {
        icon.addPixmap(QPixmap::fromImage(factor == 1 ? image : enlarged(image, factor)));
    }
    return icon;
}

PixmapBank::PixmapBank(const PictureBank& pictures, int factor)
    : m_pictures(pictures), m_factor(factor), m_block(crispPixmap(pictures.imgBlock(), factor)) {}

const QPixmap& PixmapBank::imgSource(int number) const {
    QPixmap& pixmap = m_tiles[number];
    if (pixmap.isNull()) {
        pixmap = crispPixmap(m_pictures.imgSource(number), m_factor);
    }
    return pixmap;
}

}  // namespace tarnivel
