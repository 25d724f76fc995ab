/*
 * Pins the exact text that JSON values print to, whether built through AddField and Add, filled in
 * by hand or parsed. Two rules tie the tests together: text is held in its escaped form once it
 * has entered a value, and numbers are held as double and printed to 15 significant digits.
 * Several tests go from value to print to parse and back to print, expecting the second text to
 * equal the first. Where a test writes straight into type, n or str, it bypasses the entry
 * functions, so the printer alone is under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "net/json/JSON.h"
#include "support/LogCapture.h"

namespace baize::net {
namespace {

using testing::LogCapture;
using Type = JSON::Type;

TEST(JSONBuild, EmptyValueIsNullWithoutLists) {
    const JSON value;
    EXPECT_TRUE(value.IsNull());
    // A count of -1 means "holds no list", which keeps null and scalars apart from an empty
    // container, whose count is 0.
    EXPECT_EQ(value.Count(), -1);
    EXPECT_EQ(value.Print(), "null");
}

TEST(JSONBuild, MessageBodyInInsertionOrder) {
    JSON body;
    body.AddField("user_id", 5).AddField("game_id", "pool8");
    EXPECT_TRUE(body.IsObject());
    EXPECT_EQ(body.Print(), R"({"user_id":5,"game_id":"pool8"})");
}

TEST(JSONBuild, DuplicateNamesAreKept) {
    JSON body;
    body.AddField("a", 1).AddField("a", 2);
    EXPECT_EQ(body.Count(), 2);
    EXPECT_EQ(body.Print(), R"({"a":1,"a":2})");
    // Lookup stops at the first match, so the later value 2 can be reached by position only.
    EXPECT_EQ(body.GetField("a")->n, 1);
}

TEST(JSONBuild, ScalarKinds) {
    JSON body;
    // A null C string becomes an empty text, not a JSON null, and the field is still added.
    body.AddField("t", true)
        .AddField("f", false)
        .AddField("i", -7)
        .AddField("quarter", 0.25f)
        .AddField("tenth", 0.1f)
        .AddField("s", std::string("x"))
        .AddField("none", static_cast<const char*>(nullptr));
    // 0.25 is exact in binary, but 0.1f widens to the double 0.10000000149011612, which 15
    // significant digits cut to 0.100000001490116.
    EXPECT_EQ(
        body.Print(),
        R"({"t":true,"f":false,"i":-7,"quarter":0.25,"tenth":0.100000001490116,"s":"x","none":""})");
    EXPECT_EQ(body.list[4].n, static_cast<double>(0.1f));
}

// Balances beyond 32 bits keep every digit up to the printer's whole-number limit; a float of
// the same value would round to 24 bits.
TEST(JSONBuild, WholeNumbersOf64Bits) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The last two rows sit on either side of the switch to exponent form: fifteen nines still fit
    // in 15 digits, while 10^15 needs 16. The row 2^24 + 1 is the smallest positive whole number a
    // float cannot hold, so it would print as 16777216 if the value went through float on its way
    // in.
    const Case cases[] = {
        {3'000'000'000, "3000000000"},
        {(std::int64_t{1} << 31), "2147483648"},
        {-(std::int64_t{1} << 33) - 1, "-8589934593"},
        {(std::int64_t{1} << 24) + 1, "16777217"},
        {999'999'999'999'999, "999999999999999"},
        {1'000'000'000'000'000, "1E+15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JSON body;
        body.AddField("GC_state", c.value);
        EXPECT_EQ(body.Print(), std::string(R"({"GC_state":)") + c.text + "}");
    }
    JSON mixed;
    // The literal 16777217.0f is already rounded to 16777216 by its type, before AddField sees it.
    // The 64-bit field beside it stays exact.
    mixed.AddField("small", 7).AddField("big", std::int64_t{1} << 40).AddField("f", 16777217.0f);
    EXPECT_EQ(mixed.Print(), R"({"small":7,"big":1099511627776,"f":16777216})");
}

TEST(JSONBuild, TextsAreEscapedOnceOnEntry) {
    JSON body;
    body.AddField("nick", "Bob \"the\" \\ cue\n\x01\t\xC3\xA9");
    // Quotes, backslashes and control characters gain escapes, while the UTF-8 bytes C3 A9 stay as
    // they are. Those bytes stand in a separate ordinary literal because a raw string would not
    // translate \x.
    EXPECT_EQ(body.list[0].str, R"(Bob \"the\" \\ cue\n\u0001\t)"
                                "\xC3\xA9");
    const std::string printed = body.Print();
    EXPECT_EQ(printed, R"({"nick":"Bob \"the\" \\ cue\n\u0001\t)"
                       "\xC3\xA9\"}");
    // The printed body reads back into the same fields, escapes still in place.
    const JSON parsed(printed);
    ASSERT_EQ(parsed.Count(), 1);
    EXPECT_EQ(parsed.keys[0], "nick");
    EXPECT_EQ(parsed.list[0].str, body.list[0].str);
    EXPECT_EQ(parsed.Print(), printed);
    EXPECT_EQ(JSON::CreateStringObject("a\"b").str, R"(a\"b)");
}

TEST(JSONBuild, AddFieldTurnsOtherKindsIntoObjects) {
    JSON items = JSON::Create(Type::ARRAY);
    items.Add(10).Add("x");
    items.AddField("k", true);
    ASSERT_TRUE(items.IsObject());
    // The array items are kept and named after their positions, so the new field k comes third.
    EXPECT_EQ(items.keys, (std::vector<std::string>{"0", "1", "k"}));
    EXPECT_EQ(items.Print(), R"({"0":10,"1":"x","k":true})");

    // A scalar has no items to carry over, so its 3 is dropped.
    JSON scalar = JSON::Create(3);
    scalar.AddField("a", 1);
    EXPECT_EQ(scalar.Print(), R"({"a":1})");
}

TEST(JSONBuild, AddTurnsOtherKindsIntoArrays) {
    JSON value;
    value.Add(1).Add(true).Add(0.5f).Add("q\"");
    EXPECT_EQ(value.Print(), R"([1,true,0.5,"q\""])");

    // In this direction the values stay in order and the names are lost.
    JSON object;
    object.AddField("a", 1).AddField("b", 2);
    object.Add(3);
    ASSERT_TRUE(object.IsArray());
    EXPECT_TRUE(object.keys.empty());
    EXPECT_EQ(object.Print(), "[1,2,3]");
}

TEST(JSONBuild, NestedValuesAndAbsentOnes) {
    JSON cue;
    cue.AddField("id", 3);
    JSON cues;
    cues.Add(cue).Add(JSON::Create(Type::OBJECT));
    JSON body;
    body.AddField("cues", std::move(cues));
    body.AddField("skipped", static_cast<const JSON*>(nullptr));
    body.Add(static_cast<const JSON*>(nullptr));  // ignored: stays an object
    // The argument points at an item inside body itself, so the add must end up with an
    // independent copy even though the list it came from is growing.
    body.AddField("copy", body.GetField("cues"));
    EXPECT_EQ(body.Print(), R"({"cues":[{"id":3},{}],"copy":[{"id":3},{}]})");
    EXPECT_EQ(JSON::Create(Type::ARRAY).Print(), "[]");
    EXPECT_EQ(JSON::Create(Type::OBJECT).Count(), 0);
}

TEST(JSONBuild, LookupByPosition) {
    // A position outside 0 to Count() - 1 gives a null pointer, and so does using the wrong kind
    // of lookup for the value's type. Callers can test the result without checking the type first.
    const JSON value("[5,6]");
    ASSERT_NE(value[1], nullptr);
    EXPECT_EQ(value[1]->n, 6);
    EXPECT_EQ(value[2], nullptr);
    EXPECT_EQ(value[-1], nullptr);
    EXPECT_EQ(JSON("7")[0], nullptr);
    EXPECT_EQ(value["a"], nullptr);  // not an object
}

TEST(JSONPrint, Numbers) {
    struct Case {
        double value;
        const char* text;
    };
    const double third = 1.0 / 3.0;
    // Plain form covers decimal exponents from -4 to 14: 0.0001 stays plain, 0.00001 becomes 1E-05
    // and 1e15 becomes 1E+15. Negative zero keeps its sign. The infinities and NaN have no JSON
    // number form, so they print as quoted words.
    const Case cases[] = {
        {3, "3"},
        {-42, "-42"},
        {0.5, "0.5"},
        {third, "0.333333333333333"},
        {1e15, "1E+15"},
        {999999999999999, "999999999999999"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {-0.0, "-0"},
        {123456.789, "123456.789"},
        {1e100, "1E+100"},
        {-2.5e-300, "-2.5E-300"},
        {std::numeric_limits<double>::infinity(), "\"INFINITY\""},
        {-std::numeric_limits<double>::infinity(), "\"NEGINFINITY\""},
        {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JSON value = JSON::Create(0);
        // Writing n directly hands the printer the exact double, with no conversion by an entry
        // function.
        value.n = c.value;
        EXPECT_EQ(value.Print(), c.text);
    }
}

TEST(JSONPrint, SpecialNumbersReadBack) {
    JSON body;
    JSON neg;
    neg.type = Type::NUMBER;
    neg.n = -std::numeric_limits<double>::infinity();
    body.AddField("v", neg);
    const JSON parsed(body.Print());
    // The quoted word must come back as a number, not as a string, and with its sign.
    ASSERT_TRUE(parsed["v"]->IsNumber());
    EXPECT_TRUE(std::isinf(parsed["v"]->n) && parsed["v"]->n < 0);
}

// The number form is that of "%.15G" in the C locale, whatever the value.
TEST(JSONPrint, NumbersMatchPrintfG15) {
    // The fixed seed repeats the same sequence on each run, so the index i in a failure message is
    // enough to find the value again.
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> small(-1e6, 1e6);
    std::uniform_int_distribution<std::int64_t> fifteen(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> scale(-20, 20);
    std::uniform_int_distribution<int> steps(-4, 4);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        // Each turn draws from one of five families: raw bit patterns, fractions, whole numbers up
        // to about 10^15 where the form changes, widened floats, and near-ties in rounding.
        switch (i % 5) {
        case 0: {
            const std::uint64_t raw = bits(random);
            std::memcpy(&value, &raw, sizeof value);
            break;
        }
        case 1:
            value = small(random);
            break;
        case 2:
            value = std::round(small(random) * 1e9);
            break;
        case 3:
            value = static_cast<double>(static_cast<float>(small(random) / 1e3));
            break;
        default: {
            // Next to a half-way point between two 15-digit numbers: the rounding is decided
            // beyond the 17th digit.
            const std::string text =
                std::to_string(fifteen(random)) + "5e" + std::to_string(scale(random));
            value = std::strtod(text.c_str(), nullptr);
            // Moves up to four representable doubles up or down from the tie, one per turn, as k
            // counts towards zero. A k of 0 leaves the value as it was.
            for (int k = steps(random); k != 0; k += k > 0 ? -1 : 1) {
                value = std::nextafter(value, k > 0 ? HUGE_VAL : -HUGE_VAL);
            }
        }
        }
        // Raw bit patterns can be infinite or NaN, and there printf writes INF or NAN, unlike the
        // quoted words of Print.
        if (!std::isfinite(value)) {
            continue;
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", value);
        JSON number = JSON::Create(0);
        number.n = value;
        ASSERT_EQ(number.Print(), expected) << i;
    }
}

TEST(JSONPrint, PrettyForm) {
    const JSON value(R"({"a":1,"b":[true,{}],"c":{"d":"e"}})");
    // Each level adds one tab and each item takes its own line, with no space after the colon. An
    // empty container stays closed up as {}.
    EXPECT_EQ(
        value.Print(true),
        "{\n\t\"a\":1,\n\t\"b\":[\n\t\ttrue,\n\t\t{}\n\t],\n\t\"c\":{\n\t\t\"d\":\"e\"\n\t}\n}");
    EXPECT_EQ(value.ToString(), R"({"a":1,"b":[true,{}],"c":{"d":"e"}})");
}

TEST(JSONPrint, BakedTextIsWrittenUnchanged) {
    JSON baked;
    baked.type = Type::BAKED;
    baked.str = R"({"raw": [1, 2]})";
    EXPECT_TRUE(baked.IsObject());
    // Baked text counts as an object by type but is never taken apart, so it has no list to count
    // and no fields to find.
    EXPECT_EQ(baked.Count(), -1);
    EXPECT_FALSE(baked.HasField("raw"));
    JSON body;
    body.AddField("x", baked);
    EXPECT_EQ(body.Print(), R"({"x":{"raw": [1, 2]}})");
}

TEST(JSONPrint, DepthLimitTruncatesAndLogs) {
    JSON value = JSON::Create(7);
    // Each turn wraps the value so far in a new one-item array, which puts the number 7 below
    // MAX_DEPTH + 1 arrays.
    for (int i = 0; i < JSON::MAX_DEPTH + 1; ++i) {
        JSON outer;
        outer.Add(std::move(value));
        value = std::move(outer);
    }
    LogCapture capture;
    const std::string printed = value.Print();
    // 101 arrays: the innermost array sits at depth 100 and is printed; its item is not.
    EXPECT_EQ(printed,
              std::string(JSON::MAX_DEPTH + 1, '[') + std::string(JSON::MAX_DEPTH + 1, ']'));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].message, "reached max depth!");
}

TEST(JSONPrint, ParsedTextRoundTrips) {
    const char* text =
        R"({"name":"game_state_load","player_info":{"coins":1500,"gift_points":12,)"
        R"("nick":"O\u0027Neil \"ace\"","ratio":0.75,"cues":[{"id":1,"active":true},)"
        R"({"id":2,"active":false}]},"server_timestamp":1700000000,"empty":{},"none":null})";
    const JSON value(text);
    EXPECT_EQ(value.Print(), text);
}

// A lenient parse of a malformed text can leave a text with a quote no backslash escapes, or
// with a backslash alone at its end; printed as held, either would end the text early.
TEST(JSONPrint, TextsThatWouldEndEarlyAreEscapedAndReadBack) {
    struct Case {
        const char* held;
        const char* printed;
    };
    // A backslash is judged together with what follows it. In the row of three, the first two form
    // a finished pair and only the third is alone at the end, so it is doubled and four are
    // printed.
    const std::vector<Case> cases = {
        {R"(x,")", R"(["x,\""])"},
        {R"(")", R"(["\""])"},
        {R"(x\)", R"(["x\\"])"},
        {R"(a"\)", R"(["a\"\\"])"},
        {R"(\\\)", R"(["\\\\"])"},
        {R"(a""b)", R"(["a\"\"b"])"},
        // Already escaped: written unchanged.
        {R"(\\)", R"(["\\"])"},
        {R"(q\"x)", R"(["q\"x"])"},
        {R"(\u0041\n)", R"(["\u0041\n"])"},
        {"", R"([""])"},
    };
    for (const auto& c : cases) {
        JSON text = JSON::Create(Type::STRING);
        // Setting str by hand skips the escaping done on entry, which is how such a text can get
        // in here.
        text.str = c.held;
        JSON array;
        array.Add(text);
        const std::string printed = array.Print();
        EXPECT_EQ(printed, c.printed) << c.held;
        const JSON back(printed);
        ASSERT_EQ(back.Count(), 1) << printed;
        ASSERT_TRUE(back.list[0].IsString()) << printed;
        // A second print must not add further escapes to those already there.
        EXPECT_EQ(back.Print(), printed);
    }

    // The text of the fault: a stray quote used to print as ["x,""], which read back as [].
    const JSON parsed(R"(["x,"y])");
    ASSERT_EQ(parsed.Count(), 1);
    EXPECT_EQ(parsed.Print(), R"(["x,\""])");
    EXPECT_EQ(JSON(parsed.Print()).Count(), 1);

    // Keys are written the same way.
    JSON object;
    object.AddField("k\"", 1);
    EXPECT_EQ(object.Print(), R"({"k\"":1})");
    const JSON backObject(object.Print());
    ASSERT_EQ(backObject.Count(), 1);
    EXPECT_EQ(backObject.keys[0], R"(k\")");
}

}  // namespace
}  // namespace baize::net
