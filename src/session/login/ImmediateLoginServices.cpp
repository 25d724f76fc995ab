/*
 * Completes each login inside its Login() call by setting flags on the shared LoginModel, with no
 * dialog, callback or outcome signal. Handlers therefore have to follow the model itself.
 */
#include "session/login/ImmediateLoginServices.h"

#include "core/models/LoginModel.h"
#include "inject/Injector.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/FacebookLoginService.h"

namespace baize::session {

using common::LoginTypes;

void GuestLoginService::Inject(inject::Injector& injector) {
    loginModel_ = injector.Get<core::LoginModel>();
    autoLogin_ = injector.Get<AutoLoginModel>();
}

void GuestLoginService::Login() {
    loginModel_->LoginType.SetValue(LoginTypes::GUEST);
    loginModel_->IsLoggedIn.SetValue(true);
    // Replaces whatever was remembered: another provider's flag drops to 0 and a saved session is
    // deleted.
    autoLogin_->LoginTo(core::LoginProviders::GUEST);
}

void GuestLoginService::Logout() {
    // The guest stays remembered, so it can still be chosen at the next start.
    loginModel_->IsLoggedIn.SetValue(false);
}

void SidLoginService::Inject(inject::Injector& injector) {
    loginModel_ = injector.Get<core::LoginModel>();
    facebook_ = injector.Get<FacebookLoginService>();
}

void SidLoginService::Login() {
    loginModel_->IsLoggedIn.SetValue(true);
    // Unlike the other two logins, this one leaves the login marked as in progress; Logout()
    // clears it.
    loginModel_->IsDurringLogin.SetValue(true);
    loginModel_->LoginType.SetValue(LoginTypes::SID);
}

void SidLoginService::Logout() {
    loginModel_->IsLoggedIn.SetValue(false);
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->LoginType.SetValue(LoginTypes::NONE);
    // Does nothing more unless the Facebook SDK is signed in.
    facebook_->Logout();
}

void WebGLLoginService::Inject(inject::Injector& injector) {
    loginModel_ = injector.Get<core::LoginModel>();
}

void WebGLLoginService::Login() {
    loginModel_->LoginType.SetValue(LoginTypes::WEBGL);
    loginModel_->IsLoggedIn.SetValue(true);
}

void WebGLLoginService::Logout() {
    loginModel_->IsLoggedIn.SetValue(false);
}

}  // namespace baize::session
