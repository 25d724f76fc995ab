/*
 * Wraps a callback-style HTTP request as an operation that routines can wait for.
 */
#pragma once

#include <memory>

#include "engine/http/IHttpClient.h"
#include "engine/routine/AsyncOperation.h"

namespace baize::core {

// An HTTP request a frame routine can co_await; `response` is set once it is done.
class HttpOperation : public engine::AsyncOperation {
public:
    engine::HttpResponse response;
    engine::HttpRequestHandle handle;

    // The callback holds the operation weakly, so the caller must keep the returned pointer until
    // it is done; a reply for a dropped operation is ignored. The response is copied in before
    // MarkDone, so a resumed routine can read it.
    static std::shared_ptr<HttpOperation> Send(engine::IHttpClient& client,
                                               engine::HttpRequest request) {
        auto operation = std::make_shared<HttpOperation>();
        std::weak_ptr<HttpOperation> weak = operation;
        operation->handle =
            client.Send(std::move(request), [weak](const engine::HttpResponse& response) {
                if (auto op = weak.lock()) {
                    op->response = response;
                    op->MarkDone();
                }
            });
        return operation;
    }
};

}  // namespace baize::core
