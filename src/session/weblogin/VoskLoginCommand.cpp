/*
 * Carries a login from the provider's credentials to the first game state. Control runs from
 * Execute through the provider's Login to LoginWith, which sends the web login; OnPlayerInfo
 * checks the reply, the maintenance check may divert it, and ConnectToServer fills the shared
 * models before opening the connection. The steps are spread over callbacks, so Execute retains
 * the command and EndLogin releases it, either after the first game state or in BackToLogin. The
 * friends feed is a side request whose failure does not end the login.
 */
#include "session/weblogin/VoskLoginCommand.h"

#include <stdexcept>

#include "common/format/LoginTypes.h"
#include "common/time/IRoutineRunner.h"
#include "core/assets/HttpOperation.h"
#include "core/models/ConfigModel.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/services/IPlayerService.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/http/FormEncoding.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "net/vosk/IMessageHandler.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/FacebookLoginService.h"
#include "session/login/ILoginService.h"
#include "session/login/LoginSettings.h"
#include "session/weblogin/WebLoginReply.h"

namespace baize::session {

using engine::Log;

namespace {

// Both arguments are copied into the coroutine, which keeps the operation, and with it the
// response passed to the callback, alive across the wait.
engine::Routine WaitForReply(std::shared_ptr<core::HttpOperation> operation,
                             std::function<void(const engine::HttpResponse&)> then) {
    co_await std::static_pointer_cast<engine::AsyncOperation>(operation);
    then(operation->response);
}

}  // namespace

// An override has to call this as well, because the methods below use these pointers without a
// null check.
void VoskLoginCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    ConnectionModel = injector.Get<core::GamestateConnectionModel>();
    Vosk = injector.Get<net::IMessageHandler>();
    LoginFlowFinished = injector.Get<core::LoginFlowFinishedSignal>();
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    PlayerService = injector.Get<core::IPlayerService>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ConfigModel = injector.Get<core::ConfigModel>();
    ParseSocialFriendsSignal = injector.Get<core::ParseSocialFriendsSignal>();
    AutoLoginModel = injector.Get<session::AutoLoginModel>();
    LoginModel = injector.Get<core::LoginModel>();
    ShowMaintenanceSignal = injector.Get<core::ShowMaintenanceSignal>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    Http = injector.Get<engine::IHttpClient>();
    Settings = injector.Get<LoginSettings>();
    FacebookService = injector.Get<FacebookLoginService>();
}

// Works only while a shared_ptr owns the command, so it can't be called from a constructor.
std::shared_ptr<VoskLoginCommand> VoskLoginCommand::Self() {
    return std::static_pointer_cast<VoskLoginCommand>(shared_from_this());
}

void VoskLoginCommand::Execute() {
    // A second login would open a second connection over the first.
    if (LoginModel->IsDurringLogin.Value() || LoginModel->IsLoggedIn.Value()) {
        Log::Warning("VoskLoginCommand: a login is running or done; this request is ignored");
        return;
    }
    // Held by the command binder until the login ends (or the context does), so the callbacks
    // below may refer to it weakly.
    Retain();
    // Recorded before the provider starts, so a logout that arrives during the sign-in can already
    // reach it.
    LoginModel->AuthenticationProvider = LoginService();
    Login();
}

// Balances the one Retain in Execute, so it must run once per login. The callers here make it
// their last step, since the binder may then drop its reference.
void VoskLoginCommand::EndLogin() {
    Release();
}

std::weak_ptr<VoskLoginCommand> VoskLoginCommand::Weak() {
    return Self();
}

// Does nothing by default; VoskLoginViaSidCommand overrides it to receive the new session.
void VoskLoginCommand::LoggedWithSessionData(const std::string& /*sid*/, int /*userId*/) {}

// Both values are encoded so that a character such as "&" can't split the query. User id "7" and
// token "abc" give the provider's address followed by "?user_uid=7&access_token=abc&new_api=1".
std::string VoskLoginCommand::CreateLoginURL(const core::LoginSuccededData& data) {
    return GetProviderSpecificURL() + "?" + "user_uid=" + engine::QueryEncode(data.UserId) + "&" +
           "access_token=" + engine::QueryEncode(data.AccessToken) + "&new_api=1";
}

// Shared by the web login and the friends feed, so both get the same time-out.
engine::HttpRequest VoskLoginCommand::WebLoginRequest(std::string url) const {
    engine::HttpRequest request;
    request.url = std::move(url);
    request.timeout = Settings->WebLoginTimeout;
    return request;
}

void VoskLoginCommand::LoginWith(const core::LoginSuccededData& data) {
    // This is the provider's id for the player; the game server's numeric id goes into ID later,
    // in ConnectToServer.
    PlayerGamestateModel->PlayerSocialModel().UID = data.UserId;
    engine::HttpRequest request = WebLoginRequest(CreateLoginURL(data));
    // An engaged but empty list still produces a form body; only nullopt leaves the body unset.
    if (auto form = GetPOSTData()) {
        request.body = engine::HttpUrlEncodedForm{std::move(*form)};
    }
    GetPlayerInfoFrom(std::move(request));
}

void VoskLoginCommand::GetPlayerInfoFrom(engine::HttpRequest request) {
    auto operation = core::HttpOperation::Send(*Http, std::move(request));
    // Returns without waiting for the reply. The callback holds the command strongly, so it exists
    // when OnPlayerInfo runs.
    RoutineRunner->StartRoutine(WaitForReply(
        operation, [self = Self()](const engine::HttpResponse& r) { self->OnPlayerInfo(r); }));
}

void VoskLoginCommand::OnPlayerInfo(const engine::HttpResponse& response) {
    if (!response.Succeeded()) {
        Log::Error("GetPlayerInfoFrom ERROR: ", response.error);
        BackToLogin();
        return;
    }
    // Shared because the maintenance signal takes the reply as a shared_ptr.
    auto reply = std::make_shared<const net::JSON>(response.Text());
    // Without a session id and a user id there is nothing to go on with, maintenance or not.
    const auto sid = WebLoginReply::Text(*reply, "sid");
    const auto userId = WebLoginReply::Integer(*reply, "user_id");
    if (!reply->IsObject() || !sid || !userId) {
        Log::Error(
            "GetPlayerInfoFrom ERROR: the reply is not an object with \"sid\" and "
            "\"user_id\"");
        BackToLogin();
        return;
    }
    // Called before the maintenance check, so an override gets the new session even when the games
    // are down.
    LoggedWithSessionData(*sid, *userId);
    CheckIsMaintenanceOrConnect(reply);
}

void VoskLoginCommand::CheckIsMaintenanceOrConnect(const std::shared_ptr<const net::JSON>& reply) {
    // A reply without "type" gives an empty optional, which doesn't equal "gamesdown", and so goes
    // on to connect.
    if (WebLoginReply::Text(*reply, "type") == std::optional<std::string>("gamesdown")) {
        // The login stays open while maintenance is shown: the command remains retained, and only
        // this callback leads to BackToLogin.
        ShowMaintenanceSignal->Dispatch(reply, [weak = Weak()] {
            if (auto self = weak.lock()) {
                self->CloseTopWindowSignal->Dispatch();
                self->BackToLogin();
            }
        });
        return;
    }
    ParseParametersAndToConnect(*reply);
}

void VoskLoginCommand::ParseParametersAndToConnect(const net::JSON& reply) {
    const auto host = WebLoginReply::Text(reply, "host");
    const auto ports = WebLoginReply::Text(reply, "port");
    const net::JSON* securedField = reply.GetField("secured");
    // Only an explicit boolean false turns this off. A missing field or one of another type, such
    // as the number 0, counts as true.
    const bool secured = securedField == nullptr || !securedField->IsBool() || securedField->b;
    const auto userId = WebLoginReply::Integer(reply, "user_id");
    const auto sid = WebLoginReply::Text(reply, "sid");
    const auto groupId = WebLoginReply::Integer(reply, "group_id");
    // The id may come as a string or a number and is kept as text; any other type leaves it empty,
    // which fails the check below.
    std::optional<std::string> affiliate;
    if (const net::JSON* field = reply.GetField("affiliate_id")) {
        if (field->IsString()) {
            affiliate = field->str;
        } else if (field->IsNumber()) {
            affiliate = WebLoginReply::NoDecimals(field->n);
        }
    }
    // Checked before this method writes to any model, so a reply without, say, "group_id" changes
    // no player data and opens no connection.
    if (!host || !ports || !userId || !sid || !groupId || !affiliate) {
        Log::Error(
            "GetPlayerInfoFrom ERROR: the reply lacks \"host\", \"port\", \"group_id\" or "
            "\"affiliate_id\"");
        BackToLogin();
        return;
    }
    if (const net::JSON* useCount = reply.GetField("use_count"); useCount && useCount->IsNumber()) {
        // The cast drops any fraction, so 3.9 becomes 3. Without a numeric field the previous
        // count stays.
        PlayerGamestateModel->PlayerGameplayModel().UseCount = static_cast<int>(useCount->n);
    }
    ConfigModel->AffiliateId = *affiliate;
    UpdatePlayerModel(*userId, reply);
    Log::Info("Connect to server: ", *host, " ", *ports, " ", *userId, " ", *groupId);
    ConnectToServer(*host, *ports, secured, *userId, *sid, *groupId);
    const common::LoginTypes type = LoginModel->LoginType.Value();
    // Has to follow ConnectToServer, which stores the session id that the friends address is built
    // from.
    if (type == common::LoginTypes::FACEBOOK || type == common::LoginTypes::WEBGL) {
        GetPlayerFriendsData();
    }
}

void VoskLoginCommand::ConnectToServer(const std::string& host, const std::string& ports,
                                       bool secured, int userId, const std::string& sid,
                                       int groupId) {
    // Set before Connect so that the first game state finds it. The capture is weak because the
    // command holds LoginModel: a strong one would form an ownership cycle until the callback is
    // cleared.
    LoginModel->OnPlayerGamestateRetrievedHandler = [weak = Weak()] {
        if (auto self = weak.lock()) {
            self->OnPlayerGamestateRetrievedHandler();
        }
    };
    PlayerGamestateModel->PlayerSocialModel().ID = userId;
    ConnectionModel->host = host;
    ConnectionModel->user_id = userId;
    ConnectionModel->ports = ports;
    ConnectionModel->SetSid(sid);
    ConnectionModel->group_id = groupId;
    // Recorded as the server gave it; the connection itself has no transport security.
    ConnectionModel->secured = secured;
    // Comes last, so that whatever reacts to the connection reads the new session from the models
    // and not the previous one.
    Vosk->Connect(host, ports, secured, userId, sid, groupId);
}

// FirstGamestateLoadedCommand triggers this through the stored callback. The social info goes out
// before listeners hear that the login has finished, and the callback's locked pointer keeps the
// command alive past EndLogin.
void VoskLoginCommand::OnPlayerGamestateRetrievedHandler() {
    UpdateSocialInfoInLogic();
    LoginFlowFinished->Dispatch();
    EndLogin();
}

void VoskLoginCommand::BackToLogin() {
    // Both flags are cleared before the state change, because Execute would ignore a new login
    // started from the login screen while either is true. The connection needs no closing for the
    // calls in this code, as they all come before ConnectToServer.
    LoginModel->IsDurringLogin.SetValue(false);
    LoginModel->IsLoggedIn.SetValue(false);
    AutoLoginModel->Logout();
    if (auto service = LoginService()) {
        service->Logout();
    }
    AppStateModel->FSM().ChangeState(core::AppTransitions::LOGOUT);
    EndLogin();
}

void VoskLoginCommand::GetPlayerFriendsData() {
    // Catches a missing session id or token from CreateGetFriendsURL, so the login goes on without
    // friends. The reply arrives after this block has been left, which is why OnPlayerFriends has
    // its own handler.
    try {
        engine::HttpRequest request = WebLoginRequest(CreateGetFriendsURL());
        auto operation = core::HttpOperation::Send(*Http, std::move(request));
        RoutineRunner->StartRoutine(WaitForReply(
            operation,
            [self = Self()](const engine::HttpResponse& r) { self->OnPlayerFriends(r); }));
    } catch (const std::exception& e) {
        Log::Error("GetPlayerFriendsData exception: ", e.what());
    }
}

// Throws instead of returning an incomplete address, so callers must be ready to catch. The token
// comes from the Facebook service even when the login type is WEBGL.
std::string VoskLoginCommand::CreateGetFriendsURL() {
    const auto& sid = ConnectionModel->sid();
    if (!sid) {
        throw std::runtime_error("no session id");
    }
    const auto token = FacebookService->GetToken();
    if (!token) {
        throw std::runtime_error("no current Facebook access token");
    }
    return GetProviderSpecificURL() + "?r=datafeed/allfriends/&" +
           "sid=" + engine::QueryEncode(*sid) + "&" + "access_token=" + engine::QueryEncode(*token);
}

void VoskLoginCommand::OnPlayerFriends(const engine::HttpResponse& response) {
    if (!response.Succeeded()) {
        Log::Warning(response.error);
        return;
    }
    // Covers both parsing and the signal's listeners, keeping an exception from either out of the
    // waiting routine.
    try {
        ParseSocialFriendsSignal->Dispatch(std::make_shared<const net::JSON>(response.Text()));
    } catch (const std::exception& e) {
        Log::Error("GetPlayerFriendsData exception: ", e.what());
    }
}

// A missing field and an empty one look the same to the caller; use WebLoginReply::Text where the
// difference matters.
std::string VoskLoginCommand::TextField(const net::JSON& reply, const char* name) {
    return WebLoginReply::Text(reply, name).value_or("");
}

}  // namespace baize::session
