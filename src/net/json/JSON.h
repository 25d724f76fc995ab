#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace baize::net {

// The body of every game message: a small mutable value tree with a lenient one-pass parser
// and a compact printer.
//
// Texts are held in their escaped JSON form: parsed strings and keys keep their escape
// sequences as they stood, texts set through AddField/Add/CreateStringObject are escaped once
// on entry, and the printer writes them unchanged. So texts round-trip without being decoded.
//
// Values are plain C++ values: a container owns its children in `list` (contiguous, one
// allocation per container). Adding a JSON copies or moves it in; build a child first, then
// add it. Pointers returned by lookups stay valid until the container they point into changes.
class JSON {
public:
    // NULL_ and INFINITY_ carry an underscore: NULL and INFINITY are macros of the C library.
    enum class Type : std::uint8_t {
        NULL_ = 0,
        STRING = 1,
        NUMBER = 2,
        OBJECT = 3,
        ARRAY = 4,
        BOOL = 5,
        BAKED = 6,
    };

    static constexpr int MAX_DEPTH = 100;  // printing depth limit
    static constexpr std::array<char32_t, 6> WHITESPACE = {U' ',  U'\r',     U'\n',
                                                           U'\t', U'\uFEFF', U'\t'};
    static constexpr std::string_view INFINITY_ = "\"INFINITY\"";
    static constexpr std::string_view NEGINFINITY = "\"NEGINFINITY\"";
    static constexpr std::string_view NaN = "\"NaN\"";

    // Guards against hostile input: texts larger than this, nested deeper than this many
    // containers, or holding more values than this, are refused as a whole (the value stays
    // NULL_ and a warning is logged). A value costs about a hundred bytes, so the count bounds
    // the memory of a parse (some 40 MB); game messages hold a few thousand values.
    static constexpr std::size_t kMaxParseBytes = 8u * 1024u * 1024u;
    static constexpr int kMaxParseDepth = MAX_DEPTH;
    static constexpr std::size_t kMaxParseValues = 250'000;

    Type type = Type::NULL_;
    bool b = false;
    double n = 0.0;
    // STRING: the escaped text between the quotes; BAKED: raw JSON text printed unchanged.
    std::string str;
    // OBJECT: field values in insertion order; ARRAY: items. Empty for the other kinds.
    std::vector<JSON> list;
    // OBJECT only: field names parallel to `list`; duplicates allowed.
    std::vector<std::string> keys;

    // A NULL_ value without lists; the first AddField turns it into an object.
    JSON() = default;
    // Parses `text` (see Parse).
    explicit JSON(std::string_view text, bool strict = false);
    explicit JSON(const char* text, bool strict = false)
        : JSON(std::string_view(text != nullptr ? text : ""), strict) {}

    JSON(const JSON&) = default;
    JSON(JSON&&) noexcept = default;
    JSON& operator=(const JSON&) = default;
    JSON& operator=(JSON&&) noexcept = default;
    ~JSON() = default;

    // Factories. Create(text) parses; Create(kind) gives an empty value of that kind
    // (OBJECT and ARRAY with empty lists); the scalar ones wrap a value. A float is widened
    // exactly (0.1f is stored as 0.100000001490116...).
    static JSON Create(std::string_view text, bool strict = false);
    static JSON Create(const char* text, bool strict = false);
    static JSON Create(Type kind);
    static JSON Create(bool value);
    static JSON Create(int value);
    // A 64-bit whole number; exact up to 10^15, the largest the printer writes in full.
    static JSON Create(std::int64_t value);
    static JSON Create(float value);
    // A STRING holding `text` escaped as JSON requires.
    static JSON CreateStringObject(std::string_view text);
    static JSON CreateStringObject(const char* text);

    // Replaces this value with the parse result of `text`. The parser is lenient and never
    // rejects a message for a malformed part; it returns false only when the text is refused
    // as a whole (larger than kMaxParseBytes, nested deeper than kMaxParseDepth, more than
    // kMaxParseValues values, or in strict mode not starting with "[" or "{"): the value is
    // then NULL_ and a warning is logged.
    // Strict mode checks the outermost text only.
    bool Parse(std::string_view text, bool strict = false);

    // Appends one field; a value that is not an OBJECT becomes one first (an ARRAY's items get
    // the keys "0", "1", ...). Names are not compared: adding a name twice keeps both fields.
    // Text values are escaped on entry. A null pointer value is ignored. Returns *this.
    JSON& AddField(std::string_view name, JSON value);
    JSON& AddField(std::string_view name, const JSON* value);
    JSON& AddField(std::string_view name, bool value);
    JSON& AddField(std::string_view name, int value);
    JSON& AddField(std::string_view name, std::int64_t value);
    JSON& AddField(std::string_view name, float value);
    JSON& AddField(std::string_view name, std::string_view value);
    JSON& AddField(std::string_view name, const char* value);
    JSON& AddField(std::string_view name, const std::string& value) {
        return AddField(name, std::string_view(value));
    }

    // Appends one array item; a value that is not an ARRAY becomes one first, keeping its
    // existing items. A null pointer value is ignored. Returns *this.
    JSON& Add(JSON value);
    JSON& Add(const JSON* value);
    JSON& Add(bool value);
    JSON& Add(int value);
    JSON& Add(float value);
    JSON& Add(std::string_view value);
    JSON& Add(const char* value);
    JSON& Add(const std::string& value) { return Add(std::string_view(value)); }

    // Number of entries of `list`; -1 for the kinds without a list (NULL_, scalars, BAKED).
    int Count() const;

    bool IsNull() const { return type == Type::NULL_; }
    bool IsString() const { return type == Type::STRING; }
    bool IsNumber() const { return type == Type::NUMBER; }
    bool IsBool() const { return type == Type::BOOL; }
    bool IsArray() const { return type == Type::ARRAY; }
    bool IsObject() const { return type == Type::OBJECT || type == Type::BAKED; }

    bool HasField(std::string_view name) const;
    // The first field named `name` (exact comparison), or nullptr.
    const JSON* GetField(std::string_view name) const;
    JSON* GetField(std::string_view name);
    const JSON* operator[](std::string_view name) const { return GetField(name); }
    JSON* operator[](std::string_view name) { return GetField(name); }
    const JSON* operator[](const char* name) const { return GetField(name); }
    JSON* operator[](const char* name) { return GetField(name); }
    // The entry of `list` at `index`, or nullptr outside 0 .. Count() - 1.
    const JSON* operator[](int index) const;
    JSON* operator[](int index);

    // Compact form: no white space anywhere; used on the wire and in log lines.
    std::string Print(bool pretty = false) const;
    std::string ToString() const { return Print(false); }
    // Appends this value at `depth` to `out` (Print starts at depth 0).
    void Stringify(int depth, std::string& out, bool pretty = false) const;

private:
    void BecomeObject();
    void BecomeArray();
};

}  // namespace baize::net
