// Game records through the reader: good records replay to exactly the state that playing the
// same moves gives, bad ones are refused at their first bad line with nothing taken from them,
// and the autosave survives a failure at any step of a save.
#include "records/game_record.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "flow/turn_controller.h"
#include "records/json_line.h"
#include "records/record_keeper.h"
#include "rules/headless_view.h"
#include "seams/random.h"
#include "support/faulty_file_calls.h"
#include "support/scratch_folder.h"

namespace tarnivel {
namespace {

namespace fs = std::filesystem;

// A headless game whose steps go to a record keeper, as the window's do.
class KeptView final : public UndrawnView {
public:
    KeptView(VirtualClock& clock, RecordKeeper& keeper) : m_clock(clock), m_keeper(keeper) {}

    void setEntries(const SeatEntries& entries) { m_entries = entries; }
    void setController(const TurnController* controller) { m_controller = controller; }
    bool confirm(const std::string&, const std::string&) override { return true; }
    void showNewGameDialog(const PlayHandler& onPlay) override { onPlay(m_entries); }
    void showScores() override {}
    void yieldToUi() override { m_clock.advance(HeadlessView::kYieldTime); }
    void idleForUi(double seconds) override { m_clock.advance(seconds); }
    void stepTaken(const GameStep& step) override {
        EXPECT_TRUE(
            m_keeper.takeStep(step, m_controller->state(), m_controller->moveChoice(0)).ok());
    }

private:
    VirtualClock& m_clock;
    RecordKeeper& m_keeper;
    const TurnController* m_controller = nullptr;
    SeatEntries m_entries;
};

// What a script does at its turn: a person drops the first tile of its rack on the first free
// cell, takes the last placement back, or ends the game.
enum class Act { Drop, Undo, EndGame };

struct PlayedGame {
    GameState state;
    std::string record;
};

// Plays `acts` (a Drop past the game's end does nothing), computer seats moving by themselves.
PlayedGame play(const SeatEntries& entries, const std::vector<Act>& acts,
                MoveChoice level = MoveChoice::Best, std::uint64_t seed = 5) {
    VirtualClock clock(seed);
    RecordKeeper keeper;
    KeptView view(clock, keeper);
    XoshiroRandom random(seed);
    TurnController controller(view, clock, random);
    view.setController(&controller);
    view.setEntries(entries);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        controller.setMoveChoice(seat, level);
    }
    controller.onStart();
    for (const Act act : acts) {
        const GameState& state = controller.state();
        if (act == Act::Undo) {
            controller.onUndoCommand();
        } else if (act == Act::EndGame) {
            controller.onEndGameCommand();
        } else if (!state.gameOver) {
            Cell cell = 0;
            while (state.board[cell].state != CellState::Empty) {
                ++cell;
            }
            TileId tile = 0;
            while (!state.racks[state.currentSeat].slots[tile].available) {
                ++tile;
            }
            controller.onRackTileClicked(state.currentSeat, tile);
            controller.onTileDropped(cell, state.currentSeat, tile);
        }
    }
    return {controller.state(), keeper.text()};
}

// The same game: everything but the counters that only tell steps apart.
void expectSameGame(GameState replayed, GameState played) {
    for (GameState* state : {&replayed, &played}) {
        state->generation = 0;
        state->interruptRequested = false;
    }
    EXPECT_EQ(replayed, played);
}

using testing::contentsOf;
using testing::put;
using testing::ScratchFolder;

const SeatEntries kTwoPeople{"Ann", "", "Bob", ""};
const std::vector<Act> kToTheEnd(40, Act::Drop);

struct GoodCase {
    const char* name;
    SeatEntries entries;
    std::vector<Act> acts;
    MoveChoice level;
    bool ended;
};

void PrintTo(const GoodCase& c, std::ostream* out) {
    *out << c.name;
}

class GoodRecord : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodRecord, ReplaysToTheStateThatPlayingTheSameMovesGives) {
    const GoodCase& c = GetParam();
    const PlayedGame game = play(c.entries, c.acts, c.level);
    ScratchFolder folder;
    const std::string path = folder / "game.tarnivel";
    put(path, game.record);

    const LoadedRecord loaded = loadRecordFile(path);
    ASSERT_EQ(loaded.error, "") << game.record;
    expectSameGame(loaded.state, game.state);
    EXPECT_EQ(loaded.ended, c.ended);
    EXPECT_EQ(recordText(loaded.lines), game.record);
    EXPECT_EQ(loaded.state.gameOver, c.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Records, GoodRecord,
    ::testing::Values(
        GoodCase{"Finished", kTwoPeople, kToTheEnd, MoveChoice::Best, true},
        GoodCase{
            "Unfinished", kTwoPeople, {Act::Drop, Act::Drop, Act::Drop}, MoveChoice::Best, false},
        GoodCase{"WithUndo",
                 kTwoPeople,
                 {Act::Drop, Act::Drop, Act::Undo, Act::Drop, Act::Drop, Act::Undo},
                 MoveChoice::Best,
                 false},
        GoodCase{"EndedByThePlayers",
                 kTwoPeople,
                 {Act::Drop, Act::Drop, Act::EndGame},
                 MoveChoice::Best,
                 true},
        GoodCase{"FourSeatsWithStrongComputers",
                 {"Ann", "computer", "Bob", "Computer"},
                 {Act::Drop, Act::Undo, Act::Drop},
                 MoveChoice::Strong,
                 false},
        GoodCase{"AnExpertComputer",
                 {"Ann", "", "computer", ""},
                 {Act::Drop},
                 MoveChoice::Expert,
                 false},
        GoodCase{"NamesToEscape",
                 {"\"Ann\" \\ <b>", "", "Zoë 🂡", ""},
                 {Act::Drop},
                 MoveChoice::Best,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordStartLine, NamesComputerSeatsAndTheirLevel) {
    for (const auto& [level, levelKey] :
         {std::pair{MoveChoice::Best, ""}, std::pair{MoveChoice::Strong, ",\"strong\":[1]"},
          std::pair{MoveChoice::Expert, ",\"expert\":[1]"}}) {
        const PlayedGame game = play({"Ann", "computer", "", ""}, {}, level);
        const std::string first = game.record.substr(0, game.record.find('\n'));
        EXPECT_EQ(first.find("{\"event\":\"start\",\"version\":1,\"game\":0,\"seats\":[0,1],"), 0u)
            << first;
        EXPECT_NE(first.find(",\"names\":[\"Ann\",\"computer\",\"\",\"\"],\"computer\":[1]" +
                             std::string(levelKey) + "}"),
                  std::string::npos)
            << first;
    }
}

// The unfinished game of the bad cases, edited one way each.
std::string unfinishedRecord() {
    return play(kTwoPeople, {Act::Drop, Act::Drop, Act::Drop}).record;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string replaceIn(std::string line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << line;
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// Line `index` (from 0) of the unfinished record, edited.
std::string withLine(std::size_t index, const std::function<std::string(std::string)>& edit) {
    std::vector<std::string> lines = linesOf(unfinishedRecord());
    lines[index] = edit(lines[index]);
    return recordText(lines);
}

struct BadCase {
    const char* name;
    std::function<std::string()> record;
    // The message must hold this besides the file's name.
    std::string why;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecord, IsRefusedNamingTheFileAndTheFirstBadLine) {
    ScratchFolder folder;
    const std::string path = folder / "bad.tarnivel";
    const std::string text = GetParam().record();
    put(path, text);
    const LoadedRecord loaded = loadRecordFile(path);
    EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(GetParam().why), std::string::npos) << loaded.error;
    EXPECT_TRUE(loaded.lines.empty());
    EXPECT_EQ(contentsOf(path), text);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecord,
    ::testing::Values(
        BadCase{"Empty", [] { return std::string(); }, "no game in it"},
        BadCase{"NotUtf8",
                [] {
                    return withLine(0,
                                    [](std::string l) { return replaceIn(l, "Bob", "B\xffob"); });
                },
                "line 1: not UTF-8"},
        BadCase{"NotJson",
                [] { return withLine(2, [](std::string l) { return l.substr(0, 30) + "\n"; }); },
                "line 3: "},
        BadCase{"UnknownVersion",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"version\":1", "\"version\":2");
                    });
                },
                "line 1: an unknown record version"},
        BadCase{"CutMidLine",
                [] {
                    const std::string text = unfinishedRecord();
                    return text.substr(0, text.size() - 25);
                },
                "line 4: cut short"},
        BadCase{"MoveOnATakenCell",
                [] {
                    const std::vector<std::string> lines = linesOf(unfinishedRecord());
                    const std::string cell = lines[1].substr(lines[1].find("\"cell\":"), 10);
                    std::vector<std::string> edited = lines;
                    edited[2] = lines[2].substr(0, lines[2].find("\"cell\":")) +
                                cell.substr(0, cell.find(',')) +
                                lines[2].substr(lines[2].find(",\"tile\""));
                    return recordText(edited);
                },
                "line 3: an illegal move"},
        BadCase{"WrongSeatToMove",
                [] {
                    return withLine(
                        2, [](std::string l) { return replaceIn(l, "\"seat\":0", "\"seat\":2"); });
                },
                "line 3: seat 2 moved, but seat 0 was to move"},
        BadCase{"StoredBoardUntrue",
                [] {
                    return withLine(1,
                                    [](std::string l) { return replaceIn(l, "\".\"", "\"#\""); });
                },
                "line 2: cell "},
        BadCase{"UndoWithNothingToTakeBack",
                [] {
                    std::vector<std::string> lines = linesOf(unfinishedRecord());
                    lines.insert(lines.begin() + 1, undoLine(0, Board{}));
                    return recordText(lines);
                },
                "line 2: an undo where nothing can be taken back"},
        BadCase{"PersonNamedComputer",
                [] {
                    return withLine(
                        0, [](std::string l) { return replaceIn(l, "\"Bob\"", "\"COMPUTER\""); });
                },
                "line 1: seat 2 is named otherwise than it plays"},
        BadCase{"ExpertSeatThatIsAPerson",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"computer\":[]", "\"computer\":[],\"expert\":[2]");
                    });
                },
                "line 1: an expert seat that is not a computer seat"},
        BadCase{"UnknownKey",
                [] {
                    return withLine(1, [](std::string l) {
                        return replaceIn(l, "{\"event\"", "{\"x\":1,\"event\"");
                    });
                },
                "line 2: an unknown key \"x\""},
        BadCase{"RepeatedKey",
                [] {
                    return withLine(1, [](std::string l) {
                        return replaceIn(l, "\"cell\":", "\"cell\":1,\"cell\":");
                    });
                },
                "line 2: the key \"cell\" appears twice"},
        BadCase{"EndBeforeTheRulesEndIt",
                [] { return unfinishedRecord() + endLine(0, FinalTally{}, false) + "\n"; },
                "line 5: the game ends before the rules end it"},
        BadCase{"TwoGames",
                [] {
                    const PlayedGame game = play(kTwoPeople, kToTheEnd);
                    std::string second = game.record;
                    for (std::size_t at = second.find("\"game\":0"); at != std::string::npos;
                         at = second.find("\"game\":0", at)) {
                        second.replace(at, 8, "\"game\":1");
                    }
                    return game.record + second;
                },
                "more than one game"},
        BadCase{"TooLarge", [] { return unfinishedRecord() + std::string(kMaxRecordBytes, ' '); },
                "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadRecordFile, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    ScratchFolder folder;
    const std::string fifo = folder / "fifo.tarnivel";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, folder / "", folder / "missing.tarnivel"}) {
        const LoadedRecord loaded = loadRecordFile(path);
        EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
        EXPECT_TRUE(loaded.lines.empty());
    }
}

TEST(JsonLine, RefusesWhatRecordsNeverHold) {
    for (const char* line : {"[1]", "{\"a\":null}", "{\"a\":{}}", "{\"a\":[[1]]}", "{\"a\":01}",
                             "{\"a\":1.}", "{\"a\":\"\\x\"}", "{\"a\":\"\\ud800\"}", "{\"a\":1} x",
                             "{\"a\":1,}", "{'a':1}", "{\"a\":+1}", "{\"a\":\"\t\"}"}) {
        std::string error;
        EXPECT_FALSE(parseJsonLine(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
    std::string error;
    const auto object =
        parseJsonLine(R"({"s":"a\"\\\u00e9\ud83c\udca1","n":-2.5e1,"b":true})", error);
    ASSERT_TRUE(object) << error;
    EXPECT_EQ(object->find("s")->text, "a\"\\\xc3\xa9\xf0\x9f\x82\xa1");
    EXPECT_EQ(object->find("n")->number, -25);
    EXPECT_TRUE(object->find("b")->boolean);
    EXPECT_FALSE(parseJsonLine(std::string(kMaxRecordLine + 1, ' '), error));
}

// Each call of every save failing in turn: the autosave holds the record before the step or the
// record after it, whole, and never anything else.
TEST(Autosave, AFailureAtAnyCallOfASaveLeavesTheLastRecordWhole) {
    VirtualClock clock(3);
    RecordKeeper plain;
    KeptView view(clock, plain);
    XoshiroRandom random(3);
    TurnController controller(view, clock, random);
    view.setController(&controller);
    view.setEntries(kTwoPeople);
    controller.onStart();
    const std::string before = plain.text();
    controller.onTileDropped(8, controller.state().currentSeat, 3);
    const std::string after = plain.text();
    ASSERT_NE(before, after);

    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE("call " + std::to_string(failAt) + " fails");
        ScratchFolder folder;
        const std::string path = folder / kAutosaveName;
        testing::FaultyFileCalls calls(failAt, EIO);
        RecordKeeper keeper(calls);
        keeper.setAutosaveFile(path);
        put(path, before);
        const FileResult result = keeper.adopt(linesOf(after), false);
        const std::string left = contentsOf(path);
        EXPECT_TRUE(left == before || left == after) << left;
        RecordReplay replay;
        replayRecordText(left, replay);
        EXPECT_EQ(replay.error(), "");
        if (failAt >= calls.calls()) {
            EXPECT_TRUE(result.ok()) << result.error;
            EXPECT_EQ(left, after);
            break;
        }
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    }
}

TEST(Autosave, NeverReplacesASymbolicLinkPlacedInTheFolder) {
    ScratchFolder folder;
    const std::string target = folder / "someone-elses";
    put(target, "theirs");
    const std::string path = folder / kAutosaveName;
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    RecordKeeper keeper;
    keeper.setAutosaveFile(path);
    EXPECT_FALSE(keeper.adopt(linesOf(unfinishedRecord()), false).ok());
    EXPECT_EQ(contentsOf(target), "theirs");
    EXPECT_TRUE(fs::is_symlink(path));
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(StateFolder, FollowsXdgStateHomeThenHome) {
    const ScopedVariable home("HOME", "/h");
    {
        const ScopedVariable state("XDG_STATE_HOME", "/s");
        EXPECT_EQ(stateFolder(), "/s/tarnivel");
    }
    const ScopedVariable state("XDG_STATE_HOME", "relative");
    EXPECT_EQ(stateFolder(), "/h/.local/state/tarnivel");
}

TEST(StateFolder, IsCreatedWithItsParentsOrTheReasonGiven) {
    ScratchFolder folder;
    EXPECT_TRUE(makeFolders(folder / "a/b/tarnivel").ok());
    EXPECT_TRUE(fs::is_directory(folder / "a/b/tarnivel"));
    put(folder / "file", "x");
    const FileResult result = makeFolders(folder / "file/tarnivel");
    EXPECT_NE(result.error.find(folder / "file"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace tarnivel
