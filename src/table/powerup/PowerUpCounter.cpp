/*
 * Writes the player's power-up stock into a text label, once when the object leaves the pool and
 * again at each change of the value. Without an injected model it neither subscribes nor writes.
 */
#include "table/powerup/PowerUpCounter.h"

#include <string>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"

namespace baize::table {

void PowerUpCounter::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void PowerUpCounter::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(text);
}

void PowerUpCounter::StartAfterPool() {
    // Drops an earlier subscription, so a repeated start does not follow the value twice.
    following_->Clear();
    if (!PlayerGamestateModel) {
        return;
    }
    *following_ += PlayerGamestateModel->PlayerInventoryModel().PowerUps.ValueChanged.Subscribe(
        [this] { Show(); });
    // The subscription covers later changes; this fills in the present number.
    Show();
}

void PowerUpCounter::Show() {
    if (engine::Text* label = text.Get(); label && PlayerGamestateModel) {
        label->SetText(
            std::to_string(PlayerGamestateModel->PlayerInventoryModel().PowerUps.Value()));
    }
}

}  // namespace baize::table
