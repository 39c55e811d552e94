/*
 * Turns a record's text into games whose steps hold the state before and after, and appraises one
 * game's placements on a thread of its own. reviewRecordText replays the lines and gives each step
 * a key hashed from the game's lines up to and including its own. GameAnalysis takes such a game,
 * picks up appraisals already stored under those keys, computes the missing ones and rewrites the
 * file if there are new ones. The keys join the two halves: changing how they are made leaves
 * stored appraisals unmatched.
 */
#include "records/game_review.h"

#include <cmath>
#include <cstdio>

#include "records/json_line.h"

namespace tarnivel {

namespace {

// FNV-1a over the bytes, carried on from `hash`.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    // Where char is signed, a byte above 127 would widen to a negative number without the cast and
    // disturb the upper bits, so keys would differ between platforms.
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
    return hash;
}

constexpr std::uint64_t kFnvBasis = 0xCBF29CE484222325ULL;

// Zero-padded to 16 digits, so 255 gives "00000000000000ff"; the buffer's 17th place is for the
// terminator.
std::string hexOf(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The cells that held a tile before the step and hold none after it.
std::vector<Cell> removedCells(const GameState& before, const GameState& after, Cell placed) {
    // The placed cell was empty in `before`, so comparing the boards alone would miss a tile that
    // goes in the very step that placed it.
    std::vector<Cell> removed;
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const bool heldOne = before.board[cell].state == CellState::Occupied || cell == placed;
        if (heldOne && after.board[cell].state != CellState::Occupied) {
            removed.push_back(cell);
        }
    }
    return removed;
}

// A placement the seat to move in `state` can make.
bool isLegal(const GameState& state, const CandidateMove& move) {
    // The range checks guard the indexing after them and have to stay first: readAppraisals passes
    // moves read from a file, with -1 for a bad part.
    return move.cell >= 0 && move.cell < kBoardCells && move.tile >= 0 && move.tile < kTiles &&
           move.rotation >= 0 && move.rotation < kRotations &&
           state.board[move.cell].state == CellState::Empty &&
           state.racks[state.currentSeat].slots[move.tile].available;
}

// Margins lie within what any game can score.
bool isMargin(double value) {
    return std::isfinite(value) && std::fabs(value) <= 4.0 * kTiles * kSides;
}

}  // namespace

// All or nothing: one bad or cut line empties `games` and leaves only the error, even when earlier
// games replayed well.
ReviewRecord reviewRecordText(std::string_view text) {
    ReviewRecord record;
    RecordReplay replay;
    std::uint64_t hash = kFnvBasis;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            replay.refuseCutLine();
            record.error = replay.error();
            record.games.clear();
            return record;
        }
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // A copy, because takeLine changes the replay's state in place and a step needs both sides
        // of the move.
        const GameState before = replay.state();
        if (!replay.takeLine(line)) {
            record.error = replay.error();
            record.games.clear();
            return record;
        }
        std::string ignored;
        // The line is parsed again for its fields. The dereferences here and below rest on
        // takeLine having accepted it.
        const auto event = parseJsonLine(line, ignored);
        const std::string& kind = event->find("event")->text;
        if (kind == "start") {
            // Restarting at each start event keeps a game's keys independent of the games before
            // it in the record.
            hash = kFnvBasis;
            record.games.push_back(ReviewGame{replay.start().game, replay.state(), {}, false});
        }
        // The newline keeps line boundaries in the hash; without it "ab","c" and "a","bc" would
        // give the same key. Events that add no step, such as a level change, still alter the keys
        // after them.
        hash = fnv1a(line, fnv1a("\n", hash));
        ReviewGame& game = record.games.back();
        if (kind == "move") {
            ReviewStep step;
            step.seat = static_cast<Seat>(*wholeNumber(*event, "seat"));
            step.cell = static_cast<Cell>(*wholeNumber(*event, "cell"));
            step.tile = static_cast<TileId>(*wholeNumber(*event, "tile"));
            step.rotation = static_cast<Rotation>(*wholeNumber(*event, "rotation"));
            step.before = before;
            step.after = replay.state();
            step.removed = removedCells(before, step.after, step.cell);
            step.key = hexOf(hash);
            game.steps.push_back(std::move(step));
        } else if (kind == "undo") {
            ReviewStep step;
            step.kind = ReviewStep::Kind::Undo;
            step.before = before;
            step.after = replay.state();
            // The seat of an undo step is the one to move once the undo is done.
            step.seat = step.after.currentSeat;
            step.key = hexOf(hash);
            game.steps.push_back(std::move(step));
        } else if (kind == "end") {
            game.ended = true;
        }
    }
    if (record.games.empty()) {
        record.error = "no game in it";
    }
    return record;
}

std::string analysisFileOf(const std::string& recordPath) {
    return recordPath + ".analysis";
}

// Writes the fields that readAppraisals looks for, with the best move as cell, tile, rotation by
// position; the two must change together.
std::string appraisalsText(const Appraisals& appraisals) {
    std::string text;
    for (const auto& [key, appraisal] : appraisals) {
        text += "{\"event\":\"appraisal\",\"step\":" + jsonString(key) + ",\"best\":[" +
                std::to_string(appraisal.best.cell) + "," + std::to_string(appraisal.best.tile) +
                "," + std::to_string(appraisal.best.rotation) +
                "],\"bestMargin\":" + jsonNumber(appraisal.bestMargin) +
                ",\"playedMargin\":" + jsonNumber(appraisal.playedMargin) + "}\n";
    }
    return text;
}

// Lines that are malformed, or cut short at the end, are dropped. A sound line whose key is no
// placement of this game goes to `others` as it stands, so that a rewrite can keep it. For a
// repeated key the last legal line wins.
Appraisals readAppraisals(std::string_view text, const ReviewGame& game, std::string* others) {
    std::map<std::string, const ReviewStep*> steps;
    for (const ReviewStep& step : game.steps) {
        if (step.kind == ReviewStep::Kind::Placement) {
            steps[step.key] = &step;
        }
    }
    Appraisals appraisals;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            break;
        }
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        std::string ignored;
        const auto event = parseJsonLine(line, ignored);
        if (!event) {
            continue;
        }
        const JsonValue* kind = event->find("event");
        const JsonValue* key = event->find("step");
        const JsonValue* best = event->find("best");
        const JsonValue* bestMargin = event->find("bestMargin");
        const JsonValue* playedMargin = event->find("playedMargin");
        if (kind == nullptr || kind->text != "appraisal" || key == nullptr ||
            key->type != JsonValue::Type::String || best == nullptr ||
            best->type != JsonValue::Type::Array || best->items.size() != 3 ||
            bestMargin == nullptr || bestMargin->type != JsonValue::Type::Number ||
            playedMargin == nullptr || playedMargin->type != JsonValue::Type::Number ||
            !isMargin(bestMargin->number) || !isMargin(playedMargin->number)) {
            continue;
        }
        const auto step = steps.find(key->text);
        if (step == steps.end()) {
            if (others != nullptr) {
                others->append(line).push_back('\n');
            }
            continue;
        }
        CandidateMove move;
        bool whole = true;
        int* parts[] = {&move.cell, &move.tile, &move.rotation};
        for (std::size_t i = 0; i < 3; ++i) {
            const JsonValue& item = best->items[i];
            // kBoardCells only bounds the cast here; isLegal applies the tighter limits. After one
            // bad item the rest become -1 too: 5, "x", 2 gives 5, -1, -1.
            whole = whole && item.type == JsonValue::Type::Number && item.integer &&
                    item.fitsSigned && item.wholeNumber >= 0 && item.wholeNumber < kBoardCells;
            *parts[i] = whole ? static_cast<int>(item.wholeNumber) : -1;
        }
        if (whole && isLegal(step->second->before, move)) {
            appraisals[key->text] = MoveAppraisal{move, bestMargin->number, playedMargin->number};
        }
    }
    return appraisals;
}

GameAnalysis::GameAnalysis(ReviewGame game, std::string analysisPath, OnAppraised onAppraised,
                           OnProgress onProgress, OnFinished onFinished, FileCalls& calls)
    : m_game(std::move(game)),
      m_path(std::move(analysisPath)),
      m_onAppraised(std::move(onAppraised)),
      m_onProgress(std::move(onProgress)),
      m_onFinished(std::move(onFinished)),
      m_calls(calls) {
    // Started last, since run() uses the members set above. The callbacks are called on this
    // thread, not the caller's.
    m_thread = std::thread([this] { run(); });
}

GameAnalysis::~GameAnalysis() {
    // The join waits for run() to return, so callbacks can still arrive during destruction, and
    // what they use must outlive it. Destroying the object from its own callback would make the
    // thread join itself.
    m_stop = true;
    m_thread.join();
}

void GameAnalysis::run() {
    Appraisals kept;
    std::string others;
    if (!m_path.empty()) {
        std::string text;
        if (readRegularFile(m_path, kMaxRecordBytes, text, m_calls).ok()) {
            kept = readAppraisals(text, m_game, &others);
        }
    }
    // `kept` only grows by newly computed appraisals, so a larger size at the end means there is
    // something to write.
    const std::size_t keptBefore = kept.size();
    int total = 0;
    for (const ReviewStep& step : m_game.steps) {
        total += step.kind == ReviewStep::Kind::Placement ? 1 : 0;
    }
    int done = 0;
    bool whole = true;
    for (std::size_t i = 0; i < m_game.steps.size(); ++i) {
        const ReviewStep& step = m_game.steps[i];
        if (step.kind != ReviewStep::Kind::Placement) {
            continue;
        }
        auto found = kept.find(step.key);
        if (found == kept.end()) {
            // Seeded by the step's place in the game, so that the same game is appraised the
            // same way on any machine.
            const auto appraisal = appraiseMove(step.before, step.move(), 0x7A3F + i, m_stop);
            if (!appraisal) {
                // Stopping early loses nothing already computed: the appraisals made so far are
                // still written below.
                whole = false;
                break;
            }
            found = kept.emplace(step.key, *appraisal).first;
        }
        // Kept appraisals are reported too. The index counts undo steps, progress does not:
        // placement, undo, placement reports indexes 0 and 2 but progress 1 of 2 and 2 of 2.
        m_onAppraised(static_cast<int>(i), found->second);
        m_onProgress(++done, total);
    }
    FileResult written;
    if (!m_path.empty() && kept.size() > keptBefore) {
        // The whole file is replaced, so the lines in `others` go back in along with this game's.
        written = writeWholeFile(m_path, others + appraisalsText(kept), m_calls);
    }
    // Called once at the end, after a stop as well; `written` keeps its default value when no
    // write was needed.
    m_onFinished(whole, written);
}

}  // namespace tarnivel
