// Whole-file writes on a thread of their own, so that the window never waits on the disk: the
// autosave after every step and Save Game go through here, in the order they were asked for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "seams/whole_file.h"

namespace tarnivel {

class RecordWriter {
public:
    // Called on the writer's thread once a write has landed or failed.
    using Done = std::function<void(const FileResult&)>;

    // `calls` must outlive the writer; every write makes its system calls through it.
    explicit RecordWriter(FileCalls& calls = systemFileCalls());
    // Waits for every write asked for (see finish).
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Asks for `text` to be written whole to `path` (see writeWholeFile), after every write asked
    // for before. A write of the same `path` that is still waiting is dropped, without its
    // `done`: this one holds everything it would have written, so the file goes from one whole
    // step to a later one and the last one asked for always lands.
    void write(std::string path, std::string text, Done done = {});

    // Waits until every write asked for has ended, at most `limit`. True when none is left.
    bool waitUntilIdle(std::chrono::milliseconds limit);
    // Waits as long as the writes take, then ends the thread. Later writes run on the caller's
    // thread.
    void finish();
    // Whether a write is waiting or running.
    bool busy() const;

private:
    struct Job {
        std::string path;
        std::string text;
        Done done;
    };
    void run();

    FileCalls& m_calls;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_running = false;
    bool m_stopping = false;
    // Set by the thread as it ends.
    bool m_finished = false;
    std::thread m_thread;
};

}  // namespace tarnivel
