/*
 * Turns requested cue values into usable ones: elevation is clamped, direction is wrapped into one
 * turn, and the hit point is recomputed whenever the desired point or its lower limit changes.
 */
#include "table/models/CueModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"

namespace baize::table {

CueModel::CueModel() {
    connections_ += DesiredX.ValueChanged.Subscribe([this] { onDesiredChanged(); });
    connections_ += DesiredY.ValueChanged.Subscribe([this] { onDesiredChanged(); });
    connections_ += MinHitY.ValueChanged.Subscribe([this] { onDesiredChanged(); });
}

void CueModel::Inject(inject::Injector& injector) {
    PowerUpModel = injector.Get<table::PowerUpModel>();
}

void CueModel::SetAngle(double value) {
    // Clamp would let NaN through, as its comparisons are all false.
    if (std::isnan(value)) {
        engine::Log::Warning("Cue elevation refused: not a number");
        return;
    }
    angle = std::clamp(value, 0.0, kMaxAngle);
    AngleChanged.Invoke();
}

void CueModel::SetAlpha(double value) {
    constexpr double kPi = std::numbers::pi;
    // The limit on turns also bounds the loops below.
    if (!std::isfinite(value) || std::fabs(value) / (2.0 * kPi) > kMaxAlphaTurns) {
        engine::Log::Warning("Cue direction refused: ", value);
        return;
    }
    // One turn at a time rather than fmod: the rounding of each step belongs to the result.
    if (value > kPi) {
        // For example, 3.5 pi becomes 1.5 pi, then -0.5 pi.
        while (value > kPi) {
            value -= 2.0 * kPi;
        }
    } else if (value < -kPi) {
        while (value < -kPi) {
            value += 2.0 * kPi;
        }
    }
    alpha = value;
    AlphaChanged.Invoke();
}

float CueModel::GetRestrictDesiredDistance() const {
    if (PowerUpModel && PowerUpModel->MegaspinActive.Value()) {
        return MAX_SPIN_EXTRA;
    }
    // A bonus of 0 gives the normal limit, 1 the extra one.
    return MAX_SPIN_NORMAL + (MAX_SPIN_EXTRA - MAX_SPIN_NORMAL) * SpinBonus.Value();
}

void CueModel::onDesiredChanged() {
    HitX.SetValue(DesiredX.Value());
    // DesiredY keeps the request, so lowering the limit restores it.
    HitY.SetValue(std::max(DesiredY.Value(), MinHitY.Value()));
}

}  // namespace baize::table
