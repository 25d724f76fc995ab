/*
 * Lays out a three-piece bar by scaling only the middle sprite, so the ends keep their
 * proportions, and then moving the right end to where the middle stops.
 */
#include "table/scene/Scale3Component.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::table {

namespace {

float SpriteWidth(const engine::Ref<engine::SpriteRenderer>& renderer) {
    const engine::SpriteRenderer* r = renderer.Get();
    return r ? r->Size().x : 0.0f;
}

}  // namespace

void Scale3Component::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(LeftEnd);
    map.Remap(Middle);
    map.Remap(RightEnd);
}

void Scale3Component::OnCreate() {
    width = SpriteWidth(Middle);
}

void Scale3Component::SetWidth(float value) {
    // Stored before the checks and without clamping, so Width() returns the requested value even
    // if the pieces cannot be that narrow.
    width = value;
    engine::SpriteRenderer* middle = Middle.Get();
    if (!middle) {
        return;
    }
    const float middleWidth = SpriteWidth(Middle);
    // With ends of 10 each and a middle of 40, a value of 100 gives (100 - 20) / 40 = 2, and the
    // right end goes 80 past the middle's x. A value of 15 would give a negative scale and is held
    // at 0. A missing or zero-width middle sprite never reaches the division.
    const float stretch =
        middleWidth > 0.0f
            ? std::max((value - SpriteWidth(LeftEnd) - SpriteWidth(RightEnd)) / middleWidth, 0.0f)
            : 0.0f;
    middle->Object().SetLocalScale({stretch, 1.0f, 1.0f});
    if (engine::SpriteRenderer* right = RightEnd.Get()) {
        const engine::Vector3 p = right->Object().LocalPosition();
        right->Object().SetLocalPosition(
            {middle->Object().LocalPosition().x + stretch * middleWidth, p.y, p.z});
    }
}

void Scale3Component::SetExtensionWidth(float value) {
    // Adds the ends that SetWidth subtracts again, which leaves value for the middle.
    SetWidth(SpriteWidth(LeftEnd) + value + SpriteWidth(RightEnd));
}

void Scale3Component::SetShown(bool shown) {
    for (const auto* piece : {&LeftEnd, &Middle, &RightEnd}) {
        if (engine::SpriteRenderer* r = piece->Get()) {
            r->SetEnabled(shown);
        }
    }
}

}  // namespace baize::table
