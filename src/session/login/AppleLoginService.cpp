/*
 * Signs the user in with Apple, first by checking the credential state of the stored user id and,
 * where that does not settle it, through an Apple ID request. Login starts the attempt, and the
 * callbacks carry it to Succeed or Fail, which update the shared login model before dispatching
 * their signal. Inject must run before PostConstruct, which creates the manager only on a
 * supported platform; Update is passed on to that manager. Callbacks hold weak references, so an
 * answer arriving after the service is gone does not touch it.
 */
#include "session/login/AppleLoginService.h"

#include "core/models/LoginModel.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "platform/login/IAppleSignIn.h"

namespace baize::session {

namespace {

// What the stored user's credential state means for the sign-in.
enum AutoLoginOutcome { kAskTheUser = 0, kAuthorized = 1, kFailure = 2 };

}  // namespace

using engine::Log;
using platform::AppleCredential;
using platform::AppleCredentialState;

AppleLoginService::AppleLoginService() = default;
AppleLoginService::~AppleLoginService() = default;

void AppleLoginService::Inject(inject::Injector& injector) {
    // TryGet allows for a missing platform service, which PostConstruct tests for.
    platform_ = injector.TryGet<platform::IAppleSignIn>();
    preferences_ = injector.Get<engine::IPreferences>();
    loginModel_ = injector.Get<core::LoginModel>();
    loginStatus_ = injector.Get<core::LoginStatusSignal>();
    startLoging_ = injector.Get<core::StartLogingSignal>();
    succeded_ = injector.Get<core::AppleLoginSuccededSignal>();
    failed_ = injector.Get<core::AppleLoginFailedSignal>();
    canceled_ = injector.Get<core::AppleLoginCanceledSignal>();
}

void AppleLoginService::PostConstruct() {
    if (platform_ && platform_->IsCurrentPlatformSupported()) {
        // On an unsupported platform manager_ stays null, which Update and Login both check.
        manager_ = platform_->CreateManager();
    }
}

void AppleLoginService::Update() {
    if (manager_) {
        manager_->Update();
    }
}

void AppleLoginService::Login() {
    // The attempt is announced and the busy flag set before the platform test, so an unsupported
    // platform also goes through a complete start and Fail sequence.
    loginStatus_->Dispatch(core::LoginStatuses::Attempt, "APPLE");
    startLoging_->Dispatch();
    loginModel_->IsDurringLogin.SetValue(true);
    if (!manager_) {
        Log::Error("apple Sign in with Apple is not supported on this platform");
        Fail();
        return;
    }
    // This needs a shared_ptr to own the service; otherwise the weak pointer is empty and the
    // callback returns without finishing the login.
    std::weak_ptr<AppleLoginService> weak = weak_from_this();
    TryAutoLogin([weak](int outcome) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (outcome == kAuthorized) {
            Log::Error("apple TryAutoLogin SUCCESS");
            self->Succeed();
        } else if (outcome == kFailure) {
            self->Fail();
        } else {
            self->LoginWithAppleId();
        }
    });
}

void AppleLoginService::TryAutoLogin(std::function<void(int)> done) {
    // Succeed sends these two members, so an authorized state logs in with the stored token and no
    // new Apple ID request.
    userId_ = preferences_->GetString(kUserIdKey, "");
    token_ = preferences_->GetString(kTokenKey, "");
    if (userId_.empty()) {
        Log::Error("apple Auto login user not found");
        done(kAskTheUser);
        return;
    }
    std::weak_ptr<AppleLoginService> weak = weak_from_this();
    manager_->GetCredentialState(
        userId_,
        [weak, done](AppleCredentialState state) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            switch (state) {
            case AppleCredentialState::Revoked:
                // A revoked credential is forgotten, so later logins find no stored user. NotFound
                // also leads to asking the user but keeps the keys.
                self->preferences_->DeleteKey(kUserIdKey);
                self->preferences_->DeleteKey(kTokenKey);
                self->SavePreferences();
                Log::Error("apple CredentialState.Revoked");
                done(kAskTheUser);
                return;
            case AppleCredentialState::Authorized:
                Log::Error("apple CredentialState.Authorized");
                done(kAuthorized);
                return;
            case AppleCredentialState::NotFound:
                Log::Error("apple CredentialState.NotFound");
                done(kAskTheUser);
                return;
            default:
                Log::Error("apple CredentialState unknown: ", static_cast<int>(state));
                done(kFailure);
                return;
            }
        },
        [done](const std::string& error) {
            // A failed query does not fail the login; it falls back to the Apple ID request.
            Log::Error("apple GetCredentialState error: ", error);
            done(kAskTheUser);
        });
}

void AppleLoginService::LoginWithAppleId() {
    Log::Error("apple LoginWithAppleId");
    std::weak_ptr<AppleLoginService> weak = weak_from_this();
    manager_->LoginWithAppleId(
        true, true,
        [weak](const AppleCredential& credential) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            Log::Error("apple LoginWithAppleId CALLBACK");
            // A credential of another kind ends the attempt before anything is stored.
            if (!credential.isAppleIdCredential) {
                Log::Error("apple LoginWithAppleId CALLBACK ERROR");
                self->Fail();
                return;
            }
            Log::Error("apple LoginWithAppleId CALLBACK SUCCESS");
            // Members and preferences are both updated: Succeed reads the members now, and
            // TryAutoLogin reads the preferences at the next login.
            self->userId_ = credential.user;
            self->preferences_->SetString(kUserIdKey, self->userId_);
            // The token is copied element by element into the string, with no decoding.
            self->token_.assign(credential.identityToken.begin(), credential.identityToken.end());
            self->preferences_->SetString(kTokenKey, self->token_);
            self->SavePreferences();
            Log::Error("apple Login SUCCESS userId: ", self->userId_);
            self->Succeed();
        },
        [weak](const std::string& /*error*/) {
            Log::Error("apple Login FAILED");
            if (auto self = weak.lock()) {
                self->Fail();
            }
        });
}

void AppleLoginService::Succeed() {
    // The model is brought up to date before the signal fires, so listeners find the attempt over
    // and the user logged in. LoginType is set before IsLoggedIn, so code reacting to the latter
    // can already read the type.
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->LoginType.SetValue(common::LoginTypes::APPLE);
    loginModel_->IsLoggedIn.SetValue(true);
    succeded_->Dispatch(core::LoginSuccededData{userId_, token_});
}

// Leaves the stored keys and LoginType as they are, so a later Login can try the same stored user
// again.
void AppleLoginService::Fail() {
    loginModel_->IsDurringLogin.SetValue(false);
    loginModel_->IsLoggedIn.SetValue(false);
    failed_->Dispatch();
}

void AppleLoginService::Logout() {
    loginModel_->IsLoggedIn.SetValue(false);
    loginModel_->LoginType.SetValue(common::LoginTypes::NONE);
    // With the keys gone, the next Login finds no user id and goes to the Apple ID request.
    preferences_->DeleteKey(kUserIdKey);
    preferences_->DeleteKey(kTokenKey);
    SavePreferences();
    loginStatus_->Dispatch(core::LoginStatuses::Logout, "APPLE");
}

void AppleLoginService::SavePreferences() {
    // A failed save is only logged; the login or logout that called this carries on.
    if (!preferences_->Save()) {
        Log::Warning("AppleLoginService: the Apple credentials are not saved yet");
    }
}

// This accessor and the two below dereference signals set by Inject, so they may be called only
// after it.
inject::Signal<core::LoginSuccededData>& AppleLoginService::LoginSuccededSignal() {
    return *succeded_;
}
inject::Signal<>& AppleLoginService::LoginFailedSignal() {
    return *failed_;
}
inject::Signal<>& AppleLoginService::LoginCanceledSignal() {
    return *canceled_;
}

}  // namespace baize::session
