#pragma once

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"

namespace baize::table {

// Moves an interface object's anchored x over `time` seconds (at once for 0), stopping its
// running tweens first; shared by the table's sliding panels.
void SlideAnchoredX(engine::Component& owner, float x, float time, bool bounceIn);

// A pooled table panel that slides in by half its width from a screen edge and out past it
// again. `inSide` is the sign of the shown x: +1 from the left edge, -1 from the right.
class SlidingPanel : public common::InjectedBehaviour, public common::IPoolableBehaviour {
public:
    static constexpr float kInSeconds = 0.7f;
    static constexpr float kOutSeconds = 0.3f;

    float Width = 0.0f;

    void AnimationIn(float time);
    void AnimationOut(float time);

    void OnReturnToPool() override { pooled_->Clear(); }

protected:
    explicit SlidingPanel(float inSide) : inSide_(inSide) {}
    SlidingPanel(const SlidingPanel& other) : InjectedBehaviour(other), inSide_(other.inSide_) {}

    void OnCreate() override;

    // What follows the models while the panel is out of its pool.
    engine::NotCloned<engine::ConnectionSet> pooled_;

private:
    float inSide_;
};

}  // namespace baize::table
