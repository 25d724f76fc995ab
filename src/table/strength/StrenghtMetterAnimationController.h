#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"

namespace baize::table {

class StrengthMetterModel;

// Slides the meter in from the left edge while it is visible and out again when it is not.
class StrenghtMetterAnimationController
    : public engine::Cloneable<StrenghtMetterAnimationController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kInSeconds = 0.7f;
    static constexpr float kOutSeconds = 0.3f;

    StrenghtMetterAnimationController() = default;
    StrenghtMetterAnimationController(const StrenghtMetterAnimationController& other)
        : Cloneable(other) {}

    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    float Width = 0.0f;

    void Inject(inject::Injector& injector) override;

    void AnimationIn(float time);
    void AnimationOut(float time);

    void StartAfterPool() override;
    void OnReturnToPool() override { pooled_->Clear(); }

protected:
    void OnCreate() override;

private:
    engine::NotCloned<engine::ConnectionSet> pooled_;
};

// Moves an interface object's anchored x over `time` seconds (at once for 0), stopping its
// running tweens first; shared by the table's sliding panels.
void SlideAnchoredX(engine::Component& owner, float x, float time, bool bounceIn);

}  // namespace baize::table
