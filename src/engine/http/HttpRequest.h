#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace baize::engine {

struct HttpFormField {
    std::string name;
    std::string value;
};

// One part of a multipart form; a part with a file name is sent as a file.
struct HttpFormPart {
    std::string name;
    std::string data;
    std::optional<std::string> fileName;
    std::optional<std::string> contentType;
};

// Fields sent as application/x-www-form-urlencoded.
struct HttpUrlEncodedForm {
    std::vector<HttpFormField> fields;
};

struct HttpMultipartForm {
    std::vector<HttpFormPart> parts;
};

// A body the caller has already encoded.
struct HttpRawBody {
    std::string data;
    std::string contentType;
};

using HttpBody = std::variant<std::monostate, HttpUrlEncodedForm, HttpMultipartForm, HttpRawBody>;

struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{15000};
    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};
    static constexpr std::size_t kDefaultMaxReplyBytes = 64u * 1024u * 1024u;

    std::string url;
    // No body is a GET; any body is a POST.
    HttpBody body;
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    // The whole exchange, connection included.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    // A longer reply fails.
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

    bool IsPost() const { return !std::holds_alternative<std::monostate>(body); }
};

}  // namespace baize::engine
