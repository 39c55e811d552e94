// Chance as the game sees it. Every random draw goes through a Random, so that a seed always
// gives the same game and tests can script the draws.
#pragma once

#include <array>
#include <cstdint>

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

// The program's generator: xoshiro256**, seeded through SplitMix64, 53 random bits per real.
// It is reseeded at every computer move, so seeding must be cheap, which rules out the
// Mersenne Twister's large state.
class XoshiroRandom final : public Random {
public:
    explicit XoshiroRandom(std::uint64_t seed = 0) { reseed(seed); }

    double uniform() override;
    void reseed(std::uint64_t seed) override;

private:
    std::uint64_t next();

    std::array<std::uint64_t, 4> m_state{};
};

}  // namespace tarnivel
