#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class Camera;
}

namespace baize::table {

class CueModel;
class PreciseAimingModel;
class StrengthMetterModel;

// Relative aiming: the cue turns by the angle the pointer moves through around the cue ball, at
// half rate under two or more fingers. Disabled except while it aims, so it takes its
// dependencies when spawned rather than when it first starts.
class PreciseAimingController
    : public engine::Cloneable<PreciseAimingController, common::InjectedBehaviour>,
      public common::IForceInject {
public:
    static constexpr float kTwoFingerFactor = 0.5f;
    static constexpr float kDegreesToRadians = 0.017453292f;
    static constexpr float kShortestDirection = 1e-5f;

    PreciseAimingController() = default;
    PreciseAimingController(const PreciseAimingController& other)
        : Cloneable(other), ballsHolder(other.ballsHolder) {}

    std::shared_ptr<CueModel> Cue;
    std::shared_ptr<table::PreciseAimingModel> PreciseAimingModel;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    engine::Ref<engine::SceneObject> CameraObject;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(ballsHolder); }

    const engine::Ref<engine::SceneObject>& BallsHolder() const { return ballsHolder; }
    void SetBallsHolder(engine::SceneObject* holder);

    void StartAiming();
    void StopAiming();
    void PreciseAim();
    // The per-frame step, run by the aiming controller right after its own so that the order of
    // the two is fixed; nothing while disabled.
    void FrameStep();

private:
    engine::SceneObject* WhiteBall();
    engine::Vector2 PointerInWorld() const;

    engine::Ref<engine::SceneObject> ballsHolder;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> whiteBall;
    int lastFrameTouchesCount = 0;
    engine::Vector2 lastMouseInWorldSpace;
    engine::Vector2 currentMouseInWorldSpace;
};

}  // namespace baize::table
