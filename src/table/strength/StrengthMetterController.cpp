/*
 * Turns slider movement into cue force, lit segments and a shot. StartAfterPool subscribes to the
 * models, signals and slider events, gathers the segments and works out their thresholds, so
 * Inject and RemapReferences must come first. From then on a slider change goes through
 * CurrentProgress, which holds it at the limit line and writes the force, and a release goes
 * through PerformShot. The subscriptions sit in pooled_, which is cleared on return to the pool
 * and again at the next start.
 */
#include "table/strength/StrengthMetterController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "inject/Injector.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/signals/TableSignals.h"
#include "table/strength/StrengthMetterPart.h"

namespace baize::table {

void StrengthMetterController::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    MoveEnd = injector.Get<MoveEndSignal>();
    MakeShoot = injector.Get<MakeShootSignal>();
    PowersUpModel = injector.Get<PowerUpModel>();
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    StateInTable = injector.Get<table::StateInTable>();
    simulationStopSignal = injector.Get<SimulationStopSignal>();
}

void StrengthMetterController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(slider);
    map.Remap(limitLine);
}

void StrengthMetterController::StartAfterPool() {
    engine::ConnectionSet& c = *pooled_;
    // Cleared ahead of the early return, so that a second start neither doubles the handlers nor
    // keeps old ones.
    c.Clear();
    if (!CueModel || !InputEnabledModel || !StrengthMetterModel || !PowersUpModel) {
        return;
    }
    // Input coming on is not enough by itself: the meter must also be active to take a drag.
    c += InputEnabledModel->InputEnabled.Subscribe([this](table::InputEnabledModel&) {
        SetInteractable(StrengthMetterModel->IsActive.Value());
    });
    c += InputEnabledModel->InputDisabled.Subscribe([this](table::InputEnabledModel&) {
        if (engine::Slider* s = slider.Get()) {
            s->SetValue(0.0f);
        }
        SetInteractable(false);
    });
    if (MoveEnd) {
        c += MoveEnd->AddListener([this] {
            for (const auto& part : strengthMetterParts) {
                if (StrengthMetterPart* p = part.Get()) {
                    p->dehighlight();
                }
            }
        });
    }
    // Rebuilt at each start. The order in which the children come decides the thresholds, because
    // SetPartsSize adds up the heights in that order.
    strengthMetterParts.clear();
    for (StrengthMetterPart* part : Object().GetComponentsInChildren<StrengthMetterPart>(true)) {
        strengthMetterParts.emplace_back(part);
    }
    c += StrengthMetterModel->IsActive.ValueChanged.Subscribe(
        [this] { SetInteractable(StrengthMetterModel->IsActive.Value()); });
    c += CueModel->PowerLimitValue.ValueChanged.Subscribe([this] { SetLimitLine(); });
    c += PowersUpModel->PowerShotActive.ValueChanged.Subscribe([this] { SetLimitLine(); });
    if (simulationStopSignal) {
        c += simulationStopSignal->AddListener([this] {
            // IsUsed stays set for another half second after the balls stop. The owner ties the
            // wait to this component, which the callback uses.
            GetEngine()
                .Tweens()
                .DelayedCall(kReleaseDelaySeconds,
                             [this] { StrengthMetterModel->IsUsed.SetValue(false); })
                .SetOwner(Watch());
        });
    }
    // The slider's own events, wired here so that a reused meter hears each change once.
    if (engine::Slider* s = slider.Get()) {
        c += s->AddOnValueChanged([this](float) { CurrentProgress(); });
        if (auto* trigger = s->Object().GetComponent<engine::EventTrigger>()) {
            c += trigger->BeginDrag().Subscribe(
                [this](engine::PointerEventData&) { OnBeginDrag(); });
            c += trigger->PointerUp().Subscribe(
                [this](engine::PointerEventData&) { PerformShot(); });
        }
    }
    SetPartsSize();
    SetLimitLine();
    // Input may already be on when the meter is taken: the online table's first turn starts
    // before its interface is. Left off then, the meter would wait for the next turn's change.
    SetInteractable(InputEnabledModel->IsEnabled() && StrengthMetterModel->IsActive.Value());
}

void StrengthMetterController::OnReturnToPool() {
    pooled_->Clear();
}

void StrengthMetterController::SetInteractable(bool value) {
    if (engine::Slider* s = slider.Get()) {
        s->SetInteractable(value);
    }
}

void StrengthMetterController::SetPartsSize() {
    // Sized before the early return below, because CurrentProgress indexes both vectors with the
    // same i.
    valueActivateStrengthMetterParts.assign(strengthMetterParts.size(), 0.0f);
    std::vector<float> sums;
    float sum = 0.0f;
    for (const auto& part : strengthMetterParts) {
        sum += part ? part->height() : 0.0f;
        sums.push_back(sum);
    }
    if (sum <= 0.0f) {
        return;
    }
    for (size_t i = 0; i < strengthMetterParts.size(); ++i) {
        const float h = strengthMetterParts[i] ? strengthMetterParts[i]->height() : 0.0f;
        // A part lights once the slider is `fill` of the way through it. Two parts of height 100
        // with fill 0.5 get (100 - 50) / 200 = 0.25 and (200 - 50) / 200 = 0.75.
        valueActivateStrengthMetterParts[i] = (sums[i] - h * (1.0f - fill)) / sum;
    }
}

float StrengthMetterController::MaximumForce() const {
    if (PowersUpModel && PowersUpModel->PowerShotActive.Value()) {
        return MAX_FORCE_EXTRA;
    }
    return MAX_FORCE_NORMAL + (MAX_FORCE_EXTRA - MAX_FORCE_NORMAL) *
                                  (CueModel ? CueModel->PowerLimitValue.Value() : 0.0f);
}

void StrengthMetterController::SetLimitLine() {
    engine::Slider* line = limitLine.Get();
    if (!line || !CueModel || !PowersUpModel) {
        return;
    }
    // PowerLimitValue moves the line between 0.8 and 1: a value of 0.5 puts it at 0.9.
    const float limit =
        PowersUpModel->PowerShotActive.Value()
            ? 1.0f
            : BASE_FORCE_LIMIT + (1.0f - BASE_FORCE_LIMIT) * CueModel->PowerLimitValue.Value();
    // A slider above the new limit drops at once, while the line itself takes kLimitLineSeconds to
    // get there.
    if (engine::Slider* s = slider.Get(); s && s->Value() > limit) {
        s->SetValue(limit);
    }
    GetEngine()
        .Tweens()
        .To<float>(*line, &engine::Slider::Value, &engine::Slider::SetValue, limit,
                   kLimitLineSeconds)
        .SetOwner(line->Watch());
}

void StrengthMetterController::CurrentProgress() {
    engine::Slider* s = slider.Get();
    engine::Slider* line = limitLine.Get();
    if (!s || !line) {
        return;
    }
    // Holds the slider at the line, so that value / limit below does not go past 1.
    if (s->Value() >= line->Value()) {
        s->SetValue(line->Value());
    }
    const float value = s->Value();
    for (size_t i = 0; i < strengthMetterParts.size(); ++i) {
        if (StrengthMetterPart* part = strengthMetterParts[i].Get()) {
            if (value >= valueActivateStrengthMetterParts[i]) {
                part->highlight();
            } else {
                part->dehighlight();
            }
        }
    }
    // The force is written only in the Move state, while the segments above follow the slider in
    // any state.
    if (StateInTable && StateInTable->TableState == TableStates::Move && CueModel) {
        // A limit of 0 (a line still tweening up from 0) would divide by zero.
        const float limit = line->Value();
        // Measured against the line and not the whole slider: 0.4 with the line at 0.8 and a
        // maximum of 0.3 gives 0.15.
        const float force = limit > 0.0f ? MaximumForce() * (value / limit) : 0.0f;
        CueModel->Force.SetValue(static_cast<double>(force));
    }
}

void StrengthMetterController::OnBeginDrag() {
    if (InputEnabledModel && InputEnabledModel->IsEnabled() && StrengthMetterModel) {
        // Taken back by PerformShot when the slider is let go at 0, or after the simulation has
        // stopped.
        StrengthMetterModel->IsUsed.SetValue(true);
    }
}

void StrengthMetterController::PerformShot() {
    if (!InputEnabledModel || !InputEnabledModel->IsEnabled()) {
        return;
    }
    engine::Slider* s = slider.Get();
    // Letting go at 0 calls the shot off. No simulation follows whose stop would reset IsUsed, so
    // it is reset here.
    if (!s || s->Value() == 0.0f) {
        if (StrengthMetterModel) {
            StrengthMetterModel->IsUsed.SetValue(false);
        }
        return;
    }
    // The signal carries no force: CurrentProgress has already put it in CueModel.
    if (MakeShoot) {
        MakeShoot->Dispatch();
    }
}

}  // namespace baize::table
