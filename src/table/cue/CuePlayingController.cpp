/*
 * Turns changes in the shot models and the table's signals into movements of the cue view. OnStart
 * makes the subscriptions, and from then on the enabled flag decides whether an event has an
 * effect; EnabledCue and DisabledCue switch that flag along with the comet. In the other
 * direction, the view's arrival at the ball is passed to the input model. A shot runs as one
 * sequence: input off, strike, then the after-shoot signal.
 */
#include "table/cue/CuePlayingController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/cue/CueView.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/powerup/PowerShotController.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void CuePlayingController::Inject(inject::Injector& injector) {
    Model = injector.Get<CueModel>();
    MoveStarted = injector.Get<MoveStartSignal>();
    DragModel = injector.Get<table::DragModel>();
    MoveEnd = injector.Get<MoveEndSignal>();
    Reset = injector.Get<ResetSignal>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    Shoot = injector.Get<ShootSignal>();
    AfterShootSignal = injector.Get<table::AfterShootSignal>();
    AimingModel = injector.Get<PreciseAimingModel>();
}

void CuePlayingController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(cueView);
}

void CuePlayingController::OnStart() {
    // Found at start: the scene adds the comet after the cue is built.
    PowerComet = engine::Ref<PowerShotController>(
        Object().GetComponentInChildren<PowerShotController>(true));
    // Without a view nothing is subscribed, so the handlers can rely on one having existed at
    // start.
    CueView* view = cueView.Get();
    if (!view) {
        return;
    }
    view->setForce(0.0, 0.1f);
    auto& c = Connections();
    // Each handler runs only while enabled and while the view exists.
    auto guarded = [this](auto handler) {
        // The wrapper drops whatever arguments the event passes; handlers read the current value
        // from the model instead.
        return [this, handler](auto&&...) {
            if (Enabled() && cueView.Get()) {
                handler();
            }
        };
    };
    // During precise aiming the turn takes no time, so the cue follows the aim directly; otherwise
    // it eases over kTurnSeconds.
    c += Model->AlphaChanged.Subscribe(guarded([this] {
        RotateToAim(AimingModel && AimingModel->IsBeingAimed.Value() ? 0.0f : kTurnSeconds);
    }));
    c += Model->Force.ValueChanged.Subscribe(
        guarded([this] { cueView->setForce(Model->Force.Value(), 0.1f); }));
    c += Model->HitX.ValueChanged.Subscribe(
        guarded([this] { cueView->setHitPosition(Model->HitX.Value(), 0.1f); }));
    c += MoveStarted->AddListener(guarded([this] { OnMoveStart(); }));
    // Retracting comes before disabling: it clears the view's next-to-ball flag, and the handler
    // that passes this to the input model is silent once the controller is disabled.
    c += MoveEnd->AddListener(guarded([this] {
        cueView->RetractCue();
        SetEnabled(false);
    }));
    c += Shoot->AddListener(guarded([this] { OnShoot(); }));
    c += Reset->AddListener(guarded([this] { OnReset(); }));
    c += DragModel->IsBallBeingDragged.ValueChanged.Subscribe(guarded([this] {
        if (DragModel->IsBallBeingDragged.Value()) {
            cueView->RetractCue();
        } else {
            cueView->PutCueNextToWhiteBall(kMoveSeconds);
        }
    }));
    c += view->IsNextToWhiteBall.ValueChanged.Subscribe(guarded([this] {
        InputEnabledModel->IsCueNextToBall.SetValue(cueView->IsNextToWhiteBall.Value());
    }));
}

void CuePlayingController::OnEnd() {
    // The handlers capture this, so they must not stay subscribed after the end.
    Connections().Clear();
}

void CuePlayingController::RotateToAim(float seconds) {
    // Alpha is in radians and the tween takes degrees: 1.5708 becomes about 90.
    const float degrees = static_cast<float>(Model->Alpha()) * kRadiansToDegrees;
    GetEngine().Tweens().Rotate(cueView->Object(), {0.0f, 0.0f, degrees}, seconds);
}

void CuePlayingController::OnMoveStart() {
    // This call must come before RotateToAim, because it kills the tweens on the cue object, and
    // the rotation is a tween on that same object.
    cueView->PutCueNextToWhiteBall(kMoveSeconds);
    cueView->setForce(0.0, 0.1f);
    RotateToAim(kTurnSeconds);
}

void CuePlayingController::OnReset() {
    cueView->PutCueNextToWhiteBall(kMoveSeconds);
}

void CuePlayingController::OnShoot() {
    auto& tweens = GetEngine().Tweens();
    // The callbacks hold weak pointers, so a pending sequence does not keep the model or the
    // signal alive, and a callback whose target is gone does nothing.
    std::weak_ptr<table::InputEnabledModel> input = InputEnabledModel;
    std::weak_ptr<table::AfterShootSignal> after = AfterShootSignal;
    auto sequence = tweens.CreateSequence();
    sequence.AppendCallback([input] {
        if (auto model = input.lock()) {
            model->SetIsEnabled(false);
        }
    });
    sequence.Append(cueView->ShootAnimation());
    sequence.AppendCallback([after] {
        if (auto signal = after.lock()) {
            signal->Dispatch();
        }
    });
    sequence.SetOwner(Watch());
}

void CuePlayingController::EnabledCue() {
    // Enabled before the move begins, so that the arrival at the ball gets through the guard and
    // reaches the input model.
    SetEnabled(true);
    if (PowerShotController* comet = PowerComet.Get()) {
        comet->SetEnabled(true);
    }
    if (cueView.Get()) {
        OnReset();
    }
}

void CuePlayingController::DisabledCue() {
    if (CueView* view = cueView.Get()) {
        GetEngine().Tweens().Rotate(view->Object(), {0.0f, 0.0f, -90.0f}, kMoveSeconds);
        // As at the end of a move, the flag is cleared by the view before the controller is
        // disabled, so the input model still hears of it.
        view->PutCueOffTheTable(kMoveSeconds);
    }
    if (PowerShotController* comet = PowerComet.Get()) {
        comet->SetEnabled(false);
    }
    SetEnabled(false);
}

}  // namespace baize::table
