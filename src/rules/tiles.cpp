/*
 * Counts a tile's Open sides from the catalogue; turning the tile cannot change the result.
 */
#include "rules/tiles.h"

#include <algorithm>

namespace tarnivel {

int openSides(TileId tile) {
    const TileShape& shape = TileCatalogue[tile];
    return static_cast<int>(std::count(shape.begin(), shape.end(), EdgeKind::Open));
}

}  // namespace tarnivel
