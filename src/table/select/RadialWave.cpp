/*
 * Runs two tweens side by side, one growing the object and one fading its tint, and destroys the
 * object when the growth completes.
 */
#include "table/select/RadialWave.h"

#include "common/ui/HierarchyTinter.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace baize::table {

void RadialWave::Start() {
    engine::SceneObject& object = Object();
    auto& tweens = GetEngine().Tweens();
    engine::Scene* scene = &GetScene();
    engine::SceneObject* self = &object;
    tweens.ScaleTo(object, endScale, time).SetEase(engine::Ease::OutSine).OnComplete([scene, self] {
        scene->Destroy(*self);
    });
    auto* tinter = object.GetComponent<common::HierarchyTinter>();
    if (!tinter) {
        return;
    }
    // The fade fills the time left after its delay, so both tweens end together: 0.8 and 0.3 give
    // a 0.5 s fade. The clamp keeps a longer delay from giving a negative duration.
    const float fade = time - timeToFadeOut;
    tweens
        .To(*tinter, &common::HierarchyTinter::RawTint, &common::HierarchyTinter::SetRawTint,
            engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, fade > 0.0f ? fade : 0.0f)
        .SetDelay(timeToFadeOut);
}

}  // namespace baize::table
