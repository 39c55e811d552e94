// A game record read for review: every position of each game it holds, step by step, and the
// computer's appraisal of each placement, worked out on a worker and kept in a file beside the
// record so that it is worked out once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ai/move_review.h"
#include "records/game_record.h"
#include "rules/game_state.h"
#include "seams/whole_file.h"

namespace tarnivel {

// One step of a recorded game and the positions around it.
struct ReviewStep {
    enum class Kind { Placement, Undo };
    Kind kind = Kind::Placement;
    // The seat that placed, or for an undo the seat that is to move again.
    Seat seat = 0;
    Cell cell = kNoCell;
    TileId tile = 0;
    Rotation rotation = 0;
    // The cells whose tiles the placement took off the board, the placed tile's own among them
    // when it lost.
    std::vector<Cell> removed;
    GameState before;
    GameState after;
    // Names the game's record up to and including this step: an appraisal kept for it is the
    // appraisal of this very move in this very game.
    std::string key;

    CandidateMove move() const { return CandidateMove{cell, tile, rotation, 0}; }
};

struct ReviewGame {
    long number = 0;
    GameState start;
    std::vector<ReviewStep> steps;
    bool ended = false;
};

struct ReviewRecord {
    // Empty when the record was read whole; else "line N: why".
    std::string error;
    std::vector<ReviewGame> games;
};

// Replays every game of a record text (a saved game, the autosave, a self-play log of several
// games) step by step through the rules. A bad line refuses the whole record, as Open Game does.
ReviewRecord reviewRecordText(std::string_view text);

// The file that keeps the appraisals of the games in the record at `recordPath`.
std::string analysisFileOf(const std::string& recordPath);

// The appraisals of a review's steps by key, as an analysis file keeps them, one line each.
using Appraisals = std::map<std::string, MoveAppraisal>;
std::string appraisalsText(const Appraisals& appraisals);
// Reads an analysis file's text. A line that is not an appraisal of a step of `game`, or whose
// move is not legal there, is passed over: the file only spares work, and is never trusted.
// `others`, when given, gets the well-formed lines of the file that name no step of `game` (the
// other games of a log), so that writing the file again keeps them.
Appraisals readAppraisals(std::string_view text, const ReviewGame& game,
                          std::string* others = nullptr);

// Appraises every placement of a game on a worker thread: first the ones the analysis file
// already holds, then the rest in the game's order, and writes the file again when it has
// finished or been cancelled with new appraisals. The callbacks run on the worker thread.
class GameAnalysis {
public:
    // (step index, appraisal) once a step has been appraised.
    using OnAppraised = std::function<void(int, const MoveAppraisal&)>;
    // (placements appraised, placements in all) after each placement appraised.
    using OnProgress = std::function<void(int, int)>;
    // Whether it ran to the end (false when cancelled), and what writing the file came to.
    using OnFinished = std::function<void(bool, const FileResult&)>;

    // Starts at once. `analysisPath` empty: nothing is read or written. The callbacks must stay
    // valid until the analysis is destroyed.
    GameAnalysis(ReviewGame game, std::string analysisPath, OnAppraised onAppraised,
                 OnProgress onProgress, OnFinished onFinished,
                 FileCalls& calls = systemFileCalls());
    // Cancels and waits for the worker, which stops within a simulated placement.
    ~GameAnalysis();
    GameAnalysis(const GameAnalysis&) = delete;
    GameAnalysis& operator=(const GameAnalysis&) = delete;

    void cancel() { m_stop = true; }

private:
    void run();

    const ReviewGame m_game;
    const std::string m_path;
    OnAppraised m_onAppraised;
    OnProgress m_onProgress;
    OnFinished m_onFinished;
    FileCalls& m_calls;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

}  // namespace tarnivel
