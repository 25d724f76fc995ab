#pragma once

#include <memory>

#include "core/signals/ErrorTypes.h"
#include "inject/Command.h"

namespace baize::common {
class ApplicationModel;
}
namespace baize::core {
class ConnectToInternetModel;
class LogoutRequestedSignal;
class ShowLostConnectionWindowSignal;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// The game-state connection is lost: log out (unless the application is quitting), then tell the
// player: the lost-connection dialog while the device has any network, else the no-network flag
// that holds the login back until the network returns.
class PlayerServiceConnectionIssueCommand : public inject::Command {
public:
    std::shared_ptr<core::LogoutRequestedSignal> LogoutRequestedSignal;
    std::shared_ptr<core::ConnectToInternetModel> ConnectToInternetModel;
    std::shared_ptr<core::ShowLostConnectionWindowSignal> ShowLostConnectionWindowSignal;
    std::shared_ptr<common::ApplicationModel> ApplicationModel;
    std::shared_ptr<engine::IDevice> Device;
    // Why the connection failed; not read here.
    core::ErrorTypes errorType = core::ErrorTypes::LOST_SERVER_CONNECTION;

    void Inject(inject::Injector& injector);
    void SetPayload(core::ErrorTypes error) { errorType = error; }
    void Execute() override;
};

}  // namespace baize::shell
