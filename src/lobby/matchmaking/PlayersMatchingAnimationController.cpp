/*
 * Plays the reveal of a found opponent on views that are spawned from templates. OnCreate
 * subscribes to the three spawners and remembers the objects they create; the getters then look up
 * the needed component inside those objects. OnStart makes the prize view transparent, and
 * StartAnimation fades it in and starts the chip flights and the prize count when the fade
 * completes. OnEnd stops the tweens and drops the subscriptions.
 */
#include "lobby/matchmaking/PlayersMatchingAnimationController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "lobby/matchmaking/GamechipFlight.h"
#include "lobby/matchmaking/MatchingLabels.h"

namespace baize::lobby {

void PlayersMatchingAnimationController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(userAvatarView);
    map.Remap(opponetAvatarView);
    map.Remap(PrizeView);
    map.Remap(UserPathAnimation);
    map.Remap(OpponentPathAnimation);
}

void PlayersMatchingAnimationController::OnCreate() {
    // The slot is captured by reference and is a member of this controller, so the subscription
    // must not outlive it; spawned_ holds the connection until OnEnd clears it.
    auto remember = [this](common::TemplateSpawner* spawner,
                           engine::NotCloned<engine::Ref<engine::SceneObject>>& slot) {
        if (spawner) {
            spawned_->Add(spawner->Spawned->Subscribe(
                [&slot](engine::SceneObject& o) { *slot = engine::Ref<engine::SceneObject>(o); }));
        }
    };
    remember(userAvatarView.Get(), user_);
    remember(opponetAvatarView.Get(), opponent_);
    remember(PrizeView.Get(), prize_);
}

AnimationGCController* PlayersMatchingAnimationController::UserAvatarController() const {
    // Null until the spawner has reported its object, so callers must check; the component is
    // looked up afresh on each call.
    engine::SceneObject* o = user_->Get();
    return o ? o->GetComponentInChildren<AnimationGCController>(true) : nullptr;
}

AnimationGCController* PlayersMatchingAnimationController::OpponentAvatarController() const {
    engine::SceneObject* o = opponent_->Get();
    return o ? o->GetComponentInChildren<AnimationGCController>(true) : nullptr;
}

MatchingPrizeLabel* PlayersMatchingAnimationController::PrizeLabel() const {
    engine::SceneObject* o = prize_->Get();
    return o ? o->GetComponentInChildren<MatchingPrizeLabel>(true) : nullptr;
}

engine::CanvasGroup* PlayersMatchingAnimationController::View() const {
    engine::SceneObject* o = prize_->Get();
    return o ? o->GetComponentInChildren<engine::CanvasGroup>(true) : nullptr;
}

void PlayersMatchingAnimationController::OnStart() {
    // Sets the starting point of the fade: StartAnimation only animates towards 1, so without this
    // there would be no fade to see.
    if (engine::CanvasGroup* view = View()) {
        view->SetAlpha(0.0f);
    }
}

void PlayersMatchingAnimationController::StartAnimation() {
    // Each part is checked separately: a missing avatar or path drops only that flight, and the
    // rest of the reveal still plays.
    auto flights = [this] {
        if (AnimationGCController* user = UserAvatarController()) {
            if (PathAnimation* path = UserPathAnimation.Get()) {
                user->StartAnimation(*path);
            }
        }
        if (AnimationGCController* opponent = OpponentAvatarController()) {
            if (PathAnimation* path = OpponentPathAnimation.Get()) {
                opponent->StartAnimation(*path);
            }
        }
        if (MatchingPrizeLabel* label = PrizeLabel()) {
            label->StartAnimation();
        }
    };
    engine::CanvasGroup* view = View();
    // With no canvas group there is no fade whose completion could start the flights, so they
    // start at once.
    if (!view) {
        flights();
        return;
    }
    GetEngine()
        .Tweens()
        .To(*view, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f, kFadeTime)
        .SetOwner(Watch())
        .OnComplete(flights);
}

void PlayersMatchingAnimationController::OnEnd() {
    // A fade cut short must not call flights later, since that lambda uses this.
    GetEngine().Tweens().KillByOwner(*this);
    spawned_->Clear();
}

}  // namespace baize::lobby
