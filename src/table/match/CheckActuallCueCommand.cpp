/*
 * Picks the cue of the side to move by comparing the turn's player ID with the local player's,
 * publishes it in TableModel, and switches the two cue controllers over. Inject has to run before
 * Execute; either cue may be absent, in which case its controller step is skipped.
 */
#include "table/match/CheckActuallCueCommand.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/cue/CuePlayingController.h"
#include "table/models/CueModel.h"
#include "table/models/TableModel.h"

namespace baize::table {

namespace {

CuePlayingController* ControllerOf(const std::shared_ptr<engine::SceneObject>& cue) {
    return cue ? cue->GetComponentInChildren<CuePlayingController>(true) : nullptr;
}

}  // namespace

void CheckActuallCueCommand::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
    GamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableModel = injector.Get<table::TableModel>();
    PlayerCue = injector.TryGet<engine::SceneObject>("Cue");
    OpponentCue = injector.TryGet<engine::SceneObject>("SecondCue");
}

void CheckActuallCueCommand::Execute() {
    CueModel->Force.SetValue(0.0);
    // Any ID other than the local player's counts as the opponent's turn.
    const bool mine = TableModel->PlayerTurnID.Value() == GamestateModel->PlayerSocialModel().ID;
    const auto& mover = mine ? PlayerCue : OpponentCue;
    const auto& other = mine ? OpponentCue : PlayerCue;
    // A missing cue gives an empty reference, so the previous turn's cue does not remain.
    TableModel->ActuallCue =
        mover ? engine::Ref<engine::SceneObject>(*mover) : engine::Ref<engine::SceneObject>();
    if (auto* controller = ControllerOf(other)) {
        controller->DisabledCue();
    }
    if (auto* controller = ControllerOf(mover)) {
        controller->EnabledCue();
    }
}

}  // namespace baize::table
