#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "net/json/JSON.h"
#include "net/json/JSONText.h"

namespace baize::net {

namespace {

void AppendTabs(std::string& out, int count) {
    out.append(static_cast<std::size_t>(count), '\t');
}

void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += JSON::NaN;
    } else if (std::isinf(value)) {
        out += value > 0 ? JSON::INFINITY_ : JSON::NEGINFINITY;
    } else {
        char buffer[jsontext::kNumberBufferSize];
        out.append(buffer, jsontext::FormatNumber(value, buffer));
    }
}

// Texts are held escaped and written as they are, except what would end the text early: a
// quote that no backslash escapes (a lenient parse of a malformed text can leave one) and a
// backslash left alone at the end, which would escape the closing quote. Both get a backslash,
// so the printed text always parses back; well-formed texts are written unchanged.
void AppendText(std::string& out, const std::string& text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && text[i] != '"' && text[i] != '\\') {
        ++i;
    }
    if (i == size) {
        out += text;
        return;
    }
    out.append(text, 0, i);
    while (i < size) {
        const char c = text[i];
        if (c == '\\') {
            if (i + 1 == size) {
                out += "\\\\";
                return;
            }
            out += c;
            out += text[i + 1];
            i += 2;
        } else if (c == '"') {
            out += "\\\"";
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
}

}  // namespace

std::string JSON::Print(bool pretty) const {
    std::string out;
    Stringify(0, out, pretty);
    return out;
}

void JSON::Stringify(int depth, std::string& out, bool pretty) const {
    if (depth > MAX_DEPTH) {
        engine::Log::Info("reached max depth!");
        return;
    }
    switch (type) {
    case Type::NULL_:
        out += "null";
        return;
    case Type::BOOL:
        out += b ? "true" : "false";
        return;
    case Type::BAKED:
        out += str;
        return;
    case Type::STRING:
        out += '"';
        AppendText(out, str);
        out += '"';
        return;
    case Type::NUMBER:
        AppendNumber(out, n);
        return;
    case Type::OBJECT:
    case Type::ARRAY: {
        const bool isObject = type == Type::OBJECT;
        out += isObject ? '{' : '[';
        if (!list.empty()) {
            if (pretty) {
                out += '\n';
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (pretty) {
                    AppendTabs(out, depth + 1);
                }
                if (isObject) {
                    out += '"';
                    if (i < keys.size()) {
                        AppendText(out, keys[i]);
                    }
                    out += "\":";
                }
                list[i].Stringify(depth + 1, out, pretty);
                out += pretty ? ",\n" : ",";
            }
            out.resize(out.size() - (pretty ? 2 : 1));
            if (pretty) {
                out += '\n';
                AppendTabs(out, depth);
            }
        }
        out += isObject ? '}' : ']';
        return;
    }
    }
}

}  // namespace baize::net
