/*
 * Runs the SDK sign-in and turns its outcome into login flags and signals. Login() either succeeds
 * at once on an existing SDK session or opens the SDK's sign-in, whose callback lands in
 * OnLoginResult(). Both paths share Succeed(), so the flags and the success data are built in one
 * place. Inject() must run first, as every other method uses the pointers it fills.
 */
#include "session/login/FacebookLoginService.h"

#include "core/models/LoginModel.h"
#include "inject/Injector.h"
#include "platform/login/IFacebookSdk.h"

namespace baize::session {

using core::LoginStatuses;

void FacebookLoginService::Inject(inject::Injector& injector) {
    sdk_ = injector.Get<platform::IFacebookSdk>();
    loginModel_ = injector.Get<core::LoginModel>();
    loginStatus_ = injector.Get<core::LoginStatusSignal>();
    startLoging_ = injector.Get<core::StartLogingSignal>();
    succeded_ = injector.Get<core::FacebookLoginSuccededSignal>();
    failed_ = injector.Get<core::FacebookLoginFailedSignal>();
    canceled_ = injector.Get<core::FacebookLoginCanceledSignal>();
}

void FacebookLoginService::Login() {
    // With a session already open no attempt status and no start signal go out; only the success
    // is dispatched.
    if (sdk_->IsLoggedIn()) {
        Succeed(GetUserId().value_or(""));
        return;
    }
    loginStatus_->Dispatch(LoginStatuses::Attempt, "FACEBOOK");
    startLoging_->Dispatch();
    loginModel_->IsDurringLogin.SetValue(true);
    // The weak pointer lets a late callback find the service gone and do nothing. It needs the
    // service to be owned by a shared_ptr; otherwise lock() gives null and the answer is dropped.
    std::weak_ptr<FacebookLoginService> weak = weak_from_this();
    sdk_->LogInWithReadPermissions({"public_profile", "email"},
                                   [weak](const platform::FacebookLoginResult& result) {
                                       if (auto self = weak.lock()) {
                                           self->OnLoginResult(result);
                                       }
                                   });
}

void FacebookLoginService::OnLoginResult(const platform::FacebookLoginResult& result) {
    // The SDK's own state decides, so a result that leaves it signed out ends as a failure,
    // whatever the reason.
    if (sdk_->IsLoggedIn()) {
        // Prefers the token delivered with the result, then the SDK's current one; with neither,
        // the user id is an empty text.
        Succeed(result.AccessToken ? result.AccessToken->UserId : GetUserId().value_or(""));
        return;
    }
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->IsLoggedIn.SetValue(false);
    failed_->Dispatch();
}

void FacebookLoginService::Succeed(const std::string& userId) {
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->LoginType.SetValue(common::LoginTypes::FACEBOOK);
    loginModel_->IsLoggedIn.SetValue(true);
    // Dispatched last, so handlers already read the finished login state from the model.
    succeded_->Dispatch(core::LoginSuccededData{userId, GetToken().value_or("")});
}

void FacebookLoginService::Logout() {
    // Without an SDK session the flags stay untouched and no status goes out, which lets
    // SidLoginService::Logout() call this every time.
    if (!sdk_->IsLoggedIn()) {
        return;
    }
    sdk_->LogOut();
    loginModel_->IsLoggedIn.SetValue(false);
    loginModel_->LoginType.SetValue(common::LoginTypes::NONE);
    loginStatus_->Dispatch(LoginStatuses::Logout, "FACEBOOK");
}

inject::Signal<core::LoginSuccededData>& FacebookLoginService::LoginSuccededSignal() {
    return *succeded_;
}
inject::Signal<>& FacebookLoginService::LoginFailedSignal() {
    return *failed_;
}
inject::Signal<>& FacebookLoginService::LoginCanceledSignal() {
    return *canceled_;
}

std::optional<std::string> FacebookLoginService::GetToken() const {
    const auto token = sdk_->CurrentAccessToken();
    if (!token || token->TokenString.empty()) {
        return std::nullopt;
    }
    return token->TokenString;
}

std::optional<std::string> FacebookLoginService::GetUserId() const {
    const auto token = sdk_->CurrentAccessToken();
    // Tests the token text, not the user id, so an id is given out only when GetToken() has a
    // value too.
    if (!token || token->TokenString.empty()) {
        return std::nullopt;
    }
    return token->UserId;
}

}  // namespace baize::session
