#include "seams/random.h"

namespace tarnivel {

namespace {

std::uint64_t rotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void XoshiroRandom::reseed(std::uint64_t seed) {
    // SplitMix64 spreads any seed, zero included, over the whole state.
    for (std::uint64_t& word : m_state) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        word = z ^ (z >> 31);
    }
}

std::uint64_t XoshiroRandom::next() {
    const std::uint64_t result = rotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotateLeft(m_state[3], 45);
    return result;
}

double XoshiroRandom::uniform() {
    // The top 53 bits scaled by 2^-53 lie in [0, 1) exactly, unlike a rounded division.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

}  // namespace tarnivel
