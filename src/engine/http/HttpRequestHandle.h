#pragma once

#include <memory>

namespace baize::engine {

// Refers to one request. Dropping the handle leaves the request running; Cancel() stops it and
// its callback never runs. Safe to use after the client is gone (its requests end with it).
class HttpRequestHandle {
public:
    struct State {
        bool cancelled = false;
        bool finished = false;
    };

    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // True when this call stopped a request whose callback had not run yet.
    bool Cancel() {
        if (!state_ || state_->cancelled || state_->finished) {
            return false;
        }
        state_->cancelled = true;
        return true;
    }
    // Neither finished nor cancelled.
    bool IsPending() const { return state_ && !state_->cancelled && !state_->finished; }
    bool IsCancelled() const { return state_ && state_->cancelled; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace baize::engine
