#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class CloseAllWindowsSignal;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableModel;

// No window may cover the table when the local player must play (between games it may).
class CloseAllWindowsOnMyTurnCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindows;
};

}  // namespace baize::table
