/*
 * Answers Facebook calls from local state, handing each callback to post_ instead of calling it
 * directly, and stores a login's token before its callback is posted.
 */
#include "platform/login/DesktopFacebookSdk.h"

#include "engine/log/Log.h"

namespace baize::platform {

DesktopFacebookSdk::DesktopFacebookSdk(std::optional<DeveloperIdentity> identity,
                                       MainThreadPost post)
    : identity_(std::move(identity)), post_(std::move(post)) {}

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete) {
    initialized_ = true;
    if (onInitComplete) {
        post_(std::move(onInitComplete));
    }
}

void DesktopFacebookSdk::ActivateApp() {
    if (!initialized_) {
        engine::Log::Warning("Facebook: application activated before initialisation");
        return;
    }
    activated_ = true;
}

void DesktopFacebookSdk::LogInWithReadPermissions(
    const std::vector<std::string>& /*permissions*/,
    std::function<void(const FacebookLoginResult&)> callback) {
    FacebookLoginResult result;
    if (!initialized_) {
        result.Error = "the SDK is not initialised";
    } else if (!identity_) {
        result.Error = "no developer identity for facebook";
    } else {
        // A failed login does not reach this line, so it leaves any earlier token in place.
        token_ = FacebookAccessToken{identity_->accessToken, identity_->userId};
        result.AccessToken = token_;
    }
    // The lambda owns the callback and result, since both locals may be gone when it runs. A null
    // callback is still posted and then skipped.
    post_([callback = std::move(callback), result = std::move(result)] {
        if (callback) {
            callback(result);
        }
    });
}

}  // namespace baize::platform
