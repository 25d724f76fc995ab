/*
 * Creates the side's cue when the component starts and hangs it under its own object. The factory
 * is fetched with TryGet, so a context without one leaves the place empty.
 */
#include "table/match/end/PlayerResultsCueController.h"

#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "shell/layout/LayerHelper.h"
#include "table/cue/CueFactory.h"
#include "table/models/TableModel.h"

namespace baize::table {

void PlayerResultsCueController::Inject(inject::Injector& injector) {
    Factory = injector.TryGet<CueFactory>();
    TableModel = injector.Get<table::TableModel>();
}

void PlayerResultsCueController::OnStart() {
    if (!Factory || !TableModel) {
        return;
    }
    const auto& item = IsPlayer ? TableModel->PlayerCueID : TableModel->OpponentCueID;
    if (!item) {
        return;  // an unknown cue shows none
    }
    engine::SceneObject* cue = Factory->CreateCue(item);
    if (!cue) {
        return;
    }
    cue->SetParent(&Object(), false);
    // Set on the whole hierarchy, since a cue's child objects carry layers of their own.
    shell::LayerHelper::SetLayerRecursively(*cue, kUiLayer);
}

}  // namespace baize::table
