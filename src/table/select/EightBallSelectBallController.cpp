/*
 * Highlights a ball that the player may aim at now. StartAfterPool finds the ball above this
 * object and subscribes to turn, group and input changes, all of which lead to UpdateView. That
 * method works out the mark from the models' current state, so the order in which the events
 * arrive does not matter. The subscriptions and the pooled lifetime are renewed at each start and
 * released on return.
 */
#include "table/select/EightBallSelectBallController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/models/EBallType.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/select/HighlightFade.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void EightBallSelectBallController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    PlayerBallUpdated = injector.Get<PlayerBallUpdatedSignal>();
}

void EightBallSelectBallController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(SpriteRenderer);
}

// Id 0 lies in neither range and is never marked.
bool EightBallSelectBallController::InGroup(int id, int group) {
    switch (static_cast<EBallType>(group)) {
    case EBallType::BALL_TYPE_FULL:
        return id >= 1 && id <= 8;
    case EBallType::BALL_TYPE_HALF:
        return id > 8;
    default:
        return false;
    }
}

void EightBallSelectBallController::StartAfterPool() {
    // Looked up at each start, since the marker may sit under a different ball than before.
    BallController = engine::Ref<table::BallController>(
        Object().GetComponentInParent<table::BallController>(true));
    // Clearing first keeps a repeated start from subscribing twice.
    following_->Clear();
    // Delayed updates are owned by this lifetime; ending it separates those of an earlier use from
    // the new one.
    if (*pooled_) {
        (*pooled_)->End();
    }
    *pooled_ = std::make_shared<engine::Lifetime>();
    if (TableModel) {
        *following_ += TableModel->PlayerTurnID.ValueChanged.Subscribe([this] { UpdateView(); });
    }
    if (PlayerBallUpdated) {
        *following_ += PlayerBallUpdated->AddListener([this] { UpdateView(); });
    }
    if (InputEnabledModel) {
        // The input's other listeners settle within the frame; look again on the next.
        auto later = [this](table::InputEnabledModel&) {
            GetEngine()
                .Tweens()
                .DelayedCall(
                    0.0f, [this] { UpdateView(); }, true)
                .SetOwner((*pooled_)->Watch());
        };
        *following_ += InputEnabledModel->InputEnabled.Subscribe(later);
        *following_ += InputEnabledModel->InputDisabled.Subscribe(later);
    }
    // The subscriptions report only later changes, so the present state is applied here.
    UpdateView();
}

void EightBallSelectBallController::OnReturnToPool() {
    following_->Clear();
    if (*pooled_) {
        (*pooled_)->End();
    }
    // The object is destroyed, not kept for reuse, and only after the subscriptions and the
    // lifetime behind its callbacks have been released.
    GetScene().Destroy(Object());
}

void EightBallSelectBallController::UpdateView() {
    const table::BallController* ball = BallController.Get();
    bool mark = false;
    if (ball && ball->Model() && TableModel && InputEnabledModel) {
        const EBallType group = TableModel->PlayerBalls();
        const int id = ball->Model()->Id;
        // Every condition must hold at once. With full balls, on the player's turn and with input
        // enabled, ball 3 is marked while in play and ball 11 is not; when the turn passes, ball 3
        // loses its mark as well.
        const bool may = group != EBallType::BALL_TYPE_UNKNOWN && TableModel->IsMyTurn() &&
                         InputEnabledModel->IsEnabled() && !ball->Model()->IsEliminated();
        mark = may && InGroup(id, static_cast<int>(group));
    }
    // Changes at once, even without a sprite, while the highlight itself fades towards 1 or 0.
    marked = mark;
    if (engine::SpriteRenderer* sprite = SpriteRenderer.Get()) {
        FadeHighlight(GetEngine().Tweens(), *sprite, mark ? 1.0f : 0.0f);
    }
}

}  // namespace baize::table
