#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "inject/Signal.h"

namespace baize::shell {

// A big screen (the lobby, a table) has been created: its root object, and whether it replaces
// the screen on display without sliding.
class ChangeSceneSignal : public inject::Signal<engine::Ref<engine::SceneObject>, bool> {};

}  // namespace baize::shell
