/*
 * Keeps the small pieces around an avatar and the table in step with game state: two texts follow
 * a player's model, one object slides with the turn, a button opens the cue tab and an icon marks
 * the ball to hit. Each behaviour connects when it starts or receives its model, and drops the
 * connection when it ends or is destroyed. The callbacks capture a bare this, so a connection must
 * not outlive its component. The pooled behaviours connect in StartAfterPool and disconnect in
 * OnReturnToPool.
 */
#include "table/match/end/AvatarPieces.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/signals/WindowSignals.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "table/match/PlayerInformationModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void LevelController::SetModel(std::shared_ptr<PlayerInformationModel> model) {
    model_ = std::move(model);
    // Dropped before the null check: the old callback reads model_, which may be null by now. With
    // a null model the text keeps the number it last showed.
    changed_ = {};
    if (!model_) {
        return;
    }
    auto show = [this] {
        if (auto* text = level.Get()) {
            text->SetText(std::to_string(model_->Level.Value()));
        }
    };
    changed_ = model_->Level.ValueChanged.Subscribe(show);
    // Fills the text now, without waiting for the level to change.
    show();
}

void LevelController::OnDestroy() {
    changed_ = {};
}

void LevelController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(level);
}

void NickController::Start() {
    if (auto* text = nick.Get(); text && !TextMaterial.empty()) {
        text->SetMaterial(TextMaterial);
    }
}

void NickController::SetModel(std::shared_ptr<PlayerInformationModel> model) {
    model_ = std::move(model);
    changed_ = {};
    if (!model_) {
        return;
    }
    // A nick is the player's own text: never looked up as a key, never formatted.
    auto show = [this] {
        if (auto* text = nick.Get()) {
            text->SetText(model_->Nickname.Value());
        }
    };
    changed_ = model_->Nickname.ValueChanged.Subscribe(show);
    show();
}

void NickController::OnDestroy() {
    changed_ = {};
}

void NickController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(nick);
}

void AnimationOnMyTurnController::Inject(inject::Injector& injector) {
    ChangePlayerTurnSignal = injector.Get<table::StartTurnSignal>();
    TableModel = injector.Get<table::TableModel>();
}

void AnimationOnMyTurnController::OnStart() {
    // The resting x is read on the first start only. A later start could find the object slid
    // aside, and taking that x as the base would move the whole slide.
    if (!based_) {
        basePosition = Object().LocalPosition().x;
        based_ = true;
    }
    StartAfterPool();
}

void AnimationOnMyTurnController::StartAfterPool() {
    if (ChangePlayerTurnSignal) {
        *turn_ = ChangePlayerTurnSignal->AddListener([this](int id) { OnPlayerChange(id); });
    }
}

void AnimationOnMyTurnController::OnReturnToPool() {
    turn_->Disconnect();
}

void AnimationOnMyTurnController::OnEnd() {
    turn_->Disconnect();
}

// The id is ignored and TableModel is asked instead, so the model must already hold the new turn
// when the signal arrives.
void AnimationOnMyTurnController::OnPlayerChange(int /*userId*/) {
    if (TableModel->IsMyTurn()) {
        AnimationIn();
    } else {
        AnimationOut();
    }
}

void AnimationOnMyTurnController::AnimationIn() {
    GetEngine().Tweens().MoveLocalX(Object(), basePosition, kTime).SetOwner(Watch());
}

void AnimationOnMyTurnController::AnimationOut() {
    // Counted from the resting x and not from the present one, so repeated calls do not add up:
    // with a base of 100 and moveY at 50 the target is 150 each time.
    GetEngine().Tweens().MoveLocalX(Object(), basePosition + moveY, kTime).SetOwner(Watch());
}

void OpenMyCuesInPlayerProfileController::Inject(inject::Injector& injector) {
    OpenPlayerProfileSignal = injector.Get<core::OpenPlayerProfileSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void OpenMyCuesInPlayerProfileController::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) {
        *click_ = button->AddOnClick([this] { OnClick(); });
    }
}

void OpenMyCuesInPlayerProfileController::OnEnd() {
    click_->Disconnect();
}

void OpenMyCuesInPlayerProfileController::OnClick() {
    // Read at the click, so the id is the current one; without a social model 0 is sent.
    const auto& social = PlayerGamestateModel->PlayerGamestate().PlayerSocialModel();
    OpenPlayerProfileSignal->Dispatch(social ? social->ID : 0, rewards::PROFIL_TAB_TYPE::MyCues);
}

void HelpIconNextBallController::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

void HelpIconNextBallController::SetBallModel(std::shared_ptr<BallModel> ball) {
    ballModel = std::move(ball);
    // Hides the icon at once. The target is not compared here, so a ball set after StartAfterPool
    // shows its icon only from the next change of target.
    AnimationOut(0.0f);
}

void HelpIconNextBallController::OnStart() {
    StartAfterPool();
}

void HelpIconNextBallController::StartAfterPool() {
    if (!TableModel) {
        return;
    }
    *targeted_ = TableModel->TargetedBall.ValueChanged.Subscribe([this] { OnIsNextBall(); });
    // The ball may be the target already, so the first comparison does not wait for a change.
    OnIsNextBall();
}

void HelpIconNextBallController::OnIsNextBall() {
    if (ballModel && TableModel->TargetedBall.Value() == ballModel->Id) {
        AnimationIn(kTime);
    } else {
        AnimationOut(kTime);
    }
}

void HelpIconNextBallController::AnimationIn(float seconds) {
    auto& tweens = GetEngine().Tweens();
    // A shrink still running would go on writing the scale against the new growth.
    tweens.KillByTarget(&Object());
    tweens.ScaleTo(Object(), kShownScale, seconds).SetOwner(Watch());
}

void HelpIconNextBallController::AnimationOut(float seconds) {
    auto& tweens = GetEngine().Tweens();
    tweens.KillByTarget(&Object());
    // Comes after the kill, or a running tween would overwrite the zero scale.
    if (seconds <= 0.0f) {
        Object().SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    tweens.ScaleTo(Object(), 0.0f, seconds).SetOwner(Watch());
}

void HelpIconNextBallController::OnReturnToPool() {
    targeted_->Disconnect();
    // The icon is not kept for another use: its object is destroyed, after the listener that
    // captures this is gone.
    GetEngine().GetScene().Destroy(Object());
}

void HelpIconNextBallController::OnEnd() {
    targeted_->Disconnect();
}

}  // namespace baize::table
