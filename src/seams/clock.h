// Time as the game sees it. Everything that waits goes through a Clock, so that tests and the
// self-play tool can run on virtual time.
#pragma once

#include <cstdint>

namespace tarnivel {

class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since an arbitrary start; never goes back and never wraps.
    virtual double now() = 0;
    // Blocks for `seconds`, and no user input reaches the game meanwhile. (The program's own
    // clock keeps its windows and assistive technology answered, but drops the input.)
    virtual void pause(double seconds) = 0;
    // A seed taken from the current time.
    virtual std::uint64_t seed() = 0;
};

// The real clock: steady time for `now` and `pause`, wall time for the seed.
class SteadyClock final : public Clock {
public:
    double now() override;
    void pause(double seconds) override;
    std::uint64_t seed() override;
};

// Virtual time that only moves when told to: a pause advances it at once, so nothing waits.
// The seed mixes a fixed base with the virtual time, so runs with the same base repeat exactly.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::uint64_t seedBase = 0) : m_seedBase(seedBase) {}

    double now() override { return m_now; }
    void pause(double seconds) override { advance(seconds); }
    std::uint64_t seed() override;

    void advance(double seconds) {
        if (seconds > 0) {
            m_now += seconds;
        }
    }

private:
    std::uint64_t m_seedBase;
    double m_now = 0;
};

}  // namespace tarnivel
