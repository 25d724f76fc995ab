/*
 * Builds a vertical stack of image segments when its object is created, copying the template once
 * per sprite. A running height sets each segment on top of those before it. Without a template
 * nothing is built.
 */
#include "table/strength/SlideMetterInstantiator.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace baize::table {

void SlideMetterInstantiator::OnCreate() {
    if (!templateToInstantiate) {
        return;
    }
    // Stacked from the bottom in sprite order, the way the force slider fills.
    float bottom = 0.0f;
    for (const Sprite& sprite : sprites) {
        engine::SceneObject& segment = GetScene().Instantiate(*templateToInstantiate);
        if (auto* image = segment.GetComponentInChildren<engine::Image>(true)) {
            image->SetSprite(sprite.name);
        }
        engine::RectLayout& layout = segment.AddRectLayout();
        layout.sizeDelta = sprite.size;
        // Anchors and pivot share the bottom centre, so the position is the segment's lower edge:
        // heights of 10 and 20 put the third at 30.
        layout.anchorMin = {0.5f, 0.0f};
        layout.anchorMax = {0.5f, 0.0f};
        layout.pivot = {0.5f, 0.0f};
        layout.anchoredPosition = {0.0f, bottom};
        bottom += sprite.size.y;
        segment.SetParent(&Object(), false);
    }
}

}  // namespace baize::table
