/*
 * Declares the component that maps cue force to the length of a comet graphic. A clone keeps only
 * the stretch target, which is then remapped; the model comes from injection, and the base scale
 * and subscription are set up at pool start.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class CueModel;

// The comet behind the cue grows with the force.
class PowerShotCometController
    : public engine::Cloneable<PowerShotCometController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    // Added to the base x scale for each unit of force, however large the base is.
    static constexpr double kStretchPerForce = 0.5;

    PowerShotCometController() = default;
    PowerShotCometController(const PowerShotCometController& other)
        : Cloneable(other), toStretch(other.toStretch) {}

    std::shared_ptr<CueModel> cueModel;
    engine::Ref<engine::SceneObject> toStretch;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override { following_->Clear(); }

private:
    void Stretch();

    engine::Vector3 baseScale;
    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
