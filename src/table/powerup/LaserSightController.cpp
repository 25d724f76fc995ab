/*
 * Shows the object's sprites when the laser-sight state equals needsPowerUp, checked at start and
 * on each change.
 */
#include "table/powerup/LaserSightController.h"

#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"
#include "table/powerup/SpriteVisibility.h"

namespace baize::table {

void LaserSightController::Inject(inject::Injector& injector) {
    PowersModel = injector.Get<PowerUpModel>();
}

void LaserSightController::OnStart() {
    if (!PowersModel) {
        return;
    }
    Connections() += PowersModel->LaserSightActive.ValueChanged.Subscribe([this] { Apply(); });
    // The subscription covers later changes; this call applies the state as it is now.
    Apply();
}

void LaserSightController::Apply() {
    ShowSprites(Object(), PowersModel->LaserSightActive.Value() == needsPowerUp);
}

}  // namespace baize::table
