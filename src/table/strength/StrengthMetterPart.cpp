/*
 * Fades a segment's image between its dim and lit alpha and reports the size of the image's rect,
 * from which the meter's controller works out where the segment lights.
 */
#include "table/strength/StrengthMetterPart.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace baize::table {

namespace {

float RectSize(const engine::Image* image, bool vertical) {
    if (!image || !image->Object().HasRectLayout()) {
        // Size 0 adds nothing to the meter's total height.
        return 0.0f;
    }
    const engine::RectLayout& layout = image->Object().Layout();
    return vertical ? layout.sizeDelta.y : layout.sizeDelta.x;
}

}  // namespace

float StrengthMetterPart::height() const {
    return RectSize(image.Get(), true);
}

float StrengthMetterPart::width() const {
    return RectSize(image.Get(), false);
}

void StrengthMetterPart::FadeTo(float alpha) {
    engine::Image* target = image.Get();
    if (!target) {
        return;
    }
    engine::TweenManager& tweens = GetEngine().Tweens();
    // The controller asks for a fade at each slider change, so the running one is stopped first,
    // or two would pull the alpha towards different targets.
    tweens.KillByTarget(target);
    tweens.To<float>(
        *target, [](engine::Image& i) { return i.Alpha(); },
        [](engine::Image& i, float a) { i.SetAlpha(a); }, alpha, kFadeSeconds);
}

void StrengthMetterPart::OnDestroy() {
    if (engine::Image* target = image.Get()) {
        GetEngine().Tweens().KillByTarget(target);
    }
}

}  // namespace baize::table
