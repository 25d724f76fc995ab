/*
 * Carries out the tutorial steps that wait for the player: tapping a marker, aiming at a ball and
 * potting a ball. Perform drops old subscriptions, resets the step's flags and listens to touches
 * or table signals, whose callbacks end the step with Finish or, when aiming or potting goes
 * wrong, Fail. The aiming and potting steps also tell the tutorial model which ball counts and
 * clear it at the end. They get their models and signals in Inject, which must therefore run
 * before Perform.
 */
#include "table/tutorial/PlayerActions.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/models/CueModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TapIndicator.h"

namespace baize::table {

namespace {

// Tweens a hint's tint alpha.
engine::Tween FadeHint(engine::TweenManager& tweens, engine::SceneObject& hint, float alpha,
                       float time, engine::LifetimeWatch owner) {
    SetHintAlpha(&hint, HintAlpha(&hint));
    // The tween reaches the hint through this reference, and the target set below lets a later
    // KillByTarget on the hint stop the fade.
    engine::Ref<engine::SceneObject> ref(hint);
    return tweens
        .To<float>([ref] { return HintAlpha(ref.Get()); },
                   [ref](float a) { SetHintAlpha(ref.Get(), a); }, alpha, time)
        .SetIgnoreTimeScale(true)
        .SetOwner(owner)
        .SetTarget(&hint, hint.Watch());
}

}  // namespace

// --- TapAction

bool TapAction::PointerOnMarker() const {
    TapIndicator* marker = marker_.Get();
    if (!marker) {
        return false;
    }
    engine::Camera* camera = engine::Camera::Main(marker->GetScene());
    if (!camera) {
        return false;
    }
    const engine::Vector2 point = camera->ScreenToWorld2D(engine::Input::MousePosition());
    // Several colliders can lie under the pointer, so each is traced up to its TapIndicator; one
    // that belongs to another marker does not count.
    for (auto* collider : engine::Physics2D::OverlapPointAll({point.x, point.y})) {
        if (collider->Object().GetComponentInParent<TapIndicator>(true) == marker) {
            return true;
        }
    }
    return false;
}

void TapAction::Perform() {
    listening_.Clear();
    began_ = false;
    if (touchDown_) {
        // Remembers whether the press began on the marker, so that a finger dragged onto it from
        // elsewhere and lifted there is not a tap.
        listening_ += touchDown_->AddListener([this] { began_ = PointerOnMarker(); });
    }
    if (touchUp_) {
        listening_ += touchUp_->AddListener([this] {
            const bool tapped = began_ && PointerOnMarker();
            began_ = false;
            if (tapped) {
                // Listening ends before Finish, so that another touch cannot finish the step a
                // second time.
                listening_.Clear();
                Finish();
            }
        });
    }
}

// --- AimOnBallAction

AimOnBallAction::AimOnBallAction(std::shared_ptr<TouchSignal> touchUp,
                                 std::shared_ptr<TouchSignal> touchDown, int ballId,
                                 engine::Ref<engine::SceneObject> indicator)
    : touchUp_(std::move(touchUp)),
      touchDown_(std::move(touchDown)),
      ballId_(ballId),
      indicator_(std::move(indicator)) {
    // Hidden from construction until Perform fades it in.
    SetHintAlpha(indicator_.Get(), 0.0f);
}

void AimOnBallAction::Inject(inject::Injector& injector) {
    TimedTutorialAction::Inject(injector);
    TableTutorialModel = injector.Get<ITableTutorialModel>();
    SimulationStartSignal = injector.Get<table::SimulationStartSignal>();
    SimulationStopSignal = injector.Get<table::SimulationStopSignal>();
    GhostBallCollidedSignal = injector.Get<table::GhostBallCollidedSignal>();
    GhostBandCollidedSignal = injector.Get<table::GhostBandCollidedSignal>();
}

void AimOnBallAction::FadeIndicator(float alpha) {
    if (auto* hint = indicator_.Get(); hint && Tweens) {
        // Stops the earlier fade, which could be heading for the opposite alpha.
        Tweens->KillByTarget(hint);
        FadeHint(*Tweens, *hint, alpha, kFade, Owner());
    }
}

void AimOnBallAction::Perform() {
    listening_.Clear();
    canFinishedStep_ = false;
    isSimulationStarted_ = false;
    if (TableTutorialModel) {
        // GhostBallWrongTutorial compares contacts with this ball, so it is set as soon as the
        // step begins.
        TableTutorialModel->SetCurrentBallToPot(ballId_);
    }
    listening_ += SimulationStartSignal->AddListener([this] {
        // Further start signals are ignored, so that only one stop handler is added.
        if (isSimulationStarted_) {
            return;
        }
        isSimulationStarted_ = true;
        // A shot taken during the aiming step fails it, but only once the simulation has stopped.
        listening_ += SimulationStopSignal->AddOnce([this] {
            CleanUp();
            Fail();
        });
    });
    listening_ += GhostBallCollidedSignal->AddListener(
        [this](const engine::Ref<GhostBallView>&, const engine::PhysicsHit& hit) {
            // Stays -1 when the hit leads to no collider, no ball or no ball model.
            int id = -1;
            if (auto* collider = engine::Physics2D::ColliderOf(hit.collider)) {
                if (auto* ball = collider->Object().GetComponentInParent<BallController>(true)) {
                    id = ball->Model() ? ball->Model()->Id : -1;
                }
            }
            OnBallContact(id);
        });
    listening_ += GhostBandCollidedSignal->AddListener(
        [this](const engine::Ref<GhostBallView>&, const engine::PhysicsHit&) {
            // Touching a band takes effect at once: it drops the waiting ball check and brings the
            // hint back.
            check_.Kill();
            canFinishedStep_ = false;
            FadeIndicator(1.0f);
        });
    if (touchDown_) {
        listening_ += touchDown_->AddListener([this] { isAiming_ = true; });
    }
    if (touchUp_) {
        listening_ += touchUp_->AddListener([this] {
            isAiming_ = false;
            // Lifting the finger ends the step only if the aim has already passed the check;
            // otherwise listening goes on.
            if (canFinishedStep_) {
                CleanUp();
                Finish();
            }
        });
    }
    SetHintAlpha(indicator_.Get(), 0.0f);
    FadeIndicator(1.0f);
}

void AimOnBallAction::OnBallContact(int ballId) {
    // A newer contact replaces the waiting check, so the ball judged is the last one touched,
    // after kCheckDelay without another contact.
    check_.Kill();
    if (!Tweens) {
        return;
    }
    check_ =
        Tweens
            ->DelayedCall(
                kCheckDelay,
                [this, ballId] {
                    if (ballId != ballId_) {
                        canFinishedStep_ = false;
                        FadeIndicator(1.0f);
                        return;
                    }
                    FadeIndicator(0.0f);
                    // An aim that is reached after the simulation has started does not count.
                    canFinishedStep_ = !isSimulationStarted_;
                    // With the finger already up, there is no release to wait for, so the step
                    // ends from here after one more delay. CleanUp runs first, so that signals in
                    // the meantime cannot change the result.
                    if (canFinishedStep_ && !isAiming_) {
                        CleanUp();
                        Tweens->DelayedCall(kCheckDelay, [this] { Finish(); }).SetOwner(Owner());
                    }
                })
            .SetOwner(Owner());
}

// Called before Finish or Fail, so that none of this step's listeners is left when the step is
// reported as over.
void AimOnBallAction::CleanUp() {
    check_.Kill();
    listening_.Clear();
    if (TableTutorialModel) {
        TableTutorialModel->Clear();
    }
    isSimulationStarted_ = false;
}

// --- PotBallAction

PotBallAction::PotBallAction(int ballId, engine::Ref<engine::SceneObject> indicator)
    : ballId_(ballId), indicator_(std::move(indicator)) {
    SetHintAlpha(indicator_.Get(), 0.0f);
}

void PotBallAction::Inject(inject::Injector& injector) {
    TimedTutorialAction::Inject(injector);
    TableTutorialModel = injector.Get<ITableTutorialModel>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    CueModel = injector.Get<table::CueModel>();
    ShootSignal = injector.Get<table::ShootSignal>();
    SimulationStopSignal = injector.Get<table::SimulationStopSignal>();
}

// The hint fades as the force nears kForceThreshold. Up to half the threshold the result is 1, at
// two thirds of it 1 / (2/3) - 1 = 0.5, and from the threshold on 0.
float PotBallAction::IndicatorAlpha(double force) {
    // Negated so that a NaN force gives 1 too, as 0 and negative forces do.
    if (!(force > 0.0)) {
        return 1.0f;
    }
    return static_cast<float>(std::clamp(kForceThreshold / force - 1.0, 0.0, 1.0));
}

void PotBallAction::Perform() {
    listening_.Clear();
    shot_ = false;
    if (TableTutorialModel) {
        TableTutorialModel->SetCurrentBallToPot(ballId_);
    }
    // Keeps the ball positions and the cue's Alpha from before the shot, for OnStop to restore
    // after a miss.
    start_ = HistoryData();
    start_.tableDescription = PhysicsEngine->GetBallPositions().value_or("");
    start_.Alpha = CueModel->Alpha();
    listening_ += CueModel->Force.ValueChanged.Subscribe([this] {
        // Once the shot is made, force changes are ignored, or they would break into the fade-out
        // started below.
        if (!shot_) {
            if (auto* hint = indicator_.Get(); hint && Tweens) {
                // The fade-in may still be running and would overwrite the alpha set from the
                // force.
                Tweens->KillByTarget(hint);
            }
            SetHintAlpha(indicator_.Get(), IndicatorAlpha(CueModel->Force.Value()));
        }
    });
    listening_ += SimulationStopSignal->AddListener([this] { OnStop(); });
    listening_ += ShootSignal->AddOnce([this](const std::optional<std::string>&) {
        shot_ = true;
        if (auto* hint = indicator_.Get(); hint && Tweens) {
            Tweens->KillByTarget(hint);
            FadeHint(*Tweens, *hint, 0.0f, kShowTime, Owner());
        }
    });
    if (auto* hint = indicator_.Get(); hint && Tweens) {
        SetHintAlpha(hint, 0.0f);
        FadeHint(*Tweens, *hint, 1.0f, kShowTime, Owner());
    }
}

void PotBallAction::OnStop() {
    bool potted = false;
    // The id is checked before it is used as an index; one out of range counts as not potted.
    if (ballId_ >= 0 && static_cast<size_t>(ballId_) < PhysicsEngine->Balls.size()) {
        const auto& ball = PhysicsEngine->Balls[static_cast<size_t>(ballId_)];
        potted = ball && ball->IsUnderTable();
    }
    // The step is over whatever the result, so it stops listening before the table is set up again
    // or the result is reported.
    listening_.Clear();
    if (TableTutorialModel) {
        TableTutorialModel->Clear();
    }
    if (potted) {
        Finish();
        return;
    }
    if (TableTutorialModel) {
        // Only a miss puts the table back, and it does so before Fail is reported.
        TableTutorialModel->SetupTable(start_);
    }
    Fail();
}

}  // namespace baize::table
