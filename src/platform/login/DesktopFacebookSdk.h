#pragma once

#include <optional>

#include "platform/MainThreadPost.h"
#include "platform/login/DeveloperIdentities.h"
#include "platform/login/IFacebookSdk.h"

namespace baize::platform {

// The Facebook SDK on the desktop, where there is no Facebook application to sign in through:
// a login signs in with the developer identity when one is configured and fails otherwise.
class DesktopFacebookSdk final : public IFacebookSdk {
public:
    DesktopFacebookSdk(std::optional<DeveloperIdentity> identity, MainThreadPost post);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    bool IsActivated() const { return activated_; }
    bool IsLoggedIn() const override { return token_.has_value(); }
    void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const FacebookLoginResult&)> callback) override;
    void LogOut() override { token_.reset(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return token_; }

private:
    std::optional<DeveloperIdentity> identity_;
    MainThreadPost post_;
    bool initialized_ = false;
    bool activated_ = false;
    std::optional<FacebookAccessToken> token_;
};

}  // namespace baize::platform
