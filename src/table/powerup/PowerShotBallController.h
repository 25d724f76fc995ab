/*
 * Declares the per-frame switch for the power-shot marker. It polls its models instead of
 * subscribing, so there are no connections to drop; a return to the pool just empties the sprite
 * list, which the next pool start fills again.
 */
#pragma once

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SpriteRenderer;
}

namespace baize::table {

class GhostBallView;
class PowerUpModel;
class RullerModel;

// The power-shot marker at the ghost ball: off while there is no contact or no aiming line.
class PowerShotBallController
    : public engine::Cloneable<PowerShotBallController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    PowerShotBallController() = default;
    // Copies none of this class's own members: a clone gets its models by injection and finds its
    // own child sprites at pool start.
    PowerShotBallController(const PowerShotBallController& other) : Cloneable(other) {}

    engine::Ref<table::GhostBallView> GhostBallView;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<table::RullerModel> RullerModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override { renderers.clear(); }

protected:
    void Update() override;

private:
    void Show(bool shown);

    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
};

}  // namespace baize::table
