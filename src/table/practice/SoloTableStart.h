#pragma once

#include <memory>

namespace baize::core {
class PlayerGamestateModel;
class ShopModel;
}  // namespace baize::core
namespace baize::engine {
class SceneObject;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class ChangeMyCueSignal;
class DragModel;
class TableModel;

// The start of a table the player has to themselves (practice, tutorial): every turn is the
// player's, the given cue and the "DragArea" object's area are the ones in play, and the cue
// takes the look of the player's active cue.
class SoloTableStart {
public:
    static constexpr const char* kDragArea = "DragArea";

    // `cue` is the table's cue object; none leaves the table without one.
    void Inject(inject::Injector& injector, std::shared_ptr<engine::SceneObject> cue);
    void Apply() const;

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<engine::SceneObject> PlayerCue;
    std::shared_ptr<engine::SceneObject> DragArea;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<table::ChangeMyCueSignal> ChangeMyCueSignal;
};

}  // namespace baize::table
