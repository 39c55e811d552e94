// A small, strict reader and writer for the JSON that game records use: one object a line, whose
// values are numbers, strings, true/false, or arrays of numbers and strings. Anything else (null,
// nested objects or arrays, repeated keys, bad escapes, text after the object) is refused, so a
// record means exactly one thing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnivel {

// The longest line and the longest string a record may hold, in bytes: far beyond any record the
// game writes (a move line is about 400 bytes, a name at most about 2 KB).
inline constexpr std::size_t kMaxRecordLine = 16 * 1024;
inline constexpr std::size_t kMaxRecordString = 4 * 1024;

struct JsonValue {
    enum class Type { Number, String, Bool, Array };
    Type type = Type::Number;
    double number = 0;
    bool integer = false;  // a number written without fraction or exponent
    // For an integer: its value, where it fits.
    bool fitsSigned = false;
    long long wholeNumber = 0;
    bool fitsUnsigned = false;
    unsigned long long unsignedNumber = 0;
    bool boolean = false;
    std::string text;
    std::vector<JsonValue> items;
};

// The members of one object, in the order written.
class JsonObject {
public:
    // The member called `key`, or nullptr.
    const JsonValue* find(std::string_view key) const;
    void add(std::string key, JsonValue value) {
        m_members.emplace_back(std::move(key), std::move(value));
    }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return m_members; }

private:
    std::vector<std::pair<std::string, JsonValue>> m_members;
};

// The member `key` of `event` as a whole number that fits a long long, if it is one.
std::optional<long long> wholeNumber(const JsonObject& event, std::string_view key);

// Parses one line (without its newline) as one object. On failure returns nothing and says why
// in `error`.
std::optional<JsonObject> parseJsonLine(std::string_view line, std::string& error);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool isUtf8(std::string_view text);

// `text` as a JSON string literal, quotes included: quote, backslash and control characters
// escaped, everything else (UTF-8 included) as it is.
std::string jsonString(std::string_view text);

}  // namespace tarnivel
