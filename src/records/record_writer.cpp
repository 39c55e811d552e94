/*
 * Queues whole-file writes and runs them one at a time on a worker thread. Callers and worker
 * share the queue and its flags under one mutex, with one condition variable to wake the worker
 * and one to announce idleness. Once finish has drained the queue and the worker has ended, write
 * does the work on the calling thread.
 */
#include "records/record_writer.h"

#include <algorithm>
#include <utility>

namespace tarnivel {

// The thread starts inside this initializer and uses the mutex, queue and flags at once, so
// m_thread must stay the last member declared.
RecordWriter::RecordWriter(FileCalls& calls) : m_calls(calls), m_thread([this] { run(); }) {}

RecordWriter::~RecordWriter() {
    finish();
}

void RecordWriter::write(std::string path, std::string text, Done done) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_finished) {
            const auto same = std::find_if(m_jobs.begin(), m_jobs.end(),
                                           [&](const Job& job) { return job.path == path; });
            // The replacement goes to the back, not into the old place: with A, B waiting, a new A
            // leaves B, A. A job already running has left the queue and is not found here.
            if (same != m_jobs.end()) {
                m_jobs.erase(same);
            }
            m_jobs.push_back(Job{std::move(path), std::move(text), std::move(done)});
            m_wake.notify_one();
            return;
        }
    }
    const FileResult result = writeWholeFile(path, text, m_calls);
    if (done) {
        done(result);
    }
}

bool RecordWriter::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, limit, [this] { return m_jobs.empty() && !m_running; });
}

bool RecordWriter::busy() const {
    std::lock_guard lock(m_mutex);
    return !m_jobs.empty() || m_running;
}

void RecordWriter::finish() {
    {
        std::lock_guard lock(m_mutex);
        // A thread can be joined only once, so a repeated call, such as the destructor's after an
        // explicit finish, ends here.
        if (m_stopping) {
            return;
        }
        m_stopping = true;
        m_wake.notify_one();
    }
    // Joined with the mutex released, because run needs it to drain the queue and end.
    m_thread.join();
}

void RecordWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
        if (m_jobs.empty()) {
            // Stopping, with every write done: from now on writes run on their caller's thread.
            m_finished = true;
            m_idle.notify_all();
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        // Unlocked for the write and its callback, so other threads can queue meanwhile and `done`
        // may itself call write. m_running stays true until both are over, which keeps
        // waitUntilIdle waiting for the callback too.
        lock.unlock();
        const FileResult result = writeWholeFile(job.path, job.text, m_calls);
        if (job.done) {
            job.done(result);
        }
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) {
            m_idle.notify_all();
        }
    }
}

}  // namespace tarnivel
