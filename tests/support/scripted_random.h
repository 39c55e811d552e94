// A Random that returns scripted reals, so that a test decides every draw.
#pragma once

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "seams/random.h"

namespace tarnivel::testing {

class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> values) : m_values(values.begin(), values.end()) {}

    void push(double value) { m_values.push_back(value); }
    // The value returned once the script is used up; a test that runs dry without one fails.
    void setFallback(double value) {
        m_fallback = value;
        m_hasFallback = true;
    }

    double uniform() override {
        ++m_draws;
        if (m_values.empty()) {
            if (!m_hasFallback) {
                ADD_FAILURE() << "ScriptedRandom ran out of values";
            }
            return m_fallback;
        }
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }
    void reseed(std::uint64_t seed) override { m_seeds.push_back(seed); }

    int draws() const { return m_draws; }
    const std::vector<std::uint64_t>& seeds() const { return m_seeds; }
    std::size_t remaining() const { return m_values.size(); }

private:
    std::deque<double> m_values;
    double m_fallback = 0;
    bool m_hasFallback = false;
    int m_draws = 0;
    std::vector<std::uint64_t> m_seeds;
};

}  // namespace tarnivel::testing
