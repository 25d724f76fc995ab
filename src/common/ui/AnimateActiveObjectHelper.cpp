/*
 * Shows and hides an object with a tween on its canvas group's alpha. Showing activates the object
 * before the fade, while hiding deactivates it only once the fade is complete; without a canvas
 * group both switch at once.
 */
#include "common/ui/AnimateActiveObjectHelper.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace baize::common {

void AnimateActiveObjectHelper::AnimationIn(engine::SceneObject& object) {
    // A repeated call must not restart the fade on a panel that is already showing.
    if (object.ActiveInHierarchy()) {
        return;
    }
    object.SetActive(true);
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) {
        return;
    }
    // Shown at full alpha, played as a fade from 0 up to it.
    group->SetAlpha(0.0f);
    object.GetScene().GetEngine().Tweens().To(*group, &engine::CanvasGroup::Alpha,
                                              &engine::CanvasGroup::SetAlpha, 1.0f, kDuration);
}

void AnimateActiveObjectHelper::AnimationOut(engine::SceneObject& object) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) {
        object.SetActive(false);
        return;
    }
    // The callback runs after this function has returned, so it holds a Ref rather than the
    // reference and checks it in case the object is gone by then.
    engine::Ref<engine::SceneObject> target(object);
    object.GetScene()
        .GetEngine()
        .Tweens()
        .To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f, kDuration)
        .SetTarget(&object, object.Watch())
        .OnComplete([target] {
            if (engine::SceneObject* o = target.Get()) {
                o->SetActive(false);
            }
        });
}

}  // namespace baize::common
