/*
 * Reports gained levels once fresh statistics are in. Execute listens for loaded profiles and then
 * asks for the player's own; the listener passes the matching one to OnProfileLoaded, which sends
 * the records, and then disconnects. The level count from the payload and the connection live in
 * the command across that wait.
 */
#include "shell/analytics/PlayerLevelUpCommand.h"

#include <utility>

#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerProfileModel.h"
#include "core/services/IPlayerService.h"
#include "core/signals/SessionSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void PlayerLevelUpCommand::Inject(inject::Injector& injector) {
    AnalyticsCommand::Inject(injector);
    PlayerService = injector.Get<core::IPlayerService>();
    LoadedPlayerProfileSignal = injector.Get<core::LoadedPlayerProfileSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void PlayerLevelUpCommand::Execute() {
    if (Levels <= 0) {
        return;
    }
    // Held by the listener until the player's own profile arrives (or the signal goes); the
    // command lets go of the signal so the two do not keep each other forever.
    auto self = std::static_pointer_cast<PlayerLevelUpCommand>(shared_from_this());
    const auto signal = std::move(LoadedPlayerProfileSignal);
    // Connected before the load is requested, so a profile delivered during that call is not
    // missed and loaded_ is already set when the listener uses it.
    loaded_ = signal->AddListener([self](const std::shared_ptr<core::PlayerProfileModel>& profile) {
        if (!profile || profile->UserID != self->PlayerGamestateModel->PlayerSocialModel().ID) {
            return;
        }
        self->OnProfileLoaded(*profile);
        // One matching profile is enough; staying connected would send the same levels again at
        // the next load.
        self->loaded_.Disconnect();
    });
    PlayerService->LoadPlayerProfile(PlayerGamestateModel->PlayerSocialModel().ID);
}

void PlayerLevelUpCommand::OnProfileLoaded(const core::PlayerProfileModel& profile) {
    const auto& game = AppStateModel->CurrentGame();
    // Having no current game yields end() as well, so both cases leave through the check below,
    // and *game is safe to read after it.
    const auto statistics =
        game ? profile.gamesStatistics.find(*game) : profile.gamesStatistics.end();
    if (statistics == profile.gamesStatistics.end()) {
        engine::Log::Error(
            "PlayerLevelUpCommand: no statistics of the current game in the "
            "player's profile; nothing sent");
        return;
    }
    const auto& s = statistics->second;
    // With a current level of 7 and 3 levels gained, the records carry 5, 6 and 7; the other
    // figures are the current ones in all of them.
    for (int k = 1; k <= Levels; ++k) {
        Send(AnalyticsEvents->PrepareLevelUpEvent(s.Level - Levels + k, s.Xp, s.GamesPlayed,
                                                  profile.TotalWonCoins, s.GamesWon, *game));
    }
}

}  // namespace baize::shell
