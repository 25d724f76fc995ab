#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/login/IFacebookSdk.h"

namespace baize::platform {

// A Facebook SDK for tests: the result of the next login and of the initialisation are set by
// the test; callbacks wait until Deliver() so a test sees the state in between.
class ScriptedFacebookSdk final : public IFacebookSdk {
public:
    // What the next login dialog reports: a token signs in, none fails.
    std::optional<FacebookAccessToken> nextLogin;
    bool initSucceeds = true;
    std::vector<std::vector<std::string>> loginPermissions;
    int initCalls = 0;
    int activations = 0;
    int logOuts = 0;

    void SignIn(FacebookAccessToken token) { token_ = std::move(token); }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override {
        ++initCalls;
        pending_.push_back([this, onInitComplete = std::move(onInitComplete)] {
            initialized_ = initSucceeds;
            if (onInitComplete) {
                onInitComplete();
            }
        });
    }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return token_.has_value(); }
    void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const FacebookLoginResult&)> callback) override {
        loginPermissions.push_back(permissions);
        pending_.push_back([this, callback = std::move(callback)] {
            FacebookLoginResult result;
            if (nextLogin) {
                token_ = nextLogin;
                result.AccessToken = nextLogin;
            } else {
                result.Cancelled = true;
            }
            callback(result);
        });
    }
    void LogOut() override {
        ++logOuts;
        token_.reset();
    }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return token_; }

    // Runs the callbacks asked for so far, in order.
    void Deliver() {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& callback : pending) {
            callback();
        }
    }
    size_t Pending() const { return pending_.size(); }

private:
    bool initialized_ = false;
    std::optional<FacebookAccessToken> token_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace baize::platform
