#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class AppStateModel;
class ConfigModel;
class IPlayerService;
class PlayerGamestateModel;
class ShopModel;
class TableConnectionModel;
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
class PlayerInformationModel;
class TableModel;

// Opens play on the online table: the application enters play, the opponent's profile is asked
// for, both panels are filled row by row, the ball-in-hand areas follow the game and the player's
// cue takes the active cue. A game missing from the player's statistics or from the level table
// leaves that panel at level and experience 0 (logged) rather than stopping the start.
class MultiplayerTableStartCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<engine::SceneObject> PlayerCue;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<engine::SceneObject> BaseDragArea;
    std::shared_ptr<engine::SceneObject> DragArea;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<table::ChangeMyCueSignal> ChangeMyCueSignal;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<core::IPlayerService> PlayerService;

private:
    void BeginPlay();
    void FillPanels();
    void SetDragAreas();
    void ApplyActiveCue();
};

}  // namespace baize::table
