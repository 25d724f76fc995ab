#pragma once

#include <memory>

#include "engine/http/IHttpClient.h"

namespace baize::engine {

// The HTTP client over the system's transfer library, driven from Poll() (no thread of its own).
// Only http: and https: addresses are fetched, redirects included; TLS peers are verified.
// A status of 400 or more is reported as an error, with the reply kept for whoever reads it.
class HttpClient final : public IHttpClient {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request, HttpCallback callback) override;
    void Poll() override;
    std::size_t PendingCount() const override;

    // True for addresses this client fetches: an explicit http: or https: scheme.
    static bool IsSupportedUrl(std::string_view url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace baize::engine
