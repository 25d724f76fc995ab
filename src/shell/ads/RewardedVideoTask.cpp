#include "shell/ads/RewardedVideoTask.h"

namespace baize::shell {

const std::optional<RewardedVideoResult>& RewardedVideoTask::Result() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
    return result_;
}

bool RewardedVideoTask::Complete(std::optional<RewardedVideoResult> result) {
    if (IsDone()) {
        return false;
    }
    if (result) {
        result_.emplace(*result);
    }
    Finish();
    return true;
}

bool RewardedVideoTask::Fail(std::exception_ptr error) {
    if (IsDone()) {
        return false;
    }
    error_ = std::move(error);
    Finish();
    return true;
}

void RewardedVideoTask::OnDone(std::function<void()> callback) {
    if (IsDone()) {
        callback();
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void RewardedVideoTask::Finish() {
    auto self = shared_from_this();  // a callback may drop the holder of this task
    MarkDone();
    // Moved out first: a callback may hold the last reference to whoever holds this task.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

}  // namespace baize::shell
