/*
 * Switches the marker sprites under its object from the state of the ghost ball and the aiming
 * model, read each frame. The sprites are gathered at pool start. A missing or hidden ghost ball,
 * or a disabled aiming model, turns them off; otherwise an active power shot turns them on.
 */
#include "table/powerup/PowerShotBallController.h"

#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/ghost/GhostBallView.h"
#include "table/models/PowerUpModel.h"
#include "table/models/RullerModel.h"

namespace baize::table {

void PowerShotBallController::Inject(inject::Injector& injector) {
    // The ghost view is optional: Update treats an empty reference like a hidden ghost ball.
    GhostBallView =
        engine::Ref<table::GhostBallView>(injector.TryGet<table::GhostBallView>().get());
    PowerUpModel = injector.Get<table::PowerUpModel>();
    RullerModel = injector.Get<table::RullerModel>();
}

void PowerShotBallController::StartAfterPool() {
    renderers.clear();
    for (engine::SpriteRenderer* sprite :
         Object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        renderers.emplace_back(sprite);
    }
}

void PowerShotBallController::Show(bool shown) {
    for (const auto& ref : renderers) {
        // A sprite may be gone since the list was filled, so each reference is checked.
        if (engine::SpriteRenderer* sprite = ref.Get()) {
            sprite->SetEnabled(shown);
        }
    }
}

void PowerShotBallController::Update() {
    const table::GhostBallView* ghost = GhostBallView.Get();
    if (!ghost || ghost->IsHidden() || !RullerModel || !RullerModel->IsEnabled()) {
        Show(false);
        return;
    }
    if (PowerUpModel && PowerUpModel->PowerShotActive.Value()) {
        Show(true);
    }
}

}  // namespace baize::table
