/*
 * Follows a game from check to check and returns the first thing the rules of play do not explain.
 * Each check compares the watched state with the copy kept from the check before and must
 * recognise the difference as a set-up, an end, an undo, a quarter turn or one half of a
 * placement. That step also updates the captures and the Undo expectation, on which the later
 * checks of the state and the screen depend. Callers report set-up entries with playing() before
 * the check that sees the result, and check a placement twice, first in its pause and then once
 * settled.
 */
#include "support/game_watcher.h"

#include <algorithm>
#include <utility>

#include "flow/game_steps.h"
#include "rules/board_text.h"
#include "rules/seat_names.h"
#include "rules/tally.h"
#include "rules/tiles.h"
#include "rules/undo.h"

namespace tarnivel::testing {

namespace {

const char* const kCommandNames[kCommands] = {"New Game", "End Game", "Show Scores", "Undo"};

std::string commandText(CommandState state) {
    return std::string(state.shown ? "shown" : "hidden") + (state.on ? " on" : " off");
}

// Where the game is, as far as the commands and the screen are concerned.
enum class Phase { BeforeFirstGame, Running, Placing, Ended, Closing };

// Each pair is shown, then on, in the order of kCommandNames. undoOn has a say in Running alone:
// in the other phases Undo stays in view but off.
std::array<CommandState, kCommands> commandsFor(Phase phase, bool undoOn) {
    switch (phase) {
        case Phase::BeforeFirstGame:
            return {{{true, true}, {false, false}, {true, false}, {true, false}}};
        case Phase::Running:
            return {{{false, false}, {true, true}, {true, false}, {true, undoOn}}};
        case Phase::Placing:
            return {{{false, false}, {true, true}, {true, false}, {true, false}}};
        default:
            return {{{true, true}, {false, false}, {true, true}, {true, false}}};
    }
}

std::string trimSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Without this return, substr would be given npos as its start and throw. "  Ann " has its
    // first letter at 2 and its last at 4, so three characters are kept.
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isComputerEntry(const std::string& entry) {
    std::string folded = trimSpaces(entry);
    // The folding covers A to Z by adding 32 and does not depend on the locale. " Computer "
    // counts as a computer entry, "computer 2" does not.
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return folded == "computer";
}

// Rotations are not compared: a player may turn a slot without making a move, which
// rotationViolation judges on its own.
bool sameAvailability(const std::array<Rack, kSeats>& a, const std::array<Rack, kSeats>& b) {
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId tile = 0; tile < kTiles; ++tile) {
            if (a[seat].slots[tile].available != b[seat].slots[tile].available) {
                return false;
            }
        }
    }
    return true;
}

// The changes a player may make between two checkpoints without moving: one click on a slot
// that can be dragged turns it a quarter turn clockwise.
std::string rotationViolation(const GameState& before, const GameState& now) {
    int turned = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId tile = 0; tile < kTiles; ++tile) {
            const Rotation was = before.racks[seat].slots[tile].rotation;
            const Rotation is = now.racks[seat].slots[tile].rotation;
            if (was == is) {
                continue;
            }
            // The counter goes up only for a turn that is otherwise allowed, so a second turned
            // slot fails even if each turn is right by itself. The remainder takes the last
            // rotation back to 0. Two clicks between checks would therefore be reported.
            if (!slotDraggable(before, seat, tile) || is != (was + 1) % kRotations ||
                ++turned > 1) {
                return "slot " + std::to_string(tile) + " of seat " + std::to_string(seat) +
                       " turned from " + std::to_string(was) + " to " + std::to_string(is);
            }
        }
    }
    return {};
}

std::string boardDifference(const Board& was, const Board& is) {
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (was[cell] != is[cell]) {
            return "cell " + std::to_string(cell) + " went from " + cellToken(was[cell]) + " to " +
                   cellToken(is[cell]);
        }
    }
    return "the board is the same";
}

}  // namespace

ShownGame firstScreen() {
    ShownGame shown;
    shown.commands = commandsFor(Phase::BeforeFirstGame, false);
    shown.rackShown.fill(true);
    shown.cellShown.fill(true);
    shown.cells.fill(ShownGame::kNothing);
    const GameState first;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId tile = 0; tile < kTiles; ++tile) {
            shown.slots[seat][tile] = shownSlot(first, seat, tile);
        }
    }
    return shown;
}

// Empty and OutOfPlay look the same here; the screen tells them apart by whether the cell is shown
// at all, which shownViolation checks through cellShown.
int shownCell(const GameState& state, Cell cell) {
    const BoardCell& is = state.board[cell];
    switch (is.state) {
        case CellState::Blocked:
            return ShownGame::kBarred;
        case CellState::Occupied:
            return pictureIndex(is.placed.owner, is.placed.rotation, is.placed.tile);
        default:
            return ShownGame::kNothing;
    }
}

int shownSlot(const GameState& state, Seat seat, TileId slot) {
    const RackSlot& rackSlot = state.racks[seat].slots[slot];
    return rackSlot.available ? pictureIndex(seat, rackSlot.rotation, slot) : ShownGame::kNothing;
}

bool slotDraggable(const GameState& state, Seat seat, TileId slot) {
    return state.racks[seat].slots[slot].available && !state.seats[seat].name.empty() &&
           !state.seats[seat].isComputer();
}

// The same seats: names, and who plays them. A computer seat's level (its kind, Standard or
// Strong) follows the Computer Strength menu at any moment, which moves no game.
static bool samePlayers(const std::array<SeatInfo, kSeats>& a,
                        const std::array<SeatInfo, kSeats>& b) {
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (a[seat].name != b[seat].name || a[seat].isComputer() != b[seat].isComputer()) {
            return false;
        }
    }
    return true;
}

// Rotations, the level of a computer seat, the undo record and the command states can change
// without this being true.
bool gameMoved(const GameState& a, const GameState& b) {
    return a.board != b.board || !samePlayers(a.seats, b.seats) || a.currentSeat != b.currentSeat ||
           a.gameOver != b.gameOver || !sameAvailability(a.racks, b.racks);
}

namespace {

ShownScores scoresRows(const GameState& state, const std::array<int, kSeats>& tiles,
                       const std::array<int, kSeats>& scores) {
    ShownScores rows;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (!state.seats[seat].name.empty()) {
            rows.tiles[seat] = std::to_string(tiles[seat]);
            rows.scores[seat] = std::to_string(scores[seat]);
        }
    }
    return rows;
}

}  // namespace

ShownScores tallyRows(const GameState& state) {
    // The rules' own tally is used here, whereas scoresOpened counts the board through countBoard,
    // so that check does not lean on the same code.
    const FinalTally tally = computeFinalTally(state.board);
    return scoresRows(state, tally.tiles, tally.score);
}

GameWatcher::GameWatcher(const GameState& state, std::function<bool()> closed)
    : m_state(state), m_last(state), m_closed(std::move(closed)) {}

bool GameWatcher::closed() const {
    // Calling an empty std::function throws, so a watcher built without the callback counts as not
    // closed.
    return m_closed && m_closed();
}

namespace {

// What each seat in play has had captured: its tiles neither on the board nor in its rack.
SeatCounts capturedIn(const GameState& state) {
    // Works by subtraction: with 12 tiles in the rack and 4 on the board, one of the 17 is missing
    // and counts as captured. Right after this the tile totals in stateViolation fit by
    // construction, so they say nothing about earlier moves, only about later ones.
    SeatCounts captured{};
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (!inPlay(state, seat)) {
            continue;
        }
        int kept = 0;
        for (TileId tile = 0; tile < kTiles; ++tile) {
            kept += state.racks[seat].slots[tile].available ? 1 : 0;
        }
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            const BoardCell& placed = state.board[cell];
            kept += placed.state == CellState::Occupied && placed.placed.owner == seat ? 1 : 0;
        }
        captured[seat] = kTiles - kept;
    }
    return captured;
}

}  // namespace

// Takes the present state as a new starting point when it did not come from watched moves.
// Whatever was pending, be it a placement, typed entries or a request for scores, belongs to the
// old game and would make the next check blame the new one.
void GameWatcher::gameReplaced() {
    m_last = m_state;
    m_captured = capturedIn(m_state);
    m_everSetUp = true;
    // A game read that is over has its End of Game dialog yet to come.
    m_endShown = false;
    m_scoresAsked = false;
    m_resolving.reset();
    m_entries.reset();
    m_undoable.reset();
    // No placement was watched that could tell whether Undo should be on, so here the game's own
    // answer is taken.
    m_undoOn = commandState(m_state, Command::Undo).on;
    // (The placed tile may since have been lost in a fight: Undo brings it back too.)
    const UndoRecord& undo = m_state.undo;
    if (m_undoOn && undo.lastCell >= 0 && undo.lastCell < kBoardCells) {
        // takeBack runs on a copy, which gives the position that an Undo must restore, and the
        // watched game is not touched. The rotation 0 in the placement has no effect, as isUndo
        // reads just its owner and tile number.
        GameState before = m_state;
        takeBack(before);
        m_undoable = Placement{before, undo.lastCell, PlacedTile{undo.undoSeat, undo.lastTile, 0},
                               capturedIn(before)};
    }
}

void GameWatcher::scoresAsked() {
    const CommandState command = commandState(m_state, Command::ShowScores);
    // A request stays pending until a dialog uses it up or another game takes over; one made while
    // the command is off does not cancel it.
    m_scoresAsked = m_scoresAsked || (command.shown && command.on && !closed());
}

std::string GameWatcher::scoresOpened(const ShownScores& shown) {
    ++m_counts.scoresShown;
    if (!m_everSetUp || !m_state.gameOver) {
        return "the End of Game dialog opened while no game had ended";
    }
    // The first opening after a game's end is the end's own; any other answers a Show Scores.
    if (m_endShown && !std::exchange(m_scoresAsked, false)) {
        return "the End of Game dialog opened twice for one end of the game, unasked";
    }
    m_endShown = true;
    const Count count = countBoard(m_state.board);
    const ShownScores expected = scoresRows(m_state, count.tiles, count.score);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (shown.tiles[seat] != expected.tiles[seat] ||
            shown.scores[seat] != expected.scores[seat]) {
            return "the scores show \"" + shown.tiles[seat] + "\" tiles and \"" +
                   shown.scores[seat] + "\" points for seat " + std::to_string(seat) +
                   ", where the board gives \"" + expected.tiles[seat] + "\" and \"" +
                   expected.scores[seat] + "\"";
        }
    }
    return {};
}

void GameWatcher::playing(const SeatEntries& entries) {
    m_entries = entries;
}

std::string GameWatcher::check(Moment moment, const ShownGame* shown) {
    ++m_counts.checks;
    // Must come first, since it books the captures that stateViolation counts and sets the Undo
    // flag that shownViolation expects.
    std::string found = transitionViolation(moment);
    if (found.empty()) {
        found = stateViolation(m_state, m_captured, moment);
    }
    if (found.empty() && shown != nullptr) {
        found = shownViolation(*shown);
    }
    // The copy moves on even after a violation, so the next check measures its changes from here
    // and not from before the fault. The closed flag is kept as well, because setUpViolation asks
    // whether the program was already closed at the check before.
    m_last = m_state;
    m_lastClosed = closed();
    return found;
}

std::string GameWatcher::transitionViolation(Moment moment) {
    if (moment == Moment::MidPlacement) {
        return placementStartViolation();
    }
    if (m_resolving) {
        return resolutionViolation();
    }
    const GameState& was = m_last;
    const GameState& now = m_state;
    // Taken out at once, so that entries explain one check only and cannot excuse a later change.
    const std::optional<SeatEntries> entries = std::exchange(m_entries, std::nullopt);
    if (entries) {
        return setUpViolation(*entries);
    }
    // gameOver, rotations and a computer's level are left out, so that the two branches below can
    // tell a turned slot from an end of the game.
    const bool unmoved = now.board == was.board && sameAvailability(now.racks, was.racks) &&
                         samePlayers(now.seats, was.seats) && now.playerCount == was.playerCount &&
                         now.currentSeat == was.currentSeat;
    if (unmoved && now.gameOver == was.gameOver) {
        return rotationViolation(was, now);
    }
    if (unmoved && !was.gameOver && now.gameOver) {
        // The state before decides, because End Game goes off with the end itself. A closed
        // program may end its game without the command.
        if (!closed() && !commandState(was, Command::EndGame).on) {
            return "the game ended while End Game was off";
        }
        ++m_counts.ends;
        m_undoOn = false;
        m_undoable.reset();
        return {};
    }
    if (isUndo()) {
        if (!m_undoOn) {
            return "the last placement was taken back while Undo was off";
        }
        // The counts go back as a whole, so tiles captured by the undone placement are again
        // expected on the board.
        m_captured = m_undoable->capturedBefore;
        m_undoable.reset();
        m_undoOn = false;
        ++m_counts.undos;
        return {};
    }
    if (now.board != was.board) {
        return "the board changed outside any move: " + boardDifference(was.board, now.board);
    }
    return "the game changed outside any move (seats, racks, turn or end)";
}

std::string GameWatcher::placementStartViolation() {
    const GameState& was = m_last;
    const GameState& now = m_state;
    if (m_resolving) {
        return "a placement started before the last one was resolved";
    }
    if (was.gameOver || now.gameOver) {
        return "a tile was placed while no game runs";
    }
    // Exactly one cell may differ in the pause, and it must go from Empty to Occupied. Barring is
    // not redrawn until the placement resolves, so even a change between Empty and Blocked
    // elsewhere is a violation.
    Cell placed = kNoCell;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (was.board[cell] == now.board[cell]) {
            continue;
        }
        if (placed != kNoCell || was.board[cell].state != CellState::Empty ||
            now.board[cell].state != CellState::Occupied) {
            return "placing: " + boardDifference(was.board, now.board);
        }
        placed = cell;
    }
    if (placed == kNoCell) {
        return "a placement began with no tile put on the board";
    }
    const PlacedTile tile = now.board[placed].placed;
    if (tile.owner != was.currentSeat || now.currentSeat != was.currentSeat) {
        return "seat " + std::to_string(tile.owner) + " placed a tile when seat " +
               std::to_string(was.currentSeat) + " was to move";
    }
    // The racks should be those of the last check less this one tile. Its rotation is compared
    // with the tile on the board and not with the old slot, as the player may have turned it
    // since.
    GameState expected = was;
    expected.board[placed] = now.board[placed];
    RackSlot& slot = expected.racks[tile.owner].slots[tile.tile];
    if (!slot.available) {
        return "a tile that had left its rack was placed";
    }
    slot = RackSlot{false, tile.rotation};
    if (!sameAvailability(expected.racks, now.racks) ||
        now.racks[tile.owner].slots[tile.tile].rotation != tile.rotation) {
        return "the rack does not match the tile placed";
    }
    if (!samePlayers(now.seats, was.seats)) {
        return "the seats changed as a tile was placed";
    }
    // Keeps the position from before the drop together with the capture counts of that moment.
    // resolutionViolation judges against it, and after a person's move it becomes what Undo must
    // restore. Until then nothing can be undone.
    m_resolving = Placement{was, placed, tile, m_captured};
    m_undoOn = false;
    m_undoable.reset();
    ++m_counts.placements;
    return {};
}

std::string GameWatcher::resolutionViolation() {
    const Placement placement = *std::exchange(m_resolving, std::nullopt);
    const GameState& now = m_state;
    const int capturedBefore = m_captured[0] + m_captured[1] + m_captured[2] + m_captured[3];
    std::string found =
        takeCaptures(placement.before.board, now.board, placement.cell, placement.tile, m_captured);
    if (!found.empty()) {
        return "resolving: " + found;
    }
    // takeCaptures accepts the loss of any neighbour; the judged board says which of them had to
    // fall and which cells must be barred.
    const Board judged =
        judgedBoard(placement.before.board, placement.cell, placement.tile, now.playerCount);
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        if (!sameCell(judged[cell], now.board[cell])) {
            return "the fight of " + cellToken(BoardCell{CellState::Occupied, placement.tile}) +
                   " on cell " + std::to_string(placement.cell) + " left cell " +
                   std::to_string(cell) + " " + cellToken(now.board[cell]) + ", not " +
                   cellToken(judged[cell]);
        }
    }
    // If the seats had lost 3 tiles in all before and 5 now, this placement adds 2, the placed
    // tile included if it fell.
    m_counts.captures +=
        m_captured[0] + m_captured[1] + m_captured[2] + m_captured[3] - capturedBefore;
    // The last check was the one in the pause, so the racks compared here already lack the placed
    // tile.
    if (!sameAvailability(now.racks, m_last.racks) || !samePlayers(now.seats, m_last.seats)) {
        return "the racks or seats changed while a placement was resolved";
    }
    if (now.currentSeat != seatAfter(now, placement.tile.owner)) {
        return "the turn passed from seat " + std::to_string(placement.tile.owner) + " to seat " +
               std::to_string(now.currentSeat);
    }
    if (now.undo.lastCell != placement.cell) {
        return "the last placement is not on record";
    }
    if (now.gameOver) {
        ++m_counts.ends;
    } else if (!now.seats[placement.tile.owner].isComputer()) {
        // A computer's placement leaves Undo off, as placementStartViolation cleared it; a
        // person's can be taken back until the next tile goes down or the game ends.
        m_undoOn = true;
        m_undoable = placement;
    }
    return {};
}

bool GameWatcher::isUndo() const {
    if (!m_undoable) {
        return false;
    }
    const GameState& before = m_undoable->before;
    const PlacedTile& tile = m_undoable->tile;
    // Built from the last check, so turns of other slots made since the placement must survive the
    // undo. The placed tile returns at rotation 0, whatever it was turned to, and captured tiles
    // and the old barring come back with the board.
    GameState expected = m_last;
    expected.board = before.board;
    expected.racks[tile.owner].slots[tile.tile] = RackSlot{true, 0};
    expected.currentSeat = tile.owner;
    return m_state.board == expected.board && m_state.racks == expected.racks &&
           m_state.currentSeat == expected.currentSeat &&
           samePlayers(m_state.seats, expected.seats) && !m_state.gameOver;
}

std::string GameWatcher::setUpViolation(const SeatEntries& typed) {
    const GameState& now = m_state;
    // The set-up reads every entry cleaned, and refuses two seats of one name.
    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        entries[seat] = cleanSeatName(typed[seat]);
    }
    std::array<SeatInfo, kSeats> expected;
    int count = 0;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        const bool computer = isComputerEntry(entries[seat]);
        expected[seat] = SeatInfo{computer ? "computer" : trimSpaces(entries[seat]),
                                  computer ? SeatKind::Standard : SeatKind::Person};
        count += expected[seat].name.empty() ? 0 : 1;
    }
    // A lone seat gets a computer opponent on some seat whose entry is exactly empty.
    bool canAddComputer = false;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        canAddComputer = canAddComputer || entries[seat].empty();
    }
    // Two named seats are enough. One, say "Ann", needs an empty entry for its opponent. No names
    // at all are refused, as are repeated names and a set-up after closing.
    const bool accept = !m_lastClosed && repeatedSeatName(entries) < 0 &&
                        (count >= 2 || (count == 1 && canAddComputer));
    if (!accept) {
        if (now != m_last) {
            return "entries that must be refused changed the game";
        }
        ++m_counts.refusedSetUps;
        return {};
    }
    if (now.gameOver) {
        return "entries that must be accepted were refused";
    }
    if (count == 1) {
        // The game may choose any empty seat for the opponent, so its choice is adopted. The loop
        // stops at the first, which leaves a second added computer to fail the comparison below.
        for (Seat seat = 0; seat < kSeats; ++seat) {
            if (entries[seat].empty() && now.seats[seat].name == "computer" &&
                now.seats[seat].isComputer()) {
                expected[seat] = now.seats[seat];
                break;
            }
        }
    }
    // The computer's level is the session's to choose: a computer seat of any level will do.
    const bool sameSeats =
        std::equal(now.seats.begin(), now.seats.end(), expected.begin(),
                   [](const SeatInfo& a, const SeatInfo& b) {
                       return a.name == b.name && a.isComputer() == b.isComputer();
                   });
    if (!sameSeats) {
        std::string names;
        for (const SeatInfo& info : now.seats) {
            names += " \"" + info.name + "\"" + (info.isComputer() ? "(computer)" : "");
        }
        return "set up with the seats" + names;
    }
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const bool inPlay = cellInPlay(cell, now.playerCount);
        if (now.board[cell] != BoardCell{inPlay ? CellState::Empty : CellState::OutOfPlay, {}}) {
            return "set up with cell " + std::to_string(cell) + " " + cellToken(now.board[cell]);
        }
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        Rack full;
        for (RackSlot& slot : full.slots) {
            slot = RackSlot{!now.seats[seat].name.empty(), 0};
        }
        if (now.racks[seat] != full) {
            return "set up with rack " + std::to_string(seat) + " not as a new game has it";
        }
    }
    // A game that ended has shown its scores before the next one; a game still running may only
    // be replaced from a New Game dialog opened before it began.
    if (m_everSetUp && m_last.gameOver && !m_endShown) {
        return "a new game was set up after a game whose scores were never shown";
    }
    m_captured = {};
    m_everSetUp = true;
    m_endShown = false;
    m_scoresAsked = false;
    m_undoOn = false;
    m_undoable.reset();
    ++m_counts.setUps;
    return {};
}

std::string GameWatcher::shownViolation(const ShownGame& shown) const {
    const GameState& now = m_state;
    Phase phase = Phase::Ended;
    if (closed()) {
        return {};
    }
    // The order matters: during a pause the game is running as well, so m_resolving is asked
    // before gameOver. The starting value Ended is left for a game that is over.
    if (!m_everSetUp) {
        phase = Phase::BeforeFirstGame;
    } else if (m_resolving) {
        phase = Phase::Placing;
    } else if (!now.gameOver) {
        phase = Phase::Running;
    }
    const auto commands = commandsFor(phase, m_undoOn);
    for (int c = 0; c < kCommands; ++c) {
        // The game's own command states are held to the table as well as the screen, so an error
        // they share is still found.
        if (now.commands[c] != commands[c] || shown.commands[c] != commands[c]) {
            return std::string(kCommandNames[c]) + " is " + commandText(shown.commands[c]) +
                   " on screen and " + commandText(now.commands[c]) + " in the game, not " +
                   commandText(commands[c]);
        }
    }
    const bool playing = phase == Phase::Running || phase == Phase::Placing;
    // check() comes here after the state itself passed, so the seat to move is known to be in
    // range and named.
    const std::string turn = playing ? now.seats[now.currentSeat].name : "";
    if (shown.turnShown != playing || (playing && shown.turnName != turn)) {
        return "the turn indicator names \"" + shown.turnName + "\" " +
               (shown.turnShown ? "shown" : "hidden") + " where it should show \"" + turn + "\"";
    }
    if (shown.busy != (phase == Phase::Placing)) {
        return std::string("the busy pointer is ") + (shown.busy ? "on" : "off");
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        // Before the first game every rack is in view; afterwards just that of the seat to move,
        // and after the end none.
        const bool rackShown =
            phase == Phase::BeforeFirstGame || (playing && seat == now.currentSeat);
        if (shown.rackShown[seat] != rackShown) {
            return "the rack of seat " + std::to_string(seat) + " is " +
                   (shown.rackShown[seat] ? "shown" : "hidden");
        }
        if (shown.names[seat] != now.seats[seat].name) {
            return "the name of seat " + std::to_string(seat) + " shows \"" + shown.names[seat] +
                   "\", not \"" + now.seats[seat].name + "\"";
        }
        // A screen may be unable to tell whether the slots of a hidden rack can be dragged; their
        // pictures are compared in any case.
        const bool dragKnown = shown.rackShown[seat] || shown.hiddenDraggableKnown;
        for (TileId tile = 0; tile < kTiles; ++tile) {
            if (shown.slots[seat][tile] != shownSlot(now, seat, tile) ||
                (dragKnown && shown.draggable[seat][tile] != slotDraggable(now, seat, tile))) {
                return "slot " + std::to_string(tile) + " of seat " + std::to_string(seat) +
                       " shows picture " + std::to_string(shown.slots[seat][tile]) +
                       (shown.draggable[seat][tile] ? " (draggable)" : "") + ", not " +
                       std::to_string(shownSlot(now, seat, tile));
            }
        }
    }
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        // With a player count of 0 the whole board is shown, so the area in play is not asked for.
        const bool inArea = now.playerCount == 0 || cellInPlay(cell, now.playerCount);
        if (shown.cellShown[cell] != inArea || shown.cells[cell] != shownCell(now, cell)) {
            return "cell " + std::to_string(cell) + " shows picture " +
                   std::to_string(shown.cells[cell]) + (shown.cellShown[cell] ? "" : " (hidden)") +
                   " where the game has " + cellToken(now.board[cell]);
        }
    }
    return {};
}

}  // namespace tarnivel::testing
