#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::engine {
class Button;
}
namespace baize::core {
class AppStateModel;
class IFriendChallengeService;
class PlayerFriendsModel;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::session {

// The challenge button of a friend's row: invites the friend to the chosen game and stays
// blocked for a while. Hidden for no friend and for the player's own row, for good.
class FriendChallengeButton
    : public engine::Cloneable<FriendChallengeButton, common::InjectedBehaviour> {
public:
    static constexpr const char* kSentText = "IDS_CHALLANGE_NOTIFICATION_SENT";
    static constexpr const char* kReadyText = "IDS_CHALLENGE";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::IFriendChallengeService> FriendChallengeService;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;

    // Set in the scene; the button on this object and its first text setter when left empty.
    engine::Ref<engine::Button> button;
    engine::Ref<shell::VocabularyTextSetter> buttonText;
    // Seconds of real time.
    float reenableDelay = 15.0f;

    void SetUserId(int userID);
    void OnClick();
    void ReenableChallange();

    int FriendID() const { return friendID; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void CheckVisibility();

    int friendID = 0;
    engine::NotCloned<engine::Tween> reenableChallengeTween;
};

}  // namespace baize::session
