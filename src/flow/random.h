// Chance as the game sees it. Every random draw goes through a Random, so that a seed always
// gives the same game and tests can script the draws.
#pragma once

#include <cstdint>
#include <random>

namespace tarnivel {

class Random {
public:
    virtual ~Random() = default;

    // A uniform real in [0, 1).
    virtual double uniform() = 0;
    virtual void reseed(std::uint64_t seed) = 0;

    // An integer below n: the integer part of n times a uniform real, never n itself even if
    // a source returns a value that rounds up. @pre n > 0.
    int below(int n) {
        const int k = static_cast<int>(n * uniform());
        return k < 0 ? 0 : (k >= n ? n - 1 : k);
    }
};

// The program's generator: a 64-bit Mersenne Twister, 53 random bits per real.
class MersenneRandom final : public Random {
public:
    explicit MersenneRandom(std::uint64_t seed = 0) : m_engine(seed) {}

    double uniform() override;
    void reseed(std::uint64_t seed) override { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace tarnivel
