// The program's clock: the real one, with pauses that notice when the display has gone.
#pragma once

#include <functional>

#include "seams/clock.h"

namespace tarnivel {

// As the clock it is given, except that a pause, during which no events are handled, looks
// every few hundredths of a second whether the display is still there, and ends at once when it
// is not, so that a program whose window has gone does not wait out its pause first.
class WatchedClock final : public Clock {
public:
    // Keeps time by `real`, which must outlive it.
    explicit WatchedClock(Clock& real) : m_real(real) {}

    // `displayGone` is asked during pauses; true when the display has gone.
    void watchDisplay(std::function<bool()> displayGone) { m_displayGone = std::move(displayGone); }

    double now() override { return m_real.now(); }
    void pause(double seconds) override;
    std::uint64_t seed() override { return m_real.seed(); }

private:
    Clock& m_real;
    std::function<bool()> m_displayGone;
};

}  // namespace tarnivel
