/*
 * Runs the practice game's turn steps: the start of the table, the end of a shot and the switching
 * on of power-ups. The first two do part of their work at once and leave the rest to delayed
 * calls, which announce the move and then give input and dragging back. Those calls capture weak
 * pointers or a scene reference and are tied to the table's lifetime, so they can outlast the
 * command object but not act on a table that is gone. Inject must come before Execute, which uses
 * most members without a null check.
 */
#include "table/practice/SingleplayerCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/context/TableLifetime.h"
#include "table/cue/CuePlayingController.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/physics/BallModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SingleplayerTableStartCommand::Inject(inject::Injector& injector) {
    MoveStart = injector.Get<MoveStartSignal>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    // The cue is looked up with TryGet and handed on as found, so Start has to cope with a table
    // that has none.
    Start.Inject(injector, injector.TryGet<engine::SceneObject>("Cue"));
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.Get<TableLifetime>();
}

void SingleplayerTableStartCommand::Execute() {
    // The strength meter goes on at once, while input waits for the second delayed call below.
    StrengthMetterModel->IsActive.SetValue(true);
    Start.Apply();
    // Copied to a local so the lambda captures the pointer alone and not this command.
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
    // Taken from Start, so it is there only after Start.Inject has run.
    std::weak_ptr<table::DragModel> drag = Start.DragModel;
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
    // Fetched by name as well as type, so the binding must use the same kName.
    BallsCollection = injector.Get<table::BallsCollection>(BallsCollection::kName);
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.Get<TableLifetime>();
}

void SingleplayerSimulationStopCommand::Execute() {
    // Brings the ball with Id 0 back if it went under the table, before either delayed call is set
    // up. Views without a model are passed over, and the search ends at that ball whether or not
    // it had to be returned.
    for (BallController* view : BallsCollection->Balls()) {
        if (view->Model() && view->Model()->Id == 0) {
            if (view->Model()->IsUnderTable()) {
                view->ReturnBallToTable(true);
            }
            break;
        }
    }
    // An empty reference stands for a missing cue. The lambda asks it again when it runs, so a cue
    // destroyed during the delay is skipped while the move signal is still sent.
    engine::Ref<engine::SceneObject> cue =
        Cue ? engine::Ref<engine::SceneObject>(*Cue) : engine::Ref<engine::SceneObject>();
    std::weak_ptr<MoveStartSignal> moveStart = MoveStart;
    Tweens
        ->DelayedCall(kCueDelay,
                      [cue, moveStart] {
                          if (engine::SceneObject* object = cue.Get()) {
                              if (auto* controller =
                                      object->GetComponentInChildren<CuePlayingController>(true)) {
                                  // Switched on before the signal goes out, so receivers of the
                                  // move start find the cue already working.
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
                              // Set before input comes back, so whatever reacts to input being
                              // enabled already sees the table in the Move state.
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
    // Setting the flag is the whole effect; the stock is not touched. A LaserSightTrigger
    // following this value then swaps its plain image for the lit one, and further presses are
    // ignored while the flag stays true.
    PowerUpModel->LaserSightActive.SetValue(true);
}

void ActivateMegaSpinCommand::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}
void ActivateMegaSpinCommand::Execute() {
    // Turns the flag on only; switching it off again is left to other code.
    PowerUpModel->MegaspinActive.SetValue(true);
}

void ActivatePowerShotCommand::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}
void ActivatePowerShotCommand::Execute() {
    // Works like the other two, but on the flag that PowerShotTrigger watches.
    PowerUpModel->PowerShotActive.SetValue(true);
}

}  // namespace Singleplayer

}  // namespace baize::table
