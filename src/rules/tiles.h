// The seventeen tiles every seat plays with, and how a turned tile faces the board.
#pragma once

#include <array>
#include <cstdint>

namespace tarnivel {

// The kind of one side of a tile. The values are used in arithmetic: the evaluator indexes its
// weight table with value + 1, and a side is a Shield wherever a value is greater than zero.
enum class EdgeKind : std::int8_t { Sword = -1, Open = 0, Shield = 1 };

constexpr int value(EdgeKind kind) {
    return static_cast<int>(kind);
}

// Sides of a tile and directions on the board, numbered clockwise from the top.
using Side = int;
inline constexpr Side kTop = 0;
inline constexpr Side kRight = 1;
inline constexpr Side kBottom = 2;
inline constexpr Side kLeft = 3;
inline constexpr int kSides = 4;

constexpr Side opposite(Side side) {
    return (side + 2) % kSides;
}

// Quarter turns clockwise, 0..3. Every tile enters a rack at rotation 0.
using Rotation = int;
inline constexpr int kRotations = 4;

// A tile number 0..16; it is also the number of the rack slot that holds the tile.
using TileId = int;
inline constexpr int kTiles = 17;

// The four sides of a tile at rotation 0, in side order top, right, bottom, left.
using TileShape = std::array<EdgeKind, kSides>;

namespace catalogue_detail {
inline constexpr EdgeKind S = EdgeKind::Sword;
inline constexpr EdgeKind O = EdgeKind::Open;
inline constexpr EdgeKind H = EdgeKind::Shield;
}  // namespace catalogue_detail

// The tile catalogue, fixed for the life of the program: top, right, bottom, left. Tiles 8 and 9,
// 13 and 14, 15 and 16 are mirror images and stay distinct.
inline constexpr std::array<TileShape, kTiles> TileCatalogue = [] {
    using namespace catalogue_detail;
    return std::array<TileShape, kTiles>{{
        {S, O, O, O},  // 0
        {S, O, O, S},  // 1
        {S, O, S, O},  // 2
        {S, S, S, O},  // 3
        {H, O, O, O},  // 4
        {H, O, O, H},  // 5
        {H, O, H, O},  // 6
        {H, H, H, O},  // 7
        {S, H, O, O},  // 8
        {H, S, O, O},  // 9
        {H, O, S, O},  // 10
        {S, H, S, O},  // 11
        {H, S, H, O},  // 12
        {H, O, S, H},  // 13
        {H, S, O, H},  // 14
        {S, O, H, S},  // 15
        {S, H, O, S},  // 16
    }};
}();

// The side `side` of `tile` at rotation 0. @pre 0 <= tile < 17, 0 <= side < 4.
constexpr EdgeKind shapeOf(TileId tile, Side side) {
    return TileCatalogue[tile][side];
}

// The kind of side that `tile`, placed with `rotation`, turns towards `boardSide`. Side
// arithmetic adds 4 before taking the remainder, so that it never goes negative.
constexpr EdgeKind edgeToward(TileId tile, Rotation rotation, Side boardSide) {
    return shapeOf(tile, (boardSide - rotation + kSides) % kSides);
}

// One more quarter turn clockwise; four turns give back the rotation.
constexpr Rotation quarterTurn(Rotation rotation) {
    return (rotation + 1) % kRotations;
}

// The number of Open sides of a tile: what it scores for its owner at the end.
int openSides(TileId tile);

// The number 0..271 of the bank picture that shows `tile` of `seat` turned to `rotation`.
constexpr int pictureIndex(int seat, Rotation rotation, TileId tile) {
    return seat * kRotations * kTiles + rotation * kTiles + tile;
}

inline constexpr int kPictures = 4 * kRotations * kTiles;

}  // namespace tarnivel
