#pragma once

#include <functional>
#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppStateTable.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/tween/Tween.h"

namespace baize::core {
class AppStateModel;
class CreateTableSignal;
class OpenPracticeSignal;
class OpenTutorialSignal;
class EnterTournamentSignal;
class ShowDailyBonusTicketScreenSignal;
class DailyBonusModel;
}  // namespace baize::core

namespace baize::lobby {

// Makes the lobby follow the application state: opens the tables, enters a cup, hands a friend
// challenge over to the table and shows the daily bonus. Every delay is owned by it.
class LobbyController : public engine::Cloneable<LobbyController, common::InjectedBehaviour> {
public:
    // The friend challenge's hand-over, and how long it may take.
    static constexpr float kFriendMatchDelay = 0.3f;
    static constexpr float kFriendMatchWatchdog = 5.0f;
    // The table opens once the lobby's own animation has run.
    static constexpr float kOpenTableDelay = 0.7f;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::CreateTableSignal> CreateTableSignal;
    std::shared_ptr<core::OpenPracticeSignal> OpenPractice;
    std::shared_ptr<core::OpenTutorialSignal> OpenTutorial;
    std::shared_ptr<core::EnterTournamentSignal> EnterTournamentSignal;
    std::shared_ptr<core::ShowDailyBonusTicketScreenSignal> ShowDailyBonusTicketScreenSignal;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;

    void Inject(inject::Injector& injector) override;

    // The friend challenge's watchdog; inactive when none runs.
    const engine::Tween& FriendMatchingControlTween() const { return *friendMatchingControlTween; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void OnStateChanged(const core::AppStateChangedArgs& args);
    void HandleLobbyWindows();
    // The state's table, once the lobby's animation has run; replaced by the next state.
    template <class S>
    void OpenTableAfterDelay(const std::shared_ptr<S>& signal);
    // A delayed call owned by this component.
    engine::Tween After(float seconds, std::function<void()> action);

    engine::NotCloned<engine::Tween> friendMatchingControlTween;
    engine::NotCloned<engine::Tween> openTableTween;
    engine::NotCloned<engine::Connection> stateChanged_;
};

}  // namespace baize::lobby
