// A session loop on virtual time whose work runs on a real thread, as the window's does: its end
// is posted back from that thread, and the loop waits for it when nothing else is waiting. For
// the tests of the computer's turn, under ThreadSanitizer too.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "flow/session_loop.h"

namespace tarnivel::testing {

class ThreadedLoop final : public SessionLoop {
public:
    ~ThreadedLoop() override { cancelWork(); }

    double now() override { return m_now; }
    std::uint64_t seed() override { return static_cast<std::uint64_t>(m_now * 1e6 + 0.5); }
    void startTimer(double seconds, std::function<void()> fire) override {
        m_timer = Timer{seconds > 0 ? seconds : 0, std::move(fire)};
    }
    void stopTimer() override { m_timer.reset(); }
    void startWork(Work work, std::function<void()> done) override {
        cancelWork();
        m_stop = false;
        m_running = true;
        m_thread = std::thread(
            [this, work = std::move(work), done = std::move(done), number = m_work]() mutable {
                work(m_stop);
                const std::lock_guard lock(m_mutex);
                m_posted.push_back([this, done = std::move(done), number] {
                    if (number == m_work) {
                        m_thread.join();
                        m_running = false;
                        done();
                    }
                });
                m_arrived.notify_all();
            });
    }
    void cancelWork() override {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        m_running = false;
        ++m_work;
        const std::lock_guard lock(m_mutex);
        m_posted.clear();
    }

    // Handles what has arrived; when nothing has and work runs, waits for its end; else fires
    // the timer, unless it lies beyond `seconds` from now. False when nothing was left to do.
    bool step(double seconds = 1e300) {
        std::function<void()> event;
        {
            std::unique_lock lock(m_mutex);
            if (m_posted.empty() && m_running && (!m_timer || m_timer->seconds > 0)) {
                m_arrived.wait(lock, [this] { return !m_posted.empty(); });
            }
            if (!m_posted.empty()) {
                event = std::move(m_posted.front());
                m_posted.pop_front();
            }
        }
        if (event) {
            event();
            return true;
        }
        if (!m_timer || m_timer->seconds > seconds) {
            return false;
        }
        Timer timer = std::move(*m_timer);
        m_timer.reset();
        m_now += timer.seconds;
        timer.fire();
        return true;
    }
    // Steps until nothing is left, or until the next timer lies beyond `seconds` from the start.
    void run(double seconds = 1e300) {
        const double end = m_now + seconds;
        while (step(end - m_now)) {
        }
    }

private:
    struct Timer {
        double seconds;
        std::function<void()> fire;
    };

    double m_now = 0;
    std::optional<Timer> m_timer;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    bool m_running = false;
    std::uint64_t m_work = 0;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::function<void()>> m_posted;
};

}  // namespace tarnivel::testing
