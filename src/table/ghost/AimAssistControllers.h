#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class AimAssistModel;
class GhostBallCollidedSignal;
class GhostBallView;
class GhostBandCollidedSignal;
class IAimAsist;
class IGhostBallWrong;
class PowerUpModel;
class RullerModel;

// Decides when an aim-assist line shows and feeds it the contact; the line keeps its last
// placement while hidden.
class AimAssistController : public common::InjectedBehaviour, public common::IPoolableBehaviour {
public:
    AimAssistController() = default;
    AimAssistController(const AimAssistController& other)
        : common::InjectedBehaviour(other), needsPowerUp(other.needsPowerUp) {}

    std::shared_ptr<PowerUpModel> PowersModel;
    std::shared_ptr<table::AimAssistModel> AimAssistModel;
    engine::Ref<table::GhostBallView> GhostBallView;
    std::shared_ptr<table::RullerModel> RullerModel;
    bool needsPowerUp = false;

    void Inject(inject::Injector& injector) override;
    virtual bool IsActive() const = 0;
    IAimAsist* AimAsist() const { return aimAsist; }

    void StartAfterPool() override;
    void OnReturnToPool() override { pooled_->Clear(); }

protected:
    void OnCreate() override;
    void Update() override;
    void OnCollided(table::GhostBallView& view, const engine::PhysicsHit& hit);
    engine::ConnectionSet& Pooled() { return *pooled_; }
    virtual void ListenToContacts() = 0;

private:
    IAimAsist* aimAsist = nullptr;
    engine::NotCloned<engine::ConnectionSet> pooled_;
};

// The lines after a ball contact: only for a ball that may be hit first.
class BallAimAssistController
    : public engine::Cloneable<BallAimAssistController, AimAssistController> {
public:
    std::shared_ptr<GhostBallCollidedSignal> GhostBallCollided;
    std::shared_ptr<IGhostBallWrong> GhostBallWrongModel;

    void Inject(inject::Injector& injector) override;
    bool IsActive() const override;

protected:
    void ListenToContacts() override;
};

// The line after a cushion contact. The plain variant stays on under the laser sight.
class BandAimAssistController
    : public engine::Cloneable<BandAimAssistController, AimAssistController> {
public:
    std::shared_ptr<GhostBandCollidedSignal> GhostBandCollided;

    void Inject(inject::Injector& injector) override;
    bool IsActive() const override;
    bool isActive() const { return IsActive(); }

protected:
    void ListenToContacts() override;
};

}  // namespace baize::table
