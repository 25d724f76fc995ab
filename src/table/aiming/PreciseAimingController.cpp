/*
 * Turns the cue by the angle the pointer sweeps around the cue ball between frames, instead of
 * pointing it at the pointer. AimingController calls StartAiming and StopAiming and drives
 * FrameStep every frame. The component's enabled state decides whether a step does anything, and
 * the shared model tells others that aiming is going on and whether two fingers are used.
 */
#include "table/aiming/PreciseAimingController.h"

#include <cmath>

#include "common/format/Vector3Helper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "inject/Injector.h"
#include "table/aiming/AimingController.h"
#include "table/models/CueModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/StrengthMetterModel.h"

namespace baize::table {

namespace {

// Gives a flat unit vector, such as (0.6, 0.8, 0) for (3, 4), or the zero vector when the length
// is too small to divide by.
engine::Vector3 Normalised(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length > PreciseAimingController::kShortestDirection) {
        return {x / length, y / length, 0.0f};
    }
    return {};
}

}  // namespace

void PreciseAimingController::Inject(inject::Injector& injector) {
    Cue = injector.Get<CueModel>();
    PreciseAimingModel = injector.Get<table::PreciseAimingModel>();
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

void PreciseAimingController::SetBallsHolder(engine::SceneObject* holder) {
    ballsHolder = engine::Ref<engine::SceneObject>(holder);
    whiteBall = nullptr;
}

engine::SceneObject* PreciseAimingController::WhiteBall() {
    if (!whiteBall) {
        if (engine::SceneObject* holder = ballsHolder.Get()) {
            whiteBall = engine::Ref<engine::SceneObject>(holder->FindChild("White"));
        }
    }
    return whiteBall.Get();
}

engine::Vector2 PreciseAimingController::PointerInWorld() const {
    engine::Camera* cam = camera.Get();
    return cam ? cam->ScreenToWorld2D(AimPointerScreenPosition()) : engine::Vector2{};
}

void PreciseAimingController::StartAiming() {
    engine::SceneObject* cameraObject = CameraObject.Get();
    camera = engine::Ref<engine::Camera>(cameraObject ? cameraObject->GetComponent<engine::Camera>()
                                                      : nullptr);
    SetEnabled(true);
    // Both positions start at the pointer, so the first step measures no movement and the cue does
    // not jump.
    lastMouseInWorldSpace = currentMouseInWorldSpace = PointerInWorld();
    if (PreciseAimingModel) {
        PreciseAimingModel->IsBeingAimed.SetValue(true);
    }
}

void PreciseAimingController::StopAiming() {
    SetEnabled(false);
    if (PreciseAimingModel) {
        // FrameStep does nothing once disabled, so the two-finger flag has to be cleared here or
        // it would stay set.
        PreciseAimingModel->PreciseAimingEnabled.SetValue(false);
        PreciseAimingModel->IsBeingAimed.SetValue(false);
    }
}

void PreciseAimingController::FrameStep() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const int touches = engine::Input::TouchCount();
    if (PreciseAimingModel) {
        PreciseAimingModel->PreciseAimingEnabled.SetValue(touches > 1);
    }
    if (!camera) {
        return;
    }
    currentMouseInWorldSpace = PointerInWorld();
    // When a finger is added or lifted the tracked point may jump, so that frame does not turn the
    // cue. Going from one touch to two skips one frame, and the next compares 2 with 2 and turns
    // again.
    if (touches == lastFrameTouchesCount &&
        !(StrengthMetterModel && StrengthMetterModel->IsUsed.Value())) {
        PreciseAim();
    }
    // Updated even when the turn was skipped, so movement made while the strength meter is in use
    // is not applied later in one leap.
    lastMouseInWorldSpace = currentMouseInWorldSpace;
    lastFrameTouchesCount = touches;
}

void PreciseAimingController::PreciseAim() {
    engine::SceneObject* ball = WhiteBall();
    if (!ball || !Cue) {
        return;
    }
    const engine::Vector3 b = ball->Position();
    // Both vectors run from the pointer to the ball. Reversing both leaves the angle between them
    // unchanged.
    const engine::Vector3 from =
        Normalised(b.x - lastMouseInWorldSpace.x, b.y - lastMouseInWorldSpace.y);
    const engine::Vector3 to =
        Normalised(b.x - currentMouseInWorldSpace.x, b.y - currentMouseInWorldSpace.y);
    const float s = common::Vector3Helper::SignedAngleBetween(from, to, {0.0f, 0.0f, 1.0f});
    const bool half = PreciseAimingModel && PreciseAimingModel->PreciseAimingEnabled.Value();
    // The angle is in degrees and the cue's alpha in radians: a sweep of 10 degrees with one
    // finger changes alpha by about 0.175. With two fingers the factor is applied first.
    const float turn = (half ? s * kTwoFingerFactor : s) * kDegreesToRadians;
    Cue->SetAlpha(Cue->Alpha() + static_cast<double>(turn));
}

}  // namespace baize::table
