/*
 * Writes a game as lines of JSON, one event to a line, and reads such lines back by playing them
 * through the rules. The writing functions only build text. On the way in, loadRecordFile() reads
 * the file, replayRecordText() cuts it into lines, and RecordReplay::takeLine() parses each one
 * and hands it to the method for its event, which compares what the line claims with what the
 * rules give. A game opens with a start event, and an end event closes it. The first refusal is
 * kept in m_error, and no line is taken after it.
 */
#include "records/game_record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "flow/game_steps.h"
#include "records/json_line.h"
#include "rules/board_text.h"
#include "rules/placement.h"
#include "rules/seat_names.h"
#include "rules/undo.h"
#include "seams/random.h"
#include "seams/whole_file.h"

namespace tarnivel {
namespace {

// An empty list gives "[]"; the comma goes before each item but the first, so 0 and 2 give
// "[0,2]".
std::string jsonInts(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i > 0 ? "," : "") + std::to_string(values[i]);
    }
    return text + "]";
}

std::string jsonInts(const std::array<int, kSeats>& values) {
    return jsonInts(std::vector<int>(values.begin(), values.end()));
}

// checkBoard() compares these tokens as text with cellToken() of the replayed board, so both sides
// must go on using that one function.
std::string jsonBoard(const Board& board) {
    std::string text = "[";
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        text += (cell > 0 ? ",\"" : "\"") + cellToken(board[cell]) + "\"";
    }
    return text + "]";
}

bool contains(const std::vector<Seat>& seats, Seat seat) {
    return std::find(seats.begin(), seats.end(), seat) != seats.end();
}

// Always answers the same seat, so that SetUpNewGame puts the recorded first seat to move.
class FixedSeatRandom final : public Random {
public:
    // The half keeps the value in the middle of the seat's share of [0, 1), away from rounding at
    // its edges. With four seats, seat 2 gives 0.625, and four times that has the integer part 2.
    explicit FixedSeatRandom(Seat seat) : m_value((seat + 0.5) / kSeats) {}
    double uniform() override { return m_value; }
    void reseed(std::uint64_t) override {}

private:
    double m_value;
};

// The members an event may have; any other is refused.
bool onlyKeys(const JsonObject& event, std::initializer_list<std::string_view> keys,
              std::string& unknown) {
    for (const auto& [key, value] : event.members()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            unknown = key;
            return false;
        }
    }
    return true;
}

// A whole number member within [low, high].
std::optional<int> numberIn(const JsonObject& event, std::string_view key, int low, int high) {
    // The range is tested on the wide number, before the cast to int, so the cast cannot change
    // the value. A missing member, a wrong type and a number out of range all come back as
    // nullopt.
    const auto number = wholeNumber(event, key);
    if (!number || *number < low || *number > high) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// An array member of whole numbers within [low, high]; `count` items when given.
std::optional<std::vector<int>> numbersIn(const JsonObject& event, std::string_view key, int low,
                                          int high, std::optional<std::size_t> count = {}) {
    const JsonValue* value = event.find(key);
    if (value == nullptr || value->type != JsonValue::Type::Array ||
        (count && value->items.size() != *count)) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    for (const JsonValue& item : value->items) {
        // fitsSigned is tested before wholeNumber is compared, so a number too large for it is
        // refused and not compared by a value it does not have.
        if (item.type != JsonValue::Type::Number || !item.integer || !item.fitsSigned ||
            item.wholeNumber < low || item.wholeNumber > high) {
            return std::nullopt;
        }
        numbers.push_back(static_cast<int>(item.wholeNumber));
    }
    return numbers;
}

// A list of seats, each once, in ascending order.
std::optional<std::vector<Seat>> seatList(const JsonObject& event, std::string_view key) {
    auto seats = numbersIn(event, key, 0, kSeats - 1);
    // With less_equal, an item equal to the one before it counts as out of order, so [1,1] is
    // refused just as [2,1] is. An empty list passes; callers that need seats test the size.
    if (seats && !std::is_sorted(seats->begin(), seats->end(), std::less_equal<>())) {
        return std::nullopt;
    }
    return seats;
}

// An empty name counts as trimmed, because a seat nobody plays has one.
bool isTrimmed(const std::string& name) {
    return name.empty() || (name.front() != ' ' && name.back() != ' ');
}

// The cast matters where char is signed: a byte of 0x80 or more, as in UTF-8 text, would be
// negative there and count as below 0x20.
bool hasControlCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Changes the letters A to Z alone, whatever the locale; other bytes stay as they are.
std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A cell as words, for a refusal: "empty", "barred", "out of play", "seat 1's tile 4 at rotation
// 2".
std::string cellInWords(const BoardCell& cell) {
    switch (cell.state) {
        case CellState::Empty:
            return "empty";
        case CellState::Blocked:
            return "barred";
        case CellState::Occupied:
            return "seat " + std::to_string(cell.placed.owner) + "'s tile " +
                   std::to_string(cell.placed.tile) + " at rotation " +
                   std::to_string(cell.placed.rotation);
        case CellState::OutOfPlay:
            break;
    }
    return "out of play";
}

// One row serves both directions, levelName() for writing and levelNamed() for reading, so a level
// cannot be written under one name and read under another.
struct LevelNaming {
    MoveChoice choice;
    const char* name;
};
// Every level a record can name; a new level is one more row.
constexpr LevelNaming kLevelNames[] = {
    {MoveChoice::Best, "standard"},
    {MoveChoice::Strong, "strong"},
    {MoveChoice::Expert, "expert"},
    {MoveChoice::UniformRandom, "random"},
};

}  // namespace

// Empty for a choice without a row; levelNamed() finds no level for an empty name, so a level line
// written with it is refused on replay.
std::string levelName(MoveChoice choice) {
    for (const LevelNaming& level : kLevelNames) {
        if (level.choice == choice) {
            return level.name;
        }
    }
    return {};
}

// The match is exact, capitals included: "Strong" names no level.
std::optional<MoveChoice> levelNamed(std::string_view name) {
    for (const LevelNaming& level : kLevelNames) {
        if (name == level.name) {
            return level.choice;
        }
    }
    return std::nullopt;
}

// Must be called before the first placement, because the seat to move at the time of the call is
// recorded as the first. The level lists and the seed are left for the caller to fill in.
RecordStart recordStartOf(const GameState& state, long game) {
    RecordStart start;
    start.game = game;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        start.names[seat] = state.seats[seat].name;
        start.computer[seat] = state.seats[seat].isComputer();
    }
    start.first = state.currentSeat;
    return start;
}

// A seat is in the game when it has a name: names at seats 0 and 2 alone give "seats":[0,2]. The
// names array still has an entry for every seat, empty ones included, as takeStart() expects. The
// level lists and the seed are left out when there is nothing to say.
std::string startLine(const RecordStart& start) {
    std::vector<Seat> seats;
    std::vector<Seat> computer;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (!start.names[seat].empty()) {
            seats.push_back(seat);
        }
        if (start.computer[seat]) {
            computer.push_back(seat);
        }
    }
    std::string line = "{\"event\":\"start\",\"version\":" + std::to_string(start.version) +
                       ",\"game\":" + std::to_string(start.game) + ",\"seats\":" + jsonInts(seats) +
                       ",\"first\":" + std::to_string(start.first) + ",\"names\":[";
    for (Seat seat = 0; seat < kSeats; ++seat) {
        line += (seat > 0 ? "," : "") + jsonString(start.names[seat]);
    }
    line += "],\"computer\":" + jsonInts(computer);
    if (!start.random.empty()) {
        line += ",\"random\":" + jsonInts(start.random);
    }
    if (!start.strong.empty()) {
        line += ",\"strong\":" + jsonInts(start.strong);
    }
    if (!start.expert.empty()) {
        line += ",\"expert\":" + jsonInts(start.expert);
    }
    if (start.seed) {
        line += ",\"seed\":" + std::to_string(*start.seed);
    }
    return line + "}";
}

// `board` is the board after the placement has been resolved, since takeMove() compares it at that
// point. A move without a score has no "score" member at all.
std::string moveLine(long game, Seat seat, Cell cell, TileId tile, Rotation rotation,
                     std::optional<double> score, const Board& board) {
    std::string line = "{\"event\":\"move\",\"game\":" + std::to_string(game) +
                       ",\"seat\":" + std::to_string(seat) + ",\"cell\":" + std::to_string(cell) +
                       ",\"tile\":" + std::to_string(tile) +
                       ",\"rotation\":" + std::to_string(rotation);
    if (score) {
        line += ",\"score\":" + jsonNumber(*score);
    }
    return line + ",\"board\":" + jsonBoard(board) + "}";
}

// `board` is the board after the placement was taken back.
std::string undoLine(long game, const Board& board) {
    return "{\"event\":\"undo\",\"game\":" + std::to_string(game) +
           ",\"board\":" + jsonBoard(board) + "}";
}

std::string levelLine(long game, Seat seat, MoveChoice level) {
    return "{\"event\":\"level\",\"game\":" + std::to_string(game) +
           ",\"seat\":" + std::to_string(seat) + ",\"level\":" + jsonString(levelName(level)) + "}";
}

// "early" is written only when true; takeEnd() refuses a false one.
std::string endLine(long game, const FinalTally& tally, bool early) {
    return "{\"event\":\"end\",\"game\":" + std::to_string(game) +
           (early ? ",\"early\":true" : "") + ",\"tiles\":" + jsonInts(tally.tiles) +
           ",\"scores\":" + jsonInts(tally.score) + "}";
}

// Gives the shortest text that reads back as exactly the same double, which takeMove() needs
// because it compares scores with no tolerance. For 0.125, one and two digits read back as
// something else and three digits succeed. Seventeen digits are enough for every finite double, so
// the last return is reached only by a NaN, which equals nothing.
std::string jsonNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    for (int digits = 1; digits <= 17; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, value);
        if (std::strtod(shorter, nullptr) == value) {
            return shorter;
        }
    }
    return text;
}

RecordReplay::RecordReplay(std::size_t maxGameBytes) : m_maxGameBytes(maxGameBytes) {}

// Returns false so that a caller can refuse and leave in one statement. m_error begins with
// "line", so it is not empty even when `why` is, and takeLine() can use it as the sign that the
// replay has stopped.
bool RecordReplay::fail(const std::string& why) {
    m_error = "line " + std::to_string(m_line) + ": " + why;
    m_errorLine = m_line;
    m_reason = why;
    return false;
}

bool RecordReplay::refuseCutLine() {
    if (!m_error.empty()) {
        return false;
    }
    ++m_line;
    return fail("cut short (the line has no end)");
}

bool RecordReplay::takeLine(std::string_view line) {
    if (!m_error.empty()) {
        return false;
    }
    // Counted before any check, so that fail() names this line. The 1 added to each size below
    // stands for the newline, which the caller has cut off.
    ++m_line;
    // A game is held to the same size however it is read: a file the window opens, or one game
    // of a long log.
    if (m_inGame && m_gameBytes + line.size() + 1 > m_maxGameBytes) {
        return fail("the game is larger than " + std::to_string(m_maxGameBytes) + " bytes");
    }
    std::string why;
    const auto event = parseJsonLine(line, why);
    if (!event) {
        return fail(why);
    }
    const JsonValue* kind = event->find("event");
    if (kind == nullptr || kind->type != JsonValue::Type::String) {
        return fail("no event named");
    }
    // A start is let through whatever its number, because takeStart() has its own message for a
    // game that begins inside another.
    if (kind->text != "start" && m_inGame) {
        const auto game = wholeNumber(*event, "game");
        if (!game || *game != m_start.game) {
            return fail("not an event of game " + std::to_string(m_start.game));
        }
    }
    bool good = false;
    if (kind->text == "start") {
        good = takeStart(*event);
    } else if (!m_inGame) {
        return fail("an event outside a game");
    } else if (kind->text == "move") {
        good = takeMove(*event);
    } else if (kind->text == "undo") {
        good = takeUndo(*event);
    } else if (kind->text == "end") {
        good = takeEnd(*event);
    } else if (kind->text == "level") {
        good = takeLevel(*event);
    } else {
        return fail("an unknown event \"" + kind->text + "\"");
    }
    if (good) {
        // Only accepted lines are kept. takeStart() has just emptied the list for a new game, so
        // its own line becomes the first, and the end line is added although the game is then
        // over.
        m_gameLines.emplace_back(line);
        m_gameBytes += line.size() + 1;
    }
    return good;
}

// Everything is checked on a local start and a local state, and the members change only at the
// end, so a refused start leaves the game replayed before it as it was.
bool RecordReplay::takeStart(const JsonObject& event) {
    if (m_inGame) {
        return fail("a game starts before the last one ended");
    }
    std::string unknown;
    if (!onlyKeys(event,
                  {"event", "version", "game", "seats", "first", "names", "computer", "random",
                   "strong", "expert", "seed"},
                  unknown)) {
        return fail("an unknown key \"" + unknown + "\"");
    }
    RecordStart start;
    const JsonValue* version = event.find("version");
    if (version == nullptr) {
        // No version at all is read as 0, a form without names, computer seats or seed: below,
        // each listed seat becomes a computer seat under the usual name.
        start.version = 0;
    } else if (version->type != JsonValue::Type::Number || !version->integer ||
               !version->fitsSigned || version->wholeNumber != kRecordVersion) {
        return fail("an unknown record version");
    }
    const auto game = wholeNumber(event, "game");
    // The number must equal the count of games started so far, so a log with a game left out or
    // repeated is refused at the next start.
    if (!game || *game != m_games) {
        return fail("game " + std::to_string(m_games) + " expected");
    }
    start.game = static_cast<long>(*game);
    const auto seats = seatList(event, "seats");
    const auto first = numberIn(event, "first", 0, kSeats - 1);
    if (!seats || seats->size() < 2 || !first || !contains(*seats, *first)) {
        return fail("bad seats or first seat");
    }
    start.first = *first;
    if (start.version == 0) {
        if (event.find("names") != nullptr || event.find("computer") != nullptr ||
            event.find("seed") != nullptr) {
            return fail("names, computer seats or a seed without a record version");
        }
        for (const Seat seat : *seats) {
            start.names[seat] = std::string(kComputerName);
            start.computer[seat] = true;
        }
    } else {
        const JsonValue* names = event.find("names");
        if (names == nullptr || names->type != JsonValue::Type::Array ||
            names->items.size() != kSeats) {
            return fail("the names of the four seats expected");
        }
        for (Seat seat = 0; seat < kSeats; ++seat) {
            // The last part of the test ties names to seats: a listed seat with an empty name is
            // refused, and so is a name at a seat that is not listed.
            const JsonValue& name = names->items[seat];
            // A name is kept as the set-up cleans it, within its length: any other was not
            // written by a set-up.
            if (name.type != JsonValue::Type::String || !isTrimmed(name.text) ||
                hasControlCharacter(name.text) || cleanSeatName(name.text) != name.text ||
                name.text.empty() == contains(*seats, seat)) {
                return fail("a bad name for seat " + std::to_string(seat));
            }
            start.names[seat] = name.text;
        }
        if (const Seat repeated = repeatedSeatName(start.names); repeated >= 0) {
            return fail("seat " + std::to_string(repeated) + " has another seat's name");
        }
        const auto computer = seatList(event, "computer");
        if (!computer) {
            return fail("bad computer seats");
        }
        for (Seat seat = 0; seat < kSeats; ++seat) {
            // Works both ways: a seat listed as computer needs the computer's name, and a seat
            // with that name must be listed. Capitals make no difference. An unused seat has an
            // empty name, so it cannot be listed.
            start.computer[seat] = contains(*computer, seat);
            // The name is what makes a seat a computer seat when the game is set up.
            if (start.computer[seat] != (lowered(start.names[seat]) == kComputerName)) {
                return fail("seat " + std::to_string(seat) + " is named otherwise than it plays");
            }
        }
        if (const JsonValue* seed = event.find("seed")) {
            // The seed is read as unsigned, unlike the other numbers, so values above the signed
            // range are accepted.
            if (seed->type != JsonValue::Type::Number || !seed->integer || !seed->fitsUnsigned) {
                return fail("a bad seed");
            }
            start.seed = seed->unsignedNumber;
        }
    }
    for (const std::string key : {"random", "strong", "expert"}) {
        // A missing key leaves its list empty, which is also what startLine() means by leaving it
        // out.
        if (event.find(key) == nullptr) {
            continue;
        }
        const auto list = seatList(event, key);
        if (!list) {
            return fail("bad " + key + " seats");
        }
        for (const Seat seat : *list) {
            if (!start.computer[seat]) {
                return fail((key == "expert" ? "an " : "a ") + key +
                            " seat that is not a computer seat");
            }
        }
        (key == "random" ? start.random : (key == "strong" ? start.strong : start.expert)) = *list;
    }
    // A seat plays at one level only.
    for (const Seat seat : start.strong) {
        if (contains(start.random, seat) || contains(start.expert, seat)) {
            return fail("bad strong seat");
        }
    }
    // Strong against expert was tested in the loop above, so this pair is the only one left.
    for (const Seat seat : start.expert) {
        if (contains(start.random, seat)) {
            return fail("bad expert seat");
        }
    }

    SeatEntries entries;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        entries[seat] = start.names[seat];
    }
    // The game is built by the same setUpGame() the session uses, with the names as its entries.
    // The draw is fixed on the recorded seat, and the test below makes sure that this seat really
    // is the one to move.
    FixedSeatRandom random(start.first);
    GameState state;
    if (!setUpGame(state, random, entries) || state.currentSeat != start.first) {
        return fail("the game cannot be set up as recorded");
    }
    // The set-up is given names and no levels, so these two kinds are put in here. Random seats
    // keep the kind the set-up gave them and are told apart by m_start.random and m_levels.
    for (const Seat seat : start.strong) {
        state.seats[seat].kind = SeatKind::Strong;
    }
    for (const Seat seat : start.expert) {
        state.seats[seat].kind = SeatKind::Expert;
    }
    m_state = state;
    m_start = start;
    for (Seat seat = 0; seat < kSeats; ++seat) {
        m_levels[seat] = contains(start.random, seat)   ? MoveChoice::UniformRandom
                         : contains(start.strong, seat) ? MoveChoice::Strong
                         : contains(start.expert, seat) ? MoveChoice::Expert
                                                        : MoveChoice::Best;
    }
    // The last game's lines are dropped here and not at its end event, so they can still be read
    // once that game is over.
    m_gameLines.clear();
    m_gameBytes = 0;
    m_inGame = true;
    ++m_games;
    return true;
}

// Expects the event to have been played on m_state already. It stops at the first cell that
// differs and names what the rules put there; the event is not taken back.
bool RecordReplay::checkBoard(const JsonObject& event) {
    const JsonValue* board = event.find("board");
    if (board == nullptr || board->type != JsonValue::Type::Array ||
        board->items.size() != kBoardCells) {
        return fail("the board of 49 cells expected");
    }
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const JsonValue& token = board->items[cell];
        if (token.type != JsonValue::Type::String || token.text != cellToken(m_state.board[cell])) {
            return fail("the board is wrong at cell " + std::to_string(cell) +
                        ", which should be " + cellInWords(m_state.board[cell]));
        }
    }
    return true;
}

// The tests down to the score come before putDown(), so an illegal move does not touch m_state.
// The score has to be worked out there too, because it belongs to the position the move was chosen
// in, before the tile lies on the board.
bool RecordReplay::takeMove(const JsonObject& event) {
    std::string unknown;
    if (!onlyKeys(event, {"event", "game", "seat", "cell", "tile", "rotation", "score", "board"},
                  unknown)) {
        return fail("an unknown key \"" + unknown + "\"");
    }
    if (m_state.gameOver) {
        return fail("a move after the game is over");
    }
    const auto seat = numberIn(event, "seat", 0, kSeats - 1);
    const auto cell = numberIn(event, "cell", 0, kBoardCells - 1);
    const auto tile = numberIn(event, "tile", 0, kTiles - 1);
    const auto rotation = numberIn(event, "rotation", 0, kRotations - 1);
    if (!seat || !cell || !tile || !rotation) {
        return fail("a move needs a seat, cell, tile and rotation");
    }
    if (*seat != m_state.currentSeat) {
        return fail("seat " + std::to_string(*seat) + " moved, but seat " +
                    std::to_string(m_state.currentSeat) + " was to move");
    }
    // The range checks above keep these indexes inside the board and the racks.
    if (m_state.board[*cell].state != CellState::Empty ||
        !m_state.racks[*seat].slots[*tile].available) {
        return fail("an illegal move");
    }
    // The evaluator's score of a computer seat's move is checked when it is there: self-play
    // logs write it, the window does not (a log's unfinished game played on in the window goes
    // on without it).
    const bool computer = m_state.seats[*seat].isComputer();
    const JsonValue* score = event.find("score");
    if (score != nullptr && (!computer || contains(m_start.random, *seat))) {
        return fail(computer ? "a random move has a score" : "a person's move has a score");
    }
    if (score != nullptr) {
        if (score->type != JsonValue::Type::Number) {
            return fail("a bad score");
        }
        const auto survey = buildSurvey(m_state, [] { return true; });
        WeightTable table;
        const double expected = scoreCandidate(*survey, table, *seat, *cell, *tile, *rotation);
        // Compared for exact equality, which works because jsonNumber() writes enough digits to
        // get the same double back. A strong or expert seat's score is held to this same
        // evaluation; only random seats may have none.
        if (expected != score->number) {
            return fail("score " + jsonNumber(expected) + " expected");
        }
    }

    // The placement as the session plays it, without its pause.
    putDown(m_state, *cell, *tile, *rotation);
    // The last argument says whether a person placed the tile, as in the session's pauseOver().
    resolve(m_state, *cell, *tile, *rotation, !computer);
    // Runs on through all games of the replay: a start does not reset it, and an undo does not
    // lower it.
    ++m_moves;
    return checkBoard(event);
}

bool RecordReplay::takeUndo(const JsonObject& event) {
    std::string unknown;
    if (!onlyKeys(event, {"event", "game", "board"}, unknown)) {
        return fail("an unknown key \"" + unknown + "\"");
    }
    const CommandState undo = commandState(m_state, Command::Undo);
    // The same test of the Undo command that the session makes, read from the replayed state, so
    // an undo is accepted only where the rules have left the command on.
    if (m_state.gameOver || !undo.shown || !undo.on) {
        return fail("an undo where nothing can be taken back");
    }
    takeBack(m_state);
    return checkBoard(event);
}

// Carries no board, since a change of level moves no tile. It may name a seat that is not to move.
bool RecordReplay::takeLevel(const JsonObject& event) {
    std::string unknown;
    if (!onlyKeys(event, {"event", "game", "seat", "level"}, unknown)) {
        return fail("an unknown key \"" + unknown + "\"");
    }
    if (m_state.gameOver) {
        return fail("a change of level after the game is over");
    }
    const auto seat = numberIn(event, "seat", 0, kSeats - 1);
    const JsonValue* name = event.find("level");
    const auto level = name != nullptr && name->type == JsonValue::Type::String
                           ? levelNamed(name->text)
                           : std::nullopt;
    if (!seat || !level) {
        return fail("a change of level needs a seat and a known level");
    }
    // Random is fixed for the whole game: a seat that starts with it cannot leave it, and no other
    // seat can change to it.
    if (!m_state.seats[*seat].isComputer() || contains(m_start.random, *seat) ||
        *level == MoveChoice::UniformRandom) {
        return fail("a change of level for seat " + std::to_string(*seat) +
                    ", which is no Standard, Strong or Expert computer seat");
    }
    m_levels[*seat] = *level;
    // The seat plays at that level from its next move on, as the session gives it the kind.
    m_state.seats[*seat].kind = seatKindAt(*level);
    return true;
}

// There are two ways to end. With "early" the game must still be running, and endGame() ends it
// here; without it the last move must already have ended the game. Either way the tally is worked
// out from the replayed board and has to match the recorded one.
bool RecordReplay::takeEnd(const JsonObject& event) {
    std::string unknown;
    if (!onlyKeys(event, {"event", "game", "early", "tiles", "scores"}, unknown)) {
        return fail("an unknown key \"" + unknown + "\"");
    }
    const JsonValue* early = event.find("early");
    if (early != nullptr && (early->type != JsonValue::Type::Bool || !early->boolean)) {
        return fail("a bad early end");
    }
    if (early != nullptr) {
        if (m_state.gameOver) {
            return fail("the game was already over");
        }
        endGame(m_state);
    } else if (!m_state.gameOver) {
        return fail("the game ends before the rules end it");
    }
    const FinalTally tally = computeFinalTally(m_state.board);
    // Exactly kSeats items are demanded, so the comparisons below stay within the tally's arrays.
    const auto tiles = numbersIn(event, "tiles", 0, kTiles, kSeats);
    const auto scores = numbersIn(event, "scores", 0, kTiles * kSides, kSeats);
    if (!tiles || !scores || !std::equal(tiles->begin(), tiles->end(), tally.tiles.begin()) ||
        !std::equal(scores->begin(), scores->end(), tally.score.begin())) {
        return fail("tally should be tiles " + jsonInts(tally.tiles) + ", scores " +
                    jsonInts(tally.score));
    }
    // From here on only a start is accepted; another event is refused as being outside a game.
    m_inGame = false;
    return true;
}

// Hands over lines without their newline and stops at the first refusal, which stays in `replay`
// for the caller. A text of "a\nb\n" gives two lines, while "a\nb" gives one and then refuses "b"
// as cut short. An empty text gives no line and no error.
void replayRecordText(std::string_view text, RecordReplay& replay) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            replay.refuseCutLine();
            return;
        }
        if (!replay.takeLine(text.substr(0, end))) {
            return;
        }
        text.remove_prefix(end + 1);
    }
}

// `error` is the full message with the path in it, and `reason` the same without the path. State,
// lines and levels are filled in only when the whole file has been accepted.
LoadedRecord loadRecordFile(const std::string& path, FileCalls& calls) {
    LoadedRecord loaded;
    std::string text;
    const FileResult read = readRegularFile(path, kMaxRecordBytes, text, calls);
    if (!read.ok()) {
        loaded.error = read.error;
        loaded.unread = true;
        const std::string prefix = "cannot read " + path + ": ";
        // The path is taken off only if the message begins with it; otherwise the whole message is
        // the reason.
        loaded.reason =
            read.error.rfind(prefix, 0) == 0 ? read.error.substr(prefix.size()) : read.error;
        // A system error of 0 means that the system reported no failure and the reader itself
        // turned the file down.
        loaded.fault = read.systemError == ENOENT ? LoadedRecord::Fault::Missing
                       : read.systemError != 0    ? LoadedRecord::Fault::Unread
                                                  : LoadedRecord::Fault::Refused;
        return loaded;
    }
    // Set ahead for the refusals below; it becomes None once they have all been passed.
    loaded.fault = LoadedRecord::Fault::Refused;
    RecordReplay replay;
    replayRecordText(text, replay);
    if (!replay.error().empty()) {
        loaded.error = path + ": " + replay.error();
        loaded.line = replay.errorLine();
        loaded.reason = replay.reason();
        return loaded;
    }
    // Games are counted by their starts, so a file whose one game has no end event is accepted,
    // and `ended` tells the caller which it was.
    if (replay.games() != 1) {
        loaded.reason = replay.games() == 0 ? "no game in it" : "more than one game";
        loaded.error = path + ": " + loaded.reason;
        return loaded;
    }
    loaded.fault = LoadedRecord::Fault::None;
    loaded.state = replay.state();
    loaded.lines = replay.gameLines();
    loaded.ended = replay.gameEnded();
    loaded.levels = replay.levels();
    return loaded;
}

// The last line gets its newline too; without it replayRecordText() would refuse that line as cut
// short.
std::string recordText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace tarnivel
