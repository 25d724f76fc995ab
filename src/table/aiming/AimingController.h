#pragma once

#include <memory>
#include <optional>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "common/time/Timer.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/template/ReferenceMap.h"

namespace baize::common {
class RaycastedObjectsModel;
}
namespace baize::engine {
class Camera;
class Collider2D;
}  // namespace baize::engine
namespace baize::shell {
class SettingsModel;
}

namespace baize::table {

class BallMoveStartSignal;
class CueModel;
class InputEnabledModel;
class PreciseAimingController;

// The table's pointer: while a press on the table bounds is held the cue points at the pointer;
// a short press aims once; a long or moving press also starts precise aiming. Its object's box
// collider is the aim area of the ghost ball and the ruler.
class AimingController : public engine::Cloneable<AimingController, common::InjectedBehaviour>,
                         public common::IBindable,
                         public common::IPoolableBehaviour {
public:
    static constexpr float kTapTime = 0.2f;
    static constexpr float kDragThreshold = 0.5f;
    static constexpr float kShortestDirection = 1e-5f;

    AimingController() = default;
    AimingController(const AimingController& other)
        : Cloneable(other),
          TableBounds(other.TableBounds),
          preciseAimingController(other.preciseAimingController),
          ballsHolder(other.ballsHolder) {}

    engine::Ref<engine::Collider2D> TableBounds;
    engine::Ref<PreciseAimingController> preciseAimingController;

    std::shared_ptr<CueModel> Cue;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<BallMoveStartSignal> BallMoveStart;
    std::shared_ptr<common::RaycastedObjectsModel> RaycastedObjectsModel;
    engine::Ref<engine::SceneObject> CameraObject;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    const engine::Ref<engine::SceneObject>& BallsHolder() const { return ballsHolder; }
    // A new container forgets the cue ball found in the old one.
    void SetBallsHolder(engine::SceneObject* holder);

    void AimAtPosition();
    bool CanAimStart() const;
    bool CanAimEnd() const;
    bool IsPointerOverUIObject() const;
    // The settings' web-aiming predicate (always false in this build).
    virtual bool CanWebAim() const;
    bool HasPress() const { return pressPosition.has_value(); }
    bool TapTimerRunning() const { return *tapTimer_ && (*tapTimer_)->IsRunning(); }

    void StartAfterPool() override;
    void OnReturnToPool() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void onBallMoveStart();
    void onTapTimerFinished();
    engine::SceneObject* WhiteBall();
    void StopPreciseAiming();

    engine::Ref<engine::SceneObject> ballsHolder;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> whiteBall;
    engine::NotCloned<std::unique_ptr<common::Timer>> tapTimer_;
    std::optional<engine::Vector2> pressPosition;
    engine::NotCloned<engine::ConnectionSet> pooled_;
};

// The screen point of the first touch while one is down, else the mouse position.
engine::Vector2 AimPointerScreenPosition();

}  // namespace baize::table
