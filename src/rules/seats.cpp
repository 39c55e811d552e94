/*
 * Turns the text typed for a seat into its set-up: outer spaces are trimmed, the computer's name
 * is looked for, and whatever else remains names a person.
 */
#include "rules/seats.h"

#include <algorithm>

namespace tarnivel {

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    // For "  Bob " first is 2 and last is 4, giving 3 characters. The result is a view into `text`
    // and must not outlive it.
    return text.substr(first, last - first + 1);
}

bool readsComputer(std::string_view entry) {
    const std::string_view trimmed = trimSpaces(entry);
    // Given both ends of each range, std::equal also compares lengths, so "comp" or "computer2"
    // does not match.
    return std::equal(trimmed.begin(), trimmed.end(), kComputerName.begin(), kComputerName.end(),
                      [](char typed, char wanted) {
                          const char folded = (typed >= 'A' && typed <= 'Z')
                                                  ? static_cast<char>(typed - 'A' + 'a')
                                                  : typed;
                          return folded == wanted;
                      });
}

std::optional<SeatEntry> readSeatEntry(std::string_view entry) {
    if (readsComputer(entry)) {
        return SeatEntry{std::string(kComputerName), SeatKind::Standard};
    }
    const std::string_view name = trimSpaces(entry);
    if (name.empty()) {
        return std::nullopt;
    }
    return SeatEntry{std::string(name), SeatKind::Person};
}

}  // namespace tarnivel
