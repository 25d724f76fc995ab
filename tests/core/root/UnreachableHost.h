/*
 * Queues each request in Send and answers it from Poll, so callers go through the asynchronous
 * path of a real client.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/IHttpClient.h"

namespace baize::core {

// An HTTP client for runs without a network: every request fails as unreachable on the next
// poll, and its address is remembered.
class UnreachableHost : public engine::IHttpClient {
public:
    engine::HttpRequestHandle Send(engine::HttpRequest request,
                                   engine::HttpCallback callback) override {
        urls.push_back(request.url);
        auto state = std::make_shared<engine::HttpRequestHandle::State>();
        pending_.push_back({state, std::move(callback)});
        return engine::HttpRequestHandle(state);
    }
    void Poll() override {
        // The queue is moved out before callbacks run: a callback that sends again adds to
        // pending_ for the next poll and does not disturb this loop.
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& [state, callback] : due) {
            // A cancelled request is dropped without a callback, though its address stays in urls.
            if (state->cancelled) {
                continue;
            }
            // Set before the callback, so the state already reads as finished inside it.
            state->finished = true;
            engine::HttpResponse response;
            response.error = "host unreachable";
            response.failure = engine::HttpFailure::Transport;
            callback(response);
        }
    }
    std::size_t PendingCount() const override { return pending_.size(); }

    std::vector<std::string> urls;

private:
    std::deque<std::pair<std::shared_ptr<engine::HttpRequestHandle::State>, engine::HttpCallback>>
        pending_;
};

}  // namespace baize::core
