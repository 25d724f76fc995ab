#pragma once

#include <string>
#include <vector>

#include "platform/login/DesktopGoogleSignIn.h"
#include "platform/login/IGoogleSignInBridge.h"
#include "platform/messaging/SceneMessenger.h"

namespace baize::platform {

// A Google bridge for tests: records the calls and answers only when the test says so, through
// the same named messages as the real bridge.
class ScriptedGoogleSignIn final : public IGoogleSignInBridge {
public:
    explicit ScriptedGoogleSignIn(const SceneMessenger& messenger) : messenger_(messenger) {}

    std::vector<std::string> calls;
    std::string clientId;
    std::string objectName;
    std::string photoUrl;
    std::string givenName;

    void Init(const std::string& id, const std::string& object) override {
        calls.push_back("init");
        clientId = id;
        objectName = object;
    }
    void Login() override { calls.push_back("login"); }
    void Logout() override { calls.push_back("logout"); }
    std::string GetPhotoUrl() override {
        calls.push_back("getPhotoUrl");
        return photoUrl;
    }
    std::string GetGivenName() override {
        calls.push_back("getGivenName");
        return givenName;
    }

    // The bridge's answers, sent at once.
    int Succeed(const std::string& userId, const std::string& token) {
        return messenger_.Send(objectName, kSucceeded,
                               DesktopGoogleSignIn::TextArray({userId, token}));
    }
    int Fail(const std::string& message) {
        return messenger_.Send(objectName, kFailed, DesktopGoogleSignIn::TextArray({message}));
    }

private:
    const SceneMessenger& messenger_;
};

}  // namespace baize::platform
