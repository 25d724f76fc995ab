/*
 * Switches an aim line on and off and has it placed at a predicted contact. A contact signal from
 * the ghost ball reaches OnCollided, which places and shows the line if IsActive agrees; a change
 * of the aim-assist setting shows or hides it without placing it again, and Update can only hide
 * it. The base class holds this flow, while the ball and band variants supply the signal to listen
 * to and the conditions. Inject has to run before StartAfterPool, which subscribes to the injected
 * objects.
 */
#include "table/ghost/AimAssistControllers.h"

#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/ghost/AimAsistLines.h"
#include "table/ghost/GhostBallController.h"
#include "table/ghost/GhostBallView.h"
#include "table/models/AimAssistModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/RullerModel.h"
#include "table/rules/IGhostBallWrong.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void AimAssistController::Inject(inject::Injector& injector) {
    PowersModel = injector.Get<PowerUpModel>();
    AimAssistModel = injector.Get<table::AimAssistModel>();
    GhostBallView =
        engine::Ref<table::GhostBallView>(injector.TryGet<table::GhostBallView>().get());
    RullerModel = injector.Get<table::RullerModel>();
}

void AimAssistController::OnCreate() {
    aimAsist = Object().GetComponent<IAimAsist>();
}

void AimAssistController::StartAfterPool() {
    // Emptied first because ListenToContacts adds to this same set: clearing later would drop the
    // contact listener, and not clearing would double it on a second start.
    pooled_->Clear();
    ListenToContacts();
    if (AimAssistModel) {
        *pooled_ += AimAssistModel->AimAssistChanged.Subscribe([this] {
            if (!aimAsist) {
                return;
            }
            if (IsActive()) {
                aimAsist->show();
            } else {
                aimAsist->hide();
            }
        });
    }
    // Until a contact arrives, a line whose variant does not match the laser-sight state starts
    // hidden.
    if (aimAsist && PowersModel && PowersModel->LaserSightActive.Value() != needsPowerUp) {
        aimAsist->hide();
    }
}

// The view stores the ball or band it hit before it dispatches, so IsActive already judges the new
// contact here. Placing comes before showing, so the line does not appear at its old spot.
void AimAssistController::OnCollided(table::GhostBallView& view, const engine::PhysicsHit& hit) {
    if (aimAsist && IsActive()) {
        aimAsist->calculateAimPosition(view, hit);
        aimAsist->show();
    }
}

// Catches conditions that lapse without a contact signal, such as a prediction that no longer
// touches anything.
void AimAssistController::Update() {
    if (aimAsist && !IsActive()) {
        aimAsist->hide();
    }
}

void BallAimAssistController::Inject(inject::Injector& injector) {
    AimAssistController::Inject(injector);
    GhostBallCollided = injector.Get<GhostBallCollidedSignal>();
    GhostBallWrongModel = injector.TryGet<IGhostBallWrong>();
}

// The laser state must equal needsPowerUp, so with the sight on a line with needsPowerUp false
// fails and one with true passes. The null test on ghost has to stay ahead of the terms that
// dereference it.
bool BallAimAssistController::IsActive() const {
    const table::GhostBallView* ghost = GhostBallView.Get();
    return ghost && AimAssistModel && AimAssistModel->AimAssistIsOn() && RullerModel &&
           RullerModel->IsEnabled() && PowersModel &&
           PowersModel->LaserSightActive.Value() == needsPowerUp && ghost->HasHitBall() &&
           !IsWrongFirstBall(*ghost, GhostBallWrongModel.get());
}

void BallAimAssistController::ListenToContacts() {
    if (GhostBallCollided) {
        Pooled() += GhostBallCollided->AddListener(
            [this](engine::Ref<table::GhostBallView> view, engine::PhysicsHit hit) {
                if (table::GhostBallView* v = view.Get()) {
                    OnCollided(*v, hit);
                }
            });
    }
}

void BandAimAssistController::Inject(inject::Injector& injector) {
    AimAssistController::Inject(injector);
    GhostBandCollided = injector.Get<GhostBandCollidedSignal>();
}

// With needsPowerUp false the laser state is not read at all and PowersModel may be null; with
// true the sight must be on.
bool BandAimAssistController::IsActive() const {
    const table::GhostBallView* ghost = GhostBallView.Get();
    return ghost && AimAssistModel && AimAssistModel->AimAssistIsOn() && ghost->HasHitBand() &&
           RullerModel && RullerModel->IsEnabled() &&
           (!needsPowerUp || (PowersModel && PowersModel->LaserSightActive.Value()));
}

void BandAimAssistController::ListenToContacts() {
    if (GhostBandCollided) {
        Pooled() += GhostBandCollided->AddListener(
            [this](engine::Ref<table::GhostBallView> view, engine::PhysicsHit hit) {
                if (table::GhostBallView* v = view.Get()) {
                    OnCollided(*v, hit);
                }
            });
    }
}

}  // namespace baize::table
