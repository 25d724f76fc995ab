#pragma once

#include <memory>

#include "session/connection/VoskAbstractCommand.h"

namespace baize::shell {
class ModalWindowConstructor;
}

namespace baize::session {

// A connection started reconnecting: one reconnection notice serves all three connections, and
// it closes itself once none of them is reconnecting any more.
class VoskReconnectionBeginCommand : public VoskAbstractCommand {
public:
    static constexpr const char* kTitle = "IDS_RECONNECTING";

    void Inject(inject::Injector& injector);

    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

protected:
    void OnGamestateConnectorAction() override { ShowNotification(); }
    void OnTableConnectorAction() override { ShowNotification(); }
    void OnCupConnectorAction() override { ShowNotification(); }

private:
    void ShowNotification();
};

}  // namespace baize::session
