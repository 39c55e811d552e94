// A seat's set-up: who plays it, read in one place from what was typed for it, for the set-up
// of a game, the New Game dialog and the game records alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnivel {

// Who plays a seat: a person, or the computer at one of its levels. A level added here is a
// computer seat everywhere a kind is asked whether it is one.
enum class SeatKind : std::uint8_t { Person, Standard, Strong, Expert };

constexpr bool isComputer(SeatKind kind) {
    return kind != SeatKind::Person;
}

// The entry that makes a seat the computer's (in any letter case, with spaces around), and the
// name such a seat plays under.
inline constexpr std::string_view kComputerName = "computer";

// What a seat's typed entry sets up.
struct SeatEntry {
    std::string name;
    SeatKind kind = SeatKind::Person;
};

// Removes leading and trailing spaces (U+0020 only; other characters are part of the name).
std::string_view trimSpaces(std::string_view text);

// Whether the entry reads "computer" in any letter case, spaces around it aside. Only ASCII
// letters are folded, byte by byte, which is safe for any UTF-8 text.
bool readsComputer(std::string_view entry);

// The seat an entry sets up: a computer seat (at the Standard level) named "computer" for an
// entry that reads so, a person named by the entry less its outer spaces otherwise; nothing for
// an entry of spaces alone or none, which leaves the seat out of play.
std::optional<SeatEntry> readSeatEntry(std::string_view entry);

}  // namespace tarnivel
