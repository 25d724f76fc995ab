#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

struct JsonMember;

// A JSON value as read from the network: texts keep their escaped form, object keys keep their
// order (the first of repeated keys wins on lookup).
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    const JsonValue* Find(std::string_view key) const;
    bool IsNumber() const { return type == Type::Number; }
};

struct JsonMember {
    std::string first;
    JsonValue second;
};

struct JsonLimits {
    std::size_t maxLength = 256 * 1024;
    std::size_t maxValues = 8192;
    int maxDepth = 16;
};

// Strict, bounded parse of a whole text; false on any fault (bad syntax, invalid UTF-8, a
// number out of range, too long, too many values, too deep).
bool ParseJson(std::string_view text, JsonValue& out, const JsonLimits& limits = {});

void AppendNumber(std::string& out, double value);
void AppendJson(std::string& out, const JsonValue& value);

}  // namespace kestrum
