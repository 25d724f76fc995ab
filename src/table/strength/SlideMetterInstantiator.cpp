#include "table/strength/SlideMetterInstantiator.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace baize::table {

void SlideMetterInstantiator::OnCreate() {
    if (!templateToInstantiate) {
        return;
    }
    for (const Sprite& sprite : sprites) {
        engine::SceneObject& segment = GetScene().Instantiate(*templateToInstantiate);
        if (auto* image = segment.GetComponentInChildren<engine::Image>(true)) {
            image->SetSprite(sprite.name);
        }
        segment.AddRectLayout().sizeDelta = sprite.size;
        segment.SetParent(&Object(), false);
    }
}

}  // namespace baize::table
