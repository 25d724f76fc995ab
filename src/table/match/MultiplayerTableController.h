#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppStateTable.h"
#include "engine/event/Connection.h"

namespace baize::core {
class AppStateModel;
class FailReconnectingToTableSignal;
class GamestateConnectionModel;
class PlayerGamestateModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
}
namespace baize::net {
class EngineCorutineLauncher;
}

namespace baize::table {

class FirstNotificationModel;
class PrepareEndGameSummarySignal;
class TableModel;
class TableService;

// Owns the table connection for the online table scene's life: connects when the scene starts,
// lets one queued message through per frame, follows the application state for the end of a
// game and for a connect given up, and disconnects when the scene goes.
class MultiplayerTableController
    : public engine::Cloneable<MultiplayerTableController, common::InjectedBehaviour> {
public:
    static constexpr float kFailSignalDelay = 2.0f;

    MultiplayerTableController() = default;
    MultiplayerTableController(const MultiplayerTableController& other) : Cloneable(other) {}

    void Inject(inject::Injector& injector) override;

    void ConnectToTable();
    void OnStateChanged(const core::AppStateChangedArgs& args);
    static bool CanBackToLobby(const core::AppStateChangedArgs& args);

    std::shared_ptr<table::FirstNotificationModel> FirstNotificationModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::PlayerGamestateModel> GamestateModel;
    std::shared_ptr<core::GamestateConnectionModel> ConnectionModel;
    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<PrepareEndGameSummarySignal> PrepareToShowEndGameSummarySignal;
    std::shared_ptr<core::FailReconnectingToTableSignal> FailReconnectingToTableSignal;
    std::shared_ptr<engine::IDevice> Device;

protected:
    void OnStart() override;
    void Update() override;
    void OnEnd() override;

private:
    std::shared_ptr<net::EngineCorutineLauncher> launcher_;
    engine::Connection stateChanged_;
    bool keptAwake_ = false;
};

}  // namespace baize::table
