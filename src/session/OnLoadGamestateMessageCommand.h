#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "inject/Command.h"
#include "net/json/JSON.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::inject {
class Injector;
}
namespace baize::shell {
class SettingsModel;
}
namespace baize::core {
class FeaturesAvailabilityModel;
class FeaturesParsedSignal;
class GameStateResultSignal;
class ILobbyInvitationQueue;
class ParsePlayerInfoSignal;
class PlayerGamestateModel;
class ReconnectToTournamentSignal;
class ShopModel;
class TryReconnectToTableSignal;
}  // namespace baize::core

namespace baize::session {

// The game state ("game_state_load", and "set_choose_aim", which answers with the same
// document), spread over five frames: each step runs at the end of one frame, the first at the
// end of the frame the message arrived in. Each step logs its own failure and the next goes on,
// so GameStateResultSignal always comes, with the text as it arrived; a document that is not
// an object skips the steps between.
class OnLoadGamestateMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The steps, in order.
    void ParseFeaturesAndSettings();
    void DispatchPlayerInfo();
    void ParseReconnectData();
    void ParseExtrasCuesAndInvitations();
    void DispatchResult();

    std::string MessageParams;
    std::shared_ptr<core::GameStateResultSignal> GameStateResultSignal;
    // Runs the player-info parser on the game state, which is the player's own info.
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerProfileSignal;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    // The lobby's notification queue; none until the lobby's model is bound.
    std::shared_ptr<core::ILobbyInvitationQueue> LobbyNotificationManager;
    std::shared_ptr<core::TryReconnectToTableSignal> ReconnectToTableSignal;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    std::shared_ptr<core::ReconnectToTournamentSignal> ReconnectToTournamentSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ShopModel> ShopModel;
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    std::shared_ptr<core::FeaturesParsedSignal> FeaturesParsedSignal;

private:
    static engine::Routine Run(std::shared_ptr<OnLoadGamestateMessageCommand> self);

    void ParseFeatureOverrides(const net::JSON& document);
    void ParseSettings(const net::JSON& document);
    void ParseCurrentGame(const net::JSON& currentGame);
    void ParseExtras(const net::JSON& document);
    void ParsePersonalizedCues(const net::JSON& document);
    void ParseInvitations(const net::JSON& document);

    // The parsed game state; null when it is not an object.
    std::shared_ptr<const net::JSON> document_;
};

}  // namespace baize::session
