/*
 * Keeps headers as a plain list of pairs and looks names up by linear scan, so a repeated name
 * keeps all its entries.
 */
#include "engine/http/HttpHeaders.h"

namespace baize::engine {
namespace {

// Handles ASCII letters only, so the result does not depend on the locale and other bytes stay as
// they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // The equal lengths checked above keep b[i] in range.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

void HttpHeaders::Add(std::string name, std::string value) {
    entries_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (const auto& [entryName, value] : entries_) {
        if (NamesEqual(entryName, name)) {
            return value;
        }
    }
    // Empty means no such header; one with an empty value still returns a string.
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [entryName, value] : entries_) {
        if (NamesEqual(entryName, name)) {
            values.push_back(value);
        }
    }
    return values;
}

}  // namespace baize::engine
