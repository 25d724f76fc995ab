// libFuzzer entry for the JSON value class: any text parses (leniently and strictly) without
// reading outside it, and what the printer writes reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "net/json/JSON.h"

namespace {

using baize::net::JSON;

// A text as the printer writes it between quotes.
std::string Printed(const std::string& text) {
    JSON value = JSON::Create(JSON::Type::STRING);
    value.str = text;
    const std::string out = value.Print();
    return out.substr(1, out.size() - 2);
}

bool IsSpecialNumberText(const JSON& value) {
    const std::string quoted = "\"" + value.str + "\"";
    return value.type == JSON::Type::STRING &&
           (quoted == JSON::INFINITY_ || quoted == JSON::NEGINFINITY || quoted == JSON::NaN);
}

// `back` was read from the print of `value`: the same kinds, counts and keys, texts as printed,
// numbers as printed. A text that spells a special number reads back as that number.
bool SameValue(const JSON& value, const JSON& back, int depth) {
    if (depth > JSON::MAX_DEPTH) {
        return true;  // not printed
    }
    if (IsSpecialNumberText(value)) {
        return back.type == JSON::Type::NUMBER;
    }
    if (value.type != back.type) {
        return false;
    }
    switch (value.type) {
    case JSON::Type::STRING:
        return Printed(value.str) == back.str;
    case JSON::Type::NUMBER:
        return JSON(value).Print() == JSON(back).Print();
    case JSON::Type::BOOL:
        return value.b == back.b;
    case JSON::Type::OBJECT:
    case JSON::Type::ARRAY:
        if (value.list.size() != back.list.size()) {
            return false;
        }
        for (std::size_t i = 0; i < value.list.size(); ++i) {
            if (value.type == JSON::Type::OBJECT && Printed(value.keys[i]) != back.keys[i]) {
                return false;
            }
            if (!SameValue(value.list[i], back.list[i], depth + 1)) {
                return false;
            }
        }
        return true;
    default:
        return true;
    }
}

[[noreturn]] void Fail(const char* what, const std::string& printed) {
    std::fprintf(stderr, "%s\nprinted: %.2000s\n", what, printed.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        baize::engine::Log::SetEnabled(false);  // malformed parts are logged
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JSON strict(text, true);
    (void)strict.Print();
    const JSON value(text);
    const std::string printed = value.Print();
    const JSON back(printed);
    if (!SameValue(value, back, 0)) {
        Fail("the printed text reads back as another value", printed);
    }
    if (back.Print() != printed) {
        Fail("the value read back prints differently", printed);
    }
    if (JSON(value.Print(true)).Print() != printed) {
        Fail("the pretty print reads back as another value", printed);
    }
    return 0;
}
