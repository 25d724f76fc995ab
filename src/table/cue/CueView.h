#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::common {
class ScreenDataModel;
}

namespace baize::table {

class BallController;
class BallsSpawner;
class PowerUpModel;

// Moves one cue: the object's position is the tip's and its z rotation the aim; cuePivot slides
// along the cue for force and strike, cueYPivot across it for spin.
class CueView : public engine::Cloneable<CueView, common::InjectedBehaviour> {
public:
    static constexpr float kPullBack = -0.3f;
    static constexpr float kPowerShotPullBack = -0.5f;
    static constexpr float kForceReach = -4.0f;
    static constexpr float kStrikeX = -0.2f;
    static constexpr float kSpinReach = -0.15f;
    static constexpr float kNarrowShift = 2.0f;

    CueView() = default;
    CueView(const CueView& other)
        : Cloneable(other), cuePivot(other.cuePivot), cueYPivot(other.cueYPivot) {}

    engine::Ref<engine::SceneObject> cuePivot;
    engine::Ref<engine::SceneObject> cueYPivot;

    engine::Ref<BallsSpawner> BallsHolder;
    engine::Ref<engine::SceneObject> TableHitArea;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<common::ScreenDataModel> ScreenDataModel;

    common::NotifiableValue<bool> IsNextToWhiteBall{false};

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    engine::Tween setForce(double force, float time);
    engine::Tween setHitPosition(double hitX, float time);
    engine::Tween RetractCue();
    engine::Tween PutCueNextToWhiteBall(float time);
    engine::Tween ShootAnimation();
    engine::Tween PutCueOffTheTable(float time);

    engine::Vector3 StartPosition() const { return startPosition; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    // The cue ball's view, child "White" of the ball container, found on first use.
    BallController* WhiteBall();

    engine::Vector3 startPosition;
    engine::Ref<BallController> whiteBall;
};

}  // namespace baize::table
