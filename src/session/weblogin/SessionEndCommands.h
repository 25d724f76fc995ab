#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::core {
class CloseAllWindowsSignal;
class GamestateConnectionModel;
class LoggedOutFromVoskSignal;
class LogicConnectionStatusModel;
class LoginModel;
class LogoutRequestedSignal;
class PlayerFriendsModel;
class PlayerGamestateModel;
class RootContext;
}  // namespace baize::core
namespace baize::engine {
class IHttpClient;
struct HttpResponse;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}
namespace baize::net {
class IMessageHandler;
}

namespace baize::session {

class AutoLoginModel;

// Runs the first-game-state callback of the login once, then forgets it.
class FirstGamestateLoadedCommand : public inject::Command {
public:
    std::shared_ptr<core::LoginModel> LoginModel;
    void Inject(inject::Injector& injector);
    void Execute() override;
};

// Empties the friends model and resets the player model at logout.
class CleanupModelsCommand : public inject::Command {
public:
    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    void Inject(inject::Injector& injector);
    void Execute() override;
};

// Ends the session: signs out of the provider, closes the game-state connection, goes back to
// the login screen, forgets the remembered login and gives the session objects fresh
// instances. Closing the connection may run another logout inside this one; both run whole.
class VoskLogoutAndCleanupCommand : public inject::Command {
public:
    std::shared_ptr<net::IMessageHandler> Vosk;
    std::shared_ptr<core::LoggedOutFromVoskSignal> LoggedOutSignal;
    std::shared_ptr<core::RootContext> Context;
    std::shared_ptr<session::AutoLoginModel> AutoLoginModel;
    std::shared_ptr<core::LoginModel> LoginModel;
    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindows;
    std::shared_ptr<core::LogicConnectionStatusModel> ConnectionModel;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// Asks the web server to delete the account, then logs out; a failure is only logged.
class VoskDeleteAccountCommand : public inject::Command {
public:
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    std::shared_ptr<core::GamestateConnectionModel> ConnectionModel;
    std::shared_ptr<core::LogoutRequestedSignal> LogoutRequestedSignal;
    std::shared_ptr<engine::IHttpClient> Http;

    void Inject(inject::Injector& injector);
    void Execute() override;

private:
    void OnReply(const engine::HttpResponse& response);
};

}  // namespace baize::session
