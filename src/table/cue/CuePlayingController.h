#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class AfterShootSignal;
class CueModel;
class CueView;
class DragModel;
class InputEnabledModel;
class MoveEndSignal;
class MoveStartSignal;
class PowerShotController;
class PreciseAimingModel;
class ResetSignal;
class ShootSignal;

// Drives the cue view from the shot models and the table's signals. Every handler is silent
// while the controller is disabled (the cue of the player not to move).
class CuePlayingController
    : public engine::Cloneable<CuePlayingController, common::InjectedBehaviour> {
public:
    static constexpr float kRadiansToDegrees = 57.29578f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kMoveSeconds = 0.5f;

    CuePlayingController() = default;
    CuePlayingController(const CuePlayingController& other)
        : Cloneable(other), cueView(other.cueView) {}

    engine::Ref<CueView> cueView;
    // The power-shot comet among its children, switched with the cue.
    engine::Ref<PowerShotController> PowerComet;

    std::shared_ptr<CueModel> Model;
    std::shared_ptr<MoveStartSignal> MoveStarted;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<MoveEndSignal> MoveEnd;
    std::shared_ptr<ResetSignal> Reset;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<ShootSignal> Shoot;
    std::shared_ptr<table::AfterShootSignal> AfterShootSignal;
    std::shared_ptr<PreciseAimingModel> AimingModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void EnabledCue();
    void DisabledCue();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void RotateToAim(float seconds);
    void OnMoveStart();
    void OnShoot();
    void OnReset();
};

}  // namespace baize::table
