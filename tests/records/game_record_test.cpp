// Game records through the reader: good records replay to exactly the state that playing the
// same moves gives, bad ones are refused at their first bad line with nothing taken from them,
// and the autosave survives a failure at any step of a save.
#include "records/game_record.h"
#include "rules/seat_names.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "flow/game_steps.h"
#include "flow/headless_view.h"
#include "flow/session_loop.h"
#include "flow/turn_controller.h"
#include "records/json_line.h"
#include "records/record_keeper.h"
#include "rules/undo.h"
#include "seams/random.h"
#include "support/faulty_file_calls.h"
#include "support/scratch_folder.h"

namespace tarnivel {
namespace {

namespace fs = std::filesystem;

// A headless game whose steps go to a record keeper, as the window's do.
class KeptView final : public UndrawnView {
public:
    explicit KeptView(RecordKeeper& keeper) : m_keeper(keeper) {}

    void setEntries(const SeatEntries& entries) { m_entries = entries; }
    void setController(const TurnController* controller) { m_controller = controller; }
    void confirm(const std::string&, const std::string&,
                 std::function<void(bool)> answer) override {
        answer(true);
    }
    void showNewGameDialog(const PlayHandler& onPlay) override { onPlay(m_entries); }
    void showScores() override {}
    void stepTaken(const GameStep& step) override {
        std::array<MoveChoice, kSeats> levels{};
        for (Seat seat = 0; seat < kSeats; ++seat) {
            levels[seat] = m_controller->moveChoice(seat);
        }
        EXPECT_TRUE(m_keeper.takeStep(step, m_controller->state(), levels).ok());
    }

private:
    RecordKeeper& m_keeper;
    const TurnController* m_controller = nullptr;
    SeatEntries m_entries;
};

// What a script does at its turn: a person drops the first tile of its rack on the first free
// cell, takes the last placement back, ends the game, or sets every computer seat to Strong or
// Standard.
enum class Act { Drop, Undo, EndGame, Strong, Standard };

// Both are taken after the last act, so the state is the one that replaying the record must arrive
// at.
struct PlayedGame {
    GameState state;
    std::string record;
};

// Plays `acts` (a Drop past the game's end does nothing), computer seats moving by themselves.
PlayedGame play(const SeatEntries& entries, const std::vector<Act>& acts,
                MoveChoice level = MoveChoice::Best, std::uint64_t seed = 5) {
    VirtualSessionLoop loop(seed);
    RecordKeeper keeper;
    KeptView view(keeper);
    XoshiroRandom random(seed);
    TurnController controller(view, loop, random);
    view.setController(&controller);
    view.setEntries(entries);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        controller.setMoveChoice(seat, level);
    }
    controller.onStart();
    loop.run();
    for (const Act act : acts) {
        const GameState& state = controller.state();
        if (act == Act::Strong || act == Act::Standard) {
            const MoveChoice level = act == Act::Strong ? MoveChoice::Strong : MoveChoice::Best;
            for (Seat seat = 0; seat < kSeats; ++seat) {
                controller.setMoveChoice(seat, level);
                EXPECT_TRUE(keeper.takeLevel(state, seat, level).ok());
            }
        } else if (act == Act::Undo) {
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
        loop.run();
    }
    return {controller.state(), keeper.text()};
}

// The same game, the command states included.
void expectSameGame(const GameState& replayed, const GameState& played) {
    EXPECT_EQ(replayed, played);
}

using testing::contentsOf;
using testing::put;
using testing::ScratchFolder;

// Seats with an empty name are out of play, so seats 0 and 2 take turns. With the default seed
// seat 2 moves first, which makes the second move of the record seat 0's.
const SeatEntries kTwoPeople{"Ann", "", "Bob", ""};
// More drops than a game can use: a new board has 25 free cells and each placement takes at least
// one, so the game is over before the 40 run out, and play() skips the rest.
const std::vector<Act> kToTheEnd(40, Act::Drop);

struct GoodCase {
    const char* name;
    SeatEntries entries;
    std::vector<Act> acts;
    MoveChoice level;
    // Expected both of the loaded record and of the replayed state's gameOver.
    bool ended;
};

// Found by GoogleTest through the argument's namespace, so a failure prints the case's name
// instead of the bytes of the struct.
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
        // A name as long as a name may be, of letters with two marks each, and an emoji of
        // joined parts.
        GoodCase{"LongestNames",
                 {std::string(kSeatNameLimit, 'a'), "",
                  [] {
                      std::string marked;
                      for (int letter = 0; letter < kSeatNameLimit / 3; ++letter) {
                          marked += "e\xCC\x81\xCC\x82";
                      }
                      return marked;
                  }(),
                  "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
                 {Act::Drop, Act::Drop},
                 MoveChoice::Best,
                 false},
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

// A game read back can take its last placement back exactly as the game that was played can:
// the same board, barring and racks as an Undo gives in the game itself.
TEST(RecordUndo, TheLastPlacementReadBackIsTakenBackAsInTheGamePlayed) {
    for (const SeatEntries& entries : {kTwoPeople, SeatEntries{"", "Ann", "Bob", "Cy"}}) {
        for (int drops = 1; drops <= 12; ++drops) {
            SCOPED_TRACE(entries[1] + ", " + std::to_string(drops) + " drops");
            const std::vector<Act> acts(static_cast<std::size_t>(drops), Act::Drop);
            std::vector<Act> undone = acts;
            undone.push_back(Act::Undo);
            const PlayedGame game = play(entries, acts);
            RecordReplay replay;
            replayRecordText(game.record, replay);
            ASSERT_EQ(replay.error(), "");
            GameState read = replay.state();
            takeBack(read);
            expectSameGame(read, play(entries, undone).state);
        }
    }
}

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
    // getline drops the newline of each line, and recordText puts it back when the edited lines
    // are joined.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string replaceIn(std::string line, const std::string& from, const std::string& to) {
    const std::size_t at = line.find(from);
    // An edit that found nothing would leave a good record, and the case would then fail for a
    // puzzling reason. The miss is reported here, and the line is returned as it was because
    // replace at npos would throw.
    EXPECT_NE(at, std::string::npos) << from << " in " << line;
    return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

// Line `index` (from 0) of the unfinished record, edited.
std::string withLine(std::size_t index, const std::function<std::string(std::string)>& edit) {
    std::vector<std::string> lines = linesOf(unfinishedRecord());
    lines[index] = edit(lines[index]);
    return recordText(lines);
}

// The finished game's record, its end event's tally changed: `score` added to the first
// seat's score and `tiles` taken from its tiles.
std::string withEndTally(int score, int tiles) {
    const PlayedGame game = play(kTwoPeople, kToTheEnd);
    std::vector<std::string> lines = linesOf(game.record);
    FinalTally tally = computeFinalTally(game.state.board);
    EXPECT_EQ(lines.back(), endLine(0, tally, false));
    EXPECT_GE(tally.tiles[0], tiles);
    tally.score[0] += score;
    tally.tiles[0] -= tiles;
    lines.back() = endLine(0, tally, false);
    return recordText(lines);
}

struct BadCase {
    const char* name;
    // A function instead of a text, so that the game is played inside the test, where its
    // expectations count, and not while the cases are being listed.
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
    // Refusing a record must not alter the user's file either.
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
                "line 2: the board is wrong at cell "},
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
        // Names that the set-up would have kept otherwise, or not at all: none was written by
        // the program, and each could pass for another name or for the computer.
        BadCase{"TwoSeatsOfOneName",
                [] {
                    return withLine(
                        0, [](std::string l) { return replaceIn(l, "\"Bob\"", "\"ANN\""); });
                },
                "line 1: seat 2 has another seat's name"},
        BadCase{"ANameOverTheLimit",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"",
                                         "\"" + std::string(kSeatNameLimit + 1, 'b') + "\"");
                    });
                },
                "line 1: a bad name for seat 2"},
        BadCase{"ANameWithAC1Control",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"", "\"B\xC2\x90ob\"");
                    });
                },
                "line 1: a bad name for seat 2"},
        BadCase{"ANameWithAZeroWidthSpace",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"", "\"Bob\xE2\x80\x8B\"");
                    });
                },
                "line 1: a bad name for seat 2"},
        BadCase{"APersonNamedComputerAndAZeroWidthSpace",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"", "\"computer\xE2\x80\x8B\"");
                    });
                },
                "line 1: a bad name for seat 2"},
        BadCase{"ANameBehindAnOverride",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"",
                                         "\"\xE2\x80\xAE"
                                         "boB\"");
                    });
                },
                "line 1: a bad name for seat 2"},
        BadCase{"ANameWithStackedMarks",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"",
                                         "\"Bo\xCC\x81\xCC\x81\xCC\x81"
                                         "b\"");
                    });
                },
                "line 1: a bad name for seat 2"},
        BadCase{"TooLarge", [] { return unfinishedRecord() + std::string(kMaxRecordBytes, ' '); },
                "larger than"},
        // The seat's second move plays again the tile of its first, on a free cell.
        BadCase{"TileAlreadyPlayed",
                [] {
                    const std::vector<std::string> lines = linesOf(unfinishedRecord());
                    const std::size_t at = lines[1].find("\"tile\":");
                    const std::string tile = lines[1].substr(at, lines[1].find(',', at) - at);
                    std::vector<std::string> edited = lines;
                    const std::size_t from = lines[3].find("\"tile\":");
                    edited[3] =
                        lines[3].substr(0, from) + tile + lines[3].substr(lines[3].find(',', from));
                    return recordText(edited);
                },
                "line 4: an illegal move"},
        BadCase{"EndScoresUntrue", [] { return withEndTally(+1, 0); }, "tally should be"},
        BadCase{"EndTilesUntrue", [] { return withEndTally(0, 1); }, "tally should be"},
        BadCase{"EventOfAnotherGame",
                [] {
                    return withLine(
                        2, [](std::string l) { return replaceIn(l, "\"game\":0", "\"game\":1"); });
                },
                "line 3: not an event of game 0"},
        BadCase{"MoveAfterAnEventOfAnotherGame",
                [] {
                    return withLine(
                        1, [](std::string l) { return replaceIn(l, "\"game\":0", "\"game\":-1"); });
                },
                "line 2: not an event of game 0"},
        BadCase{"CellWithALeadingZero",
                [] {
                    return withLine(
                        1, [](std::string l) { return replaceIn(l, "\"cell\":", "\"cell\":0"); });
                },
                "line 2: a number with a leading zero"},
        BadCase{"LoneLowSurrogateInAName",
                [] {
                    return withLine(
                        0, [](std::string l) { return replaceIn(l, "\"Bob\"", "\"B\\udc00ob\""); });
                },
                "line 1: a bad escape"},
        BadCase{"HighSurrogateWithoutItsLowHalf",
                [] {
                    return withLine(0, [](std::string l) {
                        return replaceIn(l, "\"Bob\"", "\"B\\ud83c\\u0041ob\"");
                    });
                },
                "line 1: a bad escape"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every change of Computer Strength is a line of the record, and a record read back plays at the
// level it last names.
TEST(RecordLevels, EveryChangeIsKeptAndReadBack) {
    const PlayedGame game = play({"Ann", "computer", "", "computer"},
                                 {Act::Drop, Act::Strong, Act::Drop, Act::Standard, Act::Strong});
    EXPECT_NE(game.record.find("{\"event\":\"level\",\"game\":0,\"seat\":1,\"level\":\"strong\"}"),
              std::string::npos)
        << game.record;
    std::size_t changes = 0;
    for (std::size_t at = game.record.find("\"level\":"); at != std::string::npos;
         at = game.record.find("\"level\":", at + 1)) {
        ++changes;
    }
    EXPECT_EQ(changes, 6u);  // three changes, two computer seats each
    ScratchFolder folder;
    put(folder / "game.tarnivel", game.record);
    const LoadedRecord loaded = loadRecordFile(folder / "game.tarnivel");
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.levels[1], MoveChoice::Strong);
    EXPECT_EQ(loaded.levels[3], MoveChoice::Strong);
    EXPECT_EQ(loaded.levels[0], MoveChoice::Best);
    expectSameGame(loaded.state, game.state);

    const std::string atStart = play({"Ann", "computer", "", ""}, {}, MoveChoice::Strong).record;
    put(folder / "strong.tarnivel", atStart);
    EXPECT_EQ(loadRecordFile(folder / "strong.tarnivel").levels[1], MoveChoice::Strong);

    for (const std::string& bad : {levelLine(0, 0, MoveChoice::Strong),
                                   std::string("{\"event\":\"level\",\"game\":0,\"seat\":1,"
                                               "\"level\":\"godlike\"}")}) {
        std::string record = play({"Ann", "computer", "", ""}, {}).record;
        put(folder / "bad.tarnivel", record + bad + "\n");
        EXPECT_NE(loadRecordFile(folder / "bad.tarnivel").error.find(": a change of level"),
                  std::string::npos)
            << bad;
    }
}

// A self-play log's unfinished game, played on in the window, whose computer moves carry no
// score: read back, as the window writes it.
TEST(RecordScores, AreCheckedWhereWrittenAndNeverRequired) {
    const PlayedGame game = play({"computer", "", "Ann", ""}, {Act::Drop, Act::Drop});
    std::vector<std::string> lines = linesOf(game.record);
    lines[0] = replaceIn(lines[0], "\"computer\":[0]", "\"computer\":[0],\"seed\":7");
    ScratchFolder folder;
    put(folder / "log.tarnivel", recordText(lines));
    const LoadedRecord loaded = loadRecordFile(folder / "log.tarnivel");
    EXPECT_EQ(loaded.error, "");
    expectSameGame(loaded.state, game.state);
    // A score that is written is still checked.
    const std::size_t move = lines[1].find("\"seat\":0") != std::string::npos ? 1 : 2;
    lines[move] = replaceIn(lines[move], ",\"board\":", ",\"score\":12345,\"board\":");
    put(folder / "scored.tarnivel", recordText(lines));
    EXPECT_NE(loadRecordFile(folder / "scored.tarnivel").error.find("expected"), std::string::npos);
}

// Long games, four seats, hundreds of placements taken back and made again, and names that need
// escaping: after every step the autosave reads back to the game as it stands.
TEST(LongGame, EveryAutosaveReadsBackToTheGameOnScreen) {
    ScratchFolder folder;
    const std::string path = folder / kAutosaveName;
    VirtualSessionLoop loop(11);
    RecordKeeper keeper;
    keeper.setAutosaveFile(path);
    KeptView view(keeper);
    XoshiroRandom random(11);
    TurnController controller(view, loop, random);
    view.setController(&controller);
    // Every act is one step of the game (people only), which the keeper has written by the
    // time the session has waited out what the act started.
    long checked = 0;
    const auto check = [&] {
        const LoadedRecord loaded = loadRecordFile(path);
        ASSERT_EQ(loaded.error, "");
        expectSameGame(loaded.state, controller.state());
        ++checked;
    };
    std::string longName;
    while (longName.size() < 255 * 4) {
        longName += "\xf0\x9f\x82\xa1";  // 255 code points of four bytes
    }
    view.setEntries({"\"Ann\" \\ </b>", "\u202eBob", "Zoë", longName});
    controller.onStart();
    loop.run();
    const GameState& state = controller.state();
    const auto drop = [&] {
        Cell cell = kBoardCells - 1;
        while (state.board[cell].state != CellState::Empty) {
            --cell;
        }
        TileId tile = 0;
        while (!state.racks[state.currentSeat].slots[tile].available) {
            ++tile;
        }
        controller.onTileDropped(cell, state.currentSeat, tile);
        loop.run();
    };
    check();
    for (int pair = 0; pair < 300; ++pair) {
        drop();
        check();
        controller.onUndoCommand();
        loop.run();
        check();
    }
    while (!state.gameOver) {
        drop();
        check();
    }
    EXPECT_GT(checked, 610);
    EXPECT_TRUE(keeper.ended());
    EXPECT_GT(contentsOf(path).size(), 300u * 500);
}

// One game is held to the same size however it is read: opened in the window, or checked as a
// game of a long log (tarnivel-selfplay --verify replays with the same default).
TEST(RecordSize, AGameLargerThanTheCapIsRefusedAtTheLineThatPassesIt) {
    const std::string record = play(kTwoPeople, {Act::Drop, Act::Drop, Act::Drop}).record;
    RecordReplay whole(record.size());
    replayRecordText(record, whole);
    EXPECT_EQ(whole.error(), "");
    RecordReplay capped(record.size() - 1);
    replayRecordText(record, capped);
    EXPECT_EQ(capped.error(),
              "line 4: the game is larger than " + std::to_string(record.size() - 1) + " bytes");
    EXPECT_GE(kMaxRecordBytes, 64u * 1024 * 1024);
}

// What the window is told about a record it could not load: missing, unread (the system failed,
// the file may be fine) or refused (read, and no record).
TEST(RecordFaults, SayWhetherTheFileWasMissingUnreadOrRefused) {
    ScratchFolder folder;
    const std::string path = folder / "game.tarnivel";
    EXPECT_EQ(loadRecordFile(path).fault, LoadedRecord::Fault::Missing);
    put(path, unfinishedRecord());
    EXPECT_EQ(loadRecordFile(path).fault, LoadedRecord::Fault::None);
    // The read itself fails: the open, the fstat and the read are calls 0, 1 and 2.
    class FailingRead final : public FileCalls {
    public:
        ssize_t read(int, void*, std::size_t) override {
            errno = EIO;
            return -1;
        }
    } failingRead;
    const LoadedRecord unread = loadRecordFile(path, failingRead);
    EXPECT_EQ(unread.fault, LoadedRecord::Fault::Unread);
    EXPECT_NE(unread.error.find("Input/output error"), std::string::npos) << unread.error;
    put(path, unfinishedRecord() + "{\"event\":\"start\"}\n");
    EXPECT_EQ(loadRecordFile(path).fault, LoadedRecord::Fault::Refused);
    put(path, std::string(kMaxRecordBytes + 1, ' '));
    EXPECT_EQ(loadRecordFile(path).fault, LoadedRecord::Fault::Refused);
}

TEST(MoveAside, RenamesUnderAFreeNameNeverOverAnother) {
    ScratchFolder folder;
    const std::string path = folder / kAutosaveName;
    put(path, "one");
    std::string movedTo;
    ASSERT_TRUE(moveAside(path, ".unreadable-x", movedTo).ok());
    EXPECT_EQ(movedTo, path + ".unreadable-x");
    put(path, "two");
    ASSERT_TRUE(moveAside(path, ".unreadable-x", movedTo).ok());
    EXPECT_EQ(movedTo, path + ".unreadable-x-2");
    EXPECT_EQ(contentsOf(path + ".unreadable-x"), "one");
    EXPECT_EQ(contentsOf(path + ".unreadable-x-2"), "two");
    EXPECT_FALSE(fs::exists(path));
}

// A save killed before its rename leaves its temporary file: removed at the next start, and
// nothing else is.
TEST(LeftoverTemporaries, AreRemovedAndNothingElse) {
    ScratchFolder folder;
    const std::string path = folder / kAutosaveName;
    put(path, "the game");
    put(folder / ".last-game.tarnivel.123.0.tmp", "half a game");
    put(folder / ".last-game.tarnivel.9.41.tmp", "");
    put(folder / "last-game.tarnivel.unreadable-x", "kept");
    put(folder / ".other.tarnivel.1.0.tmp", "someone else's");
    fs::create_directory(folder / ".last-game.tarnivel.1.1.tmp");
    removeLeftoverTemporaries(path);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{".last-game.tarnivel.1.1.tmp", ".other.tarnivel.1.0.tmp",
                                        "last-game.tarnivel", "last-game.tarnivel.unreadable-x"}));
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here, so a loader
// that did so would hang the test. The empty name stands for the folder itself.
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

// Each refusal for its own reason: a line the writer never writes is not read as some other line.
TEST(JsonLine, RefusesEachBadFormForItsReason) {
    struct Case {
        const char* line;
        const char* why;
    };
    for (const Case& c :
         {Case{R"({"cell":07})", "a leading zero"}, Case{R"({"cell":-07})", "a leading zero"},
          Case{R"({"cell":[1,00]})", "a leading zero"}, Case{R"({"a":"\udc00"})", "a bad escape"},
          Case{R"({"a":"x\udfffy"})", "a bad escape"}, Case{R"({"a":"\ud800"})", "a bad escape"},
          Case{R"({"a":"\ud800\u0041"})", "a bad escape"},
          Case{R"({"a":"\ud800\ud800"})", "a bad escape"},
          Case{"{\"a\":\"\xed\xb0\x80\"}", "not UTF-8"}}) {
        std::string error;
        EXPECT_FALSE(parseJsonLine(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << ": " << error;
    }
}

// The limits hold at their values: a string of 4096 bytes (as read, escapes decoded) and a line
// of 16384 bytes are read, one byte more is refused.
TEST(JsonLine, HoldsItsLimitsAtTheirValues) {
    const auto stringOf = [](const std::string& text) { return "{\"a\":\"" + text + "\"}"; };
    const auto lineOf = [](std::size_t size) {
        return "{\"a\":1" + std::string(size - 7, ' ') + "}";
    };
    struct Case {
        std::string line;
        bool read;
        const char* why;
    };
    std::string e2048;
    for (int i = 0; i < 2048; ++i) {
        e2048 += "\\u00e9";
    }
    for (const Case& c :
         {Case{stringOf(std::string(4096, 'x')), true, ""},
          Case{stringOf(std::string(4097, 'x')), false, "a string too long"},
          Case{stringOf(e2048), true, ""}, Case{stringOf(e2048 + "x"), false, "a string too long"},
          Case{lineOf(16384), true, ""}, Case{lineOf(16385), false, "a line too long"}}) {
        SCOPED_TRACE(std::to_string(c.line.size()) + " bytes");
        std::string error;
        const auto object = parseJsonLine(c.line, error);
        EXPECT_EQ(object.has_value(), c.read) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// Each call of every save failing in turn: the autosave holds the record before the step or the
// record after it, whole, and never anything else.
TEST(Autosave, AFailureAtAnyCallOfASaveLeavesTheLastRecordWhole) {
    VirtualSessionLoop loop(3);
    RecordKeeper plain;
    KeptView view(plain);
    XoshiroRandom random(3);
    TurnController controller(view, loop, random);
    view.setController(&controller);
    view.setEntries(kTwoPeople);
    controller.onStart();
    loop.run();
    const std::string before = plain.text();
    controller.onTileDropped(8, controller.state().currentSeat, 3);
    loop.run();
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
    // A save that wrote through the link would change the target; one that renamed a new file over
    // it would leave the target alone but lose the link. The two checks cover one way each.
    EXPECT_EQ(contentsOf(target), "theirs");
    EXPECT_TRUE(fs::is_symlink(path));
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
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
    // Empty if the variable was not set at all, which the destructor restores by unsetting it; a
    // variable set to an empty text is put back as such.
    std::optional<std::string> m_old;
};

TEST(StateFolder, FollowsXdgStateHomeThenHome) {
    const ScopedVariable home("HOME", "/h");
    {
        const ScopedVariable state("XDG_STATE_HOME", "/s");
        EXPECT_EQ(stateFolder(), "/s/tarnivel");
    }
    {
        // Not UTF-8: the bytes as they are.
        const ScopedVariable state("XDG_STATE_HOME", "/s\xe9");
        EXPECT_EQ(stateFolder(), "/s\xe9/tarnivel");
    }
    const ScopedVariable state("XDG_STATE_HOME", "relative");
    EXPECT_EQ(stateFolder(), "/h/.local/state/tarnivel");
}

TEST(StateFolder, IsCreatedWithItsParentsOrTheReasonGiven) {
    ScratchFolder folder;
    EXPECT_TRUE(makeFolders(folder / "a/b/tarnivel").ok());
    EXPECT_TRUE(fs::is_directory(folder / "a/b/tarnivel"));
    put(folder / "file", "x");
    // A regular file stands where a parent folder is needed. The expected text is also the start
    // of the full path, so a message naming either one passes.
    const FileResult result = makeFolders(folder / "file/tarnivel");
    EXPECT_NE(result.error.find(folder / "file"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace tarnivel
