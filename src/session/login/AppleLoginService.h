#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/login/ILoginService.h"

namespace baize::core {
class LoginModel;
}
namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}
namespace baize::platform {
class IAppleAuthManager;
class IAppleSignIn;
}  // namespace baize::platform

namespace baize::session {

// Sign in with Apple: a stored, still authorised user signs in without a dialog; otherwise the
// Apple ID dialog asks. Its manager answers only from Update(), called once a frame.
class AppleLoginService : public ILoginService,
                          public ILoginEventService,
                          public std::enable_shared_from_this<AppleLoginService> {
public:
    static constexpr const char* kUserIdKey = "APPLE_USERID";
    static constexpr const char* kTokenKey = "APPLE_TOKEN";

    AppleLoginService();
    ~AppleLoginService() override;

    void Inject(inject::Injector& injector);
    // Creates the manager where the platform supports the sign-in.
    void PostConstruct();

    void Login() override;
    void Logout() override;
    core::LoginProviders LoginProvider() const override { return core::LoginProviders::APPLE; }

    // The frame step: pumps the manager's callbacks.
    void Update();
    bool HasManager() const { return manager_ != nullptr; }

    inject::Signal<core::LoginSuccededData>& LoginSuccededSignal() override;
    inject::Signal<>& LoginFailedSignal() override;
    inject::Signal<>& LoginCanceledSignal() override;

private:
    // Whether the stored user is still authorised: done(1) yes, done(0) ask the user,
    // done(2) a state that allows neither.
    void TryAutoLogin(std::function<void(int)> done);
    void LoginWithAppleId();
    void Succeed();
    void Fail();
    void SavePreferences();

    std::shared_ptr<platform::IAppleSignIn> platform_;
    std::unique_ptr<platform::IAppleAuthManager> manager_;
    std::shared_ptr<engine::IPreferences> preferences_;
    std::shared_ptr<core::LoginModel> loginModel_;
    std::shared_ptr<core::LoginStatusSignal> loginStatus_;
    std::shared_ptr<core::StartLogingSignal> startLoging_;
    std::shared_ptr<core::AppleLoginSuccededSignal> succeded_;
    std::shared_ptr<core::AppleLoginFailedSignal> failed_;
    std::shared_ptr<core::AppleLoginCanceledSignal> canceled_;
    std::string userId_;
    // The identity token: a credential, kept in the protected store and never logged.
    std::string token_;
};

}  // namespace baize::session
