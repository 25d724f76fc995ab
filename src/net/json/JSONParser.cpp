/*
 * Turns JSON text into a value tree by recursive descent over views of the input. Parse clears the
 * value, applies the size and strict checks and hands the text to a Parser, whose Value settles
 * scalars itself and passes brackets to Container. Container records the elements of its level on
 * a stack shared by the levels, then calls Value on each. Malformed parts log a warning or vanish
 * while parsing goes on; crossing a limit sets refused, which stops every level, and Parse then
 * discards the partial tree. The text has to stay alive and unchanged until Parse returns.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "net/json/JSON.h"
#include "net/json/JSONText.h"

// The lenient parser. One scan per container level finds the elements of that level (commas
// and brackets inside quotes do not count, a backslash hides the next character, bracket kinds
// are not matched); each element is then parsed by the same algorithm on its own substring.
namespace baize::net {

namespace {

using engine::Log;
using jsontext::Trim;

// kOrdinary has to stay 0: kClasses is value-initialized, so a byte without an entry gets that
// class, including the bytes of UTF-8 sequences.
enum CharClass : std::uint8_t {
    kOrdinary,
    kSpace,
    kBackslash,
    kQuote,
    kColon,
    kOpen,
    kClose,
    kComma,
};

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> table{};
    table[static_cast<unsigned char>(' ')] = kSpace;
    table[static_cast<unsigned char>('\r')] = kSpace;
    table[static_cast<unsigned char>('\n')] = kSpace;
    table[static_cast<unsigned char>('\t')] = kSpace;
    table[static_cast<unsigned char>('\\')] = kBackslash;
    table[static_cast<unsigned char>('"')] = kQuote;
    table[static_cast<unsigned char>(':')] = kColon;
    table[static_cast<unsigned char>('[')] = kOpen;
    table[static_cast<unsigned char>('{')] = kOpen;
    table[static_cast<unsigned char>(']')] = kClose;
    table[static_cast<unsigned char>('}')] = kClose;
    table[static_cast<unsigned char>(',')] = kComma;
    return table;
}();

constexpr std::array<bool, 256> kInQuotes = [] {
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>('"')] = true;
    table[static_cast<unsigned char>('\\')] = true;
    return table;
}();

// Stop bytes for the scan inside nested containers; commas and colons are left out because that
// text is scanned again at its own level.
constexpr std::array<bool, 256> kNested = [] {
    std::array<bool, 256> table{};
    for (const char c : {'"', '\\', '[', ']', '{', '}'}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

std::uint8_t ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

// Only text is folded, and only ASCII letters, so lower must already be in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// Start of the last character of `text` (a UTF-8 sequence counts as one character).
std::size_t LastCharacterStart(std::string_view text) {
    // Needs a non-empty text, or the subtraction wraps round. For a quote, an a and the two bytes
    // C3 A9, last goes from 3 to 2, and Value keeps only the a.
    std::size_t last = text.size() - 1;
    for (std::size_t back = 0; back < 3 && last > 0; ++back) {
        const auto c = static_cast<unsigned char>(text[last]);
        if ((c & 0xC0) != 0x80) {
            break;
        }
        --last;
    }
    const auto lead = static_cast<unsigned char>(text[last]);
    if (last + 1 < text.size() && (lead & 0xC0) != 0xC0) {
        // Stray continuation bytes without a lead byte: drop only the final byte.
        return text.size() - 1;
    }
    return last;
}

struct Element {
    std::string_view key;
    std::string_view value;
};

enum class Refusal { None, TooDeep, TooManyValues };

class Parser {
public:
    Refusal refused = Refusal::None;

    // Expects out to be a fresh NULL_ value: empty text, null and malformed text leave it as it
    // is. level is the number of containers around text, 0 for the outermost.
    void Value(std::string_view text, JSON& out, int level) {
        const std::string_view t = Trim(text);
        if (t.empty()) {
            return;
        }
        const char first = t.front();
        // A word that only starts like a literal, such as nan, falls through to the number parser.
        if (first == 't' || first == 'T' || first == 'f' || first == 'F' || first == 'n' ||
            first == 'N') {
            if (EqualsIgnoreCase(t, "true")) {
                out.type = JSON::Type::BOOL;
                out.b = true;
                return;
            }
            if (EqualsIgnoreCase(t, "false")) {
                out.type = JSON::Type::BOOL;
                out.b = false;
                return;
            }
            if (EqualsIgnoreCase(t, "null")) {
                return;
            }
        }
        if (first == '"') {
            // These three are compared with their quotes and before the STRING case, so a text
            // that spells exactly "NaN" becomes a number.
            if (t == JSON::INFINITY_) {
                SetNumber(out, std::numeric_limits<double>::infinity());
            } else if (t == JSON::NEGINFINITY) {
                SetNumber(out, -std::numeric_limits<double>::infinity());
            } else if (t == JSON::NaN) {
                SetNumber(out, std::numeric_limits<double>::quiet_NaN());
            } else if (t.size() == 1) {
                // A lone quote has no text between a first and a last character.
                Log::Warning("improper JSON formatting:", t);
            } else {
                // The last character closes the text; it is not examined.
                out.type = JSON::Type::STRING;
                out.str.assign(t.substr(1, LastCharacterStart(t) - 1));
            }
            return;
        }
        if (first == '[' || first == '{') {
            if (level >= JSON::kMaxParseDepth) {
                refused = Refusal::TooDeep;
                return;
            }
            Container(t, out, level);
            return;
        }
        double number = 0.0;
        if (jsontext::ParseNumber(t, number)) {
            SetNumber(out, number);
        } else {
            Log::Warning("improper JSON formatting:", t);
        }
    }

private:
    // Used as a stack: a level owns the entries from its base upward and cuts the vector back to
    // base on the way out, whatever the outcome.
    std::vector<Element> elements_;
    // Every element found becomes one value: counted as found, so a text of too many values is
    // refused before their nodes are made.
    std::size_t values_ = 0;

    static void SetNumber(JSON& out, double value) {
        out.type = JSON::Type::NUMBER;
        out.n = value;
    }

    // Works in two steps on t, whose first character is the opening bracket: the scan collects
    // elements, then the loop at the end parses them. An element is recorded only at a comma or
    // closing bracket, so [1,2 without its bracket yields just the 1.
    void Container(std::string_view t, JSON& out, int level) {
        const bool isObject = t.front() == '{';
        out.type = isObject ? JSON::Type::OBJECT : JSON::Type::ARRAY;

        const std::size_t base = elements_.size();
        const char* p = t.data();
        const std::size_t len = t.size();
        // 0 is this container's own level, above 0 a nested one, below 0 the stretch past its
        // closing bracket.
        int depth = 0;
        int maxDepth = 0;
        bool inQuote = false;
        bool afterColon = false;
        std::size_t tokenStart = 1;
        std::string_view currentKey;

        const auto addElement = [&](std::size_t i) {
            const std::string_view element = Trim(t.substr(tokenStart, i - tokenStart));
            // Blank elements vanish, so [1,,2] has two items and a trailing comma adds none.
            if (!element.empty()) {
                if (++values_ > JSON::kMaxParseValues) {
                    refused = Refusal::TooManyValues;
                }
                elements_.push_back(Element{isObject ? currentKey : std::string_view(), element});
            }
            tokenStart = i + 1;
            afterColon = false;
        };

        std::size_t i = 1;
        while (i < len) {
            if (inQuote) {
                // Inside quotes only a backslash or the closing quote matters.
                while (i < len && !kInQuotes[static_cast<unsigned char>(p[i])]) {
                    ++i;
                }
                if (i >= len) {
                    break;
                }
                if (p[i] == '\\') {
                    // Steps over the escaped character too, so \" does not close the quote. This
                    // can pass len, which the loop conditions absorb.
                    i += 2;
                    continue;
                }
                if (depth == 0 && isObject && !afterColon) {
                    // tokenStart is at the opening quote. In {"ab":1} it is 1 and the closing
                    // quote is at 4, so the two characters from 2 on form the key.
                    currentKey = t.substr(tokenStart + 1, i - tokenStart - 1);
                }
                inQuote = false;
                if (depth < 0) {
                    addElement(i);
                    if (refused != Refusal::None) {
                        break;
                    }
                }
                ++i;
                continue;
            }
            if (depth > 0) {
                // Inside a nested container no comma or colon counts: find the next quote,
                // backslash or bracket.
                while (i < len && !kNested[static_cast<unsigned char>(p[i])]) {
                    ++i;
                }
                if (i >= len) {
                    break;
                }
                switch (ClassOf(p[i])) {
                case kBackslash:
                    i += 2;
                    continue;
                case kQuote:
                    inQuote = true;
                    break;
                case kOpen:
                    if (++depth > maxDepth) {
                        maxDepth = depth;
                    }
                    break;
                default:  // kClose: depth stays at 0 or above here
                    --depth;
                    break;
                }
                ++i;
                continue;
            }

            // At this level's own depth (or past its closing bracket): every step applies.
            const std::uint8_t cls = ClassOf(p[i]);
            // Past the closing bracket ordinary characters are not skipped: in [1]xy, x and y each
            // end an empty element, which adds nothing.
            if (cls == kSpace || (cls == kOrdinary && depth == 0)) {
                ++i;
                continue;
            }
            switch (cls) {
            case kBackslash:
                i += 2;
                continue;
            case kQuote:
                if (depth == 0 && isObject) {
                    // Starts the token at the quote, which marks where a key begins and drops
                    // stray text between a colon and a quoted value.
                    tokenStart = i;
                }
                inQuote = true;
                ++i;
                continue;
            case kColon:
                if (depth == 0 && isObject) {
                    // Cuts the key and colon off the element; afterColon keeps a quoted value from
                    // being taken for the next key.
                    tokenStart = i + 1;
                    afterColon = true;
                }
                break;
            case kOpen:
                if (++depth > maxDepth) {
                    maxDepth = depth;
                }
                break;
            case kClose:
                --depth;
                break;
            default:
                break;
            }
            if ((cls == kComma && depth == 0) || depth < 0) {
                addElement(i);
                if (refused != Refusal::None) {
                    break;
                }
            }
            ++i;
        }
        if (refused != Refusal::None) {
            elements_.resize(base);
            return;
        }

        // The outermost scan sees every bracket of the text: refuse a deep text before
        // descending into it, instead of scanning it once per level.
        if (level + 1 + maxDepth > JSON::kMaxParseDepth) {
            refused = Refusal::TooDeep;
            elements_.resize(base);
            return;
        }

        const std::size_t count = elements_.size() - base;
        out.list.reserve(count);
        if (isObject) {
            out.keys.reserve(count);
        }
        for (std::size_t k = 0; k < count && refused == Refusal::None; ++k) {
            const Element element = elements_[base + k];  // nested levels may grow the vector
            if (isObject) {
                out.keys.emplace_back(element.key);
            }
            // The child is made before it is parsed, so a malformed value stays as NULL_ and keys
            // and list remain parallel.
            out.list.emplace_back();
            Value(element.value, out.list.back(), level + 1);
        }
        elements_.resize(base);
    }
};

}  // namespace

// text must not view this value's own str, since the value is cleared before text is read.
bool JSON::Parse(std::string_view text, bool strict) {
    *this = JSON();
    if (text.size() > kMaxParseBytes) {
        Log::Warning("JSON text refused: ", text.size(), " bytes exceed the limit of ",
                     kMaxParseBytes);
        return false;
    }
    if (text.empty()) {
        return true;
    }
    if (strict) {
        const std::string_view trimmed = Trim(text);
        // The emptiness test has to come first, as front() needs at least one character.
        if (trimmed.empty() || (trimmed.front() != '[' && trimmed.front() != '{')) {
            Log::Warning("Improper (strict) JSON formatting.  First character must be [ or {");
            return false;
        }
    }
    Parser parser;
    parser.Value(text, *this, 0);
    if (parser.refused != Refusal::None) {
        *this = JSON();
        if (parser.refused == Refusal::TooDeep) {
            Log::Warning("JSON text refused: nested deeper than ", kMaxParseDepth, " levels");
        } else {
            Log::Warning("JSON text refused: more than ", kMaxParseValues, " values");
        }
        return false;
    }
    return true;
}

}  // namespace baize::net
