#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "shell/analytics/AnalyticsCommand.h"

namespace baize::core {
class AppStateModel;
class IPlayerService;
class LoadedPlayerProfileSignal;
class PlayerGamestateModel;
class PlayerProfileModel;
}  // namespace baize::core

namespace baize::shell {

// An online match raised the player's level by the payload's count: the player's own profile is
// loaded, then one "level_up" goes per level gained, the last with the current level. Profiles of
// other players that load meanwhile are passed over.
class PlayerLevelUpCommand : public AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(int levels) { Levels = levels; }
    void Execute() override;

    int Levels = 0;
    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::LoadedPlayerProfileSignal> LoadedPlayerProfileSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

private:
    void OnProfileLoaded(const core::PlayerProfileModel& profile);

    engine::Connection loaded_;
};

}  // namespace baize::shell
