/*
 * Turns pointer events on one star into MouseOver and MouseClicked and animates its picture. A
 * touch begins when a pressed pointer arrives or a hovering one is pressed, and touched_ remembers
 * it until the pointer leaves. Scaling is cancelled by the picture's object and fading by the
 * image itself, so a star can grow and fade at once.
 */
#include "shell/rate/RateAppStar.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace baize::shell {

void RateAppStar::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(star);
}

void RateAppStar::ScaleTo(float scale) {
    engine::Image* image = star.Get();
    if (!image) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // Drops a scale still running, for example when the pointer leaves within 0.2 s of the touch,
    // so two tweens do not fight over one size.
    tweens.KillByTarget(&image->Object());
    tweens.ScaleTo(image->Object(), scale, kAnimationTime).SetIgnoreTimeScale(true);
}

void RateAppStar::Touch() {
    *touched_ = true;
    ScaleTo(kTouchedScale);
    MouseOver->Invoke(*this);
}

void RateAppStar::OnPointerEnter(engine::PointerEventData& data) {
    if (data.pressed) {
        Touch();
    }
}

void RateAppStar::OnPointerDown(engine::PointerEventData& /*data*/) {
    // A mouse is over the star before its button goes down.
    if (!*touched_) {
        // Skipped if a pressed enter already touched the star, so one press raises MouseOver once.
        Touch();
    }
}

void RateAppStar::OnPointerExit(engine::PointerEventData& data) {
    const bool touched = *touched_;
    *touched_ = false;
    ScaleTo(1.0f);
    // A pointer still pressed is sliding away and chooses nothing; one no longer pressed was
    // lifted.
    if (touched && !data.pressed) {
        MouseClicked->Invoke(*this);
    }
}

void RateAppStar::OnPointerClick(engine::PointerEventData& /*data*/) {
    ScaleTo(1.0f);
    // A click followed by an unpressed exit raises MouseClicked twice for one touch, so listeners
    // must tolerate the repeat.
    MouseClicked->Invoke(*this);
}

void RateAppStar::ShowStar() {
    FadeTo(1.0f);
}

void RateAppStar::HideStar() {
    FadeTo(0.0f);
}

void RateAppStar::FadeTo(float alpha) {
    engine::Image* image = star.Get();
    if (!image) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    tweens.KillByTarget(image);
    tweens.To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, alpha, kAnimationTime)
        .SetIgnoreTimeScale(true);
}

void RateAppStar::OnDestroy() {
    if (engine::Image* image = star.Get()) {
        GetEngine().Tweens().KillByTarget(image);
    }
}

}  // namespace baize::shell
