#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/AsyncOperation.h"
#include "shell/ads/RewardedVideoResult.h"

namespace baize::shell {

// The pending outcome of a rewarded-video request; a frame routine can co_await it. Only the
// first completion counts. Always held by a shared pointer.
class RewardedVideoTask : public engine::AsyncOperation,
                          public std::enable_shared_from_this<RewardedVideoTask> {
public:
    // Once done: the result, or none when nothing could be shown. Rethrows an error raised
    // while showing.
    const std::optional<RewardedVideoResult>& Result() const;
    bool Failed() const { return static_cast<bool>(error_); }

    // False when it was already complete.
    bool Complete(std::optional<RewardedVideoResult> result);
    bool Fail(std::exception_ptr error);
    // Runs at completion (at once when already complete).
    void OnDone(std::function<void()> callback);

private:
    void Finish();

    std::optional<RewardedVideoResult> result_;
    std::exception_ptr error_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace baize::shell
