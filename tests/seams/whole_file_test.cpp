// Whole-file writes and checked reads: every failing step leaves the old file whole and nothing
// else behind, and what is not a regular file is never replaced or read.
#include "seams/whole_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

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
        EXPECT_TRUE(calls.openDescriptors().empty()) << calls.openDescriptors().size();
    }
    // The writes were short, so there were many; every one of them was failed once.
    EXPECT_GT(failAt, static_cast<int>(content.size()));
}

// The real calls, each written down as "call path" with the path the descriptor was opened on,
// so that a test can see in which order the data and the names reach the disk.
class JournalingCalls final : public FileCalls {
public:
    const std::vector<std::string>& journal() const { return m_journal; }
    // Where `entry` stands in the journal, the last time when `last`; -1 when it is not there.
    int where(const std::string& entry, bool last = false) const {
        int found = -1;
        for (std::size_t i = 0; i < m_journal.size() && (last || found < 0); ++i) {
            if (m_journal[i] == entry) {
                found = static_cast<int>(i);
            }
        }
        return found;
    }

    int open(const char* path, int flags, mode_t mode) override {
        const int fd = FileCalls::open(path, flags, mode);
        if (fd >= 0) {
            m_paths[fd] = path;
        }
        m_journal.push_back(std::string("open ") + path);
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        m_journal.push_back("write " + m_paths[fd]);
        return FileCalls::write(fd, data, std::min<std::size_t>(size, 3));
    }
    int fsync(int fd) override {
        m_journal.push_back("fsync " + m_paths[fd]);
        return FileCalls::fsync(fd);
    }
    int close(int fd) override {
        m_journal.push_back("close " + m_paths[fd]);
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        m_journal.push_back(std::string("rename ") + from);
        return FileCalls::rename(from, to);
    }

private:
    std::vector<std::string> m_journal;
    std::map<int, std::string> m_paths;
};

// A power cut keeps only what was flushed: the data is flushed before the new file takes the
// old one's name, and the folder, which holds the name, after.
TEST(WholeFileWrite, FlushesTheDataBeforeTheRenameAndTheFolderAfterIt) {
    ScratchFolder folder;
    const std::string path = folder / "game.tarnivel";
    put(path, "old");
    JournalingCalls calls;
    ASSERT_TRUE(writeWholeFile(path, "the new record", calls).ok());
    ASSERT_EQ(contentsOf(path), "the new record");
    const std::vector<std::string>& journal = calls.journal();
    const auto renamed = std::find_if(journal.begin(), journal.end(), [](const std::string& e) {
        return e.rfind("rename ", 0) == 0;
    });
    ASSERT_NE(renamed, journal.end());
    const std::string temporary = renamed->substr(7);
    SCOPED_TRACE(::testing::PrintToString(journal));
    const int rename = static_cast<int>(renamed - journal.begin());
    const int lastWrite = calls.where("write " + temporary, true);
    const int dataFlushed = calls.where("fsync " + temporary, true);
    ASSERT_GE(lastWrite, 0);
    EXPECT_GT(dataFlushed, lastWrite);
    EXPECT_LT(dataFlushed, calls.where("close " + temporary, true));
    EXPECT_LT(calls.where("close " + temporary, true), rename);
    const std::string where = path.substr(0, path.find_last_of('/'));
    EXPECT_GT(calls.where("open " + where, true), rename);
    EXPECT_GT(calls.where("fsync " + where, true), calls.where("open " + where, true));
    EXPECT_GT(calls.where("close " + where, true), calls.where("fsync " + where, true));
}

// Someone else's file, or a link to one, already at the name of the temporary file: it is left
// as it is and another name is taken.
TEST(WholeFileWrite, NeverOpensWhatIsAlreadyAtTheTemporarysName) {
    class CrowdedCalls final : public FileCalls {
    public:
        CrowdedCalls(std::string outside, bool link)
            : m_outside(std::move(outside)), m_link(link) {}
        std::string taken;

        int open(const char* path, int flags, mode_t mode) override {
            if (taken.empty() && (flags & O_CREAT) != 0) {
                taken = path;
                if (m_link) {
                    EXPECT_EQ(::symlink(m_outside.c_str(), path), 0);
                } else {
                    put(path, "theirs");
                }
            }
            return FileCalls::open(path, flags, mode);
        }

    private:
        std::string m_outside;
        bool m_link;
    };
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        ScratchFolder folder;
        const std::string path = folder / "game.tarnivel";
        put(folder / "outside", "outside");
        CrowdedCalls calls(folder / "outside", link);
        ASSERT_TRUE(writeWholeFile(path, "new", calls).ok());
        EXPECT_EQ(contentsOf(path), "new");
        ASSERT_FALSE(calls.taken.empty());
        EXPECT_EQ(fs::is_symlink(calls.taken), link);
        EXPECT_EQ(contentsOf(calls.taken), link ? "outside" : "theirs");
        EXPECT_EQ(contentsOf(folder / "outside"), "outside");
        EXPECT_EQ(folder.names().size(), 3u);
    }
}

// A signal that interrupts a write or a read before it moves any byte is no failure: the call
// is made again.
class InterruptedCalls final : public FileCalls {
public:
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return interrupted() ? -1 : FileCalls::write(fd, data, std::min<std::size_t>(size, 5));
    }
    ssize_t read(int fd, void* data, std::size_t size) override {
        return interrupted() ? -1 : FileCalls::read(fd, data, std::min<std::size_t>(size, 5));
    }

private:
    bool interrupted() {
        if (m_count++ % 2 == 0) {
            errno = EINTR;
            return true;
        }
        return false;
    }
    int m_count = 0;
};

TEST(WholeFileWrite, AnInterruptedCallIsMadeAgain) {
    ScratchFolder folder;
    const std::string path = folder / "game.tarnivel";
    const std::string content = "{\"event\":\"start\"}\n{\"event\":\"move\"}\n";
    InterruptedCalls calls;
    const FileResult written = writeWholeFile(path, content, calls);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(contentsOf(path), content);
    std::string read;
    const FileResult got = readRegularFile(path, 1000, read, calls);
    ASSERT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(read, content);
    const FileResult out = writeToDescriptor(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC),
                                             "out", "more", calls);
    EXPECT_TRUE(out.ok()) << out.error;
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
    FaultyCalls calls(INT_MAX, 0);
    ASSERT_TRUE(readRegularFile(folder / "game", 18, content, calls).ok());
    EXPECT_EQ(content, "line one\nline two\n");
    EXPECT_TRUE(calls.openDescriptors().empty());
}

// Every call of a read failing in turn: the content is all of the file or nothing, and no
// descriptor is left open, whatever the read came to. (A failing close of the read descriptor,
// once all was read, loses nothing.)
TEST(RegularFileRead, AFailureAtAnyCallLeavesNoDescriptorOpen) {
    ScratchFolder folder;
    const std::string content = "line one\nline two\nline three\n";
    put(folder / "game", content);
    int failures = 0;
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE("call " + std::to_string(failAt) + " fails");
        FaultyCalls calls(failAt, EIO);
        std::string read = "stale";
        const FileResult result = readRegularFile(folder / "game", 1000, read, calls);
        EXPECT_TRUE(calls.openDescriptors().empty());
        EXPECT_EQ(read, result.ok() ? content : "");
        failures += result.ok() ? 0 : 1;
        if (failAt >= calls.calls()) {
            EXPECT_TRUE(result.ok()) << result.error;
            break;
        }
    }
    // The reads were short, so there were many; each of them failed the read.
    EXPECT_GT(failures, 6);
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
        FaultyCalls calls(INT_MAX, 0);
        const FileResult result = readRegularFile(c.path, 99, content, calls);
        EXPECT_TRUE(calls.openDescriptors().empty());
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_TRUE(content.empty());
    }
}

}  // namespace
}  // namespace tarnivel
