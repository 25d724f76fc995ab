/*
 * Turns a mouse press, pull and release into the cue's force and a shot signal. Update records the
 * press point, writes the force from the pull while the press lasts, and dispatches MakeShoot on
 * release, leaving the force as last written. The BallMoveStop signal leads to Reset, which drops
 * the press. The web-aiming setting, enabled input, open windows and the Move state all gate
 * Update.
 */
#include "table/aiming/WebShootController.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "shell/windows/WindowManagerModel.h"
#include "table/balls/BallsSpawner.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void WebShootController::Inject(inject::Injector& injector) {
    SettingsModel = injector.Get<shell::SettingsModel>();
    WindowManager = injector.Get<shell::WindowManagerModel>();
    StateInTable = injector.Get<table::StateInTable>();
    CueModel = injector.Get<table::CueModel>();
    PowersUpModel = injector.Get<PowerUpModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    MakeShoot = injector.Get<MakeShootSignal>();
    BallsHolder = injector.TryGet<BallsSpawner>();
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
    BallMoveStop = injector.Get<BallMoveStopSignal>();
    Listen();
}

void WebShootController::OnCreate() {
    Listen();
}

void WebShootController::OnStart() {
    Listen();
}

// Called from Inject, OnCreate and OnStart; the Connected check keeps it to one subscription,
// whichever of them first finds the signal present.
void WebShootController::Listen() {
    if (BallMoveStop && !ballMoveStop_.Connected()) {
        ballMoveStop_ = BallMoveStop->AddListener([this](engine::Ref<BallController>) { Reset(); });
    }
}

bool WebShootController::CanWebAim() const {
    return SettingsModel && SettingsModel->IsCanWebAiming();
}

bool WebShootController::BlockInput() const {
    if (WindowManager && WindowManager->Count() > 0) {
        return true;
    }
    // Without an event system the pointer counts as over nothing, so only an open window can
    // block.
    engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}

float WebShootController::Distance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Distance(a, b);
}

float WebShootController::GetDistance() const {
    if (!downPosition) {
        return 0.0f;
    }
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const float d = Distance({mouse.x, mouse.y, 0.0f}, *downPosition);
    // A pull of 25 pixels gives 0.5; one of 80 is cut to 50 and gives 1.
    return std::max(std::min(d, kFullPullPixels), 0.0f) / kFullPullPixels;
}

void WebShootController::UpdateForce(float distance) {
    if (!CueModel || !StateInTable || StateInTable->TableState != TableStates::Move) {
        return;
    }
    const bool power = PowersUpModel && PowersUpModel->PowerShotActive.Value();
    // The power shot takes the extra maximum outright. Otherwise PowerLimitValue moves the maximum
    // linearly, from the normal one at 0 to the extra one at 1, and half a pull gives half of the
    // result.
    const float maximum = power ? CueModel::MAX_FORCE_EXTRA
                                : CueModel::MAX_FORCE_NORMAL +
                                      (CueModel::MAX_FORCE_EXTRA - CueModel::MAX_FORCE_NORMAL) *
                                          CueModel->PowerLimitValue.Value();
    CueModel->Force.SetValue(static_cast<double>(maximum * distance));
}

void WebShootController::Reset() {
    // Zeroes the force only in the Move state, since UpdateForce returns early in the others; the
    // press is dropped in every state.
    UpdateForce(0.0f);
    downPosition.reset();
    if (CueModel) {
        CueModel->WebAimingMouseDown.SetValue(false);
    }
}

void WebShootController::Update() {
    if (!CanWebAim() || !InputEnabledModel || !InputEnabledModel->IsEnabled() || BlockInput() ||
        !StateInTable || StateInTable->TableState != TableStates::Move || !CueModel) {
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector2 mouse = engine::Input::MousePosition();
        downPosition = engine::Vector3{mouse.x, mouse.y, 0.0f};
        CueModel->WebAimingMouseDown.SetValue(true);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // A press and release at the same point has a distance of 0 and fires nothing. The
        // distance has to be read before downPosition is cleared, as it is 0 without a press.
        if (GetDistance() > 0.0f && MakeShoot) {
            MakeShoot->Dispatch();
        }
        downPosition.reset();
        CueModel->WebAimingMouseDown.SetValue(false);
    }
    // Skipped on the release frame, because downPosition has just been cleared, so this does not
    // overwrite the force after the shot is dispatched.
    if (downPosition) {
        UpdateForce(GetDistance());
    }
}

}  // namespace baize::table
