#pragma once

#include <memory>

#include "session/connection/VoskAbstractCommand.h"

namespace baize::core {
class PlayerServiceConnectionIssueSignal;
class TableConnectionIssueSignal;
}  // namespace baize::core

namespace baize::session {

// A connection closed: the game state's loss is reported, the table's only when it was lost
// rather than ended, and the closed connection's status is reset.
class VoskDisconnectedCommand : public VoskAbstractCommand {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::PlayerServiceConnectionIssueSignal> PlayerServiceConnectionIssueSignal;
    std::shared_ptr<core::TableConnectionIssueSignal> TableConnectionIssueSignal;

protected:
    void OnGamestateConnectorAction() override;
    void OnTableConnectorAction() override;
    void OnCupConnectorAction() override;
};

}  // namespace baize::session
