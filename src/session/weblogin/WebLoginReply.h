#pragma once

#include <optional>
#include <string>

namespace baize::net {
class JSON;
}

namespace baize::session {

// Readers of the web-login reply's fields, which come as texts or as numbers.
class WebLoginReply {
public:
    // The text of a text field (in its escaped form); none for another kind or when absent.
    static std::optional<std::string> Text(const net::JSON& reply, const char* name);
    // A decimal integer given as text or as a whole number; none otherwise.
    static std::optional<int> Integer(const net::JSON& reply, const char* name);
    // A number written with no decimals ("F0"): rounded half away from zero.
    static std::string NoDecimals(double value);
};

}  // namespace baize::session
