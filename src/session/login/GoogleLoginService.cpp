/*
 * Connects the login flags and signals to the static Google adapter. Login() registers this object
 * as a listener and asks the adapter to sign in; the answer comes back through one of the two
 * onGoogle callbacks, which update the model and then dispatch. The registration outlasts the
 * answer and ends in Logout() or the destructor.
 */
#include "session/login/GoogleLoginService.h"

#include "core/models/LoginModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::session {

GoogleLoginService::~GoogleLoginService() {
    // The listener list holds raw pointers, so a destroyed service left in it would still be
    // called.
    GoogleSignInAdapter::RemoveListener(this);
}

void GoogleLoginService::Inject(inject::Injector& injector) {
    loginModel_ = injector.Get<core::LoginModel>();
    loginStatus_ = injector.Get<core::LoginStatusSignal>();
    startLoging_ = injector.Get<core::StartLogingSignal>();
    succeded_ = injector.Get<core::GoogleLoginSuccededSignal>();
    failed_ = injector.Get<core::GoogleLoginFailedSignal>();
    canceled_ = injector.Get<core::GoogleLoginCanceledSignal>();
}

void GoogleLoginService::Login() {
    loginStatus_->Dispatch(core::LoginStatuses::Attempt, "GOOGLE");
    startLoging_->Dispatch();
    loginModel_->IsDurringLogin.SetValue(true);
    // Registered before the adapter is asked, so an answer given during its Login() call is not
    // missed. A repeated login adds nothing.
    GoogleSignInAdapter::AddListener(this);
    if (!GoogleSignInAdapter::GoogleSignInAdapterImpl) {
        engine::Log::Error("GoogleLoginService: no sign-in adapter installed");
        // Takes the ordinary failure path, which sets IsDurringLogin back to false and tells the
        // waiting handlers.
        onGoogleLoginFailed("no sign-in adapter");
        return;
    }
    GoogleSignInAdapter::GoogleSignInAdapterImpl->Login();
}

void GoogleLoginService::Logout() {
    // Comes off the list first, so an answer arriving during the sign-out no longer reaches this
    // service.
    GoogleSignInAdapter::RemoveListener(this);
    if (GoogleSignInAdapter::GoogleSignInAdapterImpl) {
        GoogleSignInAdapter::GoogleSignInAdapterImpl->Logout();
    }
}

void GoogleLoginService::onGoogleLoginSucceeded(const std::string& userId,
                                                const std::string& accessToken) {
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->LoginType.SetValue(common::LoginTypes::GOOGLE);
    loginModel_->IsLoggedIn.SetValue(true);
    succeded_->Dispatch(core::LoginSuccededData{userId, accessToken});
}

void GoogleLoginService::onGoogleLoginFailed(const std::string& /*message*/) {
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->IsLoggedIn.SetValue(false);
    failed_->Dispatch();
}

inject::Signal<core::LoginSuccededData>& GoogleLoginService::LoginSuccededSignal() {
    return *succeded_;
}
inject::Signal<>& GoogleLoginService::LoginFailedSignal() {
    return *failed_;
}
inject::Signal<>& GoogleLoginService::LoginCanceledSignal() {
    return *canceled_;
}

}  // namespace baize::session
