// Names cleaned of what could make one pass for another, and told apart in any letter case.
#include "rules/seat_names.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace tarnivel {
namespace {

struct CleanCase {
    const char* name;
    // A std::string and not a C string, because the case with control characters holds a NUL byte,
    // at which a C string would end.
    std::string typed;
    std::string kept;

    // GoogleTest finds this friend by argument-dependent lookup, so a failure prints the case's
    // name and not the bytes of the object.
    friend void PrintTo(const CleanCase& c, std::ostream* out) { *out << c.name; }
};

class CleanSeatName : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanSeatName, KeepsOnlyWhatIsSeen) {
    const CleanCase& c = GetParam();
    EXPECT_EQ(cleanSeatName(c.typed), c.kept);
    // Cleaned once, a name is clean.
    EXPECT_EQ(cleanSeatName(c.kept), c.kept);
}

// A string of `count` copies of `unit`.
std::string times(int count, const std::string& unit) {
    // The unit is a string because one UTF-8 character can take several bytes: two copies of a
    // two-byte mark give four bytes. A count of zero gives an empty string.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

// Some literals are split because a hex escape takes in every hex digit that follows: \xAE
// directly before a "b" would read as one escape too large for a char. The case with a NUL passes
// its length, 6, or the text would end after the "A". The limit counts kept characters, not bytes:
// 300 three-byte characters are cut to kSeatNameLimit of them, and 300 dropped ones ahead of 255
// letters use up none of it. Malformed input gives one replacement for each bad byte, so the six
// bytes after the bracket become six replacements.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanSeatName,
    ::testing::Values(
        CleanCase{"PlainNameStays", "Ann Lee", "Ann Lee"},
        CleanCase{"OuterSpacesStayForTheSetUpToTrim", "  Ann ", "  Ann "},
        CleanCase{"ComputerAndAZeroWidthSpace", "computer\xE2\x80\x8B", "computer"},
        CleanCase{"ZeroWidthSpacesInside", "c\xE2\x80\x8Bo\xE2\x80\x8Cm\xEF\xBB\xBFputer",
                  "computer"},
        CleanCase{"RightToLeftOverride",
                  "\xE2\x80\xAE"
                  "boB",
                  "boB"},
        CleanCase{"EveryBidiControl",
                  "\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD"
                  "A\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9\xD8\x9C",
                  "A"},
        CleanCase{"SoftHyphenAndWordJoiner", "An\xC2\xADn\xE2\x81\xA0", "Ann"},
        CleanCase{"TagCharacters", "Ann\xF3\xA0\x80\x81\xF3\xA0\x81\xA1", "Ann"},
        CleanCase{"C0ControlsDropped", std::string("A\0B\x01\x1B\x7F", 6) + "C", "ABC"},
        CleanCase{"WhiteSpaceControlsAreSpaces", "Ann\tLee\r\nSmith\f", "Ann Lee  Smith "},
        CleanCase{"C1ControlsDropped",
                  "A\xC2\x80\xC2\x90\xC2\x9B\xC2\x9F"
                  "B",
                  "AB"},
        CleanCase{"NextLineIsASpace",
                  "A\xC2\x85"
                  "B",
                  "A B"},
        CleanCase{"LineAndParagraphSeparatorsAreSpaces",
                  "A\xE2\x80\xA8"
                  "B\xE2\x80\xA9"
                  "C",
                  "A B C"},
        CleanCase{"JoinerInsideAnEmojiStays",
                  "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                  "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
        CleanCase{"JoinerAfterAVariationSelectorStays",
                  "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5",
                  "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5"},
        CleanCase{"JoinerBetweenLettersGoes", "comp\xE2\x80\x8Duter", "computer"},
        CleanCase{"JoinerAtTheEndGoes", "\xF0\x9F\x91\xA9\xE2\x80\x8D", "\xF0\x9F\x91\xA9"},
        CleanCase{"TwoMarksOnALetterStay", "Vie\xCC\xA3\xCC\x82t", "Vie\xCC\xA3\xCC\x82t"},
        CleanCase{"MarksBeyondTwoGo", "Ze" + times(16, "\xCC\x81") + "d",
                  "Ze\xCC\x81\xCC\x81"
                  "d"},
        CleanCase{"EachLetterHasItsOwnMarks",
                  "a" + times(3, "\xCC\x81") + "b" + times(3, "\xCC\x82"),
                  "a\xCC\x81\xCC\x81"
                  "b\xCC\x82\xCC\x82"},
        CleanCase{"MarksOnNothingCapped", times(5, "\xCC\x81"), "\xCC\x81\xCC\x81"},
        CleanCase{"CutAtTheLimit", times(300, "\xE7\x8E\x8B"),
                  times(kSeatNameLimit, "\xE7\x8E\x8B")},
        CleanCase{"DroppedCharactersDoNotCountToTheLimit",
                  times(300, "\xE2\x80\x8B") + times(255, "a") + "bcd", times(255, "a")},
        CleanCase{"BytesThatAreNotUtf8AreReplacementCharacters",
                  "\xFF"
                  "A\xC3(\xE0\x80\xAF\xED\xA0\x80",
                  "\xEF\xBF\xBD"
                  "A\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                  "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        CleanCase{"EmptyStaysEmpty", "", ""}),
    testing::caseName);

// Two names match when their keys are the same bytes. Only outer spaces are trimmed; the double
// space inside a name stays and still tells it from one with a single space.
TEST(SeatNameKey, FoldsLetterCaseAndOuterSpaces) {
    EXPECT_EQ(seatNameKey("  BoB "), "bob");
    // The fold reaches beyond ASCII: the second byte goes from 89 to A9, and the plain letters
    // after it fold as usual.
    EXPECT_EQ(seatNameKey("\xC3\x89LODIE"), "\xC3\xA9lodie");
    EXPECT_EQ(seatNameKey("\xD0\x96\xD0\x90\xD0\x9D\xD0\x9D\xD0\x90"),
              "\xD0\xB6\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0");
    // Here the lead byte can change too: CE A3 becomes CF 83, while CE 9F becomes CE BF. The fold
    // therefore has to work on whole characters, not on single bytes.
    EXPECT_EQ(seatNameKey("\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91"),
              "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1");
    // Upper and lower case are neighbours in this range: 80 goes to 81 and 82 to 83, but 81 is
    // already lower case and must not move on to 82.
    EXPECT_EQ(seatNameKey("\xC4\x80\xC4\x81\xC4\x82"), "\xC4\x81\xC4\x81\xC4\x83");
    EXPECT_EQ(seatNameKey("Ann  Lee"), "ann  lee");
    EXPECT_NE(seatNameKey("Ann"), seatNameKey("Anna"));
    // Blank names all share the empty key, so a search for repeats has to pass over it, or two
    // unused seats would count as one name.
    EXPECT_EQ(seatNameKey("   "), "");
}

struct RepeatCase {
    const char* name;
    SeatEntries names;
    // The index in names of the later seat of the pair, or -1 when no name repeats.
    Seat repeated;

    friend void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }
};

class RepeatedSeatName : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedSeatName, FindsTheSecondSeatOfOneName) {
    EXPECT_EQ(repeatedSeatName(GetParam().names), GetParam().repeated);
}

// Names are compared after cleaning and folding: behind the override stands "boB", which folds to
// the same key as "Bob" on seat 0, so seat 1 is reported. Three computer entries give -1 although
// their keys are equal, because computer seats may share their name.
INSTANTIATE_TEST_SUITE_P(
    Names, RepeatedSeatName,
    ::testing::Values(
        RepeatCase{"AllDifferent", {"Ann", "Bob", "Cy", "Dee"}, -1},
        RepeatCase{"Same", {"Ann", "", "Ann", ""}, 2},
        RepeatCase{"OtherCaseAndSpaces", {"", " ANN", "", "ann "}, 3},
        RepeatCase{"BehindAnOverride",
                   {"Bob",
                    "\xE2\x80\xAE"
                    "boB",
                    "", ""},
                   1},
        RepeatCase{"WithAZeroWidthSpace", {"Ann\xE2\x80\x8B", "Ann", "", ""}, 1},
        RepeatCase{"ComputersShareTheirName", {"computer", "COMPUTER", " Computer ", "Ann"}, -1},
        RepeatCase{"EmptyAndSpacesAreNoNames", {"", "  ", "   ", ""}, -1}),
    testing::caseName);

}  // namespace
}  // namespace tarnivel
