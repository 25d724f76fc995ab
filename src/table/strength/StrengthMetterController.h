/*
 * Declares the component that ties the force slider, its limit line and the segments below it to
 * the table's models and signals. The slider and line references are set on the template and
 * remapped for a copy, the models and signals come from Inject, and the segments and their
 * thresholds are built in StartAfterPool.
 */
#pragma once

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class Slider;
}

namespace baize::table {

class CueModel;
class InputEnabledModel;
class MakeShootSignal;
class MoveEndSignal;
class PowerUpModel;
class SimulationStopSignal;
class StateInTable;
class StrengthMetterModel;
class StrengthMetterPart;

// The force slider: pulled, it sets the cue's force up to the limit line; released, it shoots.
// Its segments light as the slider passes them.
class StrengthMetterController
    : public engine::Cloneable<StrengthMetterController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    // The maximum at PowerLimitValue 0. It rises evenly to MAX_FORCE_EXTRA at 1, which a power
    // shot gives outright.
    static constexpr float MAX_FORCE_NORMAL = 0.3f;
    static constexpr float MAX_FORCE_EXTRA = 0.45f;
    // Where the limit line stands on the slider at PowerLimitValue 0.
    static constexpr float BASE_FORCE_LIMIT = 0.8f;
    static constexpr float kLimitLineSeconds = 0.1f;
    static constexpr float kReleaseDelaySeconds = 0.5f;

    StrengthMetterController() = default;
    // Copies the two references only; subscriptions and segments belong to one instance and are
    // made again in StartAfterPool.
    StrengthMetterController(const StrengthMetterController& other)
        : Cloneable(other), slider(other.slider), limitLine(other.limitLine) {}

    // The member hides the class of the same name, hence the `table::` in its type.
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<MoveEndSignal> MoveEnd;
    std::shared_ptr<MakeShootSignal> MakeShoot;
    std::shared_ptr<PowerUpModel> PowersUpModel;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<SimulationStopSignal> simulationStopSignal;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Slider> limitLine;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void StartAfterPool() override;
    void OnReturnToPool() override;

    // The force slider's value changed.
    void CurrentProgress();
    // A drag on the force slider began.
    void OnBeginDrag();
    // The force slider was released.
    void PerformShot();
    void SetLimitLine();

    const std::vector<float>& Thresholds() const { return valueActivateStrengthMetterParts; }
    const std::vector<engine::Ref<StrengthMetterPart>>& Parts() const {
        return strengthMetterParts;
    }

private:
    void SetPartsSize();
    float MaximumForce() const;
    void SetInteractable(bool value);

    std::vector<engine::Ref<StrengthMetterPart>> strengthMetterParts;
    // Slider values from which each part is lit, in the same order and number as
    // strengthMetterParts.
    std::vector<float> valueActivateStrengthMetterParts;
    // How far into a part, as a share of its height, the slider must come to light it.
    float fill = 0.5f;
    // Not cloned, because the handlers capture `this` of the instance that subscribed.
    engine::NotCloned<engine::ConnectionSet> pooled_;
};

}  // namespace baize::table
