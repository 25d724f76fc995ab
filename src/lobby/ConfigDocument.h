#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace baize::lobby {

// A configuration document that lacks a value its parser needs, or holds one of the wrong kind
// or out of its field's range. The text names the value by its path ("pool_tables[0].snooker").
class ConfigDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checked reading of the configuration document (the "load_config" reply). Paths only name the
// value in the error text.
namespace config {

using Json = nlohmann::json;

std::string Path(std::string_view parent, std::string_view key);
std::string Index(std::string_view parent, std::size_t index);
[[noreturn]] void Fail(std::string_view path, std::string_view what);

// The document itself, which must be an object.
const Json& Root(const std::shared_ptr<const Json>& document);

// The member, which must be there; `parent` must be an object.
const Json& Field(const Json& parent, std::string_view key, std::string_view path);
// The member, or null when the key is absent (or `parent` is no object).
const Json* Optional(const Json& parent, std::string_view key);

const Json& Object(const Json& value, std::string_view path);
const Json& Array(const Json& value, std::string_view path);
const std::string& Text(const Json& value, std::string_view path);
double Number(const Json& value, std::string_view path);

// A number as an integer of type Int (int, std::int64_t or std::uint32_t): fractions are cut
// toward zero; a value outside Int's range (a negative one for std::uint32_t) is an error, never
// wrapped.
template <class Int>
Int Integer(const Json& value, std::string_view path);

// A member name that must be a decimal integer ("12", "-3"): digits with an optional leading
// "-", nothing else, within int's range.
int DecimalId(std::string_view text, std::string_view path);

// The required member of that kind.
const Json& ObjectField(const Json& parent, std::string_view key, std::string_view path);
const Json& ArrayField(const Json& parent, std::string_view key, std::string_view path);
const std::string& TextField(const Json& parent, std::string_view key, std::string_view path);
double NumberField(const Json& parent, std::string_view key, std::string_view path);
template <class Int>
Int IntegerField(const Json& parent, std::string_view key, std::string_view path) {
    const std::string at = Path(path, key);
    return Integer<Int>(Field(parent, key, at), at);
}

}  // namespace config
}  // namespace baize::lobby
