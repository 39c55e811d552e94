// Random New Game entries for the monkeys: empty boxes, spaces, "computer" in any case with
// spaces around it, ordinary names, and odd ones (long, non-Latin, right-to-left, emoji,
// combining marks, control characters, markup, ampersands).
#pragma once

#include <array>
#include <string>

#include "flow/game_view.h"
#include "seams/random.h"

namespace tarnivel::testing {

inline const std::array<std::string, 14> kOddNames = {
    "Ann",
    "Bob Cat",
    "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0",              // Cyrillic
    "\xD7\xA9\xD7\xA8\xD7\x94",                      // Hebrew
    "\xD9\x84\xD9\x8A\xD9\x84\xD9\x89",              // Arabic
    "\xE7\x8E\x8B\xE8\x8A\xB3",                      // CJK
    "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80",  // emoji with a joiner
    "e\xCC\x81\xCC\x81\xCC\x81",                     // combining marks
    "tab\there\nnew\rline\x01",                      // control characters
    "<b>bold</b><img src=x>",
    "A&B &amp; &&",
    "\xE2\x80\xAE"
    "desrever",  // right-to-left override
    "com puter",
    "computers",
};

// A "computer" entry in random case with up to two spaces on either side.
inline std::string computerEntry(Random& random) {
    std::string entry(static_cast<std::size_t>(random.below(3)), ' ');
    for (const char c : std::string("computer")) {
        entry += random.below(2) == 0 ? c : static_cast<char>(c - 32);
    }
    return entry + std::string(static_cast<std::size_t>(random.below(3)), ' ');
}

inline std::string oddEntry(Random& random) {
    switch (random.below(10)) {
        case 0:
        case 1:
        case 2:
            return {};
        case 3:
            return std::string(static_cast<std::size_t>(1 + random.below(3)), ' ');
        case 4:
        case 5:
            return computerEntry(random);
        case 6:
            return std::string(static_cast<std::size_t>(random.below(2000)), 'W');
        default: {
            const std::string name = kOddNames[random.below(static_cast<int>(kOddNames.size()))];
            return random.below(4) == 0 ? "  " + name + " " : name;
        }
    }
}

inline SeatEntries oddEntries(Random& random) {
    SeatEntries entries;
    for (std::string& entry : entries) {
        entry = oddEntry(random);
    }
    return entries;
}

}  // namespace tarnivel::testing
