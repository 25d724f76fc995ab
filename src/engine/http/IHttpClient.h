#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpRequestHandle.h"
#include "engine/http/HttpResponse.h"

namespace baize::engine {

using HttpCallback = std::function<void(const HttpResponse&)>;

// An HTTP client observed from the main loop. Requests run in the background; their callbacks
// run on the main thread inside Poll(), never inside the call that starts the request.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual HttpRequestHandle Send(HttpRequest request, HttpCallback callback) = 0;
    // Called once per frame: advances the transfers and runs the callbacks of finished ones.
    virtual void Poll() = 0;
    // Requests started and neither delivered nor cancelled.
    virtual std::size_t PendingCount() const = 0;

    HttpRequestHandle Get(std::string url, HttpCallback callback) {
        HttpRequest request;
        request.url = std::move(url);
        return Send(std::move(request), std::move(callback));
    }
    HttpRequestHandle PostForm(std::string url, std::vector<HttpFormField> fields,
                               HttpCallback callback) {
        HttpRequest request;
        request.url = std::move(url);
        request.body = HttpUrlEncodedForm{std::move(fields)};
        return Send(std::move(request), std::move(callback));
    }
    HttpRequestHandle PostMultipart(std::string url, std::vector<HttpFormPart> parts,
                                    HttpCallback callback) {
        HttpRequest request;
        request.url = std::move(url);
        request.body = HttpMultipartForm{std::move(parts)};
        return Send(std::move(request), std::move(callback));
    }
    HttpRequestHandle Post(std::string url, std::string body, std::string contentType,
                           HttpCallback callback) {
        HttpRequest request;
        request.url = std::move(url);
        request.body = HttpRawBody{std::move(body), std::move(contentType)};
        return Send(std::move(request), std::move(callback));
    }
};

}  // namespace baize::engine
