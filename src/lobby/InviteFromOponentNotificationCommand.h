#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inject/Command.h"
#include "shell/dialogs/DialogWindowElement.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class PlayerFriendsModel;
class IFriendChallengeService;
class BilliardsAssetManager;
}  // namespace baize::core
namespace baize::common {
class IRoutineRunner;
}
namespace baize::shell {
class IVocabularyService;
class ModalWindowConstructor;
class InviteFromOponentNotification;
}  // namespace baize::shell

namespace baize::lobby {

// A dialog title from a text key and its parameters: the parameters are filled into the
// looked-up text and never read as a format or a key themselves.
class FormattedTitleDialogWindowElement : public shell::BaseDialogWindowElement {
public:
    FormattedTitleDialogWindowElement(std::string ids, std::vector<std::string> parameters)
        : ids(std::move(ids)), parameters(std::move(parameters)) {}
    std::string TEMPLATE() const override;
    void Setup(engine::SceneObject& object) override;

    std::string ids;
    std::vector<std::string> parameters;
};

// A friend's invitation, shown as a yes-or-no question; the answer goes back to the server.
// Only snooker invitations are shown; others are dropped without an answer.
class InviteFromOponentNotificationCommand : public inject::Command {
public:
    static constexpr const char* kTitle = "IDS_CHALLENGE_INVITE_NOTIFICATION";

    std::shared_ptr<shell::IVocabularyService> VocabularyService;
    std::shared_ptr<shell::InviteFromOponentNotification> Notification;
    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;
    std::shared_ptr<core::IFriendChallengeService> FriendChallengeService;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    std::shared_ptr<core::BilliardsAssetManager> BilliardsAssetManager;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<shell::InviteFromOponentNotification>& notification) {
        Notification = notification;
    }
    void Execute() override;

    // Whether an avatar address may be fetched: http or https only.
    static bool IsFetchableAddress(const std::string& url);

private:
    void Answer(bool accept);
    bool answered_ = false;
};

}  // namespace baize::lobby
