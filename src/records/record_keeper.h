// The record of the game being played, kept from the steps the game reports, and the autosave:
// after every step the whole record is written again, so that the file always holds the game as
// it stands, or as it stood one step before, but never a part of a record.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "flow/game_view.h"
#include "rules/game_state.h"
#include "seams/whole_file.h"

namespace tarnivel {

// The autosave's name in the state folder: the last game played, finished or not.
inline constexpr const char* kAutosaveName = "last-game.tarnivel";

class RecordWriter;

class RecordKeeper {
public:
    // `calls` must outlive the keeper.
    explicit RecordKeeper(FileCalls& calls = systemFileCalls()) : m_calls(&calls) {}

    // The system calls every later write makes. `calls` must outlive the keeper.
    void setFileCalls(FileCalls& calls) { m_calls = &calls; }

    // Where the record is written after every step; empty: nowhere.
    void setAutosaveFile(std::string path) { m_autosave = std::move(path); }
    const std::string& autosaveFile() const { return m_autosave; }

    // Writes the autosave through `writer`, off the caller's thread, from now on: what a write
    // came to then reaches `done` on the writer's thread, and the calls below answer ok. Null:
    // written at once. `writer` must outlive the keeper, or be unset first.
    void setWriter(RecordWriter* writer, std::function<void(const FileResult&)> done = {}) {
        m_writer = writer;
        m_writerDone = std::move(done);
    }

    // Adds a step of the game in `state` to the record and writes the autosave. `levels`: how
    // each computer seat plays now. A step outside a recorded game (a repeated end, Show Scores)
    // changes nothing. Returns what writing came to (ok with no autosave).
    FileResult takeStep(const GameStep& step, const GameState& state,
                        const std::array<MoveChoice, kSeats>& levels);
    // A computer seat of the game in `state` plays at `level` from its next move on: recorded,
    // and written, when the level is another than the record has.
    FileResult takeLevel(const GameState& state, Seat seat, MoveChoice level);
    // Goes on from the lines of a record that was read, and writes the autosave.
    FileResult adopt(std::vector<std::string> lines, bool ended,
                     const std::array<MoveChoice, kSeats>& levels = {});

    // Whether a game is recorded, and whether it has ended.
    bool empty() const { return m_lines.empty(); }
    bool ended() const { return m_ended; }
    // The record as the text of a file.
    std::string text() const;
    // Writes the record to `path`, whole or not at all.
    FileResult saveAs(const std::string& path) const;

private:
    FileResult autosave() const;

    FileCalls* m_calls;
    RecordWriter* m_writer = nullptr;
    std::function<void(const FileResult&)> m_writerDone;
    std::string m_autosave;
    std::vector<std::string> m_lines;
    std::array<MoveChoice, kSeats> m_levels{};
    bool m_ended = false;
};

// The folder the game keeps its games in: $XDG_STATE_HOME/tarnivel, else
// $HOME/.local/state/tarnivel (a relative XDG_STATE_HOME is ignored, as the XDG rules say); empty
// when neither can be found.
std::string stateFolder();

// Removes what a write of `path` that never ended left beside it (its temporary files: a kill
// during a save). Only for a file that no other program writes.
void removeLeftoverTemporaries(const std::string& path, FileCalls& calls = systemFileCalls());

// Renames `path` to itself followed by `suffix` (and "-2", "-3"... when that name is taken),
// never over another file; `movedTo` is the new name.
FileResult moveAside(const std::string& path, const std::string& suffix, std::string& movedTo,
                     FileCalls& calls = systemFileCalls());

// Creates `path` and any missing parents, each with mode 0700. The error names the folder and
// the system's reason.
FileResult makeFolders(const std::string& path);

}  // namespace tarnivel
