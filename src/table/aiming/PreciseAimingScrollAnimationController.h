#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"

namespace baize::table {

class PreciseAimingModel;
class PreciseAimingScrollModel;

// Slides the fine-aim wheel in from the right edge (the meter's mirror) and out again.
class PreciseAimingScrollAnimationController
    : public engine::Cloneable<PreciseAimingScrollAnimationController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kInSeconds = 0.7f;
    static constexpr float kOutSeconds = 0.3f;

    PreciseAimingScrollAnimationController() = default;
    PreciseAimingScrollAnimationController(const PreciseAimingScrollAnimationController& other)
        : Cloneable(other) {}

    std::shared_ptr<table::PreciseAimingScrollModel> PreciseAimingScrollModel;
    std::shared_ptr<table::PreciseAimingModel> PreciseAimingModel;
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

}  // namespace baize::table
