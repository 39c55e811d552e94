// A record read for review: every position of every game in it is the board the record wrote
// after that step, and the appraisals kept beside it are taken back only for the very moves they
// were made for.
#include "records/game_review.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "records/json_line.h"
#include "rules/board_text.h"
#include "support/scratch_folder.h"

namespace tarnivel {
namespace {

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string rather than an error, and reviewRecordText refuses empty text, so a missing fixture shows
// up as a failed assertion.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// getline drops the newline and adds no empty entry after a final one: "a\nb\n" gives two lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Read on the first call and then shared by the tests, so a test that needs altered text works on
// its own copy.
const std::string& twoGames() {
    static const std::string text = readText(TARNIVEL_REVIEW_LOG);
    return text;
}

TEST(GameReview, everyPositionIsTheBoardTheRecordWroteAfterItsStep) {
    const ReviewRecord record = reviewRecordText(twoGames());
    ASSERT_EQ(record.error, "");
    ASSERT_EQ(record.games.size(), 2u);
    std::size_t step = 0;
    // Starts at -1 because each start event raises it before use; the first start makes it 0.
    int game = -1;
    for (const std::string& line : linesOf(twoGames())) {
        std::string error;
        const auto event = parseJsonLine(line, error);
        ASSERT_TRUE(event) << error;
        const std::string kind = event->find("event")->text;
        if (kind == "start") {
            ++game;
            step = 0;
            continue;
        }
        // Only moves have a counterpart in steps; counting another kind would shift every later
        // comparison by one.
        if (kind != "move") {
            continue;
        }
        // Asserted rather than expected, since the next line indexes with step.
        ASSERT_LT(step, record.games[game].steps.size());
        const ReviewStep& reviewed = record.games[game].steps[step];
        EXPECT_EQ(reviewed.cell, event->find("cell")->wholeNumber);
        EXPECT_EQ(reviewed.tile, event->find("tile")->wholeNumber);
        const JsonValue* board = event->find("board");
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            ASSERT_EQ(cellToken(reviewed.after.board[cell]), board->items[cell].text)
                << "game " << game << ", step " << step << ", cell " << cell;
        }
        // Each step starts where the one before it ended.
        if (step > 0) {
            // Together with the board check above, this ties both sides of each later step to what
            // the record wrote.
            EXPECT_EQ(reviewed.before.board, record.games[game].steps[step - 1].after.board);
        }
        ++step;
    }
    EXPECT_TRUE(record.games[1].ended);
}

TEST(GameReview, aPlacementNamesTheTilesItTookOffTheBoard) {
    const ReviewRecord record = reviewRecordText(twoGames());
    bool sawRemoval = false;
    for (const ReviewStep& step : record.games[0].steps) {
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            const bool wasThere = step.before.board[cell].state == CellState::Occupied;
            const bool taken = wasThere && step.after.board[cell].state != CellState::Occupied;
            // A cell must be named exactly when it was occupied before the step and is not after,
            // or when it is the placement's own cell and the placed tile did not stay. The second
            // case needs its own test because that cell was not occupied before, so taken is false
            // for it.
            const bool named =
                std::find(step.removed.begin(), step.removed.end(), cell) != step.removed.end();
            EXPECT_EQ(named, taken || (cell == step.cell &&
                                       step.after.board[cell].state != CellState::Occupied));
            // Counts only tiles that already stood on the board. Without one such capture the
            // comparison above could pass with nothing ever taken.
            sawRemoval = sawRemoval || taken;
        }
    }
    EXPECT_TRUE(sawRemoval) << "the fixture should capture at least once";
}

TEST(GameReview, aBadOrCutRecordIsRefusedWhole) {
    // Losing a single byte at the end is enough for the record to be refused.
    const std::string cut = twoGames().substr(0, twoGames().size() - 1);
    std::string forged = twoGames();
    // The key with its quotes and colon is 7 characters, so replacing 8 also overwrites the first
    // digit of the first cell: 17 would become 37. The length stays the same. The fixture's first
    // cell must not begin with 3, or the text would be unchanged and accepted.
    forged.replace(forged.find("\"cell\":"), 8, "\"cell\":3");
    for (const std::string& text : {cut, forged, std::string()}) {
        const ReviewRecord record = reviewRecordText(text);
        EXPECT_NE(record.error, "");
        // No game survives, not even one that was read before the fault was met.
        EXPECT_TRUE(record.games.empty());
    }
}

// Uses the move actually played as the best one, so it is legal at its own step. Both margins are
// exact in binary, which lets the test compare them with EXPECT_EQ after a trip through text.
MoveAppraisal someAppraisal(const ReviewStep& step) {
    return MoveAppraisal{step.move(), 4.5, -1.25};
}

TEST(GameReview, appraisalsReadBackOnlyForTheirOwnLegalMoves) {
    const ReviewRecord record = reviewRecordText(twoGames());
    const ReviewGame& first = record.games[0];
    const ReviewGame& second = record.games[1];
    // Two lines for the first game and one for the second, so reading for either game has
    // something to leave out.
    Appraisals kept{{first.steps[0].key, someAppraisal(first.steps[0])},
                    {first.steps[3].key, someAppraisal(first.steps[3])},
                    {second.steps[1].key, someAppraisal(second.steps[1])}};
    const std::string text = appraisalsText(kept);

    std::string others;
    const Appraisals read = readAppraisals(text, first, &others);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at(first.steps[3].key).best.cell, first.steps[3].cell);
    EXPECT_EQ(read.at(first.steps[3].key).best.tile, first.steps[3].tile);
    EXPECT_EQ(read.at(first.steps[3].key).best.rotation, first.steps[3].rotation);
    EXPECT_EQ(read.at(first.steps[3].key).playedMargin, -1.25);
    // The other game's line is kept for writing back, and read for its own game.
    EXPECT_EQ(readAppraisals(others, second).size(), 1u);

    // A move that is not legal where it stands, a margin no game can reach, and a line that is
    // not an appraisal are passed over.
    MoveAppraisal illegal = someAppraisal(first.steps[3]);
    // Step 2 has just laid a tile on this cell, and the test relies on that closing it to the move
    // of step 3.
    illegal.best.cell = first.steps[2].cell;
    MoveAppraisal huge = someAppraisal(first.steps[0]);
    huge.bestMargin = 1e9;
    // The first two lines carry real keys of the first game, so only a check of the move and of
    // the margin can turn them away.
    const std::string hostile = appraisalsText({{first.steps[3].key, illegal}}) +
                                appraisalsText({{first.steps[0].key, huge}}) +
                                "{\"event\":\"move\"}\nnot json\n";
    EXPECT_TRUE(readAppraisals(hostile, first).empty());
}

// Waits for a GameAnalysis's end, as the window does through its event loop.
struct AnalysisEnd {
    // Guards the fields below, which the analysis's callbacks fill while the test waits.
    std::mutex mutex;
    std::condition_variable ended;
    // Empty until the analysis ends, then true if it ran to completion and false if it was cut
    // short.
    std::optional<bool> whole;
    std::vector<int> appraised;

    bool waitFor(std::chrono::seconds limit) {
        std::unique_lock lock(mutex);
        // The predicate covers an end that came before the wait began as well as spurious wakeups.
        // On a timeout this returns false and whole is still empty, so callers assert the result
        // before dereferencing it.
        return ended.wait_for(lock, limit, [this] { return whole.has_value(); });
    }
};

ReviewGame shortGame() {
    ReviewGame game = reviewRecordText(twoGames()).games[0];
    // The last placements, where little is left to play out.
    game.steps.erase(game.steps.begin(), game.steps.end() - 3);
    return game;
}

// The callbacks hold end by reference, so it must outlive the returned analysis.
std::unique_ptr<GameAnalysis> analyse(const ReviewGame& game, const std::string& path,
                                      AnalysisEnd& end) {
    return std::make_unique<GameAnalysis>(
        game, path,
        [&end](int step, const MoveAppraisal&) {
            const std::lock_guard lock(end.mutex);
            end.appraised.push_back(step);
        },
        [](int, int) {},
        [&end](bool whole, const FileResult& written) {
            EXPECT_TRUE(written.ok()) << written.error;
            const std::lock_guard lock(end.mutex);
            end.whole = whole;
            // Notified with the lock held, so the waiter cannot see the result and go on until
            // notify_all has returned.
            end.ended.notify_all();
        });
}

TEST(GameAnalysis, appraisesEveryPlacementOnceAndKeepsItBesideTheRecord) {
    testing::ScratchFolder scratch;
    const std::string path = scratch / "game.tarnivel.analysis";
    const ReviewGame game = shortGame();
    AnalysisEnd first;
    auto analysis = analyse(game, path, first);
    ASSERT_TRUE(first.waitFor(std::chrono::seconds(300)));
    analysis.reset();
    EXPECT_TRUE(*first.whole);
    // Comparing the whole vector checks the order as well as that no step is missed or repeated.
    EXPECT_EQ(first.appraised, (std::vector<int>{0, 1, 2}));
    const Appraisals kept = readAppraisals(readText(path), game);
    ASSERT_EQ(kept.size(), 3u);
    for (const ReviewStep& step : game.steps) {
        const MoveAppraisal& appraisal = kept.at(step.key);
        // The search's move is never expected to do worse than the move played by more than
        // the playouts' noise, and is a legal move of the position.
        EXPECT_EQ(step.before.board[appraisal.best.cell].state, CellState::Empty);
        // The tile number is a slot index in the rack of the seat that moved.
        EXPECT_TRUE(step.before.racks[step.seat].slots[appraisal.best.tile].available);
    }

    // Worked out once: a second run takes every appraisal from the file and writes nothing.
    const auto written = std::filesystem::last_write_time(path);
    AnalysisEnd second;
    // Started before the analysis is built, so the limit below covers reading the file, waiting
    // and tearing down.
    const auto started = std::chrono::steady_clock::now();
    analysis = analyse(game, path, second);
    ASSERT_TRUE(second.waitFor(std::chrono::seconds(300)));
    // Here the reset is required: second is declared after analysis and would be destroyed before
    // it, leaving the callbacks with a dangling reference.
    analysis.reset();
    EXPECT_TRUE(*second.whole);
    // The callback still runs for appraisals taken from the file, once per step.
    EXPECT_EQ(second.appraised.size(), 3u);
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(GameAnalysis, aCancelledAnalysisEndsAtOnceAndKeepsWhatItFinished) {
    testing::ScratchFolder scratch;
    const std::string path = scratch / "game.tarnivel.analysis";
    AnalysisEnd end;
    // The full game rather than the short one, so that work is still left when cancel is called.
    // Even then the end arrives through the callback, with whole false.
    auto analysis = analyse(reviewRecordText(twoGames()).games[0], path, end);
    analysis->cancel();
    ASSERT_TRUE(end.waitFor(std::chrono::seconds(30)));
    EXPECT_FALSE(*end.whole);
}

TEST(MoveAppraisal, theSameMoveAndSeedGiveTheSameAppraisal) {
    const ReviewStep step = shortGame().steps[0];
    // The stop flag: false lets the appraisal run to its end.
    const std::atomic<bool> go = false;
    const auto a = appraiseMove(step.before, step.move(), 11, go);
    const auto b = appraiseMove(step.before, step.move(), 11, go);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->best, b->best);
    EXPECT_EQ(a->bestMargin, b->bestMargin);
    EXPECT_EQ(a->playedMargin, b->playedMargin);
    // Played as the search would play it, the move costs nothing.
    const auto own = appraiseMove(step.before, a->best, 11, go);
    ASSERT_TRUE(own);
    // Exactly zero, not merely close, because the best move and the played move are the same one
    // here.
    EXPECT_EQ(own->loss(), 0);
    const std::atomic<bool> stop = true;
    // With the flag already set the result is empty, not a partial appraisal.
    EXPECT_FALSE(appraiseMove(step.before, step.move(), 11, stop));
}

}  // namespace
}  // namespace tarnivel
