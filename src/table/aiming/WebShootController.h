#pragma once

#include <memory>
#include <optional>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::shell {
class SettingsModel;
class WindowManagerModel;
}  // namespace baize::shell

namespace baize::table {

class BallMoveStopSignal;
class BallsSpawner;
class BallController;
class CueModel;
class InputEnabledModel;
class MakeShootSignal;
class PowerUpModel;
class StateInTable;

// The browser build's mouse shot: press, pull away from the press point, release. Idle unless
// the settings allow web aiming.
class WebShootController : public engine::Cloneable<WebShootController, common::InjectedBehaviour> {
public:
    static constexpr float kFullPullPixels = 50.0f;

    WebShootController() = default;
    WebShootController(const WebShootController& other) : Cloneable(other) {}

    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<shell::WindowManagerModel> WindowManager;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<PowerUpModel> PowersUpModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<MakeShootSignal> MakeShoot;
    std::shared_ptr<BallsSpawner> BallsHolder;
    engine::Ref<engine::SceneObject> CameraObject;
    std::shared_ptr<BallMoveStopSignal> BallMoveStop;

    void Inject(inject::Injector& injector) override;

    void Reset();
    void UpdateForce(float distance);
    // The pull as a share of the full pull, 0 to 1; 0 without a press.
    float GetDistance() const;
    static float Distance(engine::Vector3 a, engine::Vector3 b);
    bool BlockInput() const;
    // The settings' web-aiming predicate (always false in this build).
    virtual bool CanWebAim() const;
    const std::optional<engine::Vector3>& DownPosition() const { return downPosition; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void Listen();

    std::optional<engine::Vector3> downPosition;
    engine::Connection ballMoveStop_;
};

}  // namespace baize::table
