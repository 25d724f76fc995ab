#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class CloseTopWindowSignal;
class LogicConnectionStatusModel;
}  // namespace baize::core

namespace baize::shell {

class WindowManagerModel;

// On the reconnection notice: once no server connection is reconnecting, closes the notice and
// removes itself. It acts only while its own window is the top entry, so a dialog opened above
// the notice is left open and the notice closes after that dialog has gone.
class ReconnectWindowComponent
    : public engine::Cloneable<ReconnectWindowComponent, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<core::LogicConnectionStatusModel> LogicConnectionStatusModel;
    std::shared_ptr<WindowManagerModel> WindowModel;

protected:
    void Update() override;

private:
    bool OwnWindowIsOnTop() const;
    bool done_ = false;
};

}  // namespace baize::shell
