// What the game session needs of the program's event loop: time, timers, and work done away
// from the session's thread whose end comes back to it as an event. The window's loop runs them
// on Qt's event loop; the self-play tool and the tests run them on virtual time.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace tarnivel {

class SessionLoop {
public:
    // Work done away from the session's thread; it should end soon after `stop` becomes true.
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    virtual ~SessionLoop() = default;

    // Seconds since an arbitrary start; never goes back.
    virtual double now() = 0;
    // A seed taken from the current time.
    virtual std::uint64_t seed() = 0;
    // Calls `fire` on the session's thread once `seconds` have passed (at once for none). The
    // session waits on one timer at a time: starting one drops the one waiting.
    virtual void startTimer(double seconds, std::function<void()> fire) = 0;
    // Drops the timer waiting, if any.
    virtual void stopTimer() = 0;
    // Runs `work` away from the session's thread, then `done` on the session's thread, as an
    // event of its own. One piece of work at a time: starting one cancels the one running.
    virtual void startWork(Work work, std::function<void()> done) = 0;
    // Asks the work running to stop, waits until it has, and drops its `done`. Afterwards
    // nothing the work touched is touched again.
    virtual void cancelWork() = 0;
};

// A session loop on virtual time, for the self-play tool, benchmarks and tests: time moves only
// when the loop runs out of events and fires its timer, by exactly the timer's time, and work
// runs inline when it is started (or, held, when the caller says), so that the same seed always
// gives the same game, with no real waiting.
class VirtualSessionLoop final : public SessionLoop {
public:
    // `seedBase` is mixed with the whole microseconds of virtual time into every seed.
    explicit VirtualSessionLoop(std::uint64_t seedBase = 0) : m_seedBase(seedBase) {}

    double now() override { return m_now; }
    std::uint64_t seed() override;
    void startTimer(double seconds, std::function<void()> fire) override;
    void stopTimer() override;
    void startWork(Work work, std::function<void()> done) override;
    void cancelWork() override;

    // While held, work started waits until finishWork() runs it.
    void holdWork(bool held) { m_holdWork = held; }
    // Runs the held work, if any, and queues its end. True when there was some.
    bool finishWork();
    bool workWaiting() const { return m_heldWork.has_value(); }
    bool timerWaiting() const { return m_timer.has_value(); }
    // The time left on the timer waiting; 0 when none is.
    double timerLeft() const { return m_timer ? m_timer->seconds : 0; }

    // Handles the events waiting, oldest first, without moving time. True when one was handled.
    bool handleEvents();
    // Fires the timer waiting, moving time on by its time. True when there was one.
    bool fireTimer();
    // Handles the events waiting, then fires the timer, moving time on by its time, and so on
    // until nothing is waiting but held work; or until `seconds` of virtual time would be
    // passed by the next timer (a timer beyond them stays waiting, and time stops there).
    void run(double seconds = kForever);
    // Moves time on by `seconds` without firing anything.
    void advance(double seconds) {
        if (seconds > 0) {
            m_now += seconds;
        }
    }

    static constexpr double kForever = 1e300;

private:
    struct Timer {
        double seconds;
        std::function<void()> fire;
    };

    std::uint64_t m_seedBase;
    double m_now = 0;
    std::optional<Timer> m_timer;
    std::deque<std::function<void()>> m_events;
    bool m_holdWork = false;
    std::optional<std::pair<Work, std::function<void()>>> m_heldWork;
    // The number of the work started last; an end queued by older work is dropped.
    std::uint64_t m_work = 0;
};

}  // namespace tarnivel
