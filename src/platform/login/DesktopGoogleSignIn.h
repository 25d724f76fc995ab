#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MainThreadPost.h"
#include "platform/login/DeveloperIdentities.h"
#include "platform/login/IGoogleSignInBridge.h"

namespace baize::platform {

class SceneMessenger;

// The Google sign-in bridge on the desktop: a login signs in with the developer identity when
// one is configured and fails otherwise, answering on the main thread like the phone's bridge.
class DesktopGoogleSignIn final : public IGoogleSignInBridge {
public:
    DesktopGoogleSignIn(std::optional<DeveloperIdentity> identity, const SceneMessenger& messenger,
                        MainThreadPost post);

    // A JSON array of the texts, escaped as JSON needs.
    static std::string TextArray(const std::vector<std::string>& texts);

    void Init(const std::string& clientId, const std::string& objectName) override;
    void Login() override;
    void Logout() override { signedIn_ = false; }
    std::string GetPhotoUrl() override;
    std::string GetGivenName() override;

private:
    void Answer(const char* method, std::vector<std::string> texts);

    std::optional<DeveloperIdentity> identity_;
    const SceneMessenger& messenger_;
    MainThreadPost post_;
    std::string objectName_;
    bool initialized_ = false;
    bool signedIn_ = false;
};

}  // namespace baize::platform
