#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class CueModel;
class DragModel;
class InputEnabledModel;
class MoveEndSignal;
class PhysicsEngine;
class PowerUpModel;
class StateInTable;

// Once the strike has been shown: clears the aiming inputs and the power-ups, closes input and
// ball in hand, and starts the stepped simulation. The order matters to the views that follow
// these values.
class AfterShootCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<MoveEndSignal> MoveEnd;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
};

}  // namespace baize::table
