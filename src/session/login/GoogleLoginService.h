/*
 * Combines three roles in one object: a login that can be started, a source of outcome signals,
 * and the listener that the adapter calls with the answer. Control leaves through Login() and
 * returns through the onGoogle callbacks.
 */
#pragma once

#include <memory>
#include <string>

#include "session/login/GoogleSignInAdapter.h"
#include "session/login/ILoginService.h"

namespace baize::core {
class LoginModel;
}
namespace baize::inject {
class Injector;
}

namespace baize::session {

// Sign-in through the Google sign-in bridge; it listens to the adapter from its login until its
// logout.
class GoogleLoginService : public ILoginService,
                           public ILoginEventService,
                           public GoogleSignInAdapter::Listener {
public:
    // Takes the object off the adapter's list, which does not own its listeners.
    ~GoogleLoginService() override;

    // Must run before any login or signal getter, since those dereference the pointers set here.
    void Inject(inject::Injector& injector);

    void Login() override;
    // Leaves the flags as they are.
    void Logout() override;
    core::LoginProviders LoginProvider() const override { return core::LoginProviders::GOOGLE; }

    inject::Signal<core::LoginSuccededData>& LoginSuccededSignal() override;
    inject::Signal<>& LoginFailedSignal() override;
    inject::Signal<>& LoginCanceledSignal() override;

    // Receives the first two texts of the bridge's answer, in that order.
    void onGoogleLoginSucceeded(const std::string& userId, const std::string& accessToken) override;
    // Login() also calls this directly when no adapter is installed.
    void onGoogleLoginFailed(const std::string& message) override;

private:
    std::shared_ptr<core::LoginModel> loginModel_;
    std::shared_ptr<core::LoginStatusSignal> loginStatus_;
    std::shared_ptr<core::StartLogingSignal> startLoging_;
    std::shared_ptr<core::GoogleLoginSuccededSignal> succeded_;
    std::shared_ptr<core::GoogleLoginFailedSignal> failed_;
    std::shared_ptr<core::GoogleLoginCanceledSignal> canceled_;
};

}  // namespace baize::session
