/*
 * Pins the tile catalogue and the arithmetic that turns tiles and numbers their pictures. One test
 * derives each turned tile from its catalogue row, and a parameterized one compares a few turned
 * tiles with sides written out by hand. The tests share no state and run in any order.
 */
#include "rules/tiles.h"

#include <gtest/gtest.h>

namespace tarnivel {
namespace {

constexpr EdgeKind S = EdgeKind::Sword;
constexpr EdgeKind O = EdgeKind::Open;
constexpr EdgeKind H = EdgeKind::Shield;

TEST(EdgeKindTest, ValuesAreTheOnesTheArithmeticUses) {
    EXPECT_EQ(value(S), -1);
    EXPECT_EQ(value(O), 0);
    EXPECT_EQ(value(H), 1);
}

// The total of 28 is also the score tally_test.cpp expects for a seat with all 17 tiles standing.
TEST(TileCatalogueTest, EveryTileHasAnOpenSideAndAFullRackHas28) {
    int total = 0;
    for (TileId tile = 0; tile < kTiles; ++tile) {
        EXPECT_GE(openSides(tile), 1) << "tile " << tile;
        total += openSides(tile);
    }
    EXPECT_EQ(total, 28);
}

// Both tiles of each pair have equally many open sides, so the total of 28 would not reveal one
// row copied over the other.
TEST(TileCatalogueTest, MirrorImagesStayDistinct) {
    EXPECT_NE(TileCatalogue[8], TileCatalogue[9]);
    EXPECT_NE(TileCatalogue[13], TileCatalogue[14]);
    EXPECT_NE(TileCatalogue[15], TileCatalogue[16]);
}

// Every tile, rotation and side: a tile turned r times shows the catalogue row shifted right by
// r places.
TEST(EdgeTowardTest, MatchesTheCatalogueRowShiftedByTheRotation) {
    for (TileId tile = 0; tile < kTiles; ++tile) {
        for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
            TileShape shifted{};
            for (Side side = 0; side < kSides; ++side) {
                // Filled by destination: with rotation 3, catalogue side 0 lands on 3 and side 1
                // wraps to 0.
                shifted[(side + rotation) % kSides] = TileCatalogue[tile][side];
            }
            for (Side side = 0; side < kSides; ++side) {
                EXPECT_EQ(edgeToward(tile, rotation, side), shifted[side])
                    << "tile " << tile << " rotation " << rotation << " side " << side;
            }
        }
    }
}

struct TurnedSideCase {
    TileId tile;
    Rotation rotation;
    TileShape shows;  // top, right, bottom, left
};

class TurnedTileTest : public ::testing::TestWithParam<TurnedSideCase> {};

TEST_P(TurnedTileTest, ShowsTheseKindsOnTheBoardSides) {
    const TurnedSideCase& c = GetParam();
    for (Side side = 0; side < kSides; ++side) {
        EXPECT_EQ(edgeToward(c.tile, c.rotation, side), c.shows[side]) << "side " << side;
    }
}

// Literal sides catch a wrong catalogue row, which the shift test would follow. Tile 9 at rotation
// 2 implies the row {H, S, O, O}.
INSTANTIATE_TEST_SUITE_P(Examples, TurnedTileTest,
                         ::testing::Values(TurnedSideCase{0, 1, {O, S, O, O}},
                                           TurnedSideCase{0, 3, {O, O, O, S}},
                                           TurnedSideCase{3, 1, {O, S, S, S}},
                                           TurnedSideCase{9, 2, {O, O, H, S}},
                                           TurnedSideCase{16, 0, {S, H, O, S}}));

TEST(TurnClockwiseTest, FourTurnsGiveTheRotationBack) {
    const Rotation next[kRotations] = {1, 2, 3, 0};
    for (Rotation rotation = 0; rotation < kRotations; ++rotation) {
        EXPECT_EQ(quarterTurn(rotation), (rotation + 1) % 4);
        EXPECT_EQ(quarterTurn(rotation), next[rotation]);
        EXPECT_EQ(quarterTurn(quarterTurn(quarterTurn(quarterTurn(rotation)))), rotation);
    }
}

// The last argument steps by 1, the middle by 17, the first by 4 * 17 = 68, so (3, 3, 16) gives
// 204 + 51 + 16 = 271.
TEST(PictureIndexTest, CornersAndRuns) {
    EXPECT_EQ(pictureIndex(0, 0, 0), 0);
    EXPECT_EQ(pictureIndex(3, 3, 16), 271);
    EXPECT_EQ(pictureIndex(0, 1, 0), 17);
    EXPECT_EQ(pictureIndex(1, 0, 0), 68);
    EXPECT_EQ(pictureIndex(2, 2, 0), 170);
}

}  // namespace
}  // namespace tarnivel
