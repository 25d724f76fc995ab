#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class DragModel;
class InputEnabledModel;
class StateInTable;

// A ball in hand was picked up: input off, indicator off, dragging, in that order (the views
// following these values see them so).
class StartBallMoveCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<table::StateInTable> StateInTable;
};

}  // namespace baize::table
