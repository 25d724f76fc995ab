/*
 * Reads JSON by recursive descent and writes it back in compact form. ParseJson checks the length,
 * then Document calls Value, which picks a reader by the first character and recurses through
 * Object and Array. All readers share the cursor pos_, and the first one to return false ends the
 * whole parse. Strings are checked but never unescaped, and AppendJson writes them back unchanged,
 * so reading and writing must keep to the same escaped form.
 */
#include "Json.h"

#include <charconv>
#include <cmath>

namespace kestrum {

namespace {

// Holds a view of the text and a reference to the limits, so both must outlive the parser. The
// cursor and the value count are never reset, so each parser serves one document.
class Parser {
public:
    Parser(std::string_view text, const JsonLimits& limits) : s_(text), limits_(limits) {}

    bool Document(JsonValue& out) {
        SkipSpace();
        if (!Value(out, 0)) {
            return false;
        }
        SkipSpace();
        // Anything left after the value is an error, so "1 2" is refused.
        return pos_ == s_.size();
    }

private:
    void SkipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
            ++pos_;
        }
    }

    bool Literal(std::string_view word) {
        // substr cuts off at the end of the text, so a truncated "tru" simply compares unequal.
        // The character after the word is not checked here: in "truex" the x is refused by whoever
        // expects a comma, a bracket or the end.
        if (s_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& out, int depth) {
        // Containers count as values too, so [1,2] uses three. The depth test bounds the recursion
        // and with it the stack; the root has depth 0. The position test must come before the
        // character is read below.
        if (++values_ > limits_.maxValues || depth > limits_.maxDepth || pos_ >= s_.size()) {
            return false;
        }
        const char c = s_[pos_];
        if (c == '{') {
            return Object(out, depth);
        }
        if (c == '[') {
            return Array(out, depth);
        }
        if (c == '"') {
            out.type = JsonValue::Type::String;
            return String(out.text);
        }
        if (c == 't' || c == 'f') {
            out.type = JsonValue::Type::Bool;
            out.boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.type = JsonValue::Type::Null;
            return Literal("null");
        }
        // Any other character is left to Number, which refuses whatever is not a digit or a minus
        // sign.
        out.type = JsonValue::Type::Number;
        return Number(out.number);
    }

    bool Object(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Object;
        ++pos_;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // A key is required on each round, so a comma straight before the closing brace is
            // refused.
            if (pos_ >= s_.size() || s_[pos_] != '"') {
                return false;
            }
            std::string key;
            if (!String(key)) {
                return false;
            }
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') {
                return false;
            }
            ++pos_;
            SkipSpace();
            JsonValue value;
            if (!Value(value, depth + 1)) {
                return false;
            }
            // Repeated keys are all kept in their order; uniqueness is not checked here.
            out.members.push_back(JsonMember{std::move(key), std::move(value)});
            const Next next = AfterElement('}');
            if (next != Next::More) {
                return next == Next::Closed;
            }
        }
    }

    enum class Next { More, Closed, Bad };

    // After a member or item: a comma (more follow), the closing bracket, or an error.
    Next AfterElement(char close) {
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == ',') {
            ++pos_;
            return Next::More;
        }
        if (pos_ < s_.size() && s_[pos_] == close) {
            ++pos_;
            return Next::Closed;
        }
        return Next::Bad;
    }

    bool Array(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Array;
        ++pos_;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue value;
            // After a comma a value must follow. In [1,] the closing bracket reaches Number and
            // fails there.
            if (!Value(value, depth + 1)) {
                return false;
            }
            out.items.push_back(std::move(value));
            const Next next = AfterElement(']');
            if (next != Next::More) {
                return next == Next::Closed;
            }
        }
    }

    static bool Hex(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // Keeps the text in its escaped form; checks escapes and UTF-8.
    bool String(std::string& out) {
        // The caller has already seen the opening quote, so it is skipped unchecked.
        ++pos_;
        const std::size_t start = pos_;
        while (pos_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                out.assign(s_.substr(start, pos_ - start));
                ++pos_;
                return true;
            }
            // Raw control characters, line breaks included, must be escaped inside a JSON string.
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (pos_ + 1 >= s_.size()) {
                    return false;
                }
                const char e = s_[pos_ + 1];
                if (e == 'u') {
                    // The escape takes six characters from the backslash on, and all of them must
                    // exist before the four hex digits are read.
                    if (pos_ + 6 > s_.size()) {
                        return false;
                    }
                    for (std::size_t k = 2; k < 6; ++k) {
                        if (!Hex(s_[pos_ + k])) {
                            return false;
                        }
                    }
                    pos_ += 6;
                    continue;
                }
                if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' &&
                    e != 'r' && e != 't') {
                    return false;
                }
                // Both characters are skipped together, so an escaped quote does not end the
                // string.
                pos_ += 2;
                continue;
            }
            if (c < 0x80) {
                ++pos_;
                continue;
            }
            int extra = 0;
            unsigned minimum = 0;
            unsigned code = 0;
            // The first byte tells how many bytes follow and the smallest code that needs that
            // length; minimum later exposes codes written longer than necessary.
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                minimum = 0x80;
                code = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                minimum = 0x800;
                code = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                minimum = 0x10000;
                code = c & 0x07;
            } else {
                return false;
            }
            // The last continuation byte sits at pos_ + extra, so that index itself has to be
            // inside the text.
            if (pos_ + static_cast<std::size_t>(extra) >= s_.size()) {
                return false;
            }
            for (int k = 1; k <= extra; ++k) {
                const auto cc = static_cast<unsigned char>(s_[pos_ + static_cast<std::size_t>(k)]);
                if ((cc & 0xC0) != 0x80) {
                    return false;
                }
                // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and
                // ends as 0x20AC.
                code = (code << 6) | (cc & 0x3F);
            }
            // Refuses overlong forms, codes beyond Unicode and surrogates. C0 AF, for example,
            // decodes to 0x2F, below the minimum of 0x80.
            if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                return false;
            }
            pos_ += static_cast<std::size_t>(extra) + 1;
        }
        return false;
    }

    // The JSON grammar is checked by hand first, because from_chars also accepts forms that JSON
    // forbids, such as "inf", "5." or "01".
    bool Number(double& out) {
        const std::size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') {
            ++pos_;
        }
        if (pos_ >= s_.size()) {
            return false;
        }
        // A leading zero stands alone: in "01" the scan stops after the 0, and the leftover 1 is
        // refused by the caller.
        if (s_[pos_] == '0') {
            ++pos_;
        } else if (s_[pos_] >= '1' && s_[pos_] <= '9') {
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
                ++pos_;
            }
        } else {
            return false;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            const std::size_t digits = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
                ++pos_;
            }
            // A point must be followed by at least one digit; the same holds for the exponent
            // below.
            if (pos_ == digits) {
                return false;
            }
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
                ++pos_;
            }
            const std::size_t digits = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
                ++pos_;
            }
            if (pos_ == digits) {
                return false;
            }
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + pos_;
        const auto result = std::from_chars(first, last, out);
        // An overflowing number such as 1e999 is reported through ec and fails. Every number in a
        // parsed value is therefore finite.
        return result.ec == std::errc() && result.ptr == last && std::isfinite(out);
    }

    std::string_view s_;
    const JsonLimits& limits_;
    std::size_t pos_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (type != Type::Object) {
        return nullptr;
    }
    for (const auto& member : members) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

bool ParseJson(std::string_view text, JsonValue& out, const JsonLimits& limits) {
    if (text.size() > limits.maxLength) {
        return false;
    }
    // Parsing into a local value leaves out untouched on failure, however far the parser got.
    JsonValue value;
    Parser parser(text, limits);
    if (!parser.Document(value)) {
        return false;
    }
    out = std::move(value);
    return true;
}

// Writes the shortest text that reads back as the same double, at most 24 characters, so the
// buffer suffices. 3.0 comes out as "3", but 100000 as "1e+05", so readers must accept exponents
// even for whole numbers.
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendJson(std::string& out, const JsonValue& value) {
    switch (value.type) {
    case JsonValue::Type::Null:
        out += "null";
        break;
    case JsonValue::Type::Bool:
        out += value.boolean ? "true" : "false";
        break;
    case JsonValue::Type::Number:
        AppendNumber(out, value.number);
        break;
    case JsonValue::Type::String:
        out += '"';
        // The text goes out without escaping, which is right only for strings already in escaped
        // form, as the parser stores them. Code that fills in text or keys itself must escape them
        // first.
        out += value.text;
        out += '"';
        break;
    case JsonValue::Type::Array:
        out += '[';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            AppendJson(out, value.items[i]);
        }
        out += ']';
        break;
    case JsonValue::Type::Object:
        out += '{';
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            out += '"';
            out += value.members[i].first;
            out += "\":";
            AppendJson(out, value.members[i].second);
        }
        out += '}';
        break;
    }
}

}  // namespace kestrum
