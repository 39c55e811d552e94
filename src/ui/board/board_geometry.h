// Where the main window puts the board, the cells and the rack slots, in client-area pixels
// from the top-left corner of the client area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "rules/game_state.h"

namespace tarnivel {

inline constexpr QSize kClientSize(792, 554);

// The top-left corner of a board cell's 41 x 41 box; neighbouring boxes share their frame line.
constexpr QPoint cellPosition(Cell cell) {
    return {256 + 40 * columnOf(cell), 144 + 40 * rowOf(cell)};
}

// The top-left corner of a rack slot. Blue's rack lies below the board and Red's above it, in
// two staggered rows, the row of nine next to the board for Blue and away from it for Red;
// Green's and Black's lie left and right of it, in two columns of eight with the seventeenth
// slot below, midway between them.
constexpr QPoint slotPosition(Seat seat, TileId slot) {
    if (seat == 0 || seat == 2) {
        const int nineY = seat == 0 ? 464 : 24;
        const int eightY = seat == 0 ? 512 : 72;
        return slot < 9 ? QPoint(184 + 48 * slot, nineY) : QPoint(208 + 48 * (slot - 9), eightY);
    }
    const int left = seat == 1 ? 24 : 688;
    if (slot == kTiles - 1) {
        return {left + 24, 472};
    }
    return slot < 8 ? QPoint(left, 88 + 48 * slot) : QPoint(left + 48, 88 + 48 * (slot - 8));
}

// The band a seat's name label stays inside, clear of every rack slot: Blue's between the
// lowest slots of Green's and Black's columns, Red's across the top above its rack, Green's and
// Black's above their columns, clear of the ends of Red's row of eight.
constexpr QRect nameBand(Seat seat) {
    switch (seat) {
        case 0:
            return {116, 440, 568, 20};
        case 1:
            return {0, 56, 180, 20};
        case 2:
            return {0, 0, kClientSize.width(), 20};
        default:
            return {612, 56, kClientSize.width() - 612, 20};
    }
}

// The board square for a game of `playerCount` seats: it frames the cells in play with a
// margin of 8 pixels.
constexpr QRect squareGeometry(int playerCount) {
    const int side = playerCount * 40 + 137;
    return playerCount == 4 ? QRect(248, 136, side, side) : QRect(288, 176, side, side);
}

}  // namespace tarnivel
