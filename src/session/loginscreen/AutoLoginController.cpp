/*
 * Turns the remembered login providers into login request signals when the component starts. It
 * reads the connectivity value and the stored login state once, then dispatches the matching
 * signals. Nothing is subscribed here, so a later change of connectivity does not run it again.
 * Injection must come before the start, because the models and signals are used without null
 * checks.
 */
#include "session/loginscreen/AutoLoginController.h"

#include "core/models/ConnectToInternetModel.h"
#include "core/models/LoginProviders.h"
#include "core/signals/LoginSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/login/AutoLoginModel.h"

namespace baize::session {

using core::LoginProviders;

void AutoLoginController::Inject(inject::Injector& injector) {
    AutoLoginModel = injector.Get<session::AutoLoginModel>();
    ConnectToInternetModel = injector.Get<core::ConnectToInternetModel>();
    VoskLoginViaGuestRequestedSignal = injector.Get<core::VoskLoginViaGuestRequestedSignal>();
    VoskLoginViaAppleRequestedSignal = injector.Get<core::VoskLoginViaAppleRequestedSignal>();
    VoskLoginViaFacebookRequestedSignal = injector.Get<core::VoskLoginViaFacebookRequestedSignal>();
    VoskLoginViaSidRequestedSignal = injector.Get<core::VoskLoginViaSidRequestedSignal>();
    VoskLoginViaGoogleRequestedSignal = injector.Get<core::VoskLoginViaGoogleRequestedSignal>();
}

void AutoLoginController::OnStart() {
    // Without a connection the player logs in by hand once it is back.
    if (!ConnectToInternetModel->CanConnectToInternet.Value()) {
        return;
    }
    // Decided before any request: a login that starts remembers its own provider only.
    const bool guest = AutoLoginModel->IsLoggedTo(LoginProviders::GUEST);
    const bool apple = AutoLoginModel->IsLoggedTo(LoginProviders::APPLE);
    const bool facebook = AutoLoginModel->IsLoggedTo(LoginProviders::FACEBOOK);
    // A remembered session counts only if its data is stored as well; without the data this is
    // false and the Google branch below can still run.
    const bool session =
        AutoLoginModel->IsLoggedTo(LoginProviders::SID) && AutoLoginModel->HasStoredSessionData();
    const bool google = AutoLoginModel->IsLoggedTo(LoginProviders::GOOGLE);
    if (guest) {
        VoskLoginViaGuestRequestedSignal->Dispatch();
    }
    if (apple) {
        VoskLoginViaAppleRequestedSignal->Dispatch();
    }
    if (facebook) {
        VoskLoginViaFacebookRequestedSignal->Dispatch();
    }
    // The session login takes precedence over Google. With both remembered and session data
    // stored, only the session signal goes out. The guest, Apple and Facebook requests above are
    // independent of this choice.
    if (session) {
        engine::Log::Error(
            "AutoLoginModel.HasStoredSessionDat DISPATCH VoskLoginViaSidRequestedSignal");
        VoskLoginViaSidRequestedSignal->Dispatch();
    } else if (google) {
        VoskLoginViaGoogleRequestedSignal->Dispatch();
    }
}

}  // namespace baize::session
