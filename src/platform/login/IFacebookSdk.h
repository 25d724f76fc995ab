#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace baize::platform {

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

// The outcome of a login dialog: a token when the player signed in.
struct FacebookLoginResult {
    std::optional<FacebookAccessToken> AccessToken;
    bool Cancelled = false;
    // Empty unless the sign-in failed; never holds the token.
    std::string Error;
};

// The calls the game makes of the Facebook SDK. Callbacks run on the main thread, after the
// call that asked for them has returned.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const FacebookLoginResult&)> callback) = 0;
    virtual void LogOut() = 0;
    // None when nobody is signed in.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
};

}  // namespace baize::platform
