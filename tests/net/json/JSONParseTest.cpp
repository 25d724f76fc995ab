/*
 * Fixes how the lenient parser turns text into a tree, including what it does with text that is
 * not valid JSON. A bad part normally becomes null with a warning while the rest of the message
 * survives. Only the strict check and the limits on size, depth and number of values make Parse
 * return false, and then the value is left null. The later tests feed broken and random texts
 * through parse, print and parse again, and check the shape of the tree instead of its content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "net/json/JSON.h"
#include "support/LogCapture.h"

namespace baize::net {
namespace {

using testing::LogCapture;
using Type = JSON::Type;

std::vector<std::string> Keys(const JSON& value) {
    return value.keys;
}

TEST(JSONParse, ScalarsAndLiterals) {
    // Only the member that belongs to the expected type is compared; the others are fillers.
    struct Case {
        const char* text;
        Type type;
        double n;
        bool b;
    };
    // Literals match in any mix of cases, and numbers may have a leading plus, leading zeros or a
    // bare point. A byte order mark is trimmed like blank space at either end. Its literal is
    // split before the 7 because a hex escape takes in as many hex digits as follow it. Empty and
    // blank texts give null.
    const Case cases[] = {
        {"true", Type::BOOL, 0, true},
        {"TRUE", Type::BOOL, 0, true},
        {"tRuE", Type::BOOL, 0, true},
        {"False", Type::BOOL, 0, false},
        {"NULL", Type::NULL_, 0, false},
        {"nUll", Type::NULL_, 0, false},
        {"  \t\r\n 42 \n", Type::NUMBER, 42, false},
        {"\xEF\xBB\xBF"
         "7\xEF\xBB\xBF",
         Type::NUMBER, 7, false},
        {"-42", Type::NUMBER, -42, false},
        {"+5", Type::NUMBER, 5, false},
        {"0.5", Type::NUMBER, 0.5, false},
        {".5", Type::NUMBER, 0.5, false},
        {"5.", Type::NUMBER, 5, false},
        {"-1.25e2", Type::NUMBER, -125, false},
        {"1E-2", Type::NUMBER, 0.01, false},
        {"2e+3", Type::NUMBER, 2000, false},
        {"007", Type::NUMBER, 7, false},
        {"12345678901234567890", Type::NUMBER, 12345678901234567890.0, false},
        {"", Type::NULL_, 0, false},
        {" \t ", Type::NULL_, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const JSON value(c.text);
        EXPECT_EQ(value.type, c.type);
        if (c.type == Type::NUMBER) {
            EXPECT_DOUBLE_EQ(value.n, c.n);
        }
        if (c.type == Type::BOOL) {
            EXPECT_EQ(value.b, c.b);
        }
        EXPECT_EQ(value.Count(), -1);
    }
}

TEST(JSONParse, SpecialNumbersNeedTheirQuotes) {
    const JSON inf("\"INFINITY\"");
    ASSERT_TRUE(inf.IsNumber());
    EXPECT_TRUE(std::isinf(inf.n) && inf.n > 0);
    const JSON neg(" \"NEGINFINITY\" ");
    ASSERT_TRUE(neg.IsNumber());
    EXPECT_TRUE(std::isinf(neg.n) && neg.n < 0);
    const JSON nan("\"NaN\"");
    ASSERT_TRUE(nan.IsNumber());
    EXPECT_TRUE(std::isnan(nan.n));
    // Compared exactly: other spellings are plain strings.
    const JSON lower("\"nan\"");
    ASSERT_TRUE(lower.IsString());
    EXPECT_EQ(lower.str, "nan");
}

TEST(JSONParse, MalformedNumbersGiveNullWithWarning) {
    // A number must fill its whole text, so "1 2" and "0x10" fail instead of giving 1 or 0. 1e400
    // lies above the largest double, about 1.8e308, and is refused instead of turning into
    // infinity.
    for (const char* text : {"abc", "1.2.3", "--1", "1e", "e5", ".", "+", "1 2", "0x10", "Infinity",
                             "nan", "1e400", "-1e400"}) {
        SCOPED_TRACE(text);
        LogCapture capture;
        const JSON value(text);
        EXPECT_TRUE(value.IsNull());
        // Exactly one warning per bad value, carrying the text that was refused.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(capture.Lines()[0].message, std::string("improper JSON formatting:") + text);
    }
}

TEST(JSONParse, TinyNumbersReadAsZero) {
    // Too small is treated differently from too large: 1e-400 is below the smallest positive
    // double, and zero is a close enough answer.
    const JSON tiny("1e-400");
    ASSERT_TRUE(tiny.IsNumber());
    EXPECT_EQ(tiny.n, 0.0);
    const JSON negative("-0.0000e-99999");
    ASSERT_TRUE(negative.IsNumber());
    EXPECT_EQ(negative.n, 0.0);
    // Negative zero compares equal to 0.0, so only signbit can tell that the minus was kept.
    EXPECT_TRUE(std::signbit(negative.n));
}

TEST(JSONParse, StringsKeepEscapesAndIgnoreTheLastCharacter) {
    struct Case {
        const char* text;
        const char* str;
    };
    // The opening quote decides that the text is a string, and the last character is then removed
    // whatever it is. It goes as a whole UTF-8 character: in the row ending in C3 A9 both bytes
    // disappear, so no half character remains.
    const Case cases[] = {
        {R"("plain")", "plain"},
        {R"("")", ""},
        {R"("a\"b")", R"(a\"b)"},
        {R"("\u00e9\n\\")", R"(\u00e9\n\\)"},
        {R"("abcX)", "abc"},     // the last character is not examined
        {"\"ab\xC3\xA9", "ab"},  // ... even when it is a multi-byte character
        {"\"\xE2\x82\xAC\"", "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const JSON value(c.text);
        ASSERT_TRUE(value.IsString());
        EXPECT_EQ(value.str, c.str);
    }
}

TEST(JSONParse, LoneQuoteIsMalformed) {
    LogCapture capture;
    // One quote cannot serve as both the opening and the dropped last character, so this is not
    // read as an empty string.
    const JSON value("\"");
    EXPECT_TRUE(value.IsNull());
    EXPECT_TRUE(capture.Contains("improper JSON formatting:\""));
}

TEST(JSONParse, ObjectKeepsOrderAndDuplicates) {
    const JSON value(R"( { "b" : 1, "a":"x", "b":true, "n":null } )");
    ASSERT_TRUE(value.IsObject());
    // The key list runs parallel to the value list, so a repeated name has to appear twice to keep
    // the positions aligned.
    EXPECT_EQ(Keys(value), (std::vector<std::string>{"b", "a", "b", "n"}));
    ASSERT_EQ(value.Count(), 4);
    EXPECT_TRUE(value.list[0].IsNumber());
    EXPECT_EQ(value.list[1].str, "x");
    EXPECT_TRUE(value.list[2].IsBool());
    EXPECT_TRUE(value.list[3].IsNull());
    // Lookup finds the first of two equal keys; comparison is case-sensitive.
    ASSERT_NE(value["b"], nullptr);
    EXPECT_TRUE(value["b"]->IsNumber());
    EXPECT_FALSE(value.HasField("B"));
    EXPECT_EQ(value.GetField("missing"), nullptr);
}

TEST(JSONParse, NestedContainers) {
    const JSON value(
        R"({"player_info":{"coins":100,"cues":[1,2,[3]]},"games":[{"game_id":"pool8"}]})");
    const JSON* info = value["player_info"];
    ASSERT_NE(info, nullptr);
    EXPECT_EQ((*info)["coins"]->n, 100);
    const JSON* cues = (*info)["cues"];
    ASSERT_TRUE(cues->IsArray());
    ASSERT_EQ(cues->Count(), 3);
    EXPECT_TRUE(cues->keys.empty());
    // Each lookup returns a pointer, hence the dereference at every step: item 2 of cues is [3],
    // and its item 0 is the number 3.
    EXPECT_EQ((*(*cues)[2])[0]->n, 3);
    EXPECT_EQ((*(*value["games"])[0])["game_id"]->str, "pool8");
}

TEST(JSONParse, QuotedDelimitersDoNotSplit) {
    // The escaped quote after a does not end the text, so the comma, colon and brace behind it
    // remain part of the nick. The same holds for separators inside a key and for a string that is
    // just a comma.
    const JSON value(R"({"nick":"a\"b,c:d}","k,e:y":[","]})");
    ASSERT_EQ(value.Count(), 2);
    EXPECT_EQ(value.keys[0], "nick");
    EXPECT_EQ(value.list[0].str, R"(a\"b,c:d})");
    EXPECT_EQ(value.keys[1], "k,e:y");
    ASSERT_EQ(value.list[1].Count(), 1);
    EXPECT_EQ(value.list[1].list[0].str, ",");
}

TEST(JSONParse, EmptyElementsAreSkipped) {
    EXPECT_EQ(JSON("[]").Count(), 0);
    EXPECT_EQ(JSON("{}").Count(), 0);
    EXPECT_EQ(JSON("{ }").type, Type::OBJECT);
    // Nothing between two commas, or between a comma and a bracket, adds no item. This text
    // therefore gives 1 and 2, without nulls in the gaps.
    const JSON items("[,1,,2,]");
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.list[1].n, 2);
    const JSON fields(R"({"a":1,})");
    ASSERT_EQ(fields.Count(), 1);
}

TEST(JSONParse, TruncatedContainerKeepsClosedFields) {
    // An item is stored when the comma or bracket behind it is reached. The text stops right after
    // the 3, so field c is lost even though its value looks complete, and so is the last item of
    // the array below.
    const JSON value(R"({"a":1,"b":2,"c":3)");
    EXPECT_EQ(Keys(value), (std::vector<std::string>{"a", "b"}));
    const JSON items("[1,2,3");
    EXPECT_EQ(items.Count(), 2);
}

TEST(JSONParse, LenientQuirks) {
    LogCapture capture;
    // Bracket kinds are not matched: a brace closes an array.
    const JSON mixed("[1,2}");
    ASSERT_TRUE(mixed.IsArray());
    EXPECT_EQ(mixed.Count(), 2);
    // A field without a quoted name takes the previous field's name ("" for the first).
    const JSON unnamed(R"({x:1,"a":2,b:3})");
    EXPECT_EQ(Keys(unnamed), (std::vector<std::string>{"", "a", "a"}));
    // Trailing text after the closing bracket is ignored unless it holds quotes or brackets.
    EXPECT_EQ(JSON("[1] trailing, text").Count(), 1);
    // The text behind the brace becomes another field under the last name, and it loses its final
    // letter: "xyz" is held as xy.
    const JSON quoted(R"({"a":1}"xyz")");
    ASSERT_EQ(quoted.Count(), 2);
    EXPECT_EQ(quoted.keys[1], "a");
    EXPECT_EQ(quoted.list[1].str, "xy");
    // The second pair of brackets arrives as an item of the first array, but empty, as its 2 is
    // not kept.
    const JSON second("[1][2]");
    ASSERT_EQ(second.Count(), 2);
    EXPECT_TRUE(second.list[1].IsArray());
    EXPECT_EQ(second.list[1].Count(), 0);
    // A backslash hides the next character even outside quotes.
    const JSON hidden(R"([1\,2,3])");
    ASSERT_EQ(hidden.Count(), 2);
    EXPECT_TRUE(hidden.list[0].IsNull());  // "1\,2" is not a number
}

TEST(JSONParse, MalformedPartDoesNotRejectTheMessage) {
    LogCapture capture;
    // The bad parts are 1x and zz. Each becomes null in its own place, so the positions and names
    // of its neighbours do not shift, and each logs one warning.
    const JSON value(R"({"a":1x,"b":"ok","c":[1,zz,3]})");
    ASSERT_EQ(value.Count(), 3);
    EXPECT_TRUE(value.list[0].IsNull());
    EXPECT_EQ(value.list[1].str, "ok");
    ASSERT_EQ(value.list[2].Count(), 3);
    EXPECT_TRUE(value.list[2].list[1].IsNull());
    EXPECT_EQ(value.list[2].list[2].n, 3);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(JSONParse, ParseReplacesTheValue) {
    JSON value;
    value.AddField("old", 1);
    // The old field must leave no trace: a key left over from the object would break the rule that
    // arrays have no keys.
    EXPECT_TRUE(value.Parse("[true]"));
    ASSERT_TRUE(value.IsArray());
    EXPECT_TRUE(value.keys.empty());
    EXPECT_EQ(value.Count(), 1);
    // Create given a C string parses it, whereas CreateStringObject makes a text value out of it.
    const JSON created = JSON::Create("{\"k\":\"v\"}");
    EXPECT_EQ(created["k"]->str, "v");
}

TEST(JSONParse, StrictModeWantsAContainer) {
    LogCapture capture;
    JSON scalar;
    // The second argument turns strict mode on. 42 is a valid value in lenient mode, but strict
    // mode refuses it and leaves null.
    EXPECT_FALSE(scalar.Parse("42", true));
    EXPECT_TRUE(scalar.IsNull());
    EXPECT_TRUE(
        capture.Contains("Improper (strict) JSON formatting.  First character must be [ or {"));
    // Only the outermost text must be a container.
    EXPECT_EQ(JSON(" [1, \"x\"] ", true).Count(), 2);
}

// Wraps the number 1 in the given number of arrays, so Nested(2) is [[1]].
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(JSONParse, NestingLimit) {
    JSON deepest;
    EXPECT_TRUE(deepest.Parse(Nested(JSON::kMaxParseDepth)));
    const JSON* item = &deepest;
    // Starts at 1 because deepest is already the first array; after the loop, item is the
    // innermost one, which holds the number.
    for (int i = 1; i < JSON::kMaxParseDepth; ++i) {
        ASSERT_EQ(item->Count(), 1);
        item = &item->list[0];
    }
    ASSERT_EQ(item->Count(), 1);
    EXPECT_EQ(item->list[0].n, 1);

    // One level too many, a depth that would strain the stack if it were followed by recursion,
    // and an object around arrays that already use up the limit, which shows that both kinds of
    // container count.
    for (const std::string& text : {Nested(JSON::kMaxParseDepth + 1), Nested(100000),
                                    R"({"a":)" + Nested(JSON::kMaxParseDepth) + "}"}) {
        LogCapture capture;
        JSON value;
        // An existing field proves that a refused parse clears the value and does not leave the
        // old content in place.
        value.AddField("previous", 1);
        EXPECT_FALSE(value.Parse(text));
        EXPECT_TRUE(value.IsNull());
        EXPECT_EQ(value.Count(), -1);
        EXPECT_TRUE(capture.Contains("nested deeper than"));
    }
    // Brackets inside quotes are text, not nesting.
    EXPECT_EQ(JSON("[\"" + std::string(5000, '[') + "\"]").Count(), 1);
}

TEST(JSONParse, SizeLimit) {
    // Two brackets and kMaxParseBytes - 2 spaces make a text of exactly the allowed size; the
    // space inserted below takes it one byte over.
    std::string text = "[" + std::string(JSON::kMaxParseBytes - 2, ' ') + "]";
    EXPECT_TRUE(JSON().Parse(text));
    text.insert(1, " ");
    LogCapture capture;
    JSON value;
    EXPECT_FALSE(value.Parse(text));
    EXPECT_TRUE(value.IsNull());
    EXPECT_TRUE(capture.Contains("exceed the limit"));
}

// Values are counted over every level, empty elements (doubled commas) not at all.
TEST(JSONParse, ValueCountLimit) {
    // Joins count copies with commas and puts none at the ends: items(3, "0") gives 0,0,0.
    const auto items = [](std::size_t count, const char* item) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += i ? "," : "";
            text += item;
        }
        return text;
    };
    const std::size_t limit = JSON::kMaxParseValues;
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The outermost container is not counted, so limit items inside it still pass. In the nested
    // rows, 2 inner arrays plus twice limit / 2 - 1 numbers make exactly limit, and one more
    // number tips it over. These halves add up only while the limit is even. In the last row each
    // [[]] counts as two values, limit + 2 in all.
    const std::vector<Case> cases = {
        {"at the limit", "[" + items(limit, "0") + "]", true},
        {"one over", "[" + items(limit + 1, "0") + "]", false},
        {"empty elements are no values", "[" + items(limit, "0") + ",,,,]", true},
        {"fields", "{" + items(limit, "\"k\":true") + "}", true},
        {"fields, one over", "{" + items(limit + 1, "\"\":null") + "}", false},
        // Two rows: the rows count too.
        {"nested, at the limit",
         "[[" + items(limit / 2 - 1, "0") + "],[" + items(limit / 2 - 1, "0") + "]]", true},
        {"nested, one over",
         "[[" + items(limit / 2 - 1, "0") + "],[" + items(limit / 2, "0") + "]]", false},
        {"containers", "[" + items(limit, "[]") + "]", true},
        {"containers, one over", "[" + items(limit / 2 + 1, "[[]]") + "]", false},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        JSON value;
        EXPECT_EQ(value.Parse(c.text), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_FALSE(value.IsNull()) << c.name;
            EXPECT_FALSE(capture.Contains("refused")) << c.name;
        } else {
            EXPECT_TRUE(value.IsNull()) << c.name;
            EXPECT_TRUE(capture.Contains("more than " + std::to_string(limit) + " values"))
                << c.name;
        }
    }
}

// Odd and broken inputs: the parser must neither crash nor read outside the text (this runs
// under the sanitizers too) and must print what it built.
TEST(JSONParse, HostileInputsStayInBounds) {
    // The text with zero bytes is given its length, since a plain literal would end at the first
    // zero. The run of 80 bytes has no lead byte, which tries the step that drops a whole last
    // character.
    const std::vector<std::string> inputs = {
        "{",
        "[",
        "}",
        "]",
        "\"",
        "\\",
        "{\"",
        "{\"a",
        "{\"a\"",
        "{\"a\":",
        "{\"a\":\"",
        "[\\",
        "[\"\\",
        "{\"\\\"}",
        "{:}",
        "{,:,}",
        "[:]",
        "[[[",
        "]]]",
        "}{",
        "][",
        "{\"a\":1}}}}",
        "[1]]]]][[[[2",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
        "[\xEF\xBB\xBF]",
        "\"\xC3",
        "\"\x80\x80\x80\x80",
        std::string("[\0,\0]", 5),
        "1e",
        "-",
        "1e99999999999999999999999",
        "-.e1",
        "[\"a\"\"b\"]",
        "{\"a\"\"b\":1}",
    };
    for (const auto& text : inputs) {
        SCOPED_TRACE(text);
        LogCapture capture;
        const JSON value(text);
        const std::string printed = value.Print();
        const JSON again(printed);
        // The first print may differ from the broken input, but it must itself be stable when read
        // and printed again.
        EXPECT_EQ(again.Print(), printed);
        (void)value.Print(true);
    }
}

// Invariants of every parsed tree: objects have one key per value, arrays and scalars none.
void ExpectWellFormed(const JSON& value, int depth = 0) {
    ASSERT_LE(depth, JSON::kMaxParseDepth);
    if (value.type == Type::OBJECT) {
        ASSERT_EQ(value.keys.size(), value.list.size());
    } else {
        ASSERT_TRUE(value.keys.empty());
        if (value.type != Type::ARRAY) {
            ASSERT_TRUE(value.list.empty());
        }
    }
    for (const auto& child : value.list) {
        ExpectWellFormed(child, depth + 1);
    }
}

TEST(JSONParse, RandomTextsFromJsonCharacters) {
    // The byte order mark and the accented letter are drawn one byte at a time, so broken UTF-8
    // sequences come up as well as whole ones.
    const std::string alphabet = "{}[]\",:\\ \t\n0123456789.eE+-truefalsnNIFY\xEF\xBB\xBF\xC3\xA9";
    std::mt19937 random(99);
    // Both ends of the range are included, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 48);
    LogCapture capture;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = length(random);
        for (int k = 0; k < n; ++k) {
            text += alphabet[pick(random)];
        }
        const JSON value(text);
        ExpectWellFormed(value);
        // Only the shape is checked here, not that the second tree equals the first.
        const JSON again(value.Print());
        ExpectWellFormed(again);
        // Most random texts log warnings; clearing keeps them from piling up over 20000 rounds.
        capture.Clear();
    }
}

}  // namespace
}  // namespace baize::net
