#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::shell::ui {

// A window's square "CloseButton" at `at` in its frame: a face of its own colour with an X on it,
// closing the window it is in when clicked.
engine::SceneObject& CloseButton(engine::SceneObject& frame, engine::Vector2 at, engine::Color face,
                                 engine::Color text);

}  // namespace baize::shell::ui
