#pragma once

#include <memory>

#include "inject/Command.h"
#include "net/client/ClientEvents.h"

namespace baize::inject {
class Injector;
}
namespace baize::net {
class VoskService;
}
namespace baize::core {
class AppStateModel;
class LogicConnectionStatusModel;
}  // namespace baize::core

namespace baize::session {

// Base of the five connection-event commands: records the connection's new coarse status, then
// runs the action for the connection that raised the event (game state, table or cup).
class VoskAbstractCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(net::VoskService* connector, const net::ConnectionStatusArgs& args);

    // Throws "Unexpected identity: {0}" for a connection that is none of the three, before
    // anything is written.
    void Execute() final;

    net::VoskService* VoskConnector = nullptr;
    net::ConnectionStatusArgs ConnectionStatusArgs;
    std::shared_ptr<core::LogicConnectionStatusModel> LogicConnectionStatusModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

protected:
    virtual void OnGamestateConnectorAction() = 0;
    virtual void OnTableConnectorAction() = 0;
    virtual void OnCupConnectorAction() = 0;
};

}  // namespace baize::session
