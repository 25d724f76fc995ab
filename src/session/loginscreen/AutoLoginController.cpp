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
    VoskLoginViaFacebookRequestedSignal =
        injector.Get<core::VoskLoginViaFacebookRequestedSignal>();
    VoskLoginViaSidRequestedSignal = injector.Get<core::VoskLoginViaSidRequestedSignal>();
    VoskLoginViaGoogleRequestedSignal = injector.Get<core::VoskLoginViaGoogleRequestedSignal>();
}

void AutoLoginController::OnStart() {
    // Without a connection the player logs in by hand once it is back.
    if (!ConnectToInternetModel->CanConnectToInternet.Value()) {
        return;
    }
    if (AutoLoginModel->IsLoggedTo(LoginProviders::GUEST)) {
        VoskLoginViaGuestRequestedSignal->Dispatch();
    }
    if (AutoLoginModel->IsLoggedTo(LoginProviders::APPLE)) {
        VoskLoginViaAppleRequestedSignal->Dispatch();
    }
    if (AutoLoginModel->IsLoggedTo(LoginProviders::FACEBOOK)) {
        VoskLoginViaFacebookRequestedSignal->Dispatch();
    }
    if (AutoLoginModel->IsLoggedTo(LoginProviders::SID) && AutoLoginModel->HasStoredSessionData()) {
        engine::Log::Error(
            "AutoLoginModel.HasStoredSessionDat DISPATCH VoskLoginViaSidRequestedSignal");
        VoskLoginViaSidRequestedSignal->Dispatch();
    } else if (AutoLoginModel->IsLoggedTo(LoginProviders::GOOGLE)) {
        VoskLoginViaGoogleRequestedSignal->Dispatch();
    }
}

}  // namespace baize::session
