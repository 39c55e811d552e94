/*
 * Plays timers and work on one thread, on time that is only counted. Started work runs inline and
 * leaves its end in the event queue; run() empties that queue, fires the one timer, which moves
 * time on, and starts over. An end is called from the queue, so startWork() returns before it.
 */
#include "flow/session_loop.h"

#include <utility>

namespace tarnivel {

std::uint64_t VirtualSessionLoop::seed() {
    // Whole microseconds of virtual time, so that equal times give equal seeds.
    const auto micros = static_cast<std::uint64_t>(m_now * 1e6 + 0.5);
    return m_seedBase * 0x9E3779B97F4A7C15ULL + micros;
}

void VirtualSessionLoop::startTimer(double seconds, std::function<void()> fire) {
    m_timer = Timer{seconds > 0 ? seconds : 0, std::move(fire)};
}

void VirtualSessionLoop::stopTimer() {
    m_timer.reset();
}

void VirtualSessionLoop::startWork(Work work, std::function<void()> done) {
    cancelWork();
    m_heldWork.emplace(std::move(work), std::move(done));
    if (!m_holdWork) {
        finishWork();
    }
}

void VirtualSessionLoop::cancelWork() {
    m_heldWork.reset();
    ++m_work;
}

bool VirtualSessionLoop::finishWork() {
    if (!m_heldWork) {
        return false;
    }
    auto [work, done] = std::move(*m_heldWork);
    m_heldWork.reset();
    const std::atomic<bool> stop = false;
    work(stop);
    // cancelWork() raises m_work, so an end queued as number 3 finds 4 here after a cancel and is
    // dropped.
    m_events.push_back([this, number = m_work, done = std::move(done)] {
        if (number == m_work) {
            done();
        }
    });
    return true;
}

bool VirtualSessionLoop::handleEvents() {
    bool handled = false;
    while (!m_events.empty()) {
        const auto event = std::move(m_events.front());
        m_events.pop_front();
        event();
        handled = true;
    }
    return handled;
}

bool VirtualSessionLoop::fireTimer() {
    if (!m_timer) {
        return false;
    }
    // Taken out first, so that fire() can start the next timer without losing it.
    Timer timer = std::move(*m_timer);
    m_timer.reset();
    advance(timer.seconds);
    timer.fire();
    return true;
}

void VirtualSessionLoop::run(double seconds) {
    const double end = m_now + seconds;
    for (;;) {
        handleEvents();
        if (!m_timer || (seconds < kForever && m_now + m_timer->seconds > end)) {
            return;
        }
        fireTimer();
    }
}

}  // namespace tarnivel
