#pragma once

#include <deque>
#include <memory>

#include "core/models/ILobbyInvitationQueue.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "engine/tween/Tween.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class TweenManager;
}
namespace baize::core {
class AppStateModel;
class AllWindowClosedSignal;
template <class T>
class NewNotificationSignal;
}  // namespace baize::core

namespace baize::shell {

class INotification;
class InviteFromOponentNotification;
class WindowManagerModel;

// Queues the lobby's notifications (friends' invitations) and shows one at a time: 5 s of real
// time after the player has come to rest in the lobby's game, mode or stake choice with no
// window open. Lives for the whole run; the queue survives logouts.
class LobbyNotificationManagerModel : public core::ILobbyInvitationQueue {
public:
    LobbyNotificationManagerModel() = default;
    LobbyNotificationManagerModel(const LobbyNotificationManagerModel&) = delete;
    LobbyNotificationManagerModel& operator=(const LobbyNotificationManagerModel&) = delete;

    void Inject(inject::Injector& injector);
    // Listens to the state changes and to the last window closing.
    void PostConstruct();

    void EnqueueNotification(std::shared_ptr<INotification> notification);
    // Queues the invitation read from one entry of the game state's "active_invitations";
    // std::invalid_argument, and nothing queued, when the entry is not an invitation.
    void EnqueueInvitation(const net::JSON& invitation) override;
    int Count() const { return static_cast<int>(notifications.size()); }

    float notificationShowDelay = 5.0f;

    std::shared_ptr<shell::WindowManagerModel> WindowManagerModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::AllWindowClosedSignal> WindowDeactivatedSignal;
    std::shared_ptr<core::NewNotificationSignal<InviteFromOponentNotification>> NewNotification;

private:
    void TryShowingNotification();
    void DequeueAndShowNotification();
    bool CanShow() const;

    std::deque<std::shared_ptr<INotification>> notifications;
    engine::Tween showNotificationTween;
    std::shared_ptr<engine::TweenManager> tweens_;
    engine::ConnectionSet connections_;
    // Ends first when the model goes: the pending show dies silently with it.
    engine::Lifetime lifetime_;
};

}  // namespace baize::shell
