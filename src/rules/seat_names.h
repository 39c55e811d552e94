// A seat's name as the program compares, shows and keeps it: what a player typed or a record
// holds, less whatever could make one name pass for another.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace tarnivel {

// The most characters (Unicode code points) a name keeps, as the New Game dialog's name boxes
// take, and a record may hold.
inline constexpr int kSeatNameLimit = 255;

// The most combining marks that stand on one letter of a name: enough for any language's
// letters (a Vietnamese vowel carries two), few enough that a name is drawn within its line.
inline constexpr int kSeatNameMarksPerLetter = 2;

// The UTF-8 name `typed` made safe to compare, show and keep: format characters (Unicode's
// category Cf: zero-width spaces and joiners, bidirectional marks, overrides, embeddings and
// isolates, the byte-order mark, tags) and control characters (C0 and C1) are dropped, but
// for a zero-width joiner inside an emoji sequence, and a tab, a line break or a form feed
// becomes a space; combining marks beyond kSeatNameMarksPerLetter on one letter and
// everything past kSeatNameLimit characters are dropped too, and a byte that is not UTF-8
// becomes the replacement character U+FFFD, as it is shown. Spaces are kept
// as typed, outer ones too. A clean name comes back unchanged.
std::string cleanSeatName(std::string_view typed);

// The text by which two cleaned names are told apart: without their outer spaces, in lower
// case (each letter's simple lower-case form), so that "Bob" and " BOB" are the same name.
std::string seatNameKey(std::string_view name);

// The first seat whose cleaned name, not empty and not "computer" in any letter case, is that
// of an earlier seat (seatNameKey), or -1 when every seat's name is its own. Computer
// seats all share their name.
Seat repeatedSeatName(const std::array<std::string, kSeats>& names);

// A code point and the bytes its UTF-8 form takes.
struct Utf8Point {
    char32_t code = 0;
    int length = 0;
};
// The code point that `text` starts with, when it starts with a well-formed UTF-8 sequence (the
// shortest form, no surrogate, at most U+10FFFF); nothing otherwise.
std::optional<Utf8Point> utf8PointAt(std::string_view text);

// Appends the code point `code` (at most U+10FFFF, no surrogate) to `text` in UTF-8.
void appendUtf8(std::string& text, char32_t code);

}  // namespace tarnivel
