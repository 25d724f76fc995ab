#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace baize::platform {

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

// What a Sign in with Apple dialog returns. Only an Apple ID credential carries the fields
// below; other kinds (a stored password, for one) leave isAppleIdCredential false.
struct AppleCredential {
    bool isAppleIdCredential = false;
    std::string user;
    std::vector<std::uint8_t> identityToken;
    std::vector<std::uint8_t> authorizationCode;
    std::string email;
    std::string fullName;
};

// The Sign in with Apple manager: its callbacks are delivered from Update(), which the game
// calls once a frame.
class IAppleAuthManager {
public:
    virtual ~IAppleAuthManager() = default;

    virtual void Update() = 0;
    virtual void GetCredentialState(const std::string& userId,
                                    std::function<void(AppleCredentialState)> onState,
                                    std::function<void(const std::string&)> onError) = 0;
    virtual void LoginWithAppleId(bool askFullName, bool askEmail,
                                  std::function<void(const AppleCredential&)> onCredential,
                                  std::function<void(const std::string&)> onError) = 0;
};

// The Sign in with Apple package: a manager exists only where the platform supports it.
class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;
    virtual bool IsCurrentPlatformSupported() const = 0;
    // Null where the platform has no support.
    virtual std::unique_ptr<IAppleAuthManager> CreateManager() = 0;
};

// The desktop: Sign in with Apple is not supported here.
class DesktopAppleSignIn final : public IAppleSignIn {
public:
    bool IsCurrentPlatformSupported() const override { return false; }
    std::unique_ptr<IAppleAuthManager> CreateManager() override { return nullptr; }
};

}  // namespace baize::platform
