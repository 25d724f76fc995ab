#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class DragModel;
class InputEnabledModel;
class StateInTable;
class TableLifetime;
class TableModel;

// A ball in hand was put down: back to aiming, the indicator back while the ball may still be
// moved, and input back half a second later on the own turn only. The delay belongs to the table
// and dies with it.
class StopBallMoveCommand : public inject::Command {
public:
    static constexpr float kInputDelay = 0.5f;

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;
};

}  // namespace baize::table
