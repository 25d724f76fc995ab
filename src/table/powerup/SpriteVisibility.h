#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

// Switches every sprite at and below the object on or off.
void ShowSprites(engine::SceneObject& object, bool shown);

}  // namespace baize::table
