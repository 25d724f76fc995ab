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
        out += str;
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
                        out += keys[i];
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
