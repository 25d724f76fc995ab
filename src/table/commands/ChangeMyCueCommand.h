#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::engine {
class SceneObject;
}
namespace baize::inject {
class Injector;
}
namespace baize::shop {
class ShopCueItemVO;
}

namespace baize::table {

class CueModel;
class TableModel;

// The player's cue becomes the item: its bonuses go to the cue model (in single precision), its
// look to the cue on the table.
class ChangeMyCueCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const shop::ShopCueItemVO>& item) { Model = item; }
    void Execute() override;

    std::shared_ptr<const shop::ShopCueItemVO> Model;
    std::shared_ptr<engine::SceneObject> PlayerCue;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::TableModel> TableModel;
};

}  // namespace baize::table
