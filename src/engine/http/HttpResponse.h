#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/http/HttpHeaders.h"

namespace baize::engine {

enum class HttpFailure {
    None,
    Status,             // the server answered with a status of 400 or more
    Timeout,            // connecting or the whole exchange took longer than allowed
    TooLarge,           // the reply is longer than the request's cap
    UnsupportedScheme,  // the address (or a redirect) is not http: or https:
    Transport,          // anything else: name lookup, connection, TLS, malformed reply
};

struct HttpResponse {
    // 0 when no status line arrived.
    int status = 0;
    // Empty when the request succeeded; otherwise what went wrong, for a log line.
    std::string error;
    HttpFailure failure = HttpFailure::None;
    HttpHeaders headers;
    // The reply's bytes (text or binary; images are decoded later by their loader).
    std::string body;

    bool Succeeded() const { return error.empty(); }
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    std::string ContentType() const { return headers.Get("Content-Type").value_or(""); }
};

}  // namespace baize::engine
