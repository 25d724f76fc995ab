#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class CueModel;
class PowerUpModel;
class Rotator;

// The mega-spin effect: a picture that turns with the side spin, shown while mega spin is on
// and the spin is large enough.
class MegaspinController : public engine::Cloneable<MegaspinController, common::InjectedBehaviour>,
                           public common::IPoolableBehaviour {
public:
    MegaspinController() = default;
    MegaspinController(const MegaspinController& other)
        : Cloneable(other),
          imageHolder(other.imageHolder),
          forceActivateSpinner(other.forceActivateSpinner),
          speedMultiplier(other.speedMultiplier) {}

    engine::Ref<engine::SceneObject> imageHolder;
    std::shared_ptr<PowerUpModel> PowersModel;
    std::shared_ptr<table::CueModel> CueModel;
    // The smallest |HitX| that shows the effect.
    float forceActivateSpinner = 0.1f;
    float speedMultiplier = 300.0f;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override { following_->Clear(); }

    Rotator* Spinner() const { return spinner.Get(); }

protected:
    void OnCreate() override;

private:
    void OnHitX();
    void ApplyVisibility();

    engine::Ref<Rotator> spinner;
    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
