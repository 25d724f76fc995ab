/*
 * Shows the glow sprites by the power-shot state and resets the cue force when the power shot
 * turns on. Pool start only sets visibility; the reset happens on a change, and only for an
 * enabled component.
 */
#include "table/powerup/PowerShotController.h"

#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/models/CueModel.h"
#include "table/models/PowerUpModel.h"
#include "table/powerup/SpriteVisibility.h"

namespace baize::table {

void PowerShotController::Inject(inject::Injector& injector) {
    PowersModel = injector.Get<PowerUpModel>();
    CueModel = injector.Get<table::CueModel>();
}

void PowerShotController::StartAfterPool() {
    following_->Clear();
    if (!PowersModel) {
        return;
    }
    *following_ += PowersModel->PowerShotActive.ValueChanged.Subscribe([this] { OnChanged(); });
    ShowSprites(Object(), PowersModel->PowerShotActive.Value());
}

void PowerShotController::OnChanged() {
    // A disabled one belongs to the cue that is not in play.
    if (!Enabled() || !PowersModel->PowerShotActive.Value()) {
        ShowSprites(Object(), false);
        return;
    }
    ShowSprites(Object(), true);
    if (CueModel) {
        // Reached only with the power shot on, so switching it off leaves the force alone.
        CueModel->Force.SetValue(0.0);
    }
}

}  // namespace baize::table
