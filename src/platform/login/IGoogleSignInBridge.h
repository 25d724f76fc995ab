#pragma once

#include <string>

namespace baize::platform {

// The Google sign-in bridge of the phone platform. It answers a login with a named message to
// the object given at Init: "ZtGoogleSignIn_LoginSucceeded" with a JSON array of texts (user id,
// access token) or "ZtGoogleSignIn_LoginFailed" with one whose first text is the reason.
class IGoogleSignInBridge {
public:
    static constexpr const char* kSucceeded = "ZtGoogleSignIn_LoginSucceeded";
    static constexpr const char* kFailed = "ZtGoogleSignIn_LoginFailed";

    virtual ~IGoogleSignInBridge() = default;

    virtual void Init(const std::string& clientId, const std::string& objectName) = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    // Of the signed-in account; empty when there is none.
    virtual std::string GetPhotoUrl() = 0;
    virtual std::string GetGivenName() = 0;
};

}  // namespace baize::platform
