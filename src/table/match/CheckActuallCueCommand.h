#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class PlayerGamestateModel;
}
namespace baize::engine {
class SceneObject;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class CueModel;
class TableModel;

// Each turn the cue of the side to move becomes the table's cue: the other is put away first,
// then the mover's is brought in. The force starts from zero.
class CheckActuallCueCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(int /*playerTurnId*/) {}
    void Execute() override;

    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<core::PlayerGamestateModel> GamestateModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<engine::SceneObject> PlayerCue;
    std::shared_ptr<engine::SceneObject> OpponentCue;
};

}  // namespace baize::table
