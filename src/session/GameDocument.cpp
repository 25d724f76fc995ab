/*
 * Checked reads from a parsed game message: each reader returns the value or throws
 * GameDocumentError with the path it was given. Field, Object and Array return references into the
 * caller's JSON, so they can be nested, but the results last only as long as that JSON does.
 */
#include "session/GameDocument.h"

namespace baize::session::doc {

namespace {

[[noreturn]] void Fail(std::string_view path, std::string_view what) {
    throw GameDocumentError("\"" + std::string(path) + "\" " + std::string(what));
}

}  // namespace

std::string Path(std::string_view parent, std::string_view key) {
    // A top-level key gets no leading dot: "" and "coins" give "coins", while "player_info" and
    // "coins" give "player_info.coins".
    if (parent.empty()) {
        return std::string(key);
    }
    std::string path(parent);
    path += '.';
    path += key;
    return path;
}

const net::JSON& Field(const net::JSON& parent, std::string_view key, std::string_view path) {
    // A parent that is not an object is reported as a missing field, not as a wrong kind.
    const net::JSON* field = parent.IsObject() ? parent.GetField(key) : nullptr;
    if (field == nullptr) {
        Fail(path, "is missing");
    }
    return *field;
}

const net::JSON& Object(const net::JSON& value, std::string_view path) {
    if (value.type != net::JSON::Type::OBJECT) {
        Fail(path, "is not an object");
    }
    return value;
}

const net::JSON& Array(const net::JSON& value, std::string_view path) {
    if (!value.IsArray()) {
        Fail(path, "is not an array");
    }
    return value;
}

const std::string& Text(const net::JSON& value, std::string_view path) {
    if (!value.IsString()) {
        Fail(path, "is not a text");
    }
    return value.str;
}

double Number(const net::JSON& value, std::string_view path) {
    if (value.IsNumber()) {
        return value.n;
    }
    if (value.IsBool()) {
        return 0.0;
    }
    Fail(path, "is not a number");
}

}  // namespace baize::session::doc
