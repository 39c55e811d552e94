#include "ui/desktop/watched_clock.h"

#include <algorithm>

namespace tarnivel {

namespace {

// How often a pause looks at the display, in seconds.
constexpr double kLookEvery = 0.05;

}  // namespace

void WatchedClock::pause(double seconds) {
    const double end = m_real.now() + seconds;
    for (double left = seconds; left > 0; left = end - m_real.now()) {
        if (m_displayGone && m_displayGone()) {
            return;
        }
        m_real.pause(std::min(left, kLookEvery));
    }
}

}  // namespace tarnivel
