/*
 * Handles a friend's game invitation from notification to reply. Execute filters by game, finds or
 * creates the inviter's entry in the friends model, starts the avatar download and opens a dialog
 * with two buttons. Either button leads to Answer, which sends the reply and releases the command.
 * Inject and SetPayload have to run before Execute, which uses the injected services and returns
 * at once without a notification.
 */
#include "lobby/InviteFromOponentNotificationCommand.h"

#include <algorithm>

#include "common/time/IRoutineRunner.h"
#include "core/assets/AvatarPicture.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/services/IFriendChallengeService.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/localization/IVocabularyService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/notifications/InviteFromOponentNotification.h"
#include "shell/windows/LateInjection.h"

namespace baize::lobby {

using core::GameTypes;

namespace {

// The games an invitation may be for.
constexpr GameTypes kAvailableGameTypes[] = {GameTypes::Snooker};

}  // namespace

std::string FormattedTitleDialogWindowElement::TEMPLATE() const {
    return shell::TitleTextDialogWindowElement::kTemplate;
}

// Fills the title through the text setter found in the object's children; an object without one is
// left as it is. Ensure has to precede Set, which needs the setter's vocabulary to look the key
// up.
void FormattedTitleDialogWindowElement::Setup(engine::SceneObject& object) {
    if (auto* setter = object.GetComponentInChildren<shell::VocabularyTextSetter>(true)) {
        shell::LateInjection::Ensure(*setter, setter->Vocabulary != nullptr);
        setter->Set(ids, nullptr, parameters);
    }
}

bool InviteFromOponentNotificationCommand::IsFetchableAddress(const std::string& url) {
    return core::AvatarPicture::IsFetchableAddress(url);
}

void InviteFromOponentNotificationCommand::Inject(inject::Injector& injector) {
    VocabularyService = injector.Get<shell::IVocabularyService>();
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
    FriendChallengeService = injector.Get<core::IFriendChallengeService>();
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    BilliardsAssetManager = injector.Get<core::BilliardsAssetManager>();
    // The one dependency fetched with TryGet: Execute copes with a null here by logging and not
    // showing the dialog.
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

void InviteFromOponentNotificationCommand::Execute() {
    if (!Notification) {
        return;
    }
    const GameTypes game = Notification->GameType;
    // Checked before the friends model is touched, so a dropped invitation leaves no entry behind.
    if (std::find(std::begin(kAvailableGameTypes), std::end(kAvailableGameTypes), game) ==
        std::end(kAvailableGameTypes)) {
        engine::Log::Info("Invitation dropped (not a game offered here): ",
                          Notification->ToString());
        return;
    }
    auto& friends = PlayerFriendsModel->PlayingFriends;
    // The lookup inserts an empty pointer for an unknown id, which the block below fills through
    // the reference. A friend already listed keeps the stored name and avatar address, and the
    // dialog shows that stored name.
    std::shared_ptr<core::FriendSocialModel>& inviter = friends[Notification->OponentId];
    if (!inviter) {
        inviter = std::make_shared<core::FriendSocialModel>();
        inviter->ID = Notification->OponentId;
        inviter->Nickname = Notification->OpponentName;
        inviter->Country = std::string();
        inviter->AvatarURL = Notification->OpponentImgUrl;
    }
    if (inviter->AvatarURL) {
        // Done before the address check and on the stored model itself, so "a\/b" becomes "a/b"
        // for later readers too.
        std::erase(*inviter->AvatarURL, '\\');
    }
    // An absent address becomes an empty one, which skips both the download and the warning.
    const std::string url = inviter->AvatarURL.value_or(std::string());
    if (IsFetchableAddress(url)) {
        // The download may finish after the friend's entry is gone; the weak pointer lets the
        // callback drop the texture then, rather than keep the model alive.
        std::weak_ptr<core::FriendSocialModel> weakFriend = inviter;
        RoutineRunner->StartRoutine(
            BilliardsAssetManager->GetAvatar(inviter->ID, url, [weakFriend](core::Texture texture) {
                if (auto model = weakFriend.lock()) {
                    model->AvatarTexture = std::move(texture);
                }
            }));
    } else if (!url.empty()) {
        engine::Log::Warning("Invitation: the avatar address is not http or https; not fetched");
    }

    // By now the friend's entry is stored and any download started, so both remain even when the
    // dialog cannot be shown. Leaving before Retain means there is nothing to release.
    if (!ModalWindowConstructor) {
        engine::Log::Error("No dialog builder yet: the invitation is not shown");
        return;
    }
    // The buttons hold the command weakly, so a press after it is gone does nothing.
    std::weak_ptr<inject::Command> weak = weak_from_this();
    auto answer = [weak](bool accept) {
        if (auto self =
                std::static_pointer_cast<InviteFromOponentNotificationCommand>(weak.lock())) {
            self->Answer(accept);
        }
    };
    engine::SceneObject* no = shell::ButtonFactory::GetButtonWithText(
        shell::ModalButtonOption::RED, "IDS_NO", [answer] { answer(false); });
    engine::SceneObject* yes = shell::ButtonFactory::GetButtonWithText(
        shell::ModalButtonOption::GREEN, "IDS_YES", [answer] { answer(true); });
    // Paired with the Release in Answer. It comes before the window is created, so the command is
    // already retained when a button can be pressed.
    Retain();
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL,
        std::make_shared<FormattedTitleDialogWindowElement>(
            kTitle, std::vector<std::string>{inviter->Nickname.value_or(std::string()),
                                             core::GameTypesHelper::GetNiceName(game)}),
        nullptr,
        std::make_shared<shell::AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{no, yes}));
}

// Sends at most one reply. The flag is set before the service is called, so a second press, or one
// arriving during the call, neither sends again nor releases the command twice.
void InviteFromOponentNotificationCommand::Answer(bool accept) {
    if (answered_) {
        return;
    }
    answered_ = true;
    if (accept) {
        FriendChallengeService->SendChallengeAcceptation(Notification->OponentId,
                                                         Notification->GameType);
    } else {
        FriendChallengeService->SendChallengeCancelation(Notification->OponentId,
                                                         Notification->GameType);
    }
    Release();
}

}  // namespace baize::lobby
