/*
 * Applies a chosen cue item to the table. SetPayload must supply the item before Execute, which
 * copies its bonuses to the cue model, hands the item to the cue object's changer and records it
 * in the table model. Without an item, the current cue stays untouched.
 */
#include "table/commands/ChangeMyCueCommand.h"

#include "core/shop/ShopCueItemVO.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/cue/CueLooks.h"
#include "table/models/CueModel.h"
#include "table/models/TableModel.h"

namespace baize::table {

void ChangeMyCueCommand::Inject(inject::Injector& injector) {
    PlayerCue = injector.TryGet<engine::SceneObject>("Cue");
    CueModel = injector.Get<table::CueModel>();
    TableModel = injector.Get<table::TableModel>();
}

void ChangeMyCueCommand::Execute() {
    if (!Model) {
        return;
    }
    CueModel->PowerLimitValue.SetValue(static_cast<float>(Model->PowerBonus));
    CueModel->SpinBonus.SetValue(static_cast<float>(Model->SpinBonus));
    CueModel->RulerLenghtBonus.SetValue(static_cast<float>(Model->RulerBonus));
    // The cue object is optional: without it the bonuses and the recorded item still change.
    if (PlayerCue) {
        if (auto* changer = PlayerCue->GetComponentInChildren<CueChanger>(true)) {
            changer->SetCue(Model);
        }
    }
    TableModel->PlayerCueID = Model;
}

}  // namespace baize::table
