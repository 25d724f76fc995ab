#pragma once

#include <memory>

#include "session/connection/VoskAbstractCommand.h"

namespace baize::core {
class IPlayerService;
class StartSessionSignal;
}  // namespace baize::core

namespace baize::session {

// A connection came up. For the game state: the session's first requests, then the
// session-start signal.
class VoskConnectedCommand : public VoskAbstractCommand {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::StartSessionSignal> StartSessionSignal;

protected:
    void OnGamestateConnectorAction() override;
    void OnTableConnectorAction() override {}
    void OnCupConnectorAction() override {}
};

}  // namespace baize::session
