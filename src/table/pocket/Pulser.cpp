/*
 * Runs two endless tweens side by side, one fading the sprite's alpha to zero and one enlarging
 * the object. The resting colour and scale are recorded once, before the first tween, and each
 * tween's kill callback puts its own value back, so Stop returns the object to rest.
 */
#include "table/pocket/Pulser.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"

namespace baize::table {

void Pulser::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
}

void Pulser::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(spriteRenderer);
}

// Reads the values a single time, since a later reading could catch a half-faded colour or a
// half-grown scale.
void Pulser::TakeBase() {
    if (baseTaken_) {
        return;
    }
    baseTaken_ = true;
    baseScale = Object().LocalScale();
    if (auto* sprite = spriteRenderer.Get()) {
        baseColor = sprite->GetColor();
    }
}

void Pulser::OnStart() {
    TakeBase();
}

void Pulser::Play() {
    auto* sprite = spriteRenderer.Get();
    if (!Tweens || !sprite) {
        return;
    }
    TakeBase();
    tweenAlpha = Tweens
                     ->To<float>([sprite] { return sprite->GetColor().a; },
                                 [sprite](float a) {
                                     auto c = sprite->GetColor();
                                     c.a = a;
                                     sprite->SetColor(c);
                                 },
                                 0.0f, kTime)
                     .SetTarget(sprite, sprite->Watch())
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetEase(engine::Ease::Linear)
                     .OnKill([this] {
                         if (auto* s = spriteRenderer.Get()) {
                             s->SetColor(baseColor);
                         }
                     });
    tweenScale = Tweens->ScaleTo(Object(), kScale, kTime)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetEase(engine::Ease::Linear)
                     .OnKill([this] { Object().SetLocalScale(baseScale); });
}

void Pulser::Stop() {
    tweenAlpha.Kill();
    tweenScale.Kill();
}

void Pulser::Reset() {
    // Killing first restores the resting colour and scale, so the new tweens start from those and
    // not from mid-pulse.
    Stop();
    Play();
}

void Pulser::OnEnd() {
    // The kill callbacks use this, so the tweens are ended while the component still exists.
    Stop();
}

}  // namespace baize::table
