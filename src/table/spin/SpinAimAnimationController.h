/*
 * Declares a pooled behaviour that moves its object between two anchored positions, following a
 * flag in an injected model. The pool hooks start and stop the following, and the positions are
 * measured anew on each start. Both animation methods take their duration from the caller and rely
 * on those positions.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Vector.h"
#include "engine/tween/Tween.h"

namespace baize::table {

class SpinAimModel;

// Slides the small spin panel in from the right while it is visible, out and off when not.
class SpinAimAnimationController
    : public engine::Cloneable<SpinAimAnimationController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kInSeconds = 0.7f;
    static constexpr float kOutSeconds = 0.3f;
    static constexpr engine::Vector2 kHiddenOffset{200.0f, 0.0f};

    SpinAimAnimationController() = default;
    // Copies neither the model nor the positions; a clone gets them from its own Inject and Begin.
    SpinAimAnimationController(const SpinAimAnimationController& other) : Cloneable(other) {}

    std::shared_ptr<table::SpinAimModel> SpinAimModel;

    void Inject(inject::Injector& injector) override;

    void AnimationIn(float time);
    void AnimationOut(float time);
    engine::Vector2 StartPosition() const { return startPosition; }
    engine::Vector2 EndPosition() const { return endPosition; }

    void StartAfterPool() override;
    void OnReturnToPool() override;

private:
    void Begin();
    void Apply();

    // Both positions are set in Begin, so they mean nothing until the delayed call from
    // StartAfterPool has run.
    engine::Vector2 startPosition;
    engine::Vector2 endPosition;
    engine::NotCloned<engine::ConnectionSet> pooled_;
    engine::NotCloned<engine::Tween> wait_;
};

}  // namespace baize::table
