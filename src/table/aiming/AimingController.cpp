/*
 * Turns presses on the table bounds into cue angles and decides when precise aiming starts and
 * stops. Update records where a press began and starts the tap timer; a release while the timer
 * runs is a tap, whereas the timer running out or a large enough move hands over to
 * PreciseAimingController. Later frames of the same press keep pointing the cue at the pointer.
 * OnCreate must run before Update, because it creates the timer, and StartAfterPool must find the
 * camera before any pointer handling happens.
 */
#include "table/aiming/AimingController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/ui/RaycastedObjectsModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "table/aiming/ISelectBallMarker.h"
#include "table/aiming/PreciseAimingController.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

engine::Vector2 AimPointerScreenPosition() {
    return engine::Input::TouchCount() > 0 ? engine::Input::GetTouchPosition(0)
                                           : engine::Input::MousePosition();
}

void AimingController::Inject(inject::Injector& injector) {
    Cue = injector.Get<CueModel>();
    SettingsModel = injector.Get<shell::SettingsModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    BallMoveStart = injector.Get<BallMoveStartSignal>();
    RaycastedObjectsModel = injector.Get<common::RaycastedObjectsModel>();
    // The camera object is optional here: without it the camera reference stays empty and Update
    // skips its pointer handling.
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

// The camera and the cached cue ball are left out because the copy constructor does not copy them;
// each instance looks up its own.
void AimingController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(TableBounds);
    map.Remap(preciseAimingController);
    map.Remap(ballsHolder);
}

void AimingController::SetBallsHolder(engine::SceneObject* holder) {
    ballsHolder = engine::Ref<engine::SceneObject>(holder);
    whiteBall = nullptr;
}

// This subscription goes into the object's own connections, not into pooled_, so returning to the
// pool does not drop it and StartAfterPool need not renew it.
void AimingController::OnCreate() {
    *tapTimer_ = std::make_unique<common::Timer>(kTapTime, GetEngine().GetTime());
    Connections() +=
        (*tapTimer_)->Finished.Subscribe([this](common::Timer&) { onTapTimerFinished(); });
}

void AimingController::StartAfterPool() {
    // Clearing first keeps a repeated call from leaving two listeners on the signal.
    pooled_->Clear();
    engine::SceneObject* cameraObject = CameraObject.Get();
    camera = engine::Ref<engine::Camera>(cameraObject ? cameraObject->GetComponent<engine::Camera>()
                                                      : nullptr);
    if (BallMoveStart) {
        *pooled_ +=
            BallMoveStart->AddListener([this](engine::Ref<BallController>) { onBallMoveStart(); });
    }
}

void AimingController::OnReturnToPool() {
    pooled_->Clear();
}

bool AimingController::CanWebAim() const {
    return SettingsModel && SettingsModel->IsCanWebAiming();
}

bool AimingController::CanAimStart() const {
    if (CanWebAim()) {
        return !(Cue && Cue->WebAimingMouseDown.Value());
    }
    return engine::Input::GetMouseButtonDown(0);
}

bool AimingController::CanAimEnd() const {
    if (CanWebAim()) {
        return !(Cue && Cue->WebAimingMouseDown.Value());
    }
    return engine::Input::GetMouseButtonUp(0);
}

bool AimingController::IsPointerOverUIObject() const {
    // This object's own depth is passed along as the reference for what counts as in front.
    // Without a model, nothing blocks the press.
    return RaycastedObjectsModel && RaycastedObjectsModel->IsOverInterface(Object().Position().z);
}

// Searches by name only while the cache is empty, so a ball that is not there yet is looked for
// again on the next call.
engine::SceneObject* AimingController::WhiteBall() {
    if (!whiteBall) {
        if (engine::SceneObject* holder = ballsHolder.Get()) {
            whiteBall = engine::Ref<engine::SceneObject>(holder->FindChild("White"));
        }
    }
    return whiteBall.Get();
}

// Sets an absolute angle, in radians, from the cue ball towards the pointer. With the ball at (1,
// 1) and the pointer at (1, 3) the direction is (0, 1) and the angle about 1.571.
void AimingController::AimAtPosition() {
    engine::SceneObject* ball = WhiteBall();
    engine::Camera* cam = camera.Get();
    if (!ball || !cam || !Cue) {
        return;
    }
    const engine::Vector2 p = cam->ScreenToWorld2D(engine::Input::MousePosition());
    const engine::Vector3 b = ball->Position();
    float dx = p.x - b.x;
    float dy = p.y - b.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > kShortestDirection) {
        dx /= length;
        dy /= length;
    } else {
        // Avoids dividing by a length near zero. atan2(0, 0) gives 0, so a pointer on the ball's
        // centre turns the cue along the positive x axis.
        dx = dy = 0.0f;
    }
    Cue->SetAlpha(static_cast<double>(std::atan2(dy, dx)));
}

void AimingController::StopPreciseAiming() {
    if (PreciseAimingController* precise = preciseAimingController.Get()) {
        precise->StopAiming();
    }
}

void AimingController::Update() {
    common::Timer& timer = **tapTimer_;
    engine::Camera* cam = camera.Get();
    if (InputEnabledModel && InputEnabledModel->IsEnabled() &&
        !InputEnabledModel->OverlayWindowOpened() && cam) {
        const engine::Vector2 w = cam->ScreenToWorld2D(AimPointerScreenPosition());
        const std::vector<engine::Collider2D*> under =
            engine::Physics2D::OverlapPointAll({w.x, w.y});
        // The query lists colliders by id, not by depth: a selection marker anywhere under the
        // pointer, like an interface element in front, keeps the press from the table.
        const bool blocked =
            IsPointerOverUIObject() ||
            std::any_of(under.begin(), under.end(), [](engine::Collider2D* collider) {
                return collider->Object().GetComponentInParent<ISelectBallMarker>(true) != nullptr;
            });
        // Being blocked skips only this loop. The drag and release checks below still run, so a
        // press that began on the table can end over an interface element.
        for (engine::Collider2D* collider : under) {
            if (blocked) {
                break;
            }
            if (collider != TableBounds.Get()) {
                continue;
            }
            if (CanAimStart()) {
                pressPosition = w;
                timer.Start();
            } else if (pressPosition) {
                AimAtPosition();
            }
            // A separate test rather than another else branch, so a press and release seen in the
            // same frame still aim once.
            if (CanAimEnd() && timer.IsRunning()) {
                pressPosition.reset();
                AimAtPosition();
                timer.Stop();
            }
        }
        // The running timer makes this fire once per press, since it is stopped here. From x = 2,
        // a move to 2.3 stays a possible tap, while a move to 2.6 passes the 0.5 threshold.
        if (pressPosition &&
            std::hypot(w.x - pressPosition->x, w.y - pressPosition->y) > kDragThreshold &&
            timer.IsRunning()) {
            if (PreciseAimingController* precise = preciseAimingController.Get()) {
                precise->StartAiming();
            }
            timer.Stop();
        }
        // Ends a press that outgrew a tap. It also runs on the frame of a tap, whose timer was
        // stopped just above, and StopAiming must therefore tolerate being called when nothing was
        // started.
        if (CanAimEnd() && !timer.IsRunning()) {
            pressPosition.reset();
            StopPreciseAiming();
        }
        // Advanced last, so a release or drag seen in this frame stops the timer before it moves
        // on.
        timer.AdvanceTimer();
    }
    // Input switched off in the middle of a press would skip the release check above, so the press
    // and precise aiming are ended here.
    if (InputEnabledModel && !InputEnabledModel->IsEnabled() && pressPosition) {
        pressPosition.reset();
        StopPreciseAiming();
    }
    // Stepped after the press handling, so a start or stop from this frame already counts.
    // FrameStep itself returns while that controller is disabled.
    if (PreciseAimingController* precise = preciseAimingController.Get()) {
        precise->FrameStep();
    }
}

// With the timer stopped, neither its timeout nor a drag can start precise aiming for the current
// press.
void AimingController::onBallMoveStart() {
    (*tapTimer_)->Stop();
}

void AimingController::onTapTimerFinished() {
    if (PreciseAimingController* precise = preciseAimingController.Get()) {
        precise->StartAiming();
    }
}

}  // namespace baize::table
