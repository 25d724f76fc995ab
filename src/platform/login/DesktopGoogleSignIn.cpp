/*
 * Turns a login into a named message with a JSON payload, sent through post_ to the object given
 * at Init. Init must come first, because it supplies that object's name; the profile getters
 * return text only between a successful Login and Logout.
 */
#include "platform/login/DesktopGoogleSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/messaging/SceneMessenger.h"

namespace baize::platform {

DesktopGoogleSignIn::DesktopGoogleSignIn(std::optional<DeveloperIdentity> identity,
                                         const SceneMessenger& messenger, MainThreadPost post)
    : identity_(std::move(identity)), messenger_(messenger), post_(std::move(post)) {}

std::string DesktopGoogleSignIn::TextArray(const std::vector<std::string>& texts) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would
    // throw; -1 keeps the array on one line.
    return nlohmann::json(texts).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DesktopGoogleSignIn::Init(const std::string& clientId, const std::string& objectName) {
    if (clientId.empty()) {
        engine::Log::Warning("Google sign-in: no client id");
    }
    objectName_ = objectName;
    initialized_ = true;
}

void DesktopGoogleSignIn::Login() {
    if (!initialized_) {
        engine::Log::Error("Google sign-in: login before init");
        return;  // nobody to answer to
    }
    if (!identity_) {
        Answer(kFailed, {"no developer identity for google"});
        return;
    }
    signedIn_ = true;
    Answer(kSucceeded, {identity_->userId, identity_->accessToken});
}

std::string DesktopGoogleSignIn::GetPhotoUrl() {
    return signedIn_ && identity_ ? identity_->photoUrl : std::string();
}

std::string DesktopGoogleSignIn::GetGivenName() {
    return signedIn_ && identity_ ? identity_->givenName : std::string();
}

void DesktopGoogleSignIn::Answer(const char* method, std::vector<std::string> texts) {
    // Object name and payload are copied now, so a later Init does not redirect this answer. The
    // messenger is captured by pointer and must outlive the posted call.
    post_([messenger = &messenger_, method, object = objectName_, payload = TextArray(texts)] {
        messenger->Send(object, method, payload);
    });
}

}  // namespace baize::platform
