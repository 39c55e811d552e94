#include "records/record_keeper.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "records/game_record.h"
#include "rules/tally.h"

namespace tarnivel {

FileResult RecordKeeper::takeStep(const GameStep& step, const GameState& state, MoveChoice level) {
    switch (step.kind) {
        case GameStep::Kind::Start: {
            RecordStart start = recordStartOf(state, 0);
            if (level == MoveChoice::Strong || level == MoveChoice::Expert) {
                for (Seat seat = 0; seat < kSeats; ++seat) {
                    if (start.computer[seat]) {
                        (level == MoveChoice::Strong ? start.strong : start.expert).push_back(seat);
                    }
                }
            }
            m_lines = {startLine(start)};
            m_ended = false;
            break;
        }
        case GameStep::Kind::Placement:
            if (m_lines.empty() || m_ended) {
                return {};
            }
            m_lines.push_back(moveLine(0, step.seat, step.cell, step.tile, step.rotation,
                                       std::nullopt, state.board));
            break;
        case GameStep::Kind::Undo:
            if (m_lines.empty() || m_ended) {
                return {};
            }
            m_lines.push_back(undoLine(0, state.board));
            break;
        case GameStep::Kind::End: {
            if (m_lines.empty() || m_ended) {
                return {};
            }
            const bool early = freeCells(state) > 0 && availableTiles(state) > 0;
            m_lines.push_back(endLine(0, computeFinalTally(state.board), early));
            m_ended = true;
            break;
        }
    }
    return autosave();
}

FileResult RecordKeeper::adopt(std::vector<std::string> lines, bool ended) {
    m_lines = std::move(lines);
    m_ended = ended;
    return autosave();
}

std::string RecordKeeper::text() const {
    return recordText(m_lines);
}

FileResult RecordKeeper::saveAs(const std::string& path) const {
    return writeWholeFile(path, text(), *m_calls);
}

FileResult RecordKeeper::autosave() const {
    if (m_autosave.empty() || m_lines.empty()) {
        return {};
    }
    return saveAs(m_autosave);
}

std::string stateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/tarnivel";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/tarnivel";
    }
    return {};
}

FileResult makeFolders(const std::string& path) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return {"cannot create the folder " + folder + ": " + std::strerror(errno)};
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return {"cannot use the folder " + path + ": " +
                (errno != 0 ? std::strerror(errno) : "not a folder")};
    }
    return {};
}

}  // namespace tarnivel
