/*
 * Works out whether a ball may be nominated now and shows or hides its mark to match.
 * StartAfterPool finds the ball above this object, writes its number, subscribes to the models and
 * settles the first view. Each event then runs UpdateView, which recomputes the answer from the
 * models, and Show or Hide applies it.
 */
#include "table/select/SelectBallController.h"

#include <string>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/select/HighlightFade.h"

namespace baize::table {

void SelectBallController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
}

// A clone's copied references must be moved to its own parts. The ball reference is left out
// because StartAfterPool looks it up afresh.
void SelectBallController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(spriteRenderer);
    map.Remap(textMesh);
    map.Remap(collider);
}

void SelectBallController::StartAfterPool() {
    ballController =
        engine::Ref<BallController>(Object().GetComponentInParent<BallController>(true));
    const BallController* ball = ballController.Get();
    if (engine::WorldText* text = textMesh.Get(); text && ball && ball->Model()) {
        // The label is the id plus one, so id 2 reads "3".
        text->SetText(std::to_string(ball->Model()->Id + 1));
    }
    // Without this a second StartAfterPool would leave two subscriptions for each event.
    following_->Clear();
    if (TableModel) {
        *following_ += TableModel->TargetedBall.ValueChanged.Subscribe([this] { UpdateView(); });
    }
    if (InputEnabledModel) {
        *following_ += InputEnabledModel->InputEnabled.Subscribe(
            [this](table::InputEnabledModel&) { UpdateView(); });
        *following_ += InputEnabledModel->InputDisabled.Subscribe(
            [this](table::InputEnabledModel&) { UpdateView(); });
    }
    // Show(false) does not touch the number, so this Hide is what makes sure it fades out.
    Hide();
    UpdateView();
}

void SelectBallController::OnReturnToPool() {
    following_->Clear();
    GetScene().Destroy(Object());
}

void SelectBallController::UpdateView() {
    const BallController* ball = ballController.Get();
    if (!ball || !ball->Model() || !TableModel || !InputEnabledModel) {
        Hide();
        return;
    }
    const int id = ball->Model()->Id;
    // All five conditions must hold. Only the targeted ball and the input state trigger this check
    // by themselves; a change of turn, nomination or snooker state is picked up the next time
    // UpdateView runs.
    const bool asked = TableModel->TargetedBall.Value() == 0 && TableModel->IsMyTurn() &&
                       InputEnabledModel->IsEnabled() && TableModel->CanBallBeNominated(id) &&
                       !TableModel->BallIsSnooked(id);
    if (asked) {
        // With a free ball the mark is lit without its number.
        Show(!TableModel->FreeBall);
    } else {
        Hide();
    }
}

void SelectBallController::Show(bool withNumber) {
    shown = true;
    auto& tweens = GetEngine().Tweens();
    if (engine::Collider2D* tap = collider.Get()) {
        tap->SetEnabled(true);
    }
    if (engine::WorldText* text = textMesh.Get(); text && withNumber) {
        FadeHighlight(tweens, *text, 1.0f);
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        FadeHighlight(tweens, *sprite, 1.0f);
    }
}

void SelectBallController::Hide() {
    shown = false;
    auto& tweens = GetEngine().Tweens();
    // The collider goes off at once while the graphics are still fading, so a mark on its way out
    // takes no tap.
    if (engine::Collider2D* tap = collider.Get()) {
        tap->SetEnabled(false);
    }
    if (engine::WorldText* text = textMesh.Get()) {
        FadeHighlight(tweens, *text, 0.0f);
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        FadeHighlight(tweens, *sprite, 0.0f);
    }
}

}  // namespace baize::table
