/*
 * Carries sign-in calls out to the platform bridge and its answers back to the listeners. Calls
 * leave through the static adapter that OnCreate() installs; answers enter through
 * ReceiveMessage(), which picks a handler by method name, decodes the JSON payload and notifies
 * the registered listeners. A malformed success becomes a failure, so a waiting login still gets
 * an outcome. The adapter and the list are static and no lock guards them, so all calls belong on
 * one thread.
 */
#include "session/login/GoogleSignInAdapter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/login/IGoogleSignInBridge.h"

namespace baize::session {

namespace {

// The texts of a JSON array of texts, decoded; false for anything else.
bool ReadTexts(const std::string& payload, std::vector<std::string>& texts) {
    // The last argument turns parse exceptions off; bad text yields a discarded value, which is
    // not an array and so returns false.
    const nlohmann::json array = nlohmann::json::parse(payload, nullptr, false);
    if (!array.is_array()) {
        return false;
    }
    for (const auto& item : array) {
        // Earlier items stay in texts: ["42", 7] returns false with "42" already added, so the
        // caller must check the result before reading.
        if (!item.is_string()) {
            return false;
        }
        texts.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

void GoogleSignInAdapterDesktop::Init(const std::string& key, const std::string& objectName) {
    bridge_->Init(key, objectName);
}
void GoogleSignInAdapterDesktop::Login() {
    bridge_->Login();
}
void GoogleSignInAdapterDesktop::Logout() {
    bridge_->Logout();
}
std::string GoogleSignInAdapterDesktop::GetPhotoUrl() {
    return bridge_->GetPhotoUrl();
}
std::string GoogleSignInAdapterDesktop::GetGivenName() {
    return bridge_->GetGivenName();
}

void GoogleSignInAdapter::AddListener(Listener* listener) {
    if (std::find(Listeners.begin(), Listeners.end(), listener) == Listeners.end()) {
        Listeners.push_back(listener);
    }
}

void GoogleSignInAdapter::RemoveListener(Listener* listener) {
    // Removing an unknown listener changes nothing, so a logout followed by the destructor is
    // fine.
    Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), listener), Listeners.end());
}

void GoogleSignInAdapter::OnCreate() {
    if (!bridge_) {
        engine::Log::Error("GoogleSignInAdapter: no sign-in bridge");
        return;
    }
    // Keeps a second reference, by which OnDestroy() recognises its own adapter.
    installed_ = std::make_shared<GoogleSignInAdapterDesktop>(bridge_);
    GoogleSignInAdapterImpl = installed_;
    GoogleSignInAdapterImpl->Init(clientId_, kObjectName);
}

void GoogleSignInAdapter::OnDestroy() {
    // If another component has installed its adapter since, that one stays in place.
    if (GoogleSignInAdapterImpl == installed_) {
        GoogleSignInAdapterImpl.reset();
    }
}

bool GoogleSignInAdapter::ReceiveMessage(const std::string& method, const std::string& text) {
    if (method == platform::IGoogleSignInBridge::kSucceeded) {
        ZtGoogleSignIn_LoginSucceeded(text);
        return true;
    }
    if (method == platform::IGoogleSignInBridge::kFailed) {
        ZtGoogleSignIn_LoginFailed(text);
        return true;
    }
    // Tells the caller that the method name is not one handled here.
    return false;
}

void GoogleSignInAdapter::ZtGoogleSignIn_LoginSucceeded(const std::string& payload) {
    std::vector<std::string> texts;
    // ["42"] is too short and fails; ["42", "t", "x"] passes and its third text is ignored.
    if (!ReadTexts(payload, texts) || texts.size() < 2) {
        // Neither an id nor a token to go on with: the sign-in did not give what it must.
        engine::Log::Error("googleLoginSucceeded with a malformed answer");
        NotifyFailed("malformed sign-in answer");
        return;
    }
    // Walks a copy, because a listener may add or remove listeners while it is called. The search
    // in the live list skips one removed meanwhile, whose pointer may no longer be valid; one
    // added meanwhile waits for the next answer.
    const auto listeners = Listeners;
    for (Listener* listener : listeners) {
        if (std::find(Listeners.begin(), Listeners.end(), listener) != Listeners.end()) {
            listener->onGoogleLoginSucceeded(texts[0], texts[1]);
        }
    }
}

void GoogleSignInAdapter::ZtGoogleSignIn_LoginFailed(const std::string& payload) {
    std::vector<std::string> texts;
    // A payload that cannot be decoded still counts as a failure, with an empty message.
    const std::string message =
        ReadTexts(payload, texts) && !texts.empty() ? texts[0] : std::string();
    engine::Log::Error("googleLoginFail with token: ", message);
    NotifyFailed(message);
}

void GoogleSignInAdapter::NotifyFailed(const std::string& message) {
    const auto listeners = Listeners;
    for (Listener* listener : listeners) {
        if (std::find(Listeners.begin(), Listeners.end(), listener) != Listeners.end()) {
            listener->onGoogleLoginFailed(message);
        }
    }
}

}  // namespace baize::session
