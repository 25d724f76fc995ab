#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/event/Event.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class PowerUpModel;

// The parameters of the next shot: aim, elevation, strength, the chosen and the used spin point,
// and the bonuses of the cue in use. On an online table the opponent's aim is written here too.
class CueModel {
public:
    static constexpr float MAX_SPIN_NORMAL = 0.5f;
    static constexpr float MAX_SPIN_EXTRA = 0.8f;
    static constexpr float RULER_LENGHT_NORMAL = 1.0f;
    static constexpr float MAX_FORCE_NORMAL = 0.3f;
    static constexpr float MAX_FORCE_EXTRA = 0.45f;
    static constexpr double kMaxAngle = 0.7853981633974483;  // pi / 4
    // An aim needing more whole turns than this to wrap is refused.
    static constexpr double kMaxAlphaTurns = 10000.0;

    // Keeps the used spin point following the chosen one.
    CueModel();
    CueModel(const CueModel&) = delete;
    CueModel& operator=(const CueModel&) = delete;

    void Inject(inject::Injector& injector);

    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    // Raised by every accepted set of Angle / Alpha.
    engine::Event<> AngleChanged;
    engine::Event<> AlphaChanged;
    common::NotifiableValue<double> Force{0.0};
    common::NotifiableValue<double> DesiredX{0.0};
    common::NotifiableValue<double> DesiredY{0.0};
    common::NotifiableValue<double> HitX{0.0};
    common::NotifiableValue<double> HitY{0.0};
    common::NotifiableValue<double> MinHitY{0.0};
    common::NotifiableValue<float> PowerLimitValue{1.0f};
    common::NotifiableValue<float> RulerLenghtBonus{0.0f};
    common::NotifiableValue<float> SpinBonus{0.0f};
    common::NotifiableValue<bool> WebAimingMouseDown{false};

    double Angle() const { return angle; }
    // Clamped to [0, pi/4]; NaN is refused (logged, unchanged, no event).
    void SetAngle(double value);
    double Alpha() const { return alpha; }
    // Wrapped by whole turns into [-pi, pi] (pi and -pi stay); a value that is not finite or
    // would need more than kMaxAlphaTurns turns is refused (logged, unchanged, no event).
    void SetAlpha(double value);

    // The largest distance of the chosen spin point from the centre.
    float GetRestrictDesiredDistance() const;
    float RulerLenght() const { return RULER_LENGHT_NORMAL + RulerLenghtBonus.Value(); }

private:
    void onDesiredChanged();

    double angle = 0.0;
    double alpha = 0.0;
    engine::ConnectionSet connections_;
};

}  // namespace baize::table
