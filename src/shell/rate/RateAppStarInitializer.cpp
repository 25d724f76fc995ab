/*
 * Two initializers that adjust an object after it is spawned: one copies a rating onto its star,
 * the other sets its rectangle's offsets.
 */
#include "shell/rate/RateAppStarInitializer.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "shell/rate/RateAppStar.h"

namespace baize::shell {

void RateAppStarInitializer::Initialize(engine::SceneObject& spawnedObject) {
    auto* star = spawnedObject.GetComponentInChildren<RateAppStar>(true);
    if (!star) {
        engine::Log::Error("Rate window: ", spawnedObject.Name(), " is not a star");
        return;
    }
    star->rateValue = rateValue;
}

void SnookerChangeRectLayoutInitializer::Initialize(engine::SceneObject& spawnedObject) {
    engine::RectLayout& rect = spawnedObject.AddRectLayout();
    rect.SetOffsetMin({Left, Bottom});
    // Right and Top are inward distances, hence the signs: Right = 20 gives an offset of -20.
    rect.SetOffsetMax({-Right, -Top});
}

}  // namespace baize::shell
