#pragma once

#include <memory>
#include <optional>

#include "core/state/AppStateTable.h"
#include "core/types/GameTypes.h"
#include "engine/event/Connection.h"
#include "engine/event/Event.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

class ChangeStateSignal;

// Owns the application state machine and the player's current choice in the lobby.
// Every change of state is logged and dispatched as ChangeStateSignal, by a handler that runs
// before any other StateChanged handler.
class AppStateModel {
public:
    AppStateModel();
    ~AppStateModel();
    AppStateModel(const AppStateModel&) = delete;
    AppStateModel& operator=(const AppStateModel&) = delete;

    void Inject(inject::Injector& injector);

    // The machine: read its states, subscribe to StateChanged, move only by ChangeState.
    AppFSM& FSM() { return fsm_; }
    const AppFSM& FSM() const { return fsm_; }

    // Raised on every assignment, equal or not, with the new value.
    engine::Event<std::optional<GameTypes>> CurrentGameSet;
    const std::optional<GameTypes>& CurrentGame() const { return currentGame_; }
    void SetCurrentGame(std::optional<GameTypes> game);

    int CurrentStake() const { return currentStake_; }
    void SetCurrentStake(int stake) { currentStake_ = stake; }

    // The concrete variant to be played; written with CurrentGame and CurrentStake.
    RealGameTypes RealGameType = RealGameTypes::Billiard8;

    // Any state after LOGIN.
    bool IsInPostLoginState() const;
    // The game, mode and stake choices, and the cup bracket.
    bool IsInLobby() const;
    // The game, mode and stake choices only.
    bool ShouldCheckForAchievementsPending() const;

private:
    void OnStateChanged(const AppStateChangedArgs& args);
    int StateValue() const { return static_cast<int>(fsm_.CurrentState()); }

    std::shared_ptr<ChangeStateSignal> changeStateSignal_;
    std::optional<GameTypes> currentGame_;
    int currentStake_ = 0;
    AppFSM fsm_{AppStates::LOGIN};
    engine::Connection stateChanged_;
};

}  // namespace baize::core
