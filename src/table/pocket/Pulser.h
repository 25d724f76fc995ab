/*
 * Declares a component that loops a fade and a growth on one sprite object until stopped. The
 * sprite reference travels with a clone, while the base values and tween handles start fresh, so
 * each copy records its own resting state.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/tween/Tween.h"

namespace baize::engine {
class SpriteRenderer;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

// A sprite that fades out while it grows, over and over.
class Pulser : public engine::Cloneable<Pulser, common::InjectedBehaviour> {
public:
    static constexpr float kTime = 2.0f;
    // Target handed to ScaleTo, reached at the end of each two-second loop.
    static constexpr float kScale = 2.9f;

    Pulser() = default;
    Pulser(const Pulser& other) : Cloneable(other), spriteRenderer(other.spriteRenderer) {}

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void Play();
    void Stop();
    void Reset();
    bool IsPlaying() const { return tweenAlpha.IsActive(); }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void TakeBase();

    // Set when the resting values are read and not cleared again, so later plays reuse them.
    bool baseTaken_ = false;
    engine::Vector3 baseScale{1.0f, 1.0f, 1.0f};
    engine::Color baseColor = engine::Color::White();
    engine::Tween tweenAlpha;
    engine::Tween tweenScale;
};

}  // namespace baize::table
