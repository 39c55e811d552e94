#include "ui/desktop/qt_session_loop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "seams/clock.h"

namespace tarnivel {

namespace {

// The longest a timer sleeps before it looks at the clock again, in milliseconds, so that a
// clock that does not run with real time is followed closely enough.
constexpr int kLookEveryMs = 10;

}  // namespace

QtSessionLoop::QtSessionLoop(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
}

QtSessionLoop::~QtSessionLoop() {
    cancelWork();
}

double QtSessionLoop::now() {
    return m_clock.now();
}

std::uint64_t QtSessionLoop::seed() {
    return m_clock.seed();
}

void QtSessionLoop::startTimer(double seconds, std::function<void()> fire) {
    m_fire = std::move(fire);
    m_deadline = m_clock.now() + std::max(seconds, 0.0);
    // Even a timer of no time fires from the event loop, never inside the call that starts it.
    m_timer.start(waitMs(seconds));
}

int QtSessionLoop::waitMs(double seconds) {
    // Rounded up, so that a real clock has always reached the deadline when the timer fires.
    return std::clamp(static_cast<int>(std::ceil(seconds * 1000.0)), 0, kLookEveryMs);
}

void QtSessionLoop::stopTimer() {
    m_timer.stop();
    m_fire = {};
}

void QtSessionLoop::look() {
    if (!m_fire) {
        return;
    }
    const double left = m_deadline - m_clock.now();
    if (left <= 0) {
        std::exchange(m_fire, {})();
        return;
    }
    m_timer.start(std::max(waitMs(left), 1));
}

void QtSessionLoop::startWork(Work work, std::function<void()> done) {
    cancelWork();
    m_stop = false;
    m_thread = std::thread(
        [this, work = std::move(work), done = std::move(done), number = m_work]() mutable {
            work(m_stop);
            // An end that arrives after the loop is gone is dropped with its inbox.
            m_inbox.post([this, done = std::move(done), number] {
                if (number != m_work) {
                    return;
                }
                m_thread.join();
                done();
            });
        });
}

void QtSessionLoop::cancelWork() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    ++m_work;
}

}  // namespace tarnivel
