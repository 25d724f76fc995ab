#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class InputEnabledModel;
class StateInTable;
class TableModel;

// Opens table input on request of a screen over the table; silently refused outside the local
// player's turn and while the balls run.
class EnableInputCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::StateInTable> StateInTable;
};

}  // namespace baize::table
