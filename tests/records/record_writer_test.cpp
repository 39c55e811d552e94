// The record writer: writes land in the order asked for, the last one always; the caller never
// waits on a slow disk; a finish waits for every write, and a failure reaches its caller. Runs
// under ThreadSanitizer too.
#include "records/record_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace tarnivel {
namespace {

using testing::contentsOf;
using testing::ScratchFolder;

// The real calls, but every fsync of a file waits until the gate is opened, as a disk that takes
// its time does, and what each write wrote first is noted.
class GatedFileCalls final : public FileCalls {
public:
    ssize_t write(int fd, const void* data, std::size_t size) override {
        {
            const std::lock_guard lock(m_mutex);
            m_written.emplace_back(static_cast<const char*>(data), size);
        }
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
        return FileCalls::fsync(fd);
    }
    void open() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Waits until a write is held at its fsync.
    void awaitHeldWrite() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }
    std::vector<std::string> written() {
        const std::lock_guard lock(m_mutex);
        return m_written;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
    std::vector<std::string> m_written;
};

TEST(RecordWriter, WritesInTheOrderAskedForTheLastAlwaysLandingWhileTheCallerGoesOn) {
    ScratchFolder folder;
    const std::string path = folder / "game";
    GatedFileCalls calls;
    std::vector<std::string> results;
    std::mutex resultsMutex;
    {
        RecordWriter writer(calls);
        writer.write(path, "step 0\n");
        calls.awaitHeldWrite();
        // The first write waits on the disk; every later one is asked for meanwhile, without
        // waiting (this thread would never get here otherwise, the gate being shut).
        for (int step = 1; step <= 50; ++step) {
            writer.write(path, "step " + std::to_string(step) + "\n", [&](const FileResult& r) {
                const std::lock_guard lock(resultsMutex);
                results.push_back(r.error);
            });
        }
        writer.write(folder / "other", "saved as\n");
        EXPECT_TRUE(writer.busy());
        EXPECT_FALSE(writer.waitUntilIdle(std::chrono::milliseconds(1)));
        calls.open();
        EXPECT_TRUE(writer.waitUntilIdle(std::chrono::seconds(60)));
        EXPECT_FALSE(writer.busy());
    }
    EXPECT_EQ(contentsOf(path), "step 50\n");
    EXPECT_EQ(contentsOf(folder / "other"), "saved as\n");
    // The writes that ran are in step order: a later step is never followed by an earlier one.
    int last = -1;
    for (const std::string& text : calls.written()) {
        if (text.rfind("step ", 0) == 0) {
            const int step = std::stoi(text.substr(5));
            EXPECT_GT(step, last) << text;
            last = step;
        }
    }
    EXPECT_EQ(last, 50);
    // The steps overtaken while they waited were never written; the last one was, and said so.
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), "");
    EXPECT_LT(calls.written().size(), 50u);
}

TEST(RecordWriter, AFinishWaitsForTheLastWriteAndLaterWritesRunAtOnce) {
    ScratchFolder folder;
    const std::string path = folder / "game";
    GatedFileCalls calls;
    RecordWriter writer(calls);
    writer.write(path, "first\n");
    writer.write(path, "last\n");
    calls.open();
    writer.finish();
    EXPECT_EQ(contentsOf(path), "last\n");
    FileResult after{"not called"};
    writer.write(path, "after the finish\n", [&](const FileResult& r) { after = r; });
    EXPECT_TRUE(after.ok()) << after.error;
    EXPECT_EQ(contentsOf(path), "after the finish\n");
}

TEST(RecordWriter, AFailedWriteReachesItsCallerAndLeavesTheFileAsItWas) {
    ScratchFolder folder;
    testing::put(folder / "game", "kept\n");
    RecordWriter writer;
    FileResult result;
    // A folder that does not exist: no temporary file can be made.
    writer.write(folder / "missing/game", "lost\n", [&](const FileResult& r) { result = r; });
    writer.finish();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("missing/game"), std::string::npos) << result.error;
    EXPECT_EQ(contentsOf(folder / "game"), "kept\n");
}

}  // namespace
}  // namespace tarnivel
