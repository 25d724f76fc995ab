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

class MoveStartSignal;
class StateInTable;
class TableLifetime;

// A new turn leaves the waiting after a shot: aiming again, and the cue shown 0.2 s later.
class MultiplayerSimulationStopCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    static constexpr float kMoveStartDelay = 0.2f;

    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<MoveStartSignal> MoveStart;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;
};

}  // namespace baize::table
