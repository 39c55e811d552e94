// The pictures are checked pixel by pixel against drawings and against the facts every picture
// must show, never against the code that composes them.
#include "ui/board/pictures.h"

#include <QMap>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>
#include <tuple>

namespace tarnivel {
namespace {

// Reads composed images back and compares them with glyphs typed in as text, with fixed boxes and
// with rules for frame, shadow and letter. The helpers judge an image and return a description of
// the first fault, empty when there is none, so that the test slot itself can fail through
// QVERIFY2 with that text. The slots read one PictureBank that lives as long as the test object,
// and forEachPicture() walks all its numbers for the tests that need them. Image sizes are checked
// before pixels are compared in the tests that name exact positions, since the helpers do not
// guard their coordinates.
constexpr int kLast = kPictureSize - 1;

// The glyphs as they must appear on each board side, with the box each fills.
struct Drawing {
    // The glyph's place in the whole picture, frame included, so box() can be compared with image
    // coordinates without any shift.
    QPoint topLeft;  // x = column, y = row
    // One string for each pixel row, 'X' for a glyph pixel and '.' for face. The strings of one
    // drawing must be equally long, because box() takes its width from the first alone and the
    // tests index the others by it.
    QStringList lines;

    // The top sword has 7 strings of 23 characters at column 8, row 3, so its box covers columns 8
    // to 30 and rows 3 to 9. A drawing without lines would break first().
    QRect box() const {
        return {topLeft, QSize(static_cast<int>(lines.first().size()), lines.size())};
    }
    // Counts the glyph's own pixels, not its box's area. Each sword here has 54 and each shield 70
    // whichever side it is on, which is a quick check after editing a drawing.
    int pixels() const { return static_cast<int>(lines.join(QString()).count(QLatin1Char('X'))); }
};

// Indexed by Side in the order top, right, bottom, left; each entry is the one before it turned a
// quarter clockwise in its hilt's position. Neighbouring boxes overlap in the corners: top and
// right share columns 29 and 30 in rows 8 and 9, where both drawings have only '.'.
const Drawing kSwords[kSides] = {
    {{8, 3},
     {
         "......X................",
         "...XXXX................",
         ".XX...X................",
         "XXXXXXXXXXXXXXXXXXXXXXX",
         "XXXXXXXXXXXXXXXXXXXXX..",
         "......X................",
         "......X................",
     }},
    // Right: hilt at the top.
    {{29, 8},
     {
         "..XX...", "..XXX..", "..XXX..", "..XX.X.", "..XX.X.", "..XX.X.", "XXXXXXX", "..XX...",
         "..XX...", "..XX...", "..XX...", "..XX...", "..XX...", "..XX...", "..XX...", "..XX...",
         "..XX...", "..XX...", "..XX...", "..XX...", "..XX...", "...X...", "...X...",
     }},
    // Bottom: hilt at the right.
    {{8, 29},
     {
         "................X......",
         "................X......",
         "..XXXXXXXXXXXXXXXXXXXXX",
         "XXXXXXXXXXXXXXXXXXXXXXX",
         "................X...XX.",
         "................XXXX...",
         "................X......",
     }},
    // Left: hilt at the bottom.
    {{3, 8},
     {
         "...X...", "...X...", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..",
         "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..",
         "XXXXXXX", ".X.XX..", ".X.XX..", ".X.XX..", "..XXX..", "..XXX..", "...XX..",
     }},
};

// Same order of sides as kSwords. The tip points to the middle of the picture and the flat edge to
// the outside, so the upright shields are 11 wide and 8 high and the sideways ones 8 wide and 11
// high.
const Drawing kShields[kSides] = {
    {{14, 4},
     {
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         ".XXXXXXXXX.",
         "...XXXXX...",
         ".....X.....",
     }},
    {{27, 14},
     {
         "...XXXXX",
         "..XXXXXX",
         "..XXXXXX",
         ".XXXXXXX",
         ".XXXXXXX",
         "XXXXXXXX",
         ".XXXXXXX",
         ".XXXXXXX",
         "..XXXXXX",
         "..XXXXXX",
         "...XXXXX",
     }},
    {{14, 27},
     {
         ".....X.....",
         "...XXXXX...",
         ".XXXXXXXXX.",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
         "XXXXXXXXXXX",
     }},
    {{4, 14},
     {
         "XXXXX...",
         "XXXXXX..",
         "XXXXXX..",
         "XXXXXXX.",
         "XXXXXXX.",
         "XXXXXXXX",
         "XXXXXXX.",
         "XXXXXXX.",
         "XXXXXX..",
         "XXXXXX..",
         "XXXXX...",
     }},
};

// Gives the drawing expected for one kind on one side, or null for an open side, which callers
// take as "nothing drawn here". The pointer leads into the constant tables, so nobody has to free
// it.
const Drawing* drawingOf(EdgeKind kind, Side side) {
    switch (kind) {
        case EdgeKind::Sword:
            return &kSwords[side];
        case EdgeKind::Shield:
            return &kShields[side];
        // Open leaves the switch for the null return below. There is no default label, so a
        // compiler that checks enum switches can point here when a kind is added.
        case EdgeKind::Open:
            break;
    }
    return nullptr;
}

// Names a pixel row first, as the tests do throughout, whereas QImage::pixel() takes the column
// first.
QString where(int row, int column) {
    return QStringLiteral("row %1, column %2").arg(row).arg(column);
}

// The first pixel of `image` for which `expected` gives another colour, or an empty string.
QString firstMismatch(const QImage& image, const std::function<QRgb(int row, int column)>& expected,
                      const QRect& area) {
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. Pixels outside `area` are neither read nor passed to `expected`.
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb want = expected(row, column);
            const QRgb got = image.pixel(column, row);
            // The whole QRgb value is compared, alpha included, while the message shows the lower
            // 24 bits as six hex digits: pure blue reads as 0000ff thanks to the zero padding.
            if (got != want) {
                return QStringLiteral("%1 is #%2, not #%3")
                    .arg(where(row, column))
                    .arg(got & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(want & 0xffffff, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

// The tile frame at any size: black ring, white top and left, dark grey bottom and right,
// and, unless `faceRing` is false, a light grey outermost ring of the face. What lies further
// in is not looked at.
QString frameFault(const QImage& image, bool faceRing = true) {
    // One limit serves rows and columns alike, so the image has to be square.
    const int last = image.width() - 1;
    for (int row = 0; row <= last; ++row) {
        for (int column = 0; column <= last; ++column) {
            // Depth is the distance to the nearest edge: 0 is the outermost ring. In an image of
            // 39 pixels, row 20, column 37 gives min(20, 37, 18, 1) = 1 and belongs to the bevel.
            const int depth = std::min({row, column, last - row, last - column});
            QRgb want = palette::lightGrey;
            if (depth == 0) {
                want = palette::black;
            } else if (depth == 1) {
                // The two corners that a light and a dark edge share belong to the light one. With
                // `last` at 38, row 1, column 37 and row 37, column 1 are both white, and only row
                // 37, column 37 of the bevel's corners is dark grey.
                want = row == 1 || column == 1 ? palette::white : palette::darkGrey;
            } else if (depth > 2 || !faceRing) {
                continue;
            }
            if (image.pixel(column, row) != want) {
                return QStringLiteral("frame wrong at %1").arg(where(row, column));
            }
        }
    }
    return {};
}

// Callers use the result as `allowed.contains(colours)`, which for two QSets asks whether every
// colour found is allowed. An allowed colour that does not occur is therefore no fault.
QSet<QRgb> coloursIn(const QImage& image) {
    QSet<QRgb> colours;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            colours.insert(image.pixel(column, row));
        }
    }
    return colours;
}

// The box of `colour` pixels inside the face, or a null rectangle when there are none.
QRect boxOf(const QImage& image, QRgb colour, const QRect& within) {
    // A null rectangle united with another gives that other one, so the first match sets the box
    // and later ones stretch it. No special case is needed for the first pixel.
    QRect box;
    for (int row = within.top(); row <= within.bottom(); ++row) {
        for (int column = within.left(); column <= within.right(); ++column) {
            if (image.pixel(column, row) == colour) {
                box |= QRect(column, row, 1, 1);
            }
        }
    }
    return box;
}

// Takes off the black ring and the bevel, two pixels on each side: 39 pixels leave a face of 35,
// and 32 leave 28. Searches for black or dark grey need this, because the frame has both colours.
QRect faceOf(const QImage& image) {
    return image.rect().adjusted(2, 2, -2, -2);
}

// Every shadow pixel lies `offset` down and right of a letter pixel, and every letter pixel
// whose shifted place is not letter casts shadow there.
QString shadowFault(const QImage& image, int offset) {
    // The scan keeps to the face, where the bevel's dark grey cannot pass for shadow. Since the
    // face begins two pixels in, an offset of 1 or 2 still reads inside the image in both
    // directions; a greater one could leave it.
    const QRect face = faceOf(image);
    for (int row = face.top(); row <= face.bottom(); ++row) {
        for (int column = face.left(); column <= face.right(); ++column) {
            const QRgb here = image.pixel(column, row);
            if (here == palette::darkGrey &&
                image.pixel(column - offset, row - offset) != palette::brightGreen) {
                return QStringLiteral("shadow without letter at %1").arg(where(row, column));
            }
            if (here == palette::brightGreen) {
                const QRgb cast = image.pixel(column + offset, row + offset);
                // Green is accepted at the shifted place because the letter covers its own shadow
                // there; anything else but dark grey means that the shadow has a hole.
                if (cast != palette::brightGreen && cast != palette::darkGrey) {
                    return QStringLiteral("no shadow cast from %1").arg(where(row, column));
                }
            }
        }
    }
    return {};
}

// The letter is a capital T: its top row runs its whole width, and half way down it is only
// a stem in the middle third.
QString initialFault(const QImage& image) {
    // With no green at all the box is null and has no columns, so both loops are skipped and the
    // missing stem is reported. An absent letter cannot pass.
    const QRect letter = boxOf(image, palette::brightGreen, faceOf(image));
    for (int column = letter.left(); column <= letter.right(); ++column) {
        if (image.pixel(column, letter.top()) != palette::brightGreen) {
            return QStringLiteral("crossbar gap at %1").arg(where(letter.top(), column));
        }
    }
    // A letter 12 wide and 14 high at column 12, row 11 is examined in row 11 + 7 = 18. A third is
    // 4, so green is allowed there in columns 12 + 4 = 16 to 23 - 4 = 19.
    const int middle = letter.top() + letter.height() / 2;
    const int third = letter.width() / 3;
    bool stem = false;
    for (int column = letter.left(); column <= letter.right(); ++column) {
        const bool green = image.pixel(column, middle) == palette::brightGreen;
        const bool central = column >= letter.left() + third && column <= letter.right() - third;
        if (green && !central) {
            return QStringLiteral("letter off its stem at %1").arg(where(middle, column));
        }
        // Remembers that the row had some green, since a row with none would break no rule inside
        // the loop.
        stem = stem || green;
    }
    return stem ? QString() : QStringLiteral("no stem at row %1").arg(middle);
}

// The 8-connected groups of `colour` pixels inside the face, each as its pixels' box, from the
// top-left group on.
QList<QRect> groupsOf(const QImage& image, QRgb colour) {
    const QRect face = faceOf(image);
    // Holds (row, column) pairs, the reverse of the order QRect and pixel() take, for pixels
    // already given to a group.
    QSet<QPair<int, int>> seen;
    QList<QRect> groups;
    for (int row = face.top(); row <= face.bottom(); ++row) {
        for (int column = face.left(); column <= face.right(); ++column) {
            if (image.pixel(column, row) != colour || seen.contains({row, column})) {
                continue;
            }
            QRect box;
            // A stack of pixels whose neighbours are still to be visited; it replaces recursion.
            // The scan goes row by row, so the pixel that starts a group is the leftmost one of
            // the group's top row.
            QList<QPair<int, int>> open = {{row, column}};
            seen.insert({row, column});
            while (!open.isEmpty()) {
                const auto [r, c] = open.takeLast();
                box |= QRect(c, r, 1, 1);
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const QPair<int, int> next = {r + dr, c + dc};
                        // The face is tested first, which keeps pixel() from being called outside
                        // it. Marking a pixel when it is pushed, not when it is taken, keeps it
                        // from entering the stack twice through two neighbours.
                        if (face.contains(next.second, next.first) && !seen.contains(next) &&
                            image.pixel(next.second, next.first) == colour) {
                            seen.insert(next);
                            open.append(next);
                        }
                    }
                }
            }
            groups.append(box);
        }
    }
    return groups;
}

// Where `box` of the 32 x 32 icon falls on an icon of `size`, the frame being two pixels at
// every size: its edges scaled with the face, in pixel edges. The result is how far the edges
// of `drawn` lie from those places, at most.
double offProportion(const QRect& box, const QRect& drawn, int size) {
    // Both sizes lose the frame's four pixels before they are divided: 48 gives 44 / 28, about
    // 1.57, and 16 gives 12 / 28, about 0.43. The frame itself does not grow, so scaling by size /
    // 32 would put every edge off.
    const double scale = (size - 4) / double(kIconSize - 4);
    // Works on edges, not pixels: the left edge 3 of the 32-pixel sword goes to 2 + 1 * 1.57 =
    // 3.57 at size 48. That is why the right and bottom sides below add 1 to the last pixel
    // inside.
    const auto place = [scale](int edge) { return 2 + (edge - 2) * scale; };
    return std::max({std::abs(drawn.left() - place(box.left())),
                     std::abs(drawn.top() - place(box.top())),
                     std::abs(drawn.right() + 1 - place(box.right() + 1)),
                     std::abs(drawn.bottom() + 1 - place(box.bottom() + 1))});
}

}  // namespace

// Qt Test runs the private slots one after another on a single object, and pairs each slot with
// the one of the same name ending in _data, which supplies its rows. The slots only read the
// shared bank, so none depends on another having run.
class PicturesTest : public QObject {
    Q_OBJECT

private:
    // Filled once, when the test object is made, and then shared; composing all pictures anew for
    // each data row would repeat the same work.
    PictureBank m_bank;

    // Calls `check` with every picture number, its seat, rotation and tile.
    void forEachPicture(const std::function<void(int, Seat, Rotation, TileId)>& check) {
        for (Seat seat = 0; seat < kSeats; ++seat) {
            for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
                for (TileId tile = 0; tile < kTiles; ++tile) {
                    check(pictureIndex(seat, rotation, tile), seat, rotation, tile);
                    // A failed QVERIFY inside `check` returns from that lambda alone. Without this
                    // test the loops would go on and report further pictures after the first bad
                    // one. The calling slot still carries on with whatever follows its
                    // forEachPicture() call.
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                }
            }
        }
    }

private Q_SLOTS:
    // A picture shows exactly the drawn glyphs for the kinds on its board sides, in its seat's
    // colour, over light grey face. `sides` lists top, right, bottom, left: S sword, H shield.
    void pictureShowsTheDrawnGlyphs_data() {
        // The type given to addColumn must be the very type QFETCH asks for and the one streamed
        // into the rows, hence the explicit QString around each list of sides.
        QTest::addColumn<int>("number");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QString>("sides");
        QTest::newRow("0 Blue, rotation 0, tile 0") << 0 << palette::blue << QString("S---");
        // The number is seat * 68 + rotation * 17 + tile, here 2 * 68 + 17 + 3 = 156.
        QTest::newRow("156 Red, rotation 1, tile 3") << 156 << palette::red << QString("-SSS");
        QTest::newRow("271 Black, rotation 3, tile 16") << 271 << palette::black << QString("H-SS");
        QTest::newRow("8 Blue, rotation 0, tile 8") << 8 << palette::blue << QString("SH--");
        QTest::newRow("9 Blue, rotation 0, tile 9") << 9 << palette::blue << QString("HS--");
        // With the next two rows, this follows the single shield of tile 4 through rotations 1, 2
        // and 3: right, bottom, left. It pins the turning direction as clockwise.
        QTest::newRow("89 Green, rotation 1, tile 4") << 89 << palette::green << QString("-H--");
        QTest::newRow("174 Red, rotation 2, tile 4") << 174 << palette::red << QString("--H-");
        QTest::newRow("259 Black, rotation 3, tile 4") << 259 << palette::black << QString("---H");
        QTest::newRow("51 Blue, rotation 3, tile 0") << 51 << palette::blue << QString("---S");
    }
    void pictureShowsTheDrawnGlyphs() {
        QFETCH(int, number);
        QFETCH(QRgb, colour);
        QFETCH(QString, sides);
        // Null entries stand for open sides, and `expected` skips them.
        std::array<const Drawing*, kSides> drawings{};
        for (Side side = 0; side < kSides; ++side) {
            const QChar kind = sides[side];
            drawings[side] = kind == 'S'   ? drawingOf(EdgeKind::Sword, side)
                             : kind == 'H' ? drawingOf(EdgeKind::Shield, side)
                                           : nullptr;
        }
        // A '.' in one box does not settle a pixel, because a neighbouring side's box may cover it
        // too; the search goes on through the other drawings and falls back to the face only at
        // the end.
        auto expected = [&](int row, int column) {
            for (const Drawing* drawing : drawings) {
                if (drawing != nullptr && drawing->box().contains(column, row) &&
                    drawing->lines[row - drawing->topLeft.y()][column - drawing->topLeft.x()] ==
                        'X') {
                    return colour;
                }
            }
            return palette::lightGrey;
        };
        const QImage& picture = m_bank.imgSource(number);
        QCOMPARE(picture.size(), QSize(kPictureSize, kPictureSize));
        // The frame has a check of its own because the comparison after it covers the face alone.
        // Together they account for every pixel of the picture.
        QVERIFY2(frameFault(picture).isEmpty(), qPrintable(frameFault(picture)));
        const QString fault = firstMismatch(picture, expected, faceOf(picture));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void bankHoldsTheComposedPictureOfEveryNumber() {
        // Goes from seat, rotation and tile to the number through pictureIndex(); the second loop
        // goes from the number back to them. A change in the numbering has to satisfy both.
        forEachPicture([&](int number, Seat seat, Rotation rotation, TileId tile) {
            QVERIFY2(m_bank.imgSource(number) == composeTilePicture(seat, rotation, tile),
                     qPrintable(QStringLiteral("picture %1").arg(number)));
        });
        // The numbers read the other way: 68 pictures a seat, 17 an orientation.
        for (int number = 0; number < 272; ++number) {
            // The factors are written out so that this half does not lean on pictureIndex(). For
            // 156: 156 / 68 = 2, 156 % 68 = 20 and 20 / 17 = 1, 156 % 17 = 3, so seat 2, rotation
            // 1, tile 3.
            QVERIFY2(m_bank.imgSource(number) ==
                         composeTilePicture(number / 68, number % 68 / 17, number % 17),
                     qPrintable(QStringLiteral("picture %1").arg(number)));
        }
    }

    // Also at rotation 2, the lit edge stays at the top and left: the frame never turns.
    void everyPictureHasItsFrameBevelAndFaceRing() {
        forEachPicture([&](int number, Seat, Rotation, TileId) {
            const QImage& picture = m_bank.imgSource(number);
            // An image without an alpha channel gives opaque values from pixel(), so colours can
            // be compared as whole QRgb values.
            QVERIFY(!picture.hasAlphaChannel());
            const QString fault = frameFault(picture);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("picture %1: ").arg(number) + fault));
        });
    }

    void everyPictureUsesOnlyFaceFrameAndSeatColours() {
        forEachPicture([&](int number, Seat seat, Rotation, TileId) {
            // For the black seat the last entry equals the first and the set shrinks to four
            // colours, which does no harm to the subset test.
            const QSet<QRgb> allowed = {palette::black, palette::white, palette::darkGrey,
                                        palette::lightGrey, seatColour(seat)};
            QVERIFY2(allowed.contains(coloursIn(m_bank.imgSource(number))),
                     qPrintable(QStringLiteral("picture %1").arg(number)));
        });
    }

    // Glyphs that shared a pixel would leave fewer symbol pixels than their sum; each symbol
    // pixel also lies in the box of a glyph that its side holds.
    void glyphsNeverShareAPixel() {
        forEachPicture([&](int number, Seat seat, Rotation rotation, TileId tile) {
            const QImage& picture = m_bank.imgSource(number);
            // Adds up what the drawings hold: a sword and a shield make 54 + 70 = 124, and three
            // swords 162. One shared pixel would leave the count in the picture one short.
            int expected = 0;
            // Boxes of open sides stay null, and a null rectangle contains no point, so they can
            // take part in the search below without being filtered out.
            std::array<QRect, kSides> boxes{};
            for (Side side = 0; side < kSides; ++side) {
                if (const Drawing* drawing = drawingOf(edgeToward(tile, rotation, side), side)) {
                    expected += drawing->pixels();
                    boxes[side] = drawing->box();
                }
            }
            int symbols = 0;
            // Starting two pixels in leaves out the frame. For the black seat its outer ring has
            // the symbols' colour and would otherwise be counted.
            for (int row = 2; row <= kLast - 2; ++row) {
                for (int column = 2; column <= kLast - 2; ++column) {
                    if (picture.pixel(column, row) != seatColour(seat)) {
                        continue;
                    }
                    ++symbols;
                    QVERIFY2(
                        std::any_of(boxes.begin(), boxes.end(),
                                    [&](const QRect& box) { return box.contains(column, row); }),
                        qPrintable(QStringLiteral("picture %1: stray symbol at %2")
                                       .arg(number)
                                       .arg(where(row, column))));
                }
            }
            QCOMPARE(symbols, expected);
        });
    }

    void seatsDifferOnlyInTheColourOfTheirSymbols() {
        for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
            for (TileId tile = 0; tile < kTiles; ++tile) {
                // Seat 0 is the pattern for the three others. Every blue pixel is a symbol pixel,
                // since neither frame nor face is blue, so exchanging that one colour must give
                // the other seat's picture.
                const QImage& blue = m_bank.imgSource(pictureIndex(0, rotation, tile));
                for (Seat seat = 1; seat < kSeats; ++seat) {
                    const QImage& other = m_bank.imgSource(pictureIndex(seat, rotation, tile));
                    auto expected = [&](int row, int column) {
                        const QRgb base = blue.pixel(column, row);
                        return base == palette::blue ? seatColour(seat) : base;
                    };
                    // The whole image is compared, not only the face: the frame must be the same
                    // for every seat.
                    const QString fault = firstMismatch(other, expected, other.rect());
                    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seat %1, rotation %2, "
                                                                        "tile %3: ")
                                                             .arg(seat)
                                                             .arg(rotation)
                                                             .arg(tile) +
                                                         fault));
                }
            }
        }
    }

    // A picture shows exactly its seat and the kinds its tile turns towards the four sides:
    // pictures agree where those agree (tile 2 at rotations 0 and 2, say) and differ wherever
    // they differ, mirror-image tiles such as 8 and 9 included.
    void picturesDifferExactlyWhereSeatOrSidesDiffer() {
        QMap<QByteArray, QString> shows;    // picture -> seat and sides
        QMap<QString, QByteArray> shownAs;  // seat and sides -> picture
        forEachPicture([&](int number, Seat seat, Rotation rotation, TileId tile) {
            // Forms a key from the seat and the kinds on the four sides. Rotation and tile are
            // left out on purpose, because two of those pairs may turn the same kinds to the same
            // sides.
            QString what = QString::number(seat);
            for (Side side = 0; side < kSides; ++side) {
                what += QString::number(value(edgeToward(tile, rotation, side)));
            }
            const QImage& picture = m_bank.imgSource(number);
            // QByteArray copies the pixels here, so the map's keys do not depend on the image.
            // Comparing raw bytes presumes that the pictures share one format and size.
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()),
                                   static_cast<qsizetype>(picture.sizeInBytes()));
            // The second argument of value() is returned for an unknown key, so a picture or
            // description met for the first time passes. Later, the first half catches one picture
            // standing for two descriptions, the second half one description with two pictures.
            QVERIFY2(shows.value(bytes, what) == what && shownAs.value(what, bytes) == bytes,
                     qPrintable(QStringLiteral("picture %1").arg(number)));
            shows.insert(bytes, what);
            shownAs.insert(what, bytes);
        });
    }

    // Fixes which of the two colours the checkerboard begins with. The last index, 38, is even, so
    // all four corners have an even sum of row and column and share the dark colour, while a step
    // of one gives the light one.
    void blockPictureCorners_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("top left") << 0 << 0 << palette::darkCyan;
        QTest::newRow("top right") << 0 << kLast << palette::darkCyan;
        QTest::newRow("bottom left") << kLast << 0 << palette::darkCyan;
        QTest::newRow("bottom right") << kLast << kLast << palette::darkCyan;
        QTest::newRow("row 0, column 1") << 0 << 1 << palette::cyan;
        QTest::newRow("row 1, column 0") << 1 << 0 << palette::cyan;
    }
    void blockPictureCorners() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QRgb, colour);
        QCOMPARE(m_bank.imgBlock().pixel(column, row), colour);
    }

    // Every pixel is the checkerboard's, or black or white inside the skull's box, and the
    // skull fills that box.
    void blockPictureIsACheckerboardUnderTheSkull() {
        const QImage& block = m_bank.imgBlock();
        QCOMPARE(block.size(), QSize(kPictureSize, kPictureSize));
        QVERIFY(!block.hasAlphaChannel());
        // Columns 9 to 29 and rows 7 to 31. The outer columns add up to 38, the last column's
        // index, so the box is centred from left to right.
        const QRect skullBox(9, 7, 21, 25);
        QRect skull;
        for (int row = 0; row < kPictureSize; ++row) {
            for (int column = 0; column < kPictureSize; ++column) {
                const QRgb pixel = block.pixel(column, row);
                const QRgb checker = (row + column) % 2 == 0 ? palette::darkCyan : palette::cyan;
                if (pixel == checker) {
                    // A pixel that matches the board is passed over even inside the skull's box,
                    // since the skull need not fill the corners of its box.
                    continue;
                }
                QVERIFY2(pixel == palette::black || pixel == palette::white,
                         qPrintable(where(row, column)));
                skull |= QRect(column, row, 1, 1);
            }
        }
        // Equality works both ways: a stray black or white pixel would make the found box too
        // large, and a skull drawn too small would leave it short of an edge.
        QCOMPARE(skull, skullBox);
    }

    void blockPictureIsSymmetricAboutTheMiddleColumn() {
        const QImage& block = m_bank.imgBlock();
        // The image is compared with its own mirror image. The board passes because `column` and
        // 38 - `column` are both even or both odd; with an even picture width the two colours
        // would change places.
        const QString fault = firstMismatch(
            block, [&](int row, int column) { return block.pixel(kLast - column, row); },
            block.rect());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The black outline closes the skull: no white pixel touches the checkerboard.
    void skullIsOutlinedInBlack() {
        const QImage& block = m_bank.imgBlock();
        // The outermost pixels are left out so that the four neighbours read below lie inside the
        // image. The skull's box keeps well clear of them.
        for (int row = 1; row < kLast; ++row) {
            for (int column = 1; column < kLast; ++column) {
                if (block.pixel(column, row) != palette::white) {
                    continue;
                }
                // Only direct neighbours count: white may meet the board diagonally, where the
                // outline steps.
                for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QRgb next = block.pixel(QPoint(column, row) + step);
                    QVERIFY2(next == palette::white || next == palette::black,
                             qPrintable(where(row, column)));
                }
            }
        }
    }

    // The logo's shield is the black seat's top shield, its sword the black seat's right-side
    // sword mirrored, and the rest of the face light grey but for the letter and its shadow.
    void logoIsATileFrameWithShieldSwordAndInitial() {
        const QImage logo = composeLogo();
        QCOMPARE(logo.size(), QSize(kPictureSize, kPictureSize));
        QVERIFY(!logo.hasAlphaChannel());
        QVERIFY2(frameFault(logo).isEmpty(), qPrintable(frameFault(logo)));
        // Tile 9 unturned holds a shield at the top and a sword at the right, so this one picture
        // supplies both glyphs for the logo.
        const QImage& shieldAndSword = m_bank.imgSource(pictureIndex(3, 0, 9));
        const QRect shieldBox = kShields[kTop].box();
        // The right sword's columns 29 to 35 mirrored: 38 - 35 = 3 to 38 - 29 = 9, with rows 8 to
        // 30 unchanged.
        const QRect swordBox(3, 8, 7, 23);
        const QRect letterBox(15, 14, 17, 19);
        // The three boxes have no pixel in common, so the order of the tests does not matter.
        // Inside the letter's box the logo is compared with itself, which puts that area off to
        // the checks further down.
        auto expected = [&](int row, int column) {
            if (shieldBox.contains(column, row)) {
                return shieldAndSword.pixel(column, row);
            }
            if (swordBox.contains(column, row)) {
                return shieldAndSword.pixel(kLast - column, row);
            }
            if (letterBox.contains(column, row)) {
                return logo.pixel(column, row);  // checked below
            }
            return palette::lightGrey;
        };
        const QString fault = firstMismatch(logo, expected, faceOf(logo));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Compares the box around all black in the face, columns 3 to 24 and rows 4 to 30, which
        // shows that both glyphs reach their outer edges.
        QCOMPARE(boxOf(logo, palette::black, faceOf(logo)), shieldBox | swordBox);

        const QSet<QRgb> letterColours = {palette::lightGrey, palette::brightGreen,
                                          palette::darkGrey};
        QVERIFY(letterColours.contains(coloursIn(logo.copy(letterBox))));
        // A colour that does not occur gives a null rectangle, and QRect::contains() is false for
        // one, so a logo without letter or shadow fails here as well.
        QVERIFY(letterBox.contains(boxOf(logo, palette::brightGreen, faceOf(logo))));
        QVERIFY(letterBox.contains(boxOf(logo, palette::darkGrey, faceOf(logo))));
        QVERIFY2(shadowFault(logo, 2).isEmpty(), qPrintable(shadowFault(logo, 2)));
        QVERIFY2(initialFault(logo).isEmpty(), qPrintable(initialFault(logo)));
    }

    void iconIsTheLogoDesignAt32Pixels() {
        const QImage icon = composeIcon();
        QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
        QVERIFY(!icon.hasAlphaChannel());
        QVERIFY2(frameFault(icon).isEmpty(), qPrintable(frameFault(icon)));
        const QSet<QRgb> allowed = {palette::black, palette::white, palette::darkGrey,
                                    palette::lightGrey, palette::brightGreen};
        QVERIFY(allowed.contains(coloursIn(icon)));
        const QRect face = faceOf(icon);
        // Sword and shield are both black and share rows 7 and 8, so a single search would join
        // them in one box. Cutting the face after its first 8 columns, 2 to 9, separates the
        // sword, which ends at column 8, from the shield, which begins at 11.
        const QRect leftOfFace(face.left(), face.top(), 8, face.height());
        const QRect restOfFace(face.left() + 8, face.top(), face.width() - 8, face.height());
        QCOMPARE(boxOf(icon, palette::black, leftOfFace), QRect(3, 7, 6, 18));
        QCOMPARE(boxOf(icon, palette::black, restOfFace), QRect(11, 3, 10, 6));
        // Holds the letter together with its shadow, as the two checks below show; the drawn sizes
        // are later measured against the same box.
        const QRect letterBox(12, 11, 13, 15);
        QVERIFY(letterBox.contains(boxOf(icon, palette::brightGreen, face)));
        QVERIFY(letterBox.contains(boxOf(icon, palette::darkGrey, face)));
        QVERIFY2(shadowFault(icon, 1).isEmpty(), qPrintable(shadowFault(icon, 1)));
        QVERIFY2(initialFault(icon).isEmpty(), qPrintable(initialFault(icon)));
    }

    // The icon sizes of a desktop's theme that are no whole multiple of 32 are drawn from the
    // same design: each element whole, apart from the others and placed as at 32 x 32.
    void drawnIconsKeepTheDesignInProportion_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("shadowOffset");
        QTest::newRow("16") << 16 << 1;
        QTest::newRow("22") << 22 << 1;
        QTest::newRow("24") << 24 << 1;
        // At 32 the scale is 1, so this row puts the base design itself through the checks made
        // for the other sizes.
        QTest::newRow("32") << 32 << 1;
        QTest::newRow("48") << 48 << 2;
    }
    void drawnIconsKeepTheDesignInProportion() {
        QFETCH(int, size);
        QFETCH(int, shadowOffset);
        const QImage icon = composeIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(!icon.hasAlphaChannel());
        // At 16 x 16 the sword's crossguard needs the face's outermost column.
        const bool faceRing = size > 16;
        QVERIFY2(frameFault(icon, faceRing).isEmpty(), qPrintable(frameFault(icon, faceRing)));
        const QSet<QRgb> allowed = {palette::black, palette::white, palette::darkGrey,
                                    palette::lightGrey, palette::brightGreen};
        QVERIFY(allowed.contains(coloursIn(icon)));

        // Two black shapes: the sword along the left, the shield at the top, in one piece each.
        const QList<QRect> black = groupsOf(icon, palette::black);
        // QCOMPARE leaves the slot when the count is wrong, so both entries exist when they are
        // indexed below.
        QCOMPARE(black.size(), 2);
        // The shield is the shape that starts higher, at row 3 against row 7 in the 32-pixel
        // design. Both lines use the same comparison, so they cannot pick the same shape.
        const QRect shield = black[0].top() < black[1].top() ? black[0] : black[1];
        const QRect sword = black[0].top() < black[1].top() ? black[1] : black[0];
        // A centred shield has as many columns to its left as to its right, so its outer columns
        // add up to the last index: 11 + 20 = 31 at 32 pixels, 47 at 48.
        QCOMPARE(shield.left() + shield.right(), size - 1);
        for (int row = shield.top(); row <= shield.bottom(); ++row) {
            for (int column = shield.left(); column <= shield.right(); ++column) {
                QVERIFY2(icon.pixel(column, row) == icon.pixel(size - 1 - column, row),
                         qPrintable("shield not symmetric at " + where(row, column)));
            }
        }
        // Connected means diagonally too, so the letter may have steps at small sizes but no loose
        // part.
        QCOMPARE(groupsOf(icon, palette::brightGreen).size(), 1);
        QVERIFY2(shadowFault(icon, shadowOffset).isEmpty(),
                 qPrintable(shadowFault(icon, shadowOffset)));
        QVERIFY2(initialFault(icon).isEmpty(), qPrintable(initialFault(icon)));
        // Takes letter and shadow as one shape, since the gap to the other elements has to be kept
        // by the shadow as well.
        const QRect letter = boxOf(icon, palette::brightGreen, faceOf(icon)) |
                             boxOf(icon, palette::darkGrey, faceOf(icon));
        // The other shape's box is grown by a pixel on each side, so touching is refused as well
        // as overlapping. A sword that ends at column 8 is treated as reaching 9, and a letter
        // beside it can begin at 10 at the earliest.
        QVERIFY(!letter.intersects(sword.adjusted(-1, -1, 1, 1)));
        QVERIFY(!letter.intersects(shield.adjusted(-1, -1, 1, 1)));

        // Each element where the 32 x 32 icon has it, scaled with the face, within a pixel and
        // a half on every edge.
        constexpr double kMostOff = 1.5;
        // Pairs each element's box in the 32-pixel icon with the one found here. At size 48 the
        // sword's left edge belongs at 3.57, so the limit of 1.5 lets it start at column 3, 4 or
        // 5.
        const std::tuple<const char*, QRect, QRect> elements[] = {
            {"sword", QRect(3, 7, 6, 18), sword},
            {"shield", QRect(11, 3, 10, 6), shield},
            {"letter", QRect(12, 11, 13, 15), letter},
        };
        for (const auto& [name, at32, drawn] : elements) {
            QVERIFY2(offProportion(at32, drawn, size) <= kMostOff,
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                    .arg(QLatin1String(name))
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        }
    }

    void wholeScaleFactor_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("factor");
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 3;
        // The two fractional rows show rounding to the nearest whole number, not truncation: 1.25
        // gives 1 and 1.75 gives 2.
        QTest::newRow("1.25 rounds down") << 1.25 << 1;
        QTest::newRow("1.75 rounds up") << 1.75 << 2;
        // The factor has a floor of 1, since an enlargement by 0 would leave no pixels.
        QTest::newRow("below 1") << 0.5 << 1;
    }
    void wholeScaleFactor() {
        QFETCH(qreal, ratio);
        QFETCH(int, factor);
        // The namespace is needed because this slot has the same name as the function under test
        // and would hide it.
        QCOMPARE(tarnivel::wholeScaleFactor(ratio), factor);
    }

    // The checkerboard shows any smoothing at once: every enlarged pixel must be a copy.
    void crispPixmapRepeatsPixels_data() {
        QTest::addColumn<int>("factor");
        for (int factor : {1, 2, 3}) {
            QTest::newRow(qPrintable(QString::number(factor))) << factor;
        }
    }
    void crispPixmapRepeatsPixels() {
        QFETCH(int, factor);
        const QImage& block = m_bank.imgBlock();
        const QPixmap pixmap = crispPixmap(block, factor);
        // The ratio must equal the factor, so that the enlarged pixmap still takes up the
        // picture's own size in layouts: at factor 2 it holds twice the pixels each way but
        // measures the same.
        QCOMPARE(pixmap.devicePixelRatio(), qreal(factor));
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(kPictureSize, kPictureSize));
        const QImage shown = pixmap.toImage();
        QCOMPARE(shown.size(), block.size() * factor);
        // Whole-number division leads each enlarged pixel back to its source: at factor 3, columns
        // 3, 4 and 5 all come from column 1. A blended value would match neither board colour.
        const QString fault = firstMismatch(
            shown, [&](int row, int column) { return block.pixel(column / factor, row / factor); },
            shown.rect());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void pixmapBankHoldsEveryPictureEnlarged() {
        constexpr int kFactor = 2;
        const PixmapBank pixmaps(m_bank, kFactor);
        // The pixmap is brought to RGB32 before the comparison, because images of different
        // formats are not equal even if they look alike, and a platform may keep its pixmaps in a
        // format of its own.
        auto shows = [&](const QPixmap& pixmap, const QImage& picture) {
            return pixmap.devicePixelRatio() == kFactor &&
                   pixmap.toImage().convertToFormat(QImage::Format_RGB32) ==
                       enlarged(picture, kFactor);
        };
        for (int number = 0; number < kPictures; ++number) {
            QVERIFY2(shows(pixmaps.imgSource(number), m_bank.imgSource(number)),
                     qPrintable(QStringLiteral("picture %1").arg(number)));
        }
        // The block picture has no number, so the loop above does not reach it.
        QVERIFY(shows(pixmaps.imgBlock(), m_bank.imgBlock()));
    }

    void crispIconOffersWholeMultiplesOfItsSize() {
        const QImage image = composeIcon();
        const QIcon icon = crispIcon(image);
        const QList<QSize> sizes = {{32, 32}, {64, 64}, {96, 96}, {128, 128}};
        // The lists are compared in order, so the sizes have to come from small to large, from one
        // to four times 32.
        QCOMPARE(icon.availableSizes(), sizes);
        // Asking for a size on offer has to return the pixel-for-pixel enlargement, not one
        // smoothed from another size.
        QCOMPARE(icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_RGB32),
                 enlarged(image, 2));
    }
};

}  // namespace tarnivel

// Creates the application object before the test object, which the pixmap and icon tests need, as
// QPixmap cannot be used without one.
QTEST_MAIN(tarnivel::PicturesTest)
#include "pictures_test.moc"
