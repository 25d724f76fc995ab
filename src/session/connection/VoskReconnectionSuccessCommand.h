#pragma once

#include <memory>

#include "session/connection/VoskAbstractCommand.h"

namespace baize::core {
class IPlayerService;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::session {

// A connection is back. The table and cup only close the notice flag once nothing reconnects;
// the game state also reloads the game state and brings the application back to a screen
// that still makes sense.
class VoskReconnectionSuccessCommand : public VoskAbstractCommand {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::IPlayerService> PlayerService;

protected:
    void OnGamestateConnectorAction() override;
    void OnTableConnectorAction() override { TryToCloseNotification(); }
    void OnCupConnectorAction() override { TryToCloseNotification(); }

private:
    void TryToCloseNotification();
};

}  // namespace baize::session
