/*
 * Sets the enabled flag of the sprite renderers found from an object downwards, leaving the
 * objects themselves as they are.
 */
#include "table/powerup/SpriteVisibility.h"

#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::table {

void ShowSprites(engine::SceneObject& object, bool shown) {
    for (engine::SpriteRenderer* sprite :
         object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetEnabled(shown);
    }
}

}  // namespace baize::table
