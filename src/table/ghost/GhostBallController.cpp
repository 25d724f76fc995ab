/*
 * Decides each frame whether the ghost ball's sprites are drawn, and fits the ghost ball's size to
 * the cue ball. The two sprite controllers read the same prediction from the ghost view and share
 * IsWrongFirstBall, one requiring it false and the other true, so for the same ghost and rule they
 * do not both show. The scaler works apart from them: it tries once in StartAfterPool and then
 * once per frame until it succeeds.
 */
#include "table/ghost/GhostBallController.h"

#include "core/models/TableConnectionModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/ghost/GhostBallView.h"
#include "table/models/PowerUpModel.h"
#include "table/models/RullerModel.h"
#include "table/physics/BallModel.h"
#include "table/rules/IGhostBallWrong.h"

namespace baize::table {

namespace {

engine::Ref<GhostBallView> FindGhost(inject::Injector& injector) {
    return engine::Ref<GhostBallView>(injector.TryGet<GhostBallView>().get());
}

}  // namespace

// A missing ball, model or rule counts as not wrong. A cushion contact has no ball, so it keeps
// the normal ghost and does not bring up the wrong mark.
bool IsWrongFirstBall(const GhostBallView& ghost, IGhostBallWrong* rule) {
    const BallController* ball = ghost.HitBall();
    if (!ball || !ball->Model() || !rule) {
        return false;
    }
    return !rule->IsMoveValid(ball->Model()->Id);
}

void GhostBallController::Inject(inject::Injector& injector) {
    ghostBall = FindGhost(injector);
    RullerModel = injector.Get<table::RullerModel>();
    PowersModel = injector.Get<PowerUpModel>();
    GhostBallWrongModel = injector.TryGet<IGhostBallWrong>();
}

bool GhostBallController::ShouldShow() const {
    const GhostBallView* ghost = ghostBall.Get();
    return ghost && RullerModel && RullerModel->IsEnabled() && !ghost->IsHidden() && PowersModel &&
           PowersModel->LaserSightActive.Value() == needsPowerUp &&
           !IsWrongFirstBall(*ghost, GhostBallWrongModel.get());
}

void GhostBallController::Update() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetEnabled(ShouldShow());
    }
}

void GhostBallWrongController::Inject(inject::Injector& injector) {
    ghostBall = FindGhost(injector);
    RullerModel = injector.Get<table::RullerModel>();
    GhostBallWrong = injector.TryGet<IGhostBallWrong>();
}

// The laser sight is not consulted, so the mark can appear whether it is on or off.
bool GhostBallWrongController::ShouldShow() const {
    const GhostBallView* ghost = ghostBall.Get();
    return ghost && RullerModel && RullerModel->IsEnabled() && !ghost->IsHidden() &&
           IsWrongFirstBall(*ghost, GhostBallWrong.get());
}

void GhostBallWrongController::Update() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetEnabled(ShouldShow());
    }
}

void GhostBallScaller::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    BallsCollection = injector.TryGet<table::BallsCollection>(table::BallsCollection::kName);
}

void GhostBallScaller::StartAfterPool() {
    waiting = !TryScale();
}

// After one success the size is no longer followed; a later change of the ball's scale is picked
// up at the next StartAfterPool.
void GhostBallScaller::Update() {
    if (waiting) {
        waiting = !TryScale();
    }
}

bool GhostBallScaller::TryScale() {
    if (!BallsCollection) {
        return false;
    }
    for (BallController* ball : BallsCollection->Balls()) {
        // The ball looked for has id 0. A ball without a model is passed over, since its id cannot
        // be read yet.
        if (!ball->Model() || ball->Model()->Id != 0) {
            continue;
        }
        // The ball's world x scale becomes the local scale on all three axes, so the sizes agree
        // in the world only under a parent of scale 1. A ball at 0.5 gives 0.5, or 0.5 * 1.02 =
        // 0.51 on snooker.
        float s = ball->Object().LossyScale().x;
        if (TableConnectionModel &&
            core::GameTypesHelper::ConvertToGameType(TableConnectionModel->GameType) ==
                core::GameTypes::Snooker) {
            s *= kSnookerScale;
        }
        Object().SetLocalScale({s, s, s});
        return true;
    }
    return false;
}

}  // namespace baize::table
