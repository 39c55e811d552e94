// The whole state of a game, the board geometry every rule uses, and the set-up of a new game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/seats.h"
#include "rules/tiles.h"

namespace tarnivel {

class Random;

// 0 Blue, 1 Green, 2 Red, 3 Black; turn order is ascending, wrapping from 3 to 0.
using Seat = int;
inline constexpr int kSeats = 4;

// A board cell index, row * 7 + column, rows and columns 0..6 from the top left.
using Cell = int;
inline constexpr Cell kNoCell = -1;
inline constexpr int kBoardSide = 7;
inline constexpr int kBoardCells = kBoardSide * kBoardSide;

constexpr int rowOf(Cell cell) {
    return cell / kBoardSide;
}
constexpr int columnOf(Cell cell) {
    return cell % kBoardSide;
}
constexpr Cell cellAt(int row, int column) {
    return row * kBoardSide + column;
}

struct SeatInfo {
    std::string name;  // empty: the seat is not in play
    SeatKind kind = SeatKind::Person;

    bool isComputer() const { return tarnivel::isComputer(kind); }
    friend bool operator==(const SeatInfo&, const SeatInfo&) = default;
};

enum class CellState : std::uint8_t { OutOfPlay, Empty, Blocked, Occupied };

struct PlacedTile {
    Seat owner = 0;
    TileId tile = 0;
    Rotation rotation = 0;

    friend bool operator==(const PlacedTile&, const PlacedTile&) = default;
};

// One cell of the board; `placed` means something only while the cell is Occupied.
struct BoardCell {
    CellState state = CellState::Empty;
    PlacedTile placed;

    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

struct Board {
    std::array<BoardCell, kBoardCells> cells;

    BoardCell& operator[](Cell cell) { return cells[cell]; }
    const BoardCell& operator[](Cell cell) const { return cells[cell]; }
    friend bool operator==(const Board&, const Board&) = default;
};

struct RackSlot {
    bool available = true;
    Rotation rotation = 0;

    friend bool operator==(const RackSlot&, const RackSlot&) = default;
};

// A seat's rack; slot number = tile number, so a rack holds one tile of each shape.
struct Rack {
    std::array<RackSlot, kTiles> slots;

    friend bool operator==(const Rack&, const Rack&) = default;
};

// What Undo needs to take the last placement back. The snapshot keeps each grid neighbour of
// lastCell whole (state and tile), so that a captured tile returns with its owner and rotation;
// a side without a grid neighbour holds nothing.
struct UndoRecord {
    Seat undoSeat = 0;
    Cell lastCell = kNoCell;
    TileId lastTile = 0;
    Cell previousLastCell = kNoCell;
    std::array<std::optional<BoardCell>, kSides> snapshot;

    friend bool operator==(const UndoRecord&, const UndoRecord&) = default;
};

// The game commands whose state the game switches.
enum class Command { NewGame, EndGame, ShowScores, Undo };
inline constexpr int kCommands = 4;

struct CommandState {
    bool shown = true;
    bool on = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The one game state of the program. A new game re-initialises it in place. The default value
// is the state at program start: no names, all 49 cells empty and in play, full racks at
// rotation 0 that nobody can drag, and no game running.
struct GameState {
    std::array<SeatInfo, kSeats> seats;
    int playerCount = 0;
    Board board;
    std::array<Rack, kSeats> racks;
    Seat currentSeat = 0;
    bool gameOver = true;
    UndoRecord undo;
    // Indexed by Command; the states the main window opens with. The rules leave them alone:
    // the session switches them as a game goes, and a game record's replay as the session would.
    std::array<CommandState, kCommands> commands{
        {{true, true}, {false, false}, {true, false}, {true, false}}};

    friend bool operator==(const GameState&, const GameState&) = default;
};

// Whether row or column `x` lies in the area in play for `playerCount` seats: 1..5 for two
// seats, 1..6 for three, 0..6 for four, none for any other count.
bool isInPlay(int x, int playerCount);

// The grid neighbour of `cell` on `side`, or kNoCell beyond the 7 x 7 grid.
constexpr Cell neighbourOf(Cell cell, Side side) {
    switch (side) {
        case kTop:
            return cell >= kBoardSide ? cell - kBoardSide : kNoCell;
        case kRight:
            return columnOf(cell) != kBoardSide - 1 ? cell + 1 : kNoCell;
        case kBottom:
            return cell < kBoardCells - kBoardSide ? cell + kBoardSide : kNoCell;
        case kLeft:
            return columnOf(cell) != 0 ? cell - 1 : kNoCell;
        default:
            return kNoCell;
    }
}

// Whether the seat takes part in the game: its name is not empty.
bool inPlay(const GameState& state, Seat seat);

// The first seat after `seat` in turn order, wrapping, that is in play; `seat` itself when no
// other seat is.
Seat nextSeat(const GameState& state, Seat seat);

// A slot can be dragged when its tile is available and its seat is a human seat in play; a seat
// or slot number outside the racks names nothing that can be dragged.
bool isDraggable(const GameState& state, Seat seat, TileId slot);

// The cells that are in play and Empty (barred cells do not count).
int freeCells(const GameState& state);

// The tiles still in a seat's rack (its available slots).
int tilesInRack(const GameState& state, Seat seat);

// The available rack slots over all seats in play.
int availableTiles(const GameState& state);

CommandState commandState(const GameState& state, Command command);

using SeatEntries = std::array<std::string, kSeats>;

// Sets up a new game from the four texts typed for seats 0..3, each cleaned first
// (cleanSeatName) and then read by readSeatEntry (a computer seat plays at the Standard level):
// names, the area in play, full racks at rotation 0 and the first seat to move, drawn from
// `random`. A lone seat gets a computer opponent on a seat whose entry is exactly empty. Returns
// false, with nothing changed, when fewer than two seats would play or two seats would have the
// same name (repeatedSeatName); otherwise the game is running. The command states and the undo
// record are left as they were.
bool SetUpNewGame(GameState& state, Random& random, const SeatEntries& entries);

}  // namespace tarnivel
