/*
 * Collects the lines of the game being played and writes the whole record again after each change.
 * A Start step replaces the lines, later steps and level changes append to them, and an End step
 * closes the record until the next Start or adopt(). Each change ends in autosave(), which writes
 * at once or passes the text to a writer. The free functions look after the files around this:
 * finding and creating the folder, clearing leftover temporaries and moving a file out of the way.
 */
#include "records/record_keeper.h"

#include <dirent.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "records/game_record.h"
#include "records/record_writer.h"
#include "rules/tally.h"

namespace tarnivel {

FileResult RecordKeeper::takeStep(const GameStep& step, const GameState& state,
                                  const std::array<MoveChoice, kSeats>& levels) {
    switch (step.kind) {
        case GameStep::Kind::Start: {
            RecordStart start = recordStartOf(state, 0);
            // m_levels mirrors what the lines say of each seat, so that later changes can be
            // compared with it. It starts at Best, and the loop must fill the start lists before
            // startLine() turns them into text.
            m_levels.fill(MoveChoice::Best);
            for (Seat seat = 0; seat < kSeats; ++seat) {
                if (start.computer[seat] &&
                    (levels[seat] == MoveChoice::Strong || levels[seat] == MoveChoice::Expert)) {
                    (levels[seat] == MoveChoice::Strong ? start.strong : start.expert)
                        .push_back(seat);
                    m_levels[seat] = levels[seat];
                }
            }
            m_lines = {startLine(start)};
            m_ended = false;
            // A level that the start event has no list for follows it as a change.
            for (Seat seat = 0; seat < kSeats; ++seat) {
                if (start.computer[seat] && levels[seat] != m_levels[seat] &&
                    !levelName(levels[seat]).empty()) {
                    m_lines.push_back(levelLine(0, seat, levels[seat]));
                    m_levels[seat] = levels[seat];
                }
            }
            break;
        }
        case GameStep::Kind::Placement:
            // Without a start line, or after an end line, there is no open game to add to; the
            // step is dropped and nothing is written.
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
            // The game ended early if both a free cell and an available tile were left. With 3
            // free cells and 0 tiles it ran its course.
            const bool early = freeCells(state) > 0 && availableTiles(state) > 0;
            m_lines.push_back(endLine(0, computeFinalTally(state.board), early));
            m_ended = true;
            break;
        }
    }
    return autosave();
}

// Ignored without writing when no game is open, the seat is out of range or not a computer's, the
// level is already recorded or has no name, or the seat is recorded as UniformRandom. The range
// test comes before the seat is used as an index.
FileResult RecordKeeper::takeLevel(const GameState& state, Seat seat, MoveChoice level) {
    if (m_lines.empty() || m_ended || seat < 0 || seat >= kSeats ||
        !state.seats[seat].isComputer() || m_levels[seat] == level || levelName(level).empty() ||
        m_levels[seat] == MoveChoice::UniformRandom) {
        return {};
    }
    m_lines.push_back(levelLine(0, seat, level));
    m_levels[seat] = level;
    return autosave();
}

// Replaces whatever was recorded. `levels` has to match what the lines say, because takeLevel()
// compares with it to decide whether a change needs a line.
FileResult RecordKeeper::adopt(std::vector<std::string> lines, bool ended,
                               const std::array<MoveChoice, kSeats>& levels) {
    m_lines = std::move(lines);
    m_ended = ended;
    m_levels = levels;
    return autosave();
}

std::string RecordKeeper::text() const {
    return recordText(m_lines);
}

// Writes on the caller's thread even when a writer is set, so the result is that of this very
// write.
FileResult RecordKeeper::saveAs(const std::string& path) const {
    return writeWholeFile(path, text(), *m_calls);
}

FileResult RecordKeeper::autosave() const {
    if (m_autosave.empty() || m_lines.empty()) {
        return {};
    }
    // The text is built here, on the caller's thread, so the writer is given a finished copy and
    // not the lines, which may change meanwhile.
    if (m_writer != nullptr) {
        m_writer->write(m_autosave, text(), m_writerDone);
        return {};
    }
    return saveAs(m_autosave);
}

void removeLeftoverTemporaries(const std::string& path, FileCalls& calls) {
    const std::size_t slash = path.find_last_of('/');
    // The folder keeps its slash so that names can be appended directly: "/a/b" gives "/a/" and
    // "b". A path without a slash is looked for in the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The names writeWholeFile gives its temporaries: ".NAME.PID.N.tmp".
    const std::string prefix = "." + name + ".";
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view found(entry->d_name);
        // The length test demands at least one character between prefix and ".tmp", so the two
        // cannot overlap.
        if (found.size() > prefix.size() + 4 && found.substr(0, prefix.size()) == prefix &&
            found.substr(found.size() - 4) == ".tmp") {
            leftovers.emplace_back(found);
        }
    }
    ::closedir(listing);
    // Deleting waits until the listing is closed, so the folder does not change while it is read.
    // lstat does not follow links, so links and folders with a matching name stay. A failed
    // removal is ignored.
    for (const std::string& leftover : leftovers) {
        const std::string full = (slash == std::string::npos ? "" : folder) + leftover;
        struct stat status {};
        if (calls.lstat(full.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            calls.unlink(full.c_str());
        }
    }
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

FileResult moveAside(const std::string& path, const std::string& suffix, std::string& movedTo,
                     FileCalls& calls) {
    // Tries the plain suffix, then "-2" up to "-100". lstat also counts a dangling link as a taken
    // name. `movedTo` is set on every try, so after a failure it holds a name that was not used.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        movedTo = path + suffix + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        struct stat status {};
        if (calls.lstat(movedTo.c_str(), &status) == 0) {
            continue;
        }
        if (errno != ENOENT) {
            break;
        }
        if (calls.rename(path.c_str(), movedTo.c_str()) != 0) {
            return {"cannot move " + path + " to " + movedTo + ": " + std::strerror(errno), errno};
        }
        return {};
    }
    return {"cannot move " + path + " aside: " + std::strerror(errno != 0 ? errno : EEXIST),
            errno != 0 ? errno : EEXIST};
}

FileResult makeFolders(const std::string& path) {
    // Works from the outermost folder inwards: "/a/b" creates "/a", then "/a/b". The search starts
    // at 1 to step over a leading slash. EEXIST passes even if the name is a file, so the type of
    // the last one is checked after the loop.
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
