#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class DragModel;

// The previous turn is closed: a ball the opponent was dragging is let go.
class EndTurnCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::DragModel> DragModel;
};

}  // namespace baize::table
