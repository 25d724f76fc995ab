/*
 * Reads a JSON document with checks, throwing ConfigDocumentError at the first value that is
 * missing, of the wrong kind or out of range. The plain readers check a value already at hand; the
 * ones ending in Field look a member up, extend the path and pass both to the plain reader.
 * Objects, arrays and texts come back as references into the document, so the caller must keep it
 * alive while using them.
 */
#include "lobby/ConfigDocument.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace baize::lobby::config {

// Joins with a dot, except at the top level: an empty parent and "a" give "a", while "a" and "b"
// give "a.b".
std::string Path(std::string_view parent, std::string_view key) {
    if (parent.empty()) {
        return std::string(key);
    }
    std::string path(parent);
    path += '.';
    path += key;
    return path;
}

std::string Index(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

void Fail(std::string_view path, std::string_view what) {
    throw ConfigDocumentError("\"" + std::string(path) + "\" " + std::string(what));
}

const Json& Root(const std::shared_ptr<const Json>& document) {
    if (!document) {
        Fail("configuration", "is missing");
    }
    return Object(*document, "configuration");
}

const Json& Field(const Json& parent, std::string_view key, std::string_view path) {
    const Json* field = Optional(parent, key);
    if (field == nullptr) {
        Fail(path, "is missing");
    }
    return *field;
}

// Absence is the only thing reported as null: a member that is present with a JSON null comes back
// as a pointer to that null value.
const Json* Optional(const Json& parent, std::string_view key) {
    if (!parent.is_object()) {
        return nullptr;
    }
    const auto it = parent.find(key);
    return it != parent.end() ? &*it : nullptr;
}

const Json& Object(const Json& value, std::string_view path) {
    if (!value.is_object()) {
        Fail(path, "is not an object");
    }
    return value;
}

const Json& Array(const Json& value, std::string_view path) {
    if (!value.is_array()) {
        Fail(path, "is not an array");
    }
    return value;
}

const std::string& Text(const Json& value, std::string_view path) {
    if (!value.is_string()) {
        Fail(path, "is not a text");
    }
    return value.get_ref<const std::string&>();
}

double Number(const Json& value, std::string_view path) {
    if (!value.is_number()) {
        Fail(path, "is not a number");
    }
    return value.get<double>();
}

template <class Int>
Int Integer(const Json& value, std::string_view path) {
    // Unsigned is tested first because the library's is_number_integer also holds for unsigned
    // values; read as int64, one above that type's maximum would be misread.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (std::in_range<Int>(u)) {
            return static_cast<Int>(u);
        }
    } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (std::in_range<Int>(i)) {
            return static_cast<Int>(i);
        }
    } else if (value.is_number_float()) {
        // Cutting comes before the range test, so -0.7 is accepted as 0 even for std::uint32_t,
        // and 2147483647.9 fits an int.
        const double t = std::trunc(value.get<double>());
        // Both bounds are exact as doubles: zero or minus a power of two, and a power of two.
        const double low = static_cast<double>(std::numeric_limits<Int>::min());
        // One above the maximum, hence the strict comparison: for int, digits is 31 and the bound
        // is 2147483648. The maximum of std::int64_t itself has no exact double.
        const double high = std::ldexp(1.0, std::numeric_limits<Int>::digits);
        if (std::isfinite(t) && t >= low && t < high) {
            return static_cast<Int>(t);
        }
    } else {
        Fail(path, "is not a number");
    }
    // Reached by a number of any of the three kinds that did not fit Int.
    Fail(path, "is out of range");
}

// The template's body is visible only here, so each Int that callers use needs an instantiation in
// this list.
template int Integer<int>(const Json&, std::string_view);
template std::int64_t Integer<std::int64_t>(const Json&, std::string_view);
template std::uint32_t Integer<std::uint32_t>(const Json&, std::string_view);

int DecimalId(std::string_view text, std::string_view path) {
    // Index of the first digit: 1 after a leading minus, otherwise 0. A text that ends there,
    // empty or just "-", has no digits and is refused.
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digits) {
        Fail(path, "is not a decimal number");
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            Fail(path, "is not a decimal number");
        }
    }
    int value = 0;
    // The characters are already checked, so what can still fail is the range: "2147483648" is
    // refused, "-2147483648" is accepted.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        Fail(path, "is out of range");
    }
    return value;
}

const Json& ObjectField(const Json& parent, std::string_view key, std::string_view path) {
    // The full path is built before the lookup, so a missing member and one of the wrong kind are
    // reported under the same name.
    const std::string at = Path(path, key);
    return Object(Field(parent, key, at), at);
}

const Json& ArrayField(const Json& parent, std::string_view key, std::string_view path) {
    const std::string at = Path(path, key);
    return Array(Field(parent, key, at), at);
}

const std::string& TextField(const Json& parent, std::string_view key, std::string_view path) {
    const std::string at = Path(path, key);
    return Text(Field(parent, key, at), at);
}

double NumberField(const Json& parent, std::string_view key, std::string_view path) {
    const std::string at = Path(path, key);
    return Number(Field(parent, key, at), at);
}

}  // namespace baize::lobby::config
