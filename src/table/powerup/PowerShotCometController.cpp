/*
 * Stretches an object along x in step with the cue force. Pool start takes the object's current
 * scale as the base and subscribes to the force; each change is then computed from that base, so
 * changes do not add up.
 */
#include "table/powerup/PowerShotCometController.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/models/CueModel.h"

namespace baize::table {

void PowerShotCometController::Inject(inject::Injector& injector) {
    cueModel = injector.Get<CueModel>();
}

void PowerShotCometController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(toStretch);
}

void PowerShotCometController::StartAfterPool() {
    following_->Clear();
    if (engine::SceneObject* stretched = toStretch.Get()) {
        baseScale = stretched->LocalScale();
    }
    if (cueModel) {
        *following_ += cueModel->Force.ValueChanged.Subscribe([this] { Stretch(); });
    }
}

void PowerShotCometController::Stretch() {
    if (engine::SceneObject* stretched = toStretch.Get()) {
        // With a base x of 1, a force of 0.6 gives 1 + 0.5 * 0.6 = 1.3.
        const float x =
            static_cast<float>(baseScale.x + kStretchPerForce * cueModel->Force.Value());
        stretched->SetLocalScale({x, baseScale.y, baseScale.z});
    }
}

}  // namespace baize::table
