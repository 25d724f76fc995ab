/*
 * Prepares a table for one player in two steps: Inject collects the models and the cue, then Apply
 * writes turn, cue and drag area into the shared models and announces the active cue. Apply relies
 * on Inject having run.
 */
#include "table/practice/SoloTableStart.h"

#include <utility>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/drag/DragArea.h"
#include "table/models/DragModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SoloTableStart::Inject(inject::Injector& injector, std::shared_ptr<engine::SceneObject> cue) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableModel = injector.Get<table::TableModel>();
    PlayerCue = std::move(cue);
    // Optional, like the shop model: without it Apply skips that step and still does the rest.
    DragArea = injector.TryGet<engine::SceneObject>(kDragArea);
    DragModel = injector.Get<table::DragModel>();
    ShopModel = injector.TryGet<core::ShopModel>();
    ChangeMyCueSignal = injector.Get<table::ChangeMyCueSignal>();
}

void SoloTableStart::Apply() const {
    TableModel->PlayerTurnID.SetValue(PlayerGamestateModel->PlayerSocialModel().ID);
    // With no cue an empty reference is written, so an earlier cue does not stay in the model.
    TableModel->ActuallCue = PlayerCue ? engine::Ref<engine::SceneObject>(*PlayerCue)
                                       : engine::Ref<engine::SceneObject>();
    if (DragArea) {
        if (auto* area = DragArea->GetComponent<table::DragArea>()) {
            DragModel->BaseDragArea = engine::Ref<IDragArea>(*area);
            DragModel->DragArea = engine::Ref<IDragArea>(*area);
        }
    }
    // Sent last, so listeners find turn, cue and area already set. No active cue, or one the shop
    // does not have, sends nothing.
    const auto& activeCue = PlayerGamestateModel->PlayerInventoryModel().ActiveCue;
    if (ShopModel && activeCue) {
        if (auto item = ShopModel->cueShopItemsModel.Get(*activeCue)) {
            ChangeMyCueSignal->Dispatch(item);
        }
    }
}

}  // namespace baize::table
