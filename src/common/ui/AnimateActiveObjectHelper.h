#pragma once

#include "engine/scene/Component.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::common {

// Fades panels in and out through their canvas group.
class AnimateActiveObjectHelper {
public:
    static constexpr float kDuration = 0.3f;
    // Nothing when the object is already active in the scene; otherwise activates it and fades
    // its canvas group from 0 to 1.
    static void AnimationIn(engine::SceneObject& object);
    // Fades the canvas group to 0, then deactivates the object (the tween targets the object).
    static void AnimationOut(engine::SceneObject& object);
};

}  // namespace baize::common
