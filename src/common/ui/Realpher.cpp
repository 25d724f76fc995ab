/*
 * Applies one alpha to a cached list of sprite renderers; renderers added after the first call are
 * not picked up.
 */
#include "common/ui/Realpher.h"

#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::common {

void Realpher::SetAlpha(float alpha) {
    // A separate flag, as an empty list may also mean that the search found nothing.
    if (!found_) {
        for (engine::SpriteRenderer* r :
             Object().GetComponentsInChildren<engine::SpriteRenderer>()) {
            renderers_.push_back(engine::Ref<engine::SpriteRenderer>(r));
        }
        found_ = true;
    }
    for (const auto& ref : renderers_) {
        if (engine::SpriteRenderer* r = ref.Get()) {
            r->SetAlpha(alpha);
        }
    }
}

}  // namespace baize::common
