#pragma once

#include "common/values/NotifiableValue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace baize::core {

// The button that holds the single allowed press, and the one just released.
class OnlyOnePressedButtonModel {
public:
    common::NotifiableValue<engine::Ref<engine::SceneObject>> ButtonPressed;
    common::NotifiableValue<engine::Ref<engine::SceneObject>> ButtonReleased;
};

}  // namespace baize::core
