/*
 * Turns English refusal reasons into the player's language by matching them against a table of
 * patterns and putting the captured numbers and names into the translation of the row that fits.
 * reasonInWords goes through kRefusals from the top and stops at the first row that fits the whole
 * reason; a reason that fits no row comes back untouched. loadErrorInWords builds on it: it
 * translates the reason of a failed load, then sets the path, and the line where there is one, in
 * front. Nothing is kept between calls, so the words follow the translators installed at that
 * moment.
 */
#include "ui/record_refusals.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "records/game_record.h"

namespace tarnivel {
namespace {

// `pattern` is a regular expression, so brackets and braces meant literally are escaped in it;
// `text` is plain and is the key under which the catalogues hold the sentence. The two may be
// worded differently and the places may come in another order, but there must be as many places as
// captures, and no more than four, the most that reasonInWords fills in. A reason reworded where
// it is given no longer fits its row and is then shown in English.
struct Refusal {
    // The English reason, whole, with its numbers and names captured.
    const char* pattern;
    // Its translation's source, %1... for the captures in order.
    const char* text;
};

// Every reason the records room and the file calls give; a new one is one more row.
constexpr Refusal kRefusals[] = {
    {"cut short \\(the line has no end\\)",
     QT_TRANSLATE_NOOP("RecordRefusal", "cut short (the line has no end)")},
    {"the game is larger than (\\d+) bytes",
     QT_TRANSLATE_NOOP("RecordRefusal", "the game is larger than %1 bytes")},
    {"no event named", QT_TRANSLATE_NOOP("RecordRefusal", "no event is named")},
    {"not an event of game (\\d+)", QT_TRANSLATE_NOOP("RecordRefusal", "not an event of game %1")},
    {"an event outside a game", QT_TRANSLATE_NOOP("RecordRefusal", "an event outside a game")},
    {"an unknown event \"(.*)\"", QT_TRANSLATE_NOOP("RecordRefusal", "an unknown event “%1”")},
    {"a game starts before the last one ended",
     QT_TRANSLATE_NOOP("RecordRefusal", "a game starts before the last one ended")},
    {"an unknown key \"(.*)\"", QT_TRANSLATE_NOOP("RecordRefusal", "an unknown key “%1”")},
    {"an unknown record version",
     QT_TRANSLATE_NOOP(
         "RecordRefusal",
         "a record version this program does not know (it may come from another version)")},
    {"game (\\d+) expected", QT_TRANSLATE_NOOP("RecordRefusal", "game %1 expected")},
    {"bad seats or first seat",
     QT_TRANSLATE_NOOP("RecordRefusal", "the seats in play or the first seat to move are wrong")},
    {"names, computer seats or a seed without a record version",
     QT_TRANSLATE_NOOP("RecordRefusal",
                       "names, computer seats or a seed without a record version")},
    {"the names of the four seats expected",
     QT_TRANSLATE_NOOP("RecordRefusal", "the names of the four seats expected")},
    {"a bad name for seat (\\d+)",
     QT_TRANSLATE_NOOP("RecordRefusal", "the name of seat %1 is not one a game can have")},
    {"bad computer seats", QT_TRANSLATE_NOOP("RecordRefusal", "the computer seats are wrong")},
    {"seat (\\d+) is named otherwise than it plays",
     QT_TRANSLATE_NOOP("RecordRefusal", "seat %1 is named otherwise than it plays")},
    {"a bad seed", QT_TRANSLATE_NOOP("RecordRefusal", "the seed is not a whole number from 0 up")},
    {"bad random seats",
     QT_TRANSLATE_NOOP("RecordRefusal", "the seats that play at random are wrong")},
    {"bad strong seats", QT_TRANSLATE_NOOP("RecordRefusal", "the Strong seats are wrong")},
    {"a random seat that is not a computer seat",
     QT_TRANSLATE_NOOP("RecordRefusal", "a seat plays at random that is not a computer seat")},
    {"a strong seat that is not a computer seat",
     QT_TRANSLATE_NOOP("RecordRefusal", "a seat plays Strong that is not a computer seat")},
    {"bad strong seat",
     QT_TRANSLATE_NOOP("RecordRefusal", "a seat plays both Strong and at random")},
    {"the game cannot be set up as recorded",
     QT_TRANSLATE_NOOP("RecordRefusal", "the game cannot be set up as recorded")},
    {"the board of 49 cells expected",
     QT_TRANSLATE_NOOP("RecordRefusal", "the board of 49 cells expected")},
    {"a move after the game is over",
     QT_TRANSLATE_NOOP("RecordRefusal", "a move after the game is over")},
    {"a move needs a seat, cell, tile and rotation",
     QT_TRANSLATE_NOOP("RecordRefusal", "a move needs a seat, cell, tile and rotation")},
    {"seat (\\d+) moved, but seat (\\d+) was to move",
     QT_TRANSLATE_NOOP("RecordRefusal", "seat %1 moved, but seat %2 was to move")},
    {"an illegal move", QT_TRANSLATE_NOOP("RecordRefusal", "a move the rules do not allow")},
    {"a random move has a score",
     QT_TRANSLATE_NOOP("RecordRefusal", "a move at random has a score")},
    {"a person's move has a score",
     QT_TRANSLATE_NOOP("RecordRefusal", "a person's move has a score")},
    {"a bad score", QT_TRANSLATE_NOOP("RecordRefusal", "the score is not a number")},
    {"score (.*) expected", QT_TRANSLATE_NOOP("RecordRefusal", "score %1 expected")},
    {"the board is wrong at cell (\\d+), which should be empty",
     QT_TRANSLATE_NOOP("RecordRefusal", "the board is wrong at cell %1, which should be empty")},
    {"the board is wrong at cell (\\d+), which should be barred",
     QT_TRANSLATE_NOOP("RecordRefusal", "the board is wrong at cell %1, which should be barred")},
    {"the board is wrong at cell (\\d+), which should be out of play",
     QT_TRANSLATE_NOOP("RecordRefusal",
                       "the board is wrong at cell %1, which should be out of play")},
    {"the board is wrong at cell (\\d+), which should be seat (\\d+)'s tile (\\d+) at rotation "
     "(\\d+)",
     QT_TRANSLATE_NOOP(
         "RecordRefusal",
         "the board is wrong at cell %1, which should hold tile %3 of seat %2 at rotation %4")},
    {"an undo where nothing can be taken back",
     QT_TRANSLATE_NOOP("RecordRefusal", "an undo where nothing can be taken back")},
    {"a change of level after the game is over",
     QT_TRANSLATE_NOOP("RecordRefusal", "a change of level after the game is over")},
    {"a change of level needs a seat and a known level",
     QT_TRANSLATE_NOOP("RecordRefusal", "a change of level needs a seat and a known level")},
    {"a change of level for seat (\\d+), which is no Standard or Strong computer seat",
     QT_TRANSLATE_NOOP(
         "RecordRefusal",
         "a change of level for seat %1, which is no Standard or Strong computer seat")},
    {"a bad early end", QT_TRANSLATE_NOOP("RecordRefusal", "a bad early end")},
    {"the game was already over", QT_TRANSLATE_NOOP("RecordRefusal", "the game was already over")},
    {"the game ends before the rules end it",
     QT_TRANSLATE_NOOP("RecordRefusal", "the game ends before the rules end it")},
    {"no game in it", QT_TRANSLATE_NOOP("RecordRefusal", "there is no game in it")},
    {"more than one game", QT_TRANSLATE_NOOP("RecordRefusal", "it holds more than one game")},
    {"not a JSON object", QT_TRANSLATE_NOOP("RecordRefusal", "the line is no JSON object")},
    {"the key \"(.*)\" appears twice",
     QT_TRANSLATE_NOOP("RecordRefusal", "the key “%1” appears twice")},
    {"':' expected after a key", QT_TRANSLATE_NOOP("RecordRefusal", "“:” expected after a key")},
    {"',' or '\\}' expected", QT_TRANSLATE_NOOP("RecordRefusal", "“,” or “}” expected")},
    {"text after the object", QT_TRANSLATE_NOOP("RecordRefusal", "text after the object")},
    {"a value expected", QT_TRANSLATE_NOOP("RecordRefusal", "a value expected")},
    {"an array inside an array", QT_TRANSLATE_NOOP("RecordRefusal", "an array inside an array")},
    {"',' or '\\]' expected", QT_TRANSLATE_NOOP("RecordRefusal", "“,” or “]” expected")},
    {"an unexpected value", QT_TRANSLATE_NOOP("RecordRefusal", "a value records never hold")},
    {"a number with a leading zero",
     QT_TRANSLATE_NOOP("RecordRefusal", "a number with a leading zero")},
    {"a bad number", QT_TRANSLATE_NOOP("RecordRefusal", "a number written wrongly")},
    {"a number out of range", QT_TRANSLATE_NOOP("RecordRefusal", "a number out of range")},
    {"a whole number out of range",
     QT_TRANSLATE_NOOP("RecordRefusal", "a whole number out of range")},
    {"a string expected", QT_TRANSLATE_NOOP("RecordRefusal", "a string expected")},
    {"an unterminated string",
     QT_TRANSLATE_NOOP("RecordRefusal", "a string without its closing quote")},
    {"a control character in a string",
     QT_TRANSLATE_NOOP("RecordRefusal", "a control character in a string")},
    {"a bad escape in a string", QT_TRANSLATE_NOOP("RecordRefusal", "a bad escape in a string")},
    {"a string too long", QT_TRANSLATE_NOOP("RecordRefusal", "a string too long")},
    {"a line too long", QT_TRANSLATE_NOOP("RecordRefusal", "a line too long")},
    {"not UTF-8 text", QT_TRANSLATE_NOOP("RecordRefusal", "not UTF-8 text")},
    {"it is not a regular file", QT_TRANSLATE_NOOP("RecordRefusal", "it is not a regular file")},
    {"it is larger than (\\d+) bytes",
     QT_TRANSLATE_NOOP("RecordRefusal", "it is larger than %1 bytes")},
};

}  // namespace

// Rows are tried one by one, a pattern being compiled for each until one fits, which suits a
// message shown now and then rather than a loop. An empty reason fits no row, since each pattern
// holds some literal text, and so comes back empty.
QString reasonInWords(const std::string& reason) {
    const QString text = QString::fromStdString(reason);
    for (const Refusal& refusal : kRefusals) {
        // The pattern has to cover the whole reason, not a part of it. Without the anchoring, the
        // reason: an unknown key "no event named" would already fit the earlier row for "no event
        // named", and the key would be lost from the message.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QString::fromLatin1(refusal.pattern)));
        // A (.*) takes as much as it can, up to the last quote that still lets the row fit, so a
        // key that itself holds a quote, such as a"b, is captured whole.
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        // The table holds only marked source texts; the lookup happens here, at each call. The
        // context must be the same "RecordRefusal" that the rows are marked with, or the catalogue
        // entry is not found and the English source text is used.
        const QString words = QCoreApplication::translate("RecordRefusal", refusal.text);
        // All at once, so that a capture holding "%1" is never taken for a place of another.
        const QStringList captured = match.capturedTexts().mid(1);
        // mid(1) has dropped the whole match, so the size is the number of groups in the row. With
        // four: cell 12, seat 2, tile 5 and rotation 3 are captured in that order, and since the
        // text names %3 before %2 it reads "the board is wrong at cell 12, which should hold tile
        // 5 of seat 2 at rotation 3".
        switch (captured.size()) {
            case 0:
                return words;
            case 1:
                return words.arg(captured[0]);
            case 2:
                return words.arg(captured[0], captured[1]);
            case 3:
                return words.arg(captured[0], captured[1], captured[2]);
            // Stands for exactly four captures. A row with a fifth needs a case of its own, as its
            // last capture would not be filled in here.
            default:
                return words.arg(captured[0], captured[1], captured[2], captured[3]);
        }
    }
    // No row fits, so the reason is passed on as it came, which keeps a message unknown to the
    // table readable instead of hiding it.
    return text;
}

// Chooses among three forms, the most basic failure first: the file was not read, a certain line
// is at fault, or the record as a whole is. The path is shown as given.
QString loadErrorInWords(const LoadedRecord& loaded, const QString& path) {
    const QString why = reasonInWords(loaded.reason);
    // Asked before the line number, because a file that could not be read has no line to point to.
    if (loaded.unread) {
        return QCoreApplication::translate("RecordRefusal", "cannot read %1: %2").arg(path, why);
    }
    if (loaded.line > 0) {
        return QCoreApplication::translate("RecordRefusal", "%1: line %2: %3")
            .arg(path)
            .arg(loaded.line)
            .arg(why);
    }
    return QCoreApplication::translate("RecordRefusal", "%1: %2").arg(path, why);
}

}  // namespace tarnivel
