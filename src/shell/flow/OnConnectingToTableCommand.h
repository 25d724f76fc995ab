#pragma once

#include <memory>
#include <optional>

#include "core/state/AppStateTable.h"
#include "inject/Command.h"

namespace baize::core {
class CloseAllWindowsSignal;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// On the way to a table (the tutorial or joining one) every open window closes, dialogs too.
class OnConnectingToTableCommand : public inject::Command {
public:
    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindowsSignal;
    std::optional<core::AppStateChangedArgs> args;

    void Inject(inject::Injector& injector);
    void SetPayload(const core::AppStateChangedArgs& change) { args = change; }
    void Execute() override;
};

}  // namespace baize::shell
