/*
 * Reads real time from the steady clock, sleeps on the calling thread, and makes seeds from wall
 * time or virtual time.
 */
#include "seams/clock.h"

#include <chrono>
#include <thread>

namespace tarnivel {

double SteadyClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::pause(double seconds) {
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

std::uint64_t SteadyClock::seed() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

std::uint64_t VirtualClock::seed() {
    // Whole microseconds of virtual time, so that equal times give equal seeds.
    const auto micros = static_cast<std::uint64_t>(m_now * 1e6 + 0.5);
    // Unsigned arithmetic wraps modulo 2^64, so a large base is no error. With base 0 and 1.5
    // virtual seconds the seed is 1500000.
    return m_seedBase * 0x9E3779B97F4A7C15ULL + micros;
}

}  // namespace tarnivel
