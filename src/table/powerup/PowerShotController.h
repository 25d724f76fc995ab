#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"

namespace baize::table {

class CueModel;
class PowerUpModel;

// The power-shot glow on the cue in play; switching the power shot on starts the force again
// from nothing under the new limit.
class PowerShotController
    : public engine::Cloneable<PowerShotController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    PowerShotController() = default;
    PowerShotController(const PowerShotController& other) : Cloneable(other) {}

    std::shared_ptr<PowerUpModel> PowersModel;
    std::shared_ptr<table::CueModel> CueModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override { following_->Clear(); }

private:
    void OnChanged();

    engine::NotCloned<engine::ConnectionSet> following_;
};

}  // namespace baize::table
