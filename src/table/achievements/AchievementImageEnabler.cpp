/*
 * Adjusts parts of the achievements notice that suit only some situations. Two components count
 * the pending achievements through the notification controller's Pending and hide an object when
 * there are several. The third changes the top bar's states shortly after its object is enabled.
 */
#include "table/achievements/AchievementImageEnabler.h"

#include "core/models/PendingAchievementsModel.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/components/AppStateAnimationController.h"
#include "table/achievements/AchievementNotificationController.h"

namespace baize::table {

namespace {

// Pending gives an empty list when the model, the state or the current game is missing, so in
// those cases nothing is hidden. One achievement also leaves the object visible; two hide it.
bool ManyPending(core::PendingAchievementsModel* model, core::AppStateModel* state) {
    return AchievementNotificationController::Pending(model, state).size() > 1;
}

}  // namespace

void AchievementImageEnabler::Inject(inject::Injector& injector) {
    PendingAchievementsModel = injector.Get<core::PendingAchievementsModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void AchievementImageEnabler::Initialize(engine::SceneObject& spawnedObject) {
    if (ManyPending(PendingAchievementsModel.get(), AppStateModel.get())) {
        spawnedObject.SetActive(false);
    }
}

void ShineVisibilityController::Inject(inject::Injector& injector) {
    PendingAchievementsModel = injector.Get<core::PendingAchievementsModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void ShineVisibilityController::OnStart() {
    if (ManyPending(PendingAchievementsModel.get(), AppStateModel.get())) {
        Object().SetActive(false);
    }
}

void TopBarBehaviourSetter::OnEnable() {
    engine::Ref<engine::SceneObject> self(Object());
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [self] {
                // The object may be gone by the time the delayed call runs, so it is looked up
                // again through the reference instead of being captured as a pointer.
                if (auto* object = self.Get()) {
                    if (auto* bar = object->GetComponent<shell::AppStateAnimationController>()) {
                        bar->RemoveAppState(core::AppStates::GAME_MODE_SELECT);
                    }
                }
            })
        .SetOwner(Watch());
}

}  // namespace baize::table
