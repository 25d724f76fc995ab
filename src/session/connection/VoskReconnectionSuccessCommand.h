#pragma once

#include <memory>

#include "session/connection/VoskAbstractCommand.h"

namespace baize::core {
class IPlayerService;
class ScratchModel;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::session {

// A connection is back. The table and cup only close the notice flag once nothing reconnects;
// the game state also reloads the game state, brings the application back to a screen that
// still makes sense and forgets the dealt scratch card.
class VoskReconnectionSuccessCommand : public VoskAbstractCommand {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::ScratchModel> ScratchModel;

protected:
    void OnGamestateConnectorAction() override;
    void OnTableConnectorAction() override { TryToCloseNotification(); }
    void OnCupConnectorAction() override { TryToCloseNotification(); }

private:
    void TryToCloseNotification();
};

}  // namespace baize::session
