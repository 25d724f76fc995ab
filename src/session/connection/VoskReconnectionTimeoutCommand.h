#pragma once

#include <memory>

#include "session/connection/VoskAbstractCommand.h"

namespace baize::core {
class PlayerServiceConnectionIssueSignal;
class TableConnectionIssueSignal;
class CupConnectionIssueSignal;
}  // namespace baize::core

namespace baize::session {

// A connection gave up reconnecting: the notice flag goes, the loss is reported on that
// connection's issue signal and its status is reset.
class VoskReconnectionTimeoutCommand : public VoskAbstractCommand {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::PlayerServiceConnectionIssueSignal> PlayerServiceConnectionIssueSignal;
    std::shared_ptr<core::TableConnectionIssueSignal> TableConnectionIssueSignal;
    std::shared_ptr<core::CupConnectionIssueSignal> CupConnectionIssueSignal;

protected:
    void OnGamestateConnectorAction() override;
    void OnTableConnectorAction() override;
    void OnCupConnectorAction() override;
};

}  // namespace baize::session
