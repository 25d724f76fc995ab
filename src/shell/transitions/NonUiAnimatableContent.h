#pragma once

#include "common/spawn/Initializers.h"
#include "engine/scene/Ref.h"
#include "engine/world/Camera.h"

namespace baize::shell {

// A part of a screen drawn by a world camera: the part moves by the width that camera shows.
struct NonUiAnimatableContent {
    engine::Ref<common::GetContent> content;
    engine::Ref<engine::Camera> camera;
};

}  // namespace baize::shell
