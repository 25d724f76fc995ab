/*
 * Holds notifications back until the lobby is quiet, then hands them out singly through a signal.
 * An enqueued item, a state change and the last window closing each lead to
 * TryShowingNotification, which starts a delayed call if CanShow agrees. When the delay ends,
 * DequeueAndShowNotification asks CanShow again before it takes the front item. Inject must run
 * before PostConstruct and before the first item is enqueued, since both paths use the injected
 * models.
 */
#include "shell/notifications/LobbyNotificationManagerModel.h"

#include "core/signals/NewNotificationSignal.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/notifications/InviteFromOponentNotification.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void LobbyNotificationManagerModel::Inject(inject::Injector& injector) {
    WindowManagerModel = injector.Get<shell::WindowManagerModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    WindowDeactivatedSignal = injector.Get<core::AllWindowClosedSignal>();
    NewNotification = injector.Get<core::NewNotificationSignal<InviteFromOponentNotification>>();
    tweens_ = injector.Get<engine::TweenManager>();
}

void LobbyNotificationManagerModel::PostConstruct() {
    // Clearing first keeps a repeated call from subscribing twice and running each handler twice
    // per event.
    connections_.Clear();
    connections_ += AppStateModel->FSM().StateChanged.Subscribe(
        [this](core::AppFSM&, const core::AppStateChangedArgs&) { TryShowingNotification(); });
    connections_ += WindowDeactivatedSignal->AddListener([this] { TryShowingNotification(); });
}

void LobbyNotificationManagerModel::EnqueueNotification(
    std::shared_ptr<INotification> notification) {
    if (!notification) {
        return;
    }
    notifications.push_back(std::move(notification));
    TryShowingNotification();
}

void LobbyNotificationManagerModel::EnqueueInvitation(const net::JSON& invitation) {
    // FromJSON throws before the queue is touched, so a bad entry leaves a pending show
    // undisturbed.
    EnqueueNotification(InviteFromOponentNotification::FromJSON(invitation));
}

bool LobbyNotificationManagerModel::CanShow() const {
    using S = core::AppStates;
    const S state = AppStateModel->FSM().CurrentState();
    const bool inLobbyChoice =
        state == S::GAME_SELECT || state == S::GAME_MODE_SELECT || state == S::TABLE_SELECT;
    // An active tween means a show is already pending: an invitation arriving then waits in the
    // queue and does not restart the delay.
    return inLobbyChoice && !showNotificationTween.IsActive() && !notifications.empty() &&
           WindowManagerModel->Count() == 0;
}

void LobbyNotificationManagerModel::TryShowingNotification() {
    if (!CanShow()) {
        return;
    }
    showNotificationTween = tweens_->DelayedCall(
        notificationShowDelay, [this] { DequeueAndShowNotification(); }, true);
    showNotificationTween.SetTarget(this, lifetime_.Watch());
}

void LobbyNotificationManagerModel::DequeueAndShowNotification() {
    // Reset before CanShow, which refuses while the tween is active; the tween may still count as
    // active inside its own callback.
    showNotificationTween = engine::Tween();
    if (!CanShow()) {
        return;  // the next state change, last window closing or invitation tries again
    }
    auto notification = std::move(notifications.front());
    // Removed before the dispatch, so a listener that enqueues or asks for Count no longer meets
    // this item.
    notifications.pop_front();
    if (auto invitation = std::dynamic_pointer_cast<InviteFromOponentNotification>(notification)) {
        NewNotification->Dispatch(std::move(invitation));
    } else {
        engine::Log::Warning(
            "LobbyNotificationManagerModel: a notification of unknown kind dropped");
    }
}

}  // namespace baize::shell
