#include "table/practice/SingleplayerCommands.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/context/TableLifetime.h"
#include "table/cue/CuePlayingController.h"
#include "table/drag/DragArea.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SingleplayerTableStartCommand::Inject(inject::Injector& injector) {
    MoveStart = injector.Get<MoveStartSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    PlayerCue = injector.TryGet<engine::SceneObject>("Cue");
    TableModel = injector.Get<table::TableModel>();
    DragModel = injector.Get<table::DragModel>();
    DragArea = injector.TryGet<engine::SceneObject>("DragArea");
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    ShopModel = injector.TryGet<core::ShopModel>();
    ChangeMyCueSignal = injector.Get<table::ChangeMyCueSignal>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.Get<TableLifetime>();
}

void SingleplayerTableStartCommand::Execute() {
    StrengthMetterModel->IsActive.SetValue(true);
    TableModel->PlayerTurnID.SetValue(PlayerGamestateModel->PlayerSocialModel().ID);
    TableModel->ActuallCue = PlayerCue ? engine::Ref<engine::SceneObject>(*PlayerCue)
                                       : engine::Ref<engine::SceneObject>();
    if (DragArea) {
        if (auto* area = DragArea->GetComponent<table::DragArea>()) {
            DragModel->BaseDragArea = engine::Ref<IDragArea>(*area);
            DragModel->DragArea = engine::Ref<IDragArea>(*area);
        }
    }
    const auto& activeCue = PlayerGamestateModel->PlayerInventoryModel().ActiveCue;
    if (ShopModel && activeCue) {
        if (auto item = ShopModel->cueShopItemsModel.Get(*activeCue)) {
            ChangeMyCueSignal->Dispatch(item);
        }
    }
    std::weak_ptr<MoveStartSignal> moveStart = MoveStart;
    Tweens
        ->DelayedCall(kShowCueDelay,
                      [moveStart] {
                          if (auto signal = moveStart.lock()) {
                              signal->Dispatch();
                          }
                      })
        .SetOwner(Lifetime->Watch());
    std::weak_ptr<table::InputEnabledModel> input = InputEnabledModel;
    std::weak_ptr<table::DragModel> drag = DragModel;
    Tweens
        ->DelayedCall(kInputDelay,
                      [input, drag] {
                          if (auto model = input.lock()) {
                              model->SetIsEnabled(true);
                          }
                          if (auto model = drag.lock()) {
                              model->CanDrag.SetValue(true);
                          }
                      })
        .SetOwner(Lifetime->Watch());
}

void SingleplayerSimulationStopCommand::Inject(inject::Injector& injector) {
    MoveStart = injector.Get<MoveStartSignal>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    StateInTable = injector.Get<table::StateInTable>();
    DragModel = injector.Get<table::DragModel>();
    Cue = injector.TryGet<engine::SceneObject>("Cue");
    BallsCollection = injector.Get<table::BallsCollection>(BallsCollection::kName);
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.Get<TableLifetime>();
}

void SingleplayerSimulationStopCommand::Execute() {
    for (BallController* view : BallsCollection->Balls()) {
        if (view->Model() && view->Model()->Id == 0) {
            if (view->Model()->IsUnderTable()) {
                view->ReturnBallToTable(true);
            }
            break;
        }
    }
    engine::Ref<engine::SceneObject> cue =
        Cue ? engine::Ref<engine::SceneObject>(*Cue) : engine::Ref<engine::SceneObject>();
    std::weak_ptr<MoveStartSignal> moveStart = MoveStart;
    Tweens
        ->DelayedCall(kCueDelay,
                      [cue, moveStart] {
                          if (engine::SceneObject* object = cue.Get()) {
                              if (auto* controller =
                                      object->GetComponentInChildren<CuePlayingController>(true)) {
                                  controller->SetEnabled(true);
                              }
                          }
                          if (auto signal = moveStart.lock()) {
                              signal->Dispatch();
                          }
                      })
        .SetOwner(Lifetime->Watch());
    std::weak_ptr<table::StateInTable> state = StateInTable;
    std::weak_ptr<table::InputEnabledModel> input = InputEnabledModel;
    std::weak_ptr<table::DragModel> drag = DragModel;
    Tweens
        ->DelayedCall(kMoveDelay,
                      [state, input, drag] {
                          if (auto model = state.lock()) {
                              model->TableState = TableStates::Move;
                          }
                          if (auto model = input.lock()) {
                              model->SetIsEnabled(true);
                          }
                          if (auto model = drag.lock()) {
                              model->CanDrag.SetValue(true);
                          }
                      })
        .SetOwner(Lifetime->Watch());
}

namespace Singleplayer {

void ActivateLaserSightCommand::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}
void ActivateLaserSightCommand::Execute() {
    PowerUpModel->LaserSightActive.SetValue(true);
}

void ActivateMegaSpinCommand::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}
void ActivateMegaSpinCommand::Execute() {
    PowerUpModel->MegaspinActive.SetValue(true);
}

void ActivatePowerShotCommand::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}
void ActivatePowerShotCommand::Execute() {
    PowerUpModel->PowerShotActive.SetValue(true);
}

}  // namespace Singleplayer

}  // namespace baize::table
