/*
 * Turns one line of a game record into a JsonObject, or refuses it with a reason, and writes text
 * back as a string literal. parseJsonLine checks length and UTF-8 first, then hands the line to a
 * Parser, which walks it from left to right with one position that never moves back. object()
 * reads the members through value(), which goes on to string(), number() or, for the items of an
 * array, itself. A failure at any depth ends the parse, so the caller gets a complete object or
 * nothing.
 */
#include "records/json_line.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "rules/seat_names.h"

namespace tarnivel {
namespace {

// Holds a view of the line and a reference to the caller's error text, so both must outlive it.
// The position starts at 0 and is not reset, so a Parser serves for one call of object().
class Parser {
public:
    Parser(std::string_view text, std::string& error) : m_text(text), m_error(error) {}

    std::optional<JsonObject> object() {
        skipSpace();
        if (!take('{')) {
            return fail("not a JSON object");
        }
        JsonObject result;
        skipSpace();
        if (take('}')) {
            return finish(std::move(result));
        }
        while (true) {
            skipSpace();
            std::string key;
            if (!string(key)) {
                return std::nullopt;
            }
            // Checked before the value is read, so the reason names the repeated key even when its
            // second value is bad too.
            if (result.find(key) != nullptr) {
                return fail("the key \"" + key + "\" appears twice");
            }
            skipSpace();
            if (!take(':')) {
                return fail("':' expected after a key");
            }
            skipSpace();
            JsonValue value;
            // The local variable hides the method of the same name, hence the explicit this. The
            // flag allows an array here, at the top level of a member.
            if (!this->value(value, true)) {
                return std::nullopt;
            }
            result.add(std::move(key), std::move(value));
            skipSpace();
            if (take('}')) {
                return finish(std::move(result));
            }
            // After a comma the loop demands another key, so {"a":1,} is refused with "a string
            // expected".
            if (!take(',')) {
                return fail("',' or '}' expected");
            }
        }
    }

private:
    // Both ways out of object() end here, so {} is held to the same rule as a full object: spaces
    // and tabs may follow the closing brace, and nothing else.
    std::optional<JsonObject> finish(JsonObject result) {
        skipSpace();
        if (m_at != m_text.size()) {
            return fail("text after the object");
        }
        return result;
    }

    // Keeps the first reason and ignores later ones, which works because parseJsonLine clears the
    // error before parsing. The nullopt result lets object() return the call directly; the bool
    // methods call it and then return false.
    std::nullopt_t fail(const std::string& why) {
        if (m_error.empty()) {
            m_error = why;
        }
        return std::nullopt;
    }

    bool take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    // Line breaks are not skipped: a carriage return left at the end of a line is refused as text
    // after the object.
    void skipSpace() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) {
            ++m_at;
        }
    }

    // Chooses the kind of value by its first character and expects the caller to have skipped
    // spaces. `value` must be fresh, since strings and items are appended to it.
    bool value(JsonValue& value, bool arrayAllowed) {
        if (m_at >= m_text.size()) {
            fail("a value expected");
            return false;
        }
        const char c = m_text[m_at];
        if (c == '"') {
            value.type = JsonValue::Type::String;
            return string(value.text);
        }
        if (c == '[') {
            if (!arrayAllowed) {
                fail("an array inside an array");
                return false;
            }
            ++m_at;
            value.type = JsonValue::Type::Array;
            skipSpace();
            if (take(']')) {
                return true;
            }
            while (true) {
                skipSpace();
                JsonValue item;
                // Passing false is what limits arrays to one level: [1,[2]] fails at the inner
                // bracket. A trailing comma fails as well, because ']' cannot start a value.
                if (!this->value(item, false)) {
                    return false;
                }
                value.items.push_back(std::move(item));
                skipSpace();
                if (take(']')) {
                    return true;
                }
                if (!take(',')) {
                    fail("',' or ']' expected");
                    return false;
                }
            }
        }
        // What follows the word is not looked at here. In "truex" the x is left for the caller,
        // which finds no comma or closing bracket and refuses the line.
        if (m_text.substr(m_at, 4) == "true" || m_text.substr(m_at, 5) == "false") {
            value.type = JsonValue::Type::Bool;
            value.boolean = c == 't';
            m_at += value.boolean ? 4 : 5;
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return number(value);
        }
        fail("an unexpected value");
        return false;
    }

    // Takes a run of digits, possibly none, and returns whether there was at least one.
    bool digits() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            ++m_at;
        }
        return m_at > start;
    }

    // JSON's number grammar exactly: no leading zeros, no '+', no bare '.'.
    bool number(JsonValue& value) {
        const std::size_t start = m_at;
        // The sign is optional, so the result is ignored. The start was noted before it, so the
        // minus is part of the text converted below.
        take('-');
        if (take('0')) {
            if (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                fail("a number with a leading zero");
                return false;
            }
        } else if (!digits()) {
            fail("a bad number");
            return false;
        }
        // Set by how the number is written, not by its value: 3.0 and 3e0 both count as not whole,
        // and wholeNumber() turns them down.
        bool integer = true;
        if (take('.')) {
            integer = false;
            if (!digits()) {
                fail("a bad number");
                return false;
            }
        }
        if (take('e') || take('E')) {
            integer = false;
            if (!take('+')) {
                take('-');
            }
            if (!digits()) {
                fail("a bad number");
                return false;
            }
        }
        const std::string_view text = m_text.substr(start, m_at - start);
        value.type = JsonValue::Type::Number;
        value.integer = integer;
        const auto [end, status] =
            std::from_chars(text.data(), text.data() + text.size(), value.number);
        // The grammar has been checked by now, so what is left to fail is the range: 1e999 does
        // not fit a double.
        if (status != std::errc() || end != text.data() + text.size()) {
            fail("a number out of range");
            return false;
        }
        // Converts the digits again as integers, because a double cannot hold every 64-bit value
        // exactly. 5 fits both types, -5 just the signed one and 18446744073709551615 just the
        // unsigned one; 18446744073709551616 fits neither and is refused.
        if (integer) {
            const char* last = text.data() + text.size();
            const auto [signedEnd, signedStatus] =
                std::from_chars(text.data(), last, value.wholeNumber);
            value.fitsSigned = signedStatus == std::errc() && signedEnd == last;
            const auto [unsignedEnd, unsignedStatus] =
                std::from_chars(text.data(), last, value.unsignedNumber);
            value.fitsUnsigned = unsignedStatus == std::errc() && unsignedEnd == last;
            if (!value.fitsSigned && !value.fitsUnsigned) {
                fail("a whole number out of range");
                return false;
            }
        }
        return true;
    }

    // Reads four hex digits, the first as the highest: "00e9" gives 0xE9. It reports no reason
    // itself; string() does so for every bad escape.
    bool hex4(std::uint32_t& unit) {
        if (m_at + 4 > m_text.size()) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            unit <<= 4;
            if (c >= '0' && c <= '9') {
                unit |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                unit |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                unit |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // Called with the position just past the backslash. Appends the decoded character to `out`, or
    // returns false for an escape that JSON does not have.
    bool escape(std::string& out) {
        if (m_at >= m_text.size()) {
            return false;
        }
        const char c = m_text[m_at++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u': {
                std::uint32_t unit = 0;
                if (!hex4(unit)) {
                    return false;
                }
                // A low surrogate with no high one before it stands for no character.
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return false;
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                        return false;
                    }
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, unit);
                return true;
            }
            default:
                return false;
        }
    }

    bool string(std::string& out) {
        if (!take('"')) {
            fail("a string expected");
            return false;
        }
        while (true) {
            if (m_at >= m_text.size()) {
                fail("an unterminated string");
                return false;
            }
            const char c = m_text[m_at++];
            if (c == '"') {
                break;
            }
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative there and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("a control character in a string");
                return false;
            }
            if (c == '\\') {
                if (!escape(out)) {
                    fail("a bad escape in a string");
                    return false;
                }
            } else {
                out += c;
            }
            // Counts decoded bytes, not those in the line, and is tested after each character, so
            // `out` passes the limit by a few bytes at most before the string is refused.
            if (out.size() > kMaxRecordString) {
                fail("a string too long");
                return false;
            }
        }
        return true;
    }

    std::string_view m_text;
    std::string& m_error;
    std::size_t m_at = 0;
};

}  // namespace

// A linear search in written order. The pointer leads into the member list, so a later add() can
// make it invalid.
const JsonValue* JsonObject::find(std::string_view key) const {
    for (const auto& [name, value] : m_members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<JsonObject> parseJsonLine(std::string_view line, std::string& error) {
    error.clear();
    if (line.size() > kMaxRecordLine) {
        error = "a line too long";
        return std::nullopt;
    }
    // The parser copies bytes from 0x80 up unchanged, so this check is what makes the keys and
    // strings it returns valid UTF-8.
    if (!isUtf8(line)) {
        error = "not UTF-8 text";
        return std::nullopt;
    }
    return Parser(line, error).object();
}

bool isUtf8(std::string_view text) {
    // Each step moves on by the length of the character just decoded, so the loop ends exactly at
    // the end of the text or at the first malformed sequence.
    for (std::size_t i = 0; i < text.size();) {
        const auto point = utf8PointAt(text.substr(i));
        if (!point) {
            return false;
        }
        i += static_cast<std::size_t>(point->length);
    }
    return true;
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A missing key, another type, a fraction or exponent, and a number above the signed range all
// give the same empty result, so a caller cannot tell them apart.
std::optional<long long> wholeNumber(const JsonObject& event, std::string_view key) {
    const JsonValue* value = event.find(key);
    if (value == nullptr || value->type != JsonValue::Type::Number || !value->integer ||
        !value->fitsSigned) {
        return std::nullopt;
    }
    return value->wholeNumber;
}

}  // namespace tarnivel
