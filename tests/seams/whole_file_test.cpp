// Whole-file writes and checked reads: every failing step leaves the old file whole and nothing
// else behind, and what is not a regular file is never replaced or read.
#include "seams/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/faulty_file_calls.h"
#include "support/scratch_folder.h"

namespace tarnivel {
namespace {

namespace fs = std::filesystem;

using testing::contentsOf;
using testing::put;
using testing::ScratchFolder;
using FaultyCalls = testing::FaultyFileCalls;

TEST(WholeFileWrite, WritesANewFileAndReplacesAnOldOne) {
    ScratchFolder folder;
    const std::string path = folder / "record.tarnivel";
    ASSERT_TRUE(writeWholeFile(path, "first").ok());
    EXPECT_EQ(contentsOf(path), "first");
    ASSERT_TRUE(writeWholeFile(path, "second, longer").ok());
    EXPECT_EQ(contentsOf(path), "second, longer");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"record.tarnivel"});
}

// Every call of the write failing in turn, until a run in which none fails: the old file stays
// exactly as it was and no temporary file is left, and the message names the file and the reason.
TEST(WholeFileWrite, AFailureAtAnyStepLeavesTheOldFileWholeAndNothingElse) {
    const std::string content = "{\"event\":\"start\"}\n{\"event\":\"move\"}\n";
    int failAt = 0;
    for (;; ++failAt) {
        SCOPED_TRACE("call " + std::to_string(failAt) + " fails");
        ScratchFolder folder;
        const std::string path = folder / "game.tarnivel";
        put(path, "old record\n");
        FaultyCalls calls(failAt, ENOSPC);
        const FileResult result = writeWholeFile(path, content, calls);
        if (failAt >= calls.calls()) {
            ASSERT_TRUE(result.ok()) << result.error;
            EXPECT_EQ(contentsOf(path), content);
            break;
        }
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
        // A failure after the rename (flushing the folder) comes with the new file in place.
        const std::string left = contentsOf(path);
        EXPECT_TRUE(left == "old record\n" || left == content) << left;
        if (left == "old record\n") {
            EXPECT_NE(result.error.find(std::strerror(ENOSPC)), std::string::npos) << result.error;
        }
        EXPECT_EQ(folder.names(), std::vector<std::string>{"game.tarnivel"});
    }
    // The writes were short, so there were many; every one of them was failed once.
    EXPECT_GT(failAt, static_cast<int>(content.size()));
}

TEST(WholeFileWrite, RefusesWhatIsNotARegularFileAndLeavesItAsItIs) {
    ScratchFolder folder;
    put(folder / "target", "someone else's file");
    ASSERT_EQ(::symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");

    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"link", "symbolic link"}, Case{"fifo", "not a regular file"},
                          Case{"folder", "not a regular file"}}) {
        SCOPED_TRACE(c.name);
        const FileResult result = writeWholeFile(folder / c.name, "new");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(folder / c.name), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(contentsOf(folder / "target"), "someone else's file");
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_TRUE(fs::is_directory(folder / "folder"));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"fifo", "folder", "link", "target"}));
}

TEST(WholeFileWrite, NamesTheReasonWhenTheFolderCannotBeWritten) {
    ScratchFolder folder;
    const FileResult missing = writeWholeFile(folder / "no-such-folder/game.tarnivel", "x");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find(std::strerror(ENOENT)), std::string::npos) << missing.error;
    EXPECT_FALSE(writeWholeFile("", "x").ok());
}

TEST(RegularFileRead, ReadsAWholeFileWithinItsCap) {
    ScratchFolder folder;
    put(folder / "game", "line one\nline two\n");
    std::string content;
    ASSERT_TRUE(readRegularFile(folder / "game", 18, content).ok());
    EXPECT_EQ(content, "line one\nline two\n");
}

TEST(RegularFileRead, RefusesWithoutBlockingWhatItMustNotRead) {
    ScratchFolder folder;
    put(folder / "large", std::string(100, 'x'));
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");

    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c : {Case{folder / "large", "larger than 99 bytes"},
                          Case{folder / "fifo", "not a regular file"},
                          Case{folder / "folder", "not a regular file"},
                          Case{folder / "missing", std::strerror(ENOENT)},
                          Case{"/dev/zero", "not a regular file"}}) {
        SCOPED_TRACE(c.path);
        std::string content = "stale";
        const FileResult result = readRegularFile(c.path, 99, content);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_TRUE(content.empty());
    }
}

}  // namespace
}  // namespace tarnivel
