#include "rules/tiles.h"

#include <algorithm>

namespace tarnivel {

namespace {
constexpr EdgeKind S = EdgeKind::Sword;
constexpr EdgeKind O = EdgeKind::Open;
constexpr EdgeKind H = EdgeKind::Shield;
}  // namespace

// Top, right, bottom, left. Tiles 8 and 9, 13 and 14, 15 and 16 are mirror images.
const std::array<TileShape, kTiles> TileCatalogue = {{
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

EdgeKind shapeOf(TileId tile, Side side) {
    return TileCatalogue[tile][side];
}

EdgeKind edgeToward(TileId tile, Rotation rotation, Side boardSide) {
    return shapeOf(tile, (boardSide - rotation + kSides) % kSides);
}

int openSides(TileId tile) {
    const TileShape& shape = TileCatalogue[tile];
    return static_cast<int>(std::count(shape.begin(), shape.end(), EdgeKind::Open));
}

}  // namespace tarnivel
