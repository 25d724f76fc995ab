/*
 * Runs the callback stored for a login's first game state, empties the player models, tears a
 * session down and asks the web server to delete an account. Inject fills each command's pointers
 * and must run before Execute, which uses them unchecked. Deletion spans two steps: Execute posts
 * the form and returns, then a routine hands the reply to OnReply, which requests the logout by
 * signal instead of clearing anything itself. LoginModel links this code to VoskLoginCommand
 * through the stored callback, the provider and the login flags.
 */
#include "session/weblogin/SessionEndCommands.h"

#include "common/format/WebAddress.h"
#include "common/time/IRoutineRunner.h"
#include "core/assets/HttpOperation.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/root/RootContext.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/vosk/IMessageHandler.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/ILoginService.h"

namespace baize::session {

using engine::Log;

void FirstGamestateLoadedCommand::Inject(inject::Injector& injector) {
    LoginModel = injector.Get<core::LoginModel>();
}

void FirstGamestateLoadedCommand::Execute() {
    // VoskLoginCommand::ConnectToServer stores this callback; when none is waiting, a loaded game
    // state needs nothing more here.
    if (!LoginModel->OnPlayerGamestateRetrievedHandler) {
        return;
    }
    // Cleared first: the callback may start what sets the next login's callback.
    auto handler = std::move(LoginModel->OnPlayerGamestateRetrievedHandler);
    // A moved-from std::function may still hold a target, so only this assignment guarantees that
    // the check above fails next time.
    LoginModel->OnPlayerGamestateRetrievedHandler = nullptr;
    handler();
}

void CleanupModelsCommand::Inject(inject::Injector& injector) {
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void CleanupModelsCommand::Execute() {
    PlayerFriendsModel->CleanUpModel();
    PlayerGamestateModel->CleanUpModel();
}

void VoskLogoutAndCleanupCommand::Inject(inject::Injector& injector) {
    Vosk = injector.Get<net::IMessageHandler>();
    LoggedOutSignal = injector.Get<core::LoggedOutFromVoskSignal>();
    Context = injector.Get<core::RootContext>();
    AutoLoginModel = injector.Get<session::AutoLoginModel>();
    LoginModel = injector.Get<core::LoginModel>();
    CloseAllWindows = injector.Get<core::CloseAllWindowsSignal>();
    ConnectionModel = injector.Get<core::LogicConnectionStatusModel>();
}

void VoskLogoutAndCleanupCommand::Execute() {
    // The model refers to the provider weakly: if the service is gone or none was recorded, its
    // sign-out is skipped and the rest still runs.
    if (auto provider = LoginModel->AuthenticationProvider.lock()) {
        provider->Logout();
    }
    Vosk->Disconnect();
    LoggedOutSignal->Dispatch();
    CloseAllWindows->Dispatch();
    AutoLoginModel->Logout();
    Context->ResetSessionModelsBindings();
    // VoskLoginCommand::Execute ignores requests while either flag is true, so a flag that was set
    // blocks a new login until this teardown is through. The pointers were injected earlier and
    // stay valid after the bindings are reset.
    LoginModel->IsLoggedIn.SetValue(false);
    LoginModel->IsDurringLogin.SetValue(false);
}

void VoskDeleteAccountCommand::Inject(inject::Injector& injector) {
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    ConnectionModel = injector.Get<core::GamestateConnectionModel>();
    LogoutRequestedSignal = injector.Get<core::LogoutRequestedSignal>();
    Http = injector.Get<engine::IHttpClient>();
}

namespace {

// The parameters are taken by value so that the coroutine owns them while suspended; references
// could dangle once Execute returns. Release comes after the callback and balances the Retain in
// Execute.
engine::Routine WaitForDeletion(std::shared_ptr<core::HttpOperation> operation,
                                std::shared_ptr<inject::Command> command,
                                std::function<void(const engine::HttpResponse&)> then) {
    co_await std::static_pointer_cast<engine::AsyncOperation>(operation);
    then(operation->response);
    command->Release();
}

}  // namespace

void VoskDeleteAccountCommand::Execute() {
    std::vector<engine::HttpFormField> form{
        {"sid", ConnectionModel->sid().value_or("")},
        {"userId", std::to_string(ConnectionModel->user_id)},
    };
    engine::HttpRequest request;
    request.url = common::WebAddress::UrlToDeleteAccount();
    request.body = engine::HttpUrlEncodedForm{std::move(form)};
    auto operation = core::HttpOperation::Send(*Http, std::move(request));
    // Retained before the routine starts, so the Release at its end has a match even if the reply
    // is there at once.
    Retain();
    auto self = std::static_pointer_cast<VoskDeleteAccountCommand>(shared_from_this());
    RoutineRunner->StartRoutine(WaitForDeletion(
        operation, self, [self](const engine::HttpResponse& r) { self->OnReply(r); }));
}

void VoskDeleteAccountCommand::OnReply(const engine::HttpResponse& response) {
    // A failed request leaves the session as it is, with the player still logged in.
    if (!response.Succeeded()) {
        Log::Error("DeleteAccount ERROR: ", response.error);
        Log::Error(response.error);
        return;
    }
    Log::Error("DeleteAccount: ", response.Text());
    LogoutRequestedSignal->Dispatch();
}

}  // namespace baize::session
