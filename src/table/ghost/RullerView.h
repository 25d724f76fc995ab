#pragma once

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "table/scene/Scale3Component.h"

namespace baize::table {

class AimingController;
class GhostBallView;
class PowerUpModel;
class RullerModel;
class TableModel;

// The aiming line from the cue ball along the cue: to just short of the ghost ball, or to the
// aim area's edge when the prediction touches nothing. Placed on every ghost-ball update.
class RullerView : public engine::Cloneable<RullerView, common::InjectedBehaviour>,
                   public common::IPoolableBehaviour {
public:
    static constexpr float kGhostEndOffset = 0.85f;
    static constexpr float kRayStartAhead = 20.0f;
    static constexpr float kRayLength = 50.0f;

    RullerView() = default;
    RullerView(const RullerView& other) : Cloneable(other), Rullers(other.Rullers) {}

    engine::Ref<AimingController> AimArea;
    engine::Ref<GhostBallView> GhostBall;
    std::shared_ptr<table::TableModel> TableModel;
    std::vector<engine::Ref<Scale3Component>> Rullers;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void RefreshRuller();

    void StartAfterPool() override;
    void OnReturnToPool() override { following_.Disconnect(); }

private:
    engine::Connection following_;
};

// Shows the ruler (its plain or laser-sight variant) while the cue rests at the cue ball.
class RullerController : public engine::Cloneable<RullerController, common::InjectedBehaviour> {
public:
    RullerController() = default;
    RullerController(const RullerController& other)
        : Cloneable(other), needsPowerUp(other.needsPowerUp) {}

    std::shared_ptr<PowerUpModel> PowersModel;
    std::shared_ptr<table::RullerModel> RullerModel;
    bool needsPowerUp = false;

    void Inject(inject::Injector& injector) override;
    bool ShouldShow() const;

protected:
    void Update() override;
};

}  // namespace baize::table
