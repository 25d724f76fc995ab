/*
 * Turns a picture at a speed set by the cue's sideways hit point and, on each change of that point
 * or of the power-up, decides whether it shows. Pool start subscribes to both models; a hit change
 * also sets the speed and the mirroring.
 */
#include "table/powerup/MegaspinController.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/models/CueModel.h"
#include "table/models/PowerUpModel.h"
#include "table/powerup/SpriteVisibility.h"
#include "table/scene/TableAspectScaller.h"

namespace baize::table {

void MegaspinController::Inject(inject::Injector& injector) {
    PowersModel = injector.Get<PowerUpModel>();
    CueModel = injector.Get<table::CueModel>();
}

void MegaspinController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(imageHolder);
}

void MegaspinController::OnCreate() {
    spinner = engine::Ref<Rotator>(Object().GetComponent<Rotator>());
}

void MegaspinController::StartAfterPool() {
    // Drops subscriptions left from an earlier stay, so no handler runs twice.
    following_->Clear();
    if (!PowersModel || !CueModel) {
        return;
    }
    *following_ +=
        PowersModel->MegaspinActive.ValueChanged.Subscribe([this] { ApplyVisibility(); });
    *following_ += CueModel->HitX.ValueChanged.Subscribe([this] { OnHitX(); });
    ShowSprites(Object(), PowersModel->MegaspinActive.Value());
}

void MegaspinController::OnHitX() {
    // With the default multiplier of 300, a HitX of 0.5 gives 150 and -0.5 gives -150.
    const float speed = speedMultiplier * static_cast<float>(CueModel->HitX.Value());
    if (Rotator* rotator = spinner.Get()) {
        rotator->rotationSpeed = speed;
    }
    if (engine::SceneObject* holder = imageHolder.Get()) {
        // A speed of zero or more mirrors the picture on x; a negative one shows it unmirrored.
        holder->SetLocalScale(speed < 0.0f ? engine::Vector3{1.0f, 1.0f, 1.0f}
                                           : engine::Vector3{-1.0f, 1.0f, 1.0f});
    }
    ApplyVisibility();
}

void MegaspinController::ApplyVisibility() {
    // The absolute value lets spin to either side count: with a threshold of 0.1, both 0.2 and
    // -0.3 pass and 0.05 does not.
    const bool shown =
        PowersModel->MegaspinActive.Value() &&
        std::fabs(static_cast<float>(CueModel->HitX.Value())) >= forceActivateSpinner;
    ShowSprites(Object(), shown);
}

}  // namespace baize::table
