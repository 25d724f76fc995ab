/*
 * Runs the challenge button of a friend's row. SetUserId names the friend and may hide the row's
 * button; a click looks the friend up, blocks the button, starts a timer that unblocks it, and
 * sends the invitation through the service.
 */
#include "session/challenge/FriendChallengeButton.h"

#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/services/IFriendChallengeService.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::session {

void FriendChallengeButton::Inject(inject::Injector& injector) {
    FriendChallengeService = injector.Get<core::IFriendChallengeService>();
    AppStateModel = injector.Get<core::AppStateModel>();
    // May be null, in which case CheckVisibility hides nothing.
    PlayerGamestateModel = injector.TryGet<core::PlayerGamestateModel>();
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
}

void FriendChallengeButton::OnStart() {
    if (!button) {
        button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    }
    if (!buttonText) {
        buttonText = engine::Ref<shell::VocabularyTextSetter>(
            Object().GetComponentInChildren<shell::VocabularyTextSetter>(true));
    }
    if (auto* own = button.Get()) {
        Connections() += own->AddOnClick([this] { OnClick(); });
    }
    // If SetUserId has not been called by now, friendID is still 0 and the object is hidden.
    CheckVisibility();
}

void FriendChallengeButton::OnEnd() {
    // Stops a pending unblock from running after the button has ended.
    reenableChallengeTween->Kill();
}

void FriendChallengeButton::SetUserId(int userID) {
    friendID = userID;
    CheckVisibility();
}

void FriendChallengeButton::CheckVisibility() {
    if (PlayerGamestateModel &&
        (friendID == 0 || friendID == PlayerGamestateModel->PlayerSocialModel().ID)) {
        Object().SetActive(false);
    }
}

void FriendChallengeButton::OnClick() {
    const auto game = AppStateModel->CurrentGame();
    if (!game) {
        return;
    }
    const auto& friends = PlayerFriendsModel->PlayingFriends;
    const auto it = friends.find(friendID);
    // An entry may exist with an empty pointer, so both cases are refused. This comes before
    // blocking, so a refused click leaves the button usable.
    if (it == friends.end() || !it->second) {
        engine::Log::Warning("FriendChallengeButton: friend ", friendID,
                             " is not among the playing friends; no invitation sent");
        return;
    }
    if (auto* own = button.Get()) {
        own->SetInteractable(false);
        if (auto* text = buttonText.Get()) {
            text->SetIDS(kSentText);
        }
        // Only the latest timer may unblock. With a delay of 15 seconds, calls at 0 and 10 seconds
        // unblock at 25, not at 15.
        reenableChallengeTween->Kill();
        *reenableChallengeTween = GetEngine()
                                      .Tweens()
                                      .DelayedCall(
                                          reenableDelay, [this] { ReenableChallange(); },
                                          /*ignoreTimeScale=*/true)
                                      .SetOwner(Watch());
    }
    // Outside the block above, so the invitation is sent even when there is no button to disable.
    FriendChallengeService->SendInvitation(*it->second, *game);
}

void FriendChallengeButton::ReenableChallange() {
    // Up to reenableDelay seconds have passed since the click, so both references are looked up
    // again.
    if (auto* own = button.Get()) {
        own->SetInteractable(true);
    }
    if (auto* text = buttonText.Get()) {
        text->SetIDS(kReadyText);
    }
}

}  // namespace baize::session
