// Game records: one JSON Lines format for the self-play logs, the window's saved games and its
// autosave. A record holds games one after another; each is a start event (format version, the
// seats, their names, which are computer seats and at which level, the first seat to move and,
// for self-play, the seed), one event per placement or undo with the board after it, and an end
// event with the tally once the game is over. Reading replays every event through the rules and
// checks what the record says against what the rules give: a stored board is never trusted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/computer_player.h"
#include "rules/game_state.h"
#include "rules/tally.h"
#include "seams/whole_file.h"

namespace tarnivel {

class JsonObject;

// The version written in every start event. Logs from before versions (start events without
// one, every seat a computer seat) are read as version 0.
inline constexpr int kRecordVersion = 1;
// The largest game a record may hold, in bytes, as the window reads a file and as a log's games
// are checked: a finished four-seat game is about 25 KB, and a game kept going by Undo grows by
// about 700 bytes a placement and its undo, so that this is some 90,000 of them, more than two
// days of play without a pause.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024 * 1024;

// The level a computer seat plays at, as a record names it ("standard", "strong", "random").
// Empty for a choice that has no name.
std::string levelName(MoveChoice choice);
std::optional<MoveChoice> levelNamed(std::string_view name);

// What a start event says.
struct RecordStart {
    int version = kRecordVersion;
    long game = 0;
    // One per seat; a seat plays when its name is not empty.
    std::array<std::string, kSeats> names;
    std::array<bool, kSeats> computer{};
    std::vector<Seat> random;
    std::vector<Seat> strong;
    std::vector<Seat> expert;
    Seat first = 0;
    std::optional<std::uint64_t> seed;
};

// The start of the game just set up in `state`, as game number `game`.
RecordStart recordStartOf(const GameState& state, long game);

// The lines of a record, without their newlines.
std::string startLine(const RecordStart& start);
// `score` is the evaluator's score of a computer seat's move, when it is known.
std::string moveLine(long game, Seat seat, Cell cell, TileId tile, Rotation rotation,
                     std::optional<double> score, const Board& board);
std::string undoLine(long game, const Board& board);
// The computer seat `seat` plays at `level` from its next move on.
std::string levelLine(long game, Seat seat, MoveChoice level);
// `early`: the players ended the game before the rules did (End Game).
std::string endLine(long game, const FinalTally& tally, bool early);
// The shortest text that reads back as the same double.
std::string jsonNumber(double value);

// Replays a record line by line through the rules. Every line is checked as it comes: its JSON,
// its event, the move against the rules, the board and tally against what the rules give. The
// first bad line stops the replay; the state then stays as the last good line left it.
class RecordReplay {
public:
    // `maxGameBytes`: the largest game taken, its lines and their newlines counted.
    explicit RecordReplay(std::size_t maxGameBytes = kMaxRecordBytes);

    // Takes the next line, without its newline. False at a bad line; error() then says which
    // and why.
    bool takeLine(std::string_view line);
    // The next line ended without its newline: the record was cut short there. Always false.
    bool refuseCutLine();

    // "line N: why" for the first bad line; empty while every line was good.
    const std::string& error() const { return m_error; }
    // The same in parts: the bad line's number and why it is bad.
    long errorLine() const { return m_errorLine; }
    const std::string& reason() const { return m_reason; }
    // The state after the lines taken, of the last game started.
    const GameState& state() const { return m_state; }
    const RecordStart& start() const { return m_start; }
    // The level every seat of the last game started plays at after the lines taken (Best for
    // a person's seat).
    const std::array<MoveChoice, kSeats>& levels() const { return m_levels; }
    // The lines of the last game started, as read.
    const std::vector<std::string>& gameLines() const { return m_gameLines; }
    long games() const { return m_games; }
    long moves() const { return m_moves; }
    // Whether the last game started has its end event.
    bool gameEnded() const { return m_games > 0 && !m_inGame; }

private:
    bool fail(const std::string& why);
    bool takeStart(const JsonObject& event);
    bool takeMove(const JsonObject& event);
    bool takeUndo(const JsonObject& event);
    bool takeEnd(const JsonObject& event);
    bool takeLevel(const JsonObject& event);
    bool checkBoard(const JsonObject& event);

    GameState m_state;
    RecordStart m_start;
    std::vector<std::string> m_gameLines;
    // The bytes of the last game started, newlines included.
    std::size_t m_gameBytes = 0;
    std::size_t m_maxGameBytes;
    std::array<MoveChoice, kSeats> m_levels{};
    bool m_inGame = false;
    long m_line = 0;
    long m_games = 0;
    long m_moves = 0;
    std::string m_error;
    long m_errorLine = 0;
    std::string m_reason;
};

// Replays a whole record text: every line must end with a newline (a last line without one was
// cut short). Returns what the replay came to.
void replayRecordText(std::string_view text, RecordReplay& replay);

// A record read from a file for the window: exactly one game, replayed.
struct LoadedRecord {
    // Why a record was not loaded.
    enum class Fault {
        None,
        Missing,  // there is no such file
        Unread,   // the system could not read it (an I/O error, no permission): it may be fine
        Refused,  // it was read and is no record this program takes, or is no regular file
    };
    Fault fault = Fault::None;
    // Empty on success; else "FILE: line N: why" or the file's own fault.
    std::string error;
    // The same in parts, for a message in the player's language: the line (0 for the file as a
    // whole) and why, in the words of the refusals below and of FileResult's reasons; `unread`:
    // the file itself could not be read, for `reason`.
    long line = 0;
    std::string reason;
    bool unread = false;
    GameState state;
    std::vector<std::string> lines;
    bool ended = false;
    std::array<MoveChoice, kSeats> levels{};
};

// Reads `path` as a regular file of at most kMaxRecordBytes, without blocking, and replays it.
LoadedRecord loadRecordFile(const std::string& path, FileCalls& calls = systemFileCalls());

// The record's lines as the text of a file, one line each, newline-terminated.
std::string recordText(const std::vector<std::string>& lines);

}  // namespace tarnivel
