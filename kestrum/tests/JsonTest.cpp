/*
 * Runs the JSON reader over tables of short texts with the verdict expected for each, then checks
 * that printing a parsed value restores the text. The limits are tried on both sides of their
 * edges, and the syntax cases use the default limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "Json.h"

namespace kestrum {
namespace {

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonReader, AcceptsAndRejectsAtItsLimits) {
    JsonLimits limits;
    limits.maxDepth = 4;
    limits.maxValues = 5;
    // The quotes count towards the length: 30 letters make 32 characters and pass, 31 make 33 and
    // fail.
    limits.maxLength = 32;
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {Nested(5), true},  // depth 0..4
        {Nested(6), false},
        {"[1,2,3,4]", true},  // five values with the array
        {"[1,2,3,4,5]", false},
        {"\"" + std::string(30, 'a') + "\"", true},
        {"\"" + std::string(31, 'a') + "\"", false},
    };
    for (const Case& c : cases) {
        JsonValue v;
        EXPECT_EQ(ParseJson(c.text, v, limits), c.ok) << c.text;
    }
}

TEST(JsonReader, StrictSyntaxNumbersAndText) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The rejected byte sequences are an overlong slash, an encoded surrogate (U+D800) and
    // U+110000, one past the last code point. 1e400 is well formed but overflows a double.
    const Case cases[] = {
        {"0", true},
        {"-0.5e-3", true},
        {"1E+2", true},
        {"01", false},
        {".5", false},
        {"1.", false},
        {"1e", false},
        {"+1", false},
        {"1e400", false},
        {"Infinity", false},
        {"\"\\u00e9\"", true},
        {"\"\\u00g9\"", false},
        {"\"\xc3\xa9\"", true},
        {"\"\xc0\xaf\"", false},
        {"\"\xed\xa0\x80\"", false},
        {"\"\xf4\x90\x80\x80\"", false},
        {"{\"a\":1,}", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {" {} ", true},
        {"{} {}", false},
        {"tru", false},
        {"nulll", false},
        {"\"a\nb\"", false},
    };
    for (const Case& c : cases) {
        JsonValue v;
        EXPECT_EQ(ParseJson(c.text, v), c.ok) << c.text;
    }
}

TEST(JsonReader, PrintsWhatItReadWithRoundTripNumbers) {
    JsonValue v;
    ASSERT_TRUE(ParseJson("{\"k\":[0.1,1e-300,-2,true,null,\"\\\"x\\\"\"],\"k\":{}}", v));
    std::string out;
    AppendJson(out, v);
    // Matching the input exactly shows that member order and the repeated key both survive.
    EXPECT_EQ(out, "{\"k\":[0.1,1e-300,-2,true,null,\"\\\"x\\\"\"],\"k\":{}}");
    ASSERT_NE(v.Find("k"), nullptr);
    EXPECT_EQ(v.Find("k")->type, JsonValue::Type::Array);  // the first of repeated keys
    std::string number;
    // This sum is 0.30000000000000004, so printing fewer than 17 digits would break the exact
    // comparison.
    AppendNumber(number, 0.1 + 0.2);
    JsonValue back;
    ASSERT_TRUE(ParseJson(number, back));
    EXPECT_EQ(back.number, 0.1 + 0.2);
}

}  // namespace
}  // namespace kestrum
