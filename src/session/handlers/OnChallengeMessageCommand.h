#pragma once

#include <memory>
#include <string>

#include "core/types/GameTypes.h"
#include "engine/event/Connection.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class AvatarCacheModel;
class CloseAllWindowsSignal;
class ConfigModel;
class IPlayerService;
class LoadedPlayerProfileSignal;
class PlayerFriendsModel;
class PlayerProfileModel;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::session {

// The "challenge" push: a friend match is ready. The table to join is written at once and the
// application moves to the friend-matching screen, which opens the table shortly after; the
// opponent's name, country, experience and picture follow with the opponent's profile, and
// the command is held open until it arrives.
class OnChallengeMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindowsSignal;
    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;
    std::shared_ptr<core::AvatarCacheModel> AvatarCacheModel;
    std::shared_ptr<core::LoadedPlayerProfileSignal> LoadedPlayerProfileSignal;
    std::shared_ptr<core::IPlayerService> PlayerService;

    // A loaded profile; only the opponent's is taken.
    void UpdatePlayerProfileModel(const std::shared_ptr<core::PlayerProfileModel>& profile);

private:
    int userID = 0;
    std::string location;
    core::GameTypes gameType = core::GameTypes::Undefined;
    engine::Connection profileLoaded_;
};

}  // namespace baize::session
