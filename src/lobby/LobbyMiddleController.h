#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppStateTable.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::core {
class AppStateModel;
class SetBackButtonStateSignal;
}  // namespace baize::core

namespace baize::lobby {

// The lobby's middle area: one content object chosen by the application state, swapped with
// the contents' closing and opening animations. Contents are templates named by resource path;
// a template that is not registered is logged and the last content stays.
class LobbyMiddleController
    : public engine::Cloneable<LobbyMiddleController, common::InjectedBehaviour> {
public:
    static constexpr const char* kContentFolder = "Prefabs/Lobby/Content/";
    // The old content's closing time before the new one is made, and how long it stays after.
    static constexpr float kReplaceDelay = 0.3f;
    static constexpr float kDestroyDelay = 0.5f;
    // After the practice table or the results, the table is still closing.
    static constexpr float kInitialDelayAfterTable = 0.45f;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::SetBackButtonStateSignal> SetBackButtonStateSignal;

    std::string fbLoginState = std::string(kContentFolder) + "LoginPanel";
    std::string snookerMainLobbyTemplate = std::string(kContentFolder) + "GameList";
    std::string mainListTemplate;
    std::string gameModesTemplate = std::string(kContentFolder) + "GameModes";
    std::string snookerGameModesTemplate = std::string(kContentFolder) + "SnookerGameModes";
    std::string chooseStakesTemplate = std::string(kContentFolder) + "Stakes";
    std::string snookerChooseStakesTemplate = std::string(kContentFolder) + "SnookerStakes";
    std::string snookerExpertChooseStakesTemplate =
        std::string(kContentFolder) + "SnookerExpertStakes";
    std::string snookerSixChooseStakesTemplate = std::string(kContentFolder) + "SnookerSixStakes";
    std::string chooseStakesCupTemplate = std::string(kContentFolder) + "CupStakes";
    std::string snookerCupStakesTemplate = std::string(kContentFolder) + "SnookerCupStakes";
    std::string matchmakingTemplate = std::string(kContentFolder) + "Matchmaking";
    std::string cupTemplate = std::string(kContentFolder) + "Cup";

    // The content shown now; empty at first.
    engine::SceneObject* CurrentList() const { return currentList->Get(); }

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void ChooseContent(core::AppStates state, core::AppStates previous, bool initial);
    void ReplaceContent(const std::string& path);
    void AddContent(const std::string& path);

    engine::NotCloned<engine::Ref<engine::SceneObject>> currentList;
    engine::NotCloned<engine::Connection> stateChanged_;
    engine::NotCloned<engine::Tween> initialChoice_;
};

}  // namespace baize::lobby
