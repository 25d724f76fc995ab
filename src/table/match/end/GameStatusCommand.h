#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "shell/analytics/AnalyticsCommand.h"

namespace baize::core {
class AppStateModel;
class PlayerGamestateModel;
class PlayerInfoUpdatedSignal;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::table {

class GameResultsModel;
class TableModel;

// The match's analytics status ("game_status"): at the table's start at once; at the results
// once the player's information has been refreshed after the match, so that the gamechips it
// reports are the ones the match left.
class GameStatusCommand : public shell::AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::GameResultsModel> GameResultsModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerInfoUpdatedSignal> PlayerInfoUpdatedSignal;

private:
    void SendStatus();

    engine::Connection updated_;
};

}  // namespace baize::table
