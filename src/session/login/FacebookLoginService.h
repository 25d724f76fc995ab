#pragma once

#include <memory>
#include <optional>
#include <string>

#include "session/login/ILoginService.h"

namespace baize::core {
class LoginModel;
}
namespace baize::inject {
class Injector;
}
namespace baize::platform {
class IFacebookSdk;
struct FacebookLoginResult;
}  // namespace baize::platform

namespace baize::session {

// Sign-in through the Facebook SDK with the read permissions "public_profile" and "email".
class FacebookLoginService : public ILoginService,
                             public ILoginEventService,
                             public std::enable_shared_from_this<FacebookLoginService> {
public:
    void Inject(inject::Injector& injector);

    void Login() override;
    // Only while the SDK is signed in.
    void Logout() override;
    core::LoginProviders LoginProvider() const override { return core::LoginProviders::FACEBOOK; }

    inject::Signal<core::LoginSuccededData>& LoginSuccededSignal() override;
    inject::Signal<>& LoginFailedSignal() override;
    inject::Signal<>& LoginCanceledSignal() override;

    // The SDK's current token text and its user id; none without a token or with an empty one.
    std::optional<std::string> GetToken() const;
    std::optional<std::string> GetUserId() const;

private:
    void OnLoginResult(const platform::FacebookLoginResult& result);
    void Succeed(const std::string& userId);

    std::shared_ptr<platform::IFacebookSdk> sdk_;
    std::shared_ptr<core::LoginModel> loginModel_;
    std::shared_ptr<core::LoginStatusSignal> loginStatus_;
    std::shared_ptr<core::StartLogingSignal> startLoging_;
    std::shared_ptr<core::FacebookLoginSuccededSignal> succeded_;
    std::shared_ptr<core::FacebookLoginFailedSignal> failed_;
    std::shared_ptr<core::FacebookLoginCanceledSignal> canceled_;
};

}  // namespace baize::session
