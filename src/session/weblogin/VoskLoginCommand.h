#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/signals/LoginSignals.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "inject/Command.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::core {
class AppStateModel;
class CloseTopWindowSignal;
class ConfigModel;
class GamestateConnectionModel;
class IPlayerService;
class LoginModel;
class ParseSocialFriendsSignal;
class PlayerGamestateModel;
class ShowMaintenanceSignal;
}  // namespace baize::core
namespace baize::engine {
class IHttpClient;
}
namespace baize::inject {
class Injector;
}
namespace baize::net {
class IMessageHandler;
class JSON;
}  // namespace baize::net

namespace baize::session {

class AutoLoginModel;
class FacebookLoginService;
class ILoginService;
class LoginSettings;

// The spine of every login: once the provider has signed in, the web login exchanges its
// credentials for a game-server session, the session models are filled and the game-state
// connection is asked for; the first game state then finishes the login. A failed web login
// goes back to the login screen. An instance lives while its callbacks are pending.
class VoskLoginCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::GamestateConnectionModel> ConnectionModel;
    std::shared_ptr<net::IMessageHandler> Vosk;
    std::shared_ptr<core::LoginFlowFinishedSignal> LoginFlowFinished;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::ParseSocialFriendsSignal> ParseSocialFriendsSignal;
    std::shared_ptr<session::AutoLoginModel> AutoLoginModel;
    std::shared_ptr<core::LoginModel> LoginModel;
    std::shared_ptr<core::ShowMaintenanceSignal> ShowMaintenanceSignal;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    // The platform's HTTP client, the deployment's settings and the Facebook SDK's token for
    // the friends feed.
    std::shared_ptr<engine::IHttpClient> Http;
    std::shared_ptr<LoginSettings> Settings;
    std::shared_ptr<FacebookLoginService> FacebookService;

    virtual void Inject(inject::Injector& injector);

    // Records the provider and starts it; a login while one runs or is done is ignored.
    void Execute() override;

    virtual std::shared_ptr<ILoginService> LoginService() const = 0;
    virtual void Login() = 0;
    // Form fields: a form POST; none: a GET.
    virtual std::optional<std::vector<engine::HttpFormField>> GetPOSTData() = 0;
    virtual void UpdatePlayerModel(int userId, const net::JSON& data) = 0;
    virtual void UpdateSocialInfoInLogic() = 0;
    virtual std::string GetProviderSpecificURL() = 0;
    virtual void LoggedWithSessionData(const std::string& sid, int userId);
    virtual std::string CreateLoginURL(const core::LoginSuccededData& data);

    // The provider has signed in: send the web login.
    void LoginWith(const core::LoginSuccededData& data);
    // Waits for the web-login reply in a frame routine.
    void GetPlayerInfoFrom(engine::HttpRequest request);
    void CheckIsMaintenanceOrConnect(const std::shared_ptr<const net::JSON>& reply);
    void ParseParametersAndToConnect(const net::JSON& reply);
    void ConnectToServer(const std::string& host, const std::string& ports, bool secured,
                         int userId, const std::string& sid, int groupId);
    void OnPlayerGamestateRetrievedHandler();
    void BackToLogin();
    void GetPlayerFriendsData();
    std::string CreateGetFriendsURL();

protected:
    // A request to the web login with the deployment's time-out.
    engine::HttpRequest WebLoginRequest(std::string url) const;
    // Field "name" of the reply as a trimmed text, or empty.
    static std::string TextField(const net::JSON& reply, const char* name);
    std::shared_ptr<VoskLoginCommand> Self();
    std::weak_ptr<VoskLoginCommand> Weak();
    // The login has ended one way or the other: the binder lets the command go.
    void EndLogin();

private:
    void OnPlayerInfo(const engine::HttpResponse& response);
    void OnPlayerFriends(const engine::HttpResponse& response);
};

}  // namespace baize::session
