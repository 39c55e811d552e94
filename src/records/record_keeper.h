// The record of the game being played, kept from the steps the game reports, and the autosave:
// after every step the whole record is written again, so that the file always holds the game as
// it stands, or as it stood one step before, but never a part of a record.
#pragma once

#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "rules/game_state.h"
#include "rules/game_view.h"
#include "seams/whole_file.h"

namespace tarnivel {

// The autosave's name in the state folder: the last game played, finished or not.
inline constexpr const char* kAutosaveName = "last-game.tarnivel";

class RecordKeeper {
public:
    // `calls` must outlive the keeper.
    explicit RecordKeeper(FileCalls& calls = systemFileCalls()) : m_calls(&calls) {}

    // The system calls every later write makes. `calls` must outlive the keeper.
    void setFileCalls(FileCalls& calls) { m_calls = &calls; }

    // Where the record is written after every step; empty: nowhere.
    void setAutosaveFile(std::string path) { m_autosave = std::move(path); }
    const std::string& autosaveFile() const { return m_autosave; }

    // Adds a step of the game in `state` to the record and writes the autosave. `level`: how the
    // computer seats play now. A step outside a recorded game (a repeated
    // end, Show Scores) changes nothing. Returns what writing came to (ok with no autosave).
    FileResult takeStep(const GameStep& step, const GameState& state, MoveChoice level);
    // Goes on from the lines of a record that was read, and writes the autosave.
    FileResult adopt(std::vector<std::string> lines, bool ended);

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
    std::string m_autosave;
    std::vector<std::string> m_lines;
    bool m_ended = false;
};

// The folder the game keeps its games in: $XDG_STATE_HOME/tarnivel, else
// $HOME/.local/state/tarnivel (a relative XDG_STATE_HOME is ignored, as the XDG rules say); empty
// when neither can be found.
std::string stateFolder();

// Creates `path` and any missing parents, each with mode 0700. The error names the folder and
// the system's reason.
FileResult makeFolders(const std::string& path);

}  // namespace tarnivel
