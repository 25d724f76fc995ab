#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/models/JsonNumber.h"
#include "net/json/JSON.h"

namespace baize::session {

// A game message that lacks a value its parser needs, or holds one of the wrong kind. The text
// names the value by its path ("player_info.coins").
class GameDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading the values of a game message with the checks its parsers need. Paths only name the
// value in the error text. Texts stay in the escaped form the JSON class keeps.
namespace doc {

std::string Path(std::string_view parent, std::string_view key);

// The field, which must be there.
const net::JSON& Field(const net::JSON& parent, std::string_view key, std::string_view path);
const net::JSON& Object(const net::JSON& value, std::string_view path);
const net::JSON& Array(const net::JSON& value, std::string_view path);
const std::string& Text(const net::JSON& value, std::string_view path);
// A number; a JSON true or false reads as 0, as numbers of game messages always have.
double Number(const net::JSON& value, std::string_view path);

template <class Int>
Int Integer(const net::JSON& value, std::string_view path) {
    return core::TruncateNumber<Int>(Number(value, path));
}

// The required field of that kind.
inline const net::JSON& ObjectField(const net::JSON& parent, std::string_view key,
                                    std::string_view path) {
    const std::string at = Path(path, key);
    return Object(Field(parent, key, at), at);
}
inline const net::JSON& ArrayField(const net::JSON& parent, std::string_view key,
                                   std::string_view path) {
    const std::string at = Path(path, key);
    return Array(Field(parent, key, at), at);
}
inline const std::string& TextField(const net::JSON& parent, std::string_view key,
                                    std::string_view path) {
    const std::string at = Path(path, key);
    return Text(Field(parent, key, at), at);
}
template <class Int>
Int IntegerField(const net::JSON& parent, std::string_view key, std::string_view path) {
    const std::string at = Path(path, key);
    return Integer<Int>(Field(parent, key, at), at);
}
inline double NumberField(const net::JSON& parent, std::string_view key, std::string_view path) {
    const std::string at = Path(path, key);
    return Number(Field(parent, key, at), at);
}

}  // namespace doc
}  // namespace baize::session
