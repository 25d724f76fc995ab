/*
 * Finishes an attempt to link a guest account by ending the session and choosing the provider for
 * the next login. Both commands take the login type as payload and share the order of logout
 * first, LoginTo second; only the success command also removes the guest.
 */
#include "session/conversion/ConvertGuestCommands.h"

#include "core/models/LoginTypesExtensions.h"
#include "core/signals/ConnectionSignals.h"
#include "inject/Injector.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/GuestModeModel.h"

namespace baize::session {

void SucceedConvertGuestToFbCommand::Inject(inject::Injector& injector) {
    GuestModeModel = injector.Get<session::GuestModeModel>();
    LogoutRequestedSignal = injector.Get<core::LogoutRequestedSignal>();
    AutoLoginModel = injector.Get<session::AutoLoginModel>();
}

void SucceedConvertGuestToFbCommand::Execute() {
    GuestModeModel->RemoveGuest();
    LogoutRequestedSignal->Dispatch();
    // The logout forgot every provider; the linked one is logged in with at the next start.
    AutoLoginModel->LoginTo(core::LoginTypesExtensions::ToLoginProvider(LoginType));
}

void FailConvertGuestToFbCommand::Inject(inject::Injector& injector) {
    LogoutRequestedSignal = injector.Get<core::LogoutRequestedSignal>();
    AutoLoginModel = injector.Get<session::AutoLoginModel>();
}

void FailConvertGuestToFbCommand::Execute() {
    // Has to come before LoginTo: the logout clears the remembered providers and would wipe a
    // choice made earlier.
    LogoutRequestedSignal->Dispatch();
    AutoLoginModel->LoginTo(core::LoginTypesExtensions::ToLoginProvider(LoginType));
}

}  // namespace baize::session
