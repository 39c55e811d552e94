// The game session's loop in the window: its timers are Qt timers on the window's thread, its
// work runs on a thread of its own, and the work's end comes back through an inbox.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "flow/session_loop.h"
#include "ui/desktop/call_inbox.h"

namespace tarnivel {

class Clock;

class QtSessionLoop final : public QObject, public SessionLoop {
public:
    // Keeps time by `clock`, which must outlive the loop: a timer fires once the clock has
    // moved on by its time, looked at every few hundredths of a second at most.
    explicit QtSessionLoop(Clock& clock, QObject* parent = nullptr);
    ~QtSessionLoop() override;
    QtSessionLoop(const QtSessionLoop&) = delete;
    QtSessionLoop& operator=(const QtSessionLoop&) = delete;

    double now() override;
    std::uint64_t seed() override;
    void startTimer(double seconds, std::function<void()> fire) override;
    void stopTimer() override;
    void startWork(Work work, std::function<void()> done) override;
    void cancelWork() override;

private:
    void look();
    static int waitMs(double seconds);

    Clock& m_clock;
    QTimer m_timer;
    double m_deadline = 0;
    std::function<void()> m_fire;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    // The number of the work started last; an end posted by older work is dropped.
    std::uint64_t m_work = 0;
    // Where the work's end comes back to the window's thread.
    CallInbox m_inbox;
};

}  // namespace tarnivel
