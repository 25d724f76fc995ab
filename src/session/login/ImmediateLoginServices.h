#pragma once

#include <memory>

#include "session/login/ILoginService.h"

namespace baize::core {
class LoginModel;
}
namespace baize::inject {
class Injector;
}

namespace baize::session {

class AutoLoginModel;
class FacebookLoginService;

// The providers that need no sign-in of their own: they only set the login flags.

// The device's guest account; its login also remembers the guest.
class GuestLoginService : public ILoginService {
public:
    void Inject(inject::Injector& injector);
    void Login() override;
    void Logout() override;
    core::LoginProviders LoginProvider() const override { return core::LoginProviders::GUEST; }

private:
    std::shared_ptr<core::LoginModel> loginModel_;
    std::shared_ptr<AutoLoginModel> autoLogin_;
};

// The saved session; its logout also signs out of Facebook.
class SidLoginService : public ILoginService {
public:
    void Inject(inject::Injector& injector);
    void Login() override;
    void Logout() override;
    core::LoginProviders LoginProvider() const override { return core::LoginProviders::SID; }

private:
    std::shared_ptr<core::LoginModel> loginModel_;
    std::shared_ptr<FacebookLoginService> facebook_;
};

// The web portal's login of the browser build.
class WebGLLoginService : public ILoginService {
public:
    void Inject(inject::Injector& injector);
    void Login() override;
    void Logout() override;
    core::LoginProviders LoginProvider() const override { return core::LoginProviders::WEBGL; }

private:
    std::shared_ptr<core::LoginModel> loginModel_;
};

}  // namespace baize::session
