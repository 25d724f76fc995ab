#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/event/Connection.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class ChangeStateSignal;
class ConfigModel;
class PlayerGamestateModel;
class PlayerLevelUpSignal;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::table {

class GameResultsModel;
class InputEnabledModel;
class PlayerGameResultsModel;
class PlayerInformationModel;
class TableLifetime;
class TableModel;

// "results" of the table connection into both players' results models. A body without the
// winner or the statistics, or with a figure that is no 32-bit whole number, fails the command
// (and so the game end after it) and leaves the models as they were.
class ParseGameResultsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const nlohmann::json>& body) { Body = body; }
    void Execute() override;

    // Throws MatchEndDataError, having written nothing.
    static void Fill(const nlohmann::json& body, int localUserId, PlayerGameResultsModel& mine,
                     PlayerGameResultsModel& opponent);

    std::shared_ptr<table::GameResultsModel> GameResultsModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<const nlohmann::json> Body;
};

// The game is over: both clocks stop and the application ends the play, at once while playing,
// or on entering play when the results came while joining.
class OnMultiplayerGameEndedCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ChangeStateSignal> ChangeStateSignal;
    std::shared_ptr<TableLifetime> Lifetime;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
};

// "gs_game_results" into both players' experience gains. A missing or bad gain is logged and
// nothing changes.
class ParseGamestateGameResultsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const nlohmann::json>& body) { Body = body; }
    void Execute() override;

    std::shared_ptr<table::GameResultsModel> GameResultsModel;
    std::shared_ptr<const nlohmann::json> Body;
};

// Adds the gains to both players' experience and levels them by the game family's thresholds;
// a local level-up is reported with the number of levels gained.
class UpdatePlayerInformationModelCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const nlohmann::json>& body) { Body = body; }
    void Execute() override;

    std::shared_ptr<table::GameResultsModel> GameResultsModel;
    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::PlayerLevelUpSignal> PlayerLevelUpSignal;
    std::shared_ptr<const nlohmann::json> Body;
};

}  // namespace baize::table
