/*
 * Keeps the players-online numbers on the lobby cards up to date in two independent halves. One
 * timer asks the player service to load the games info; the labels read their counts from the
 * games info model on timers of their own. The halves don't notify each other, so a label shows
 * new numbers at its next refresh.
 */
#include "lobby/cards/PlayersOnline.h"

#include <string>

#include "core/models/GamesInfoModel.h"
#include "core/services/IPlayerService.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "net/vosk/IMessageHandler.h"
#include "shell/localization/TextFormaters.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::lobby {

void NumberOfPlayersUpdater::Inject(inject::Injector& injector) {
    PlayerService = injector.TryGet<core::IPlayerService>();
    AppStateModel = injector.TryGet<core::AppStateModel>();
    MessageHandlerService = injector.TryGet<net::IMessageHandler>();
}

void NumberOfPlayersUpdater::OnStart() {
    Schedule();
}

// Each call books one tick, and the tick books the next, so a single timer is pending at a time.
// The first request comes 15 s after the start, not at once.
void NumberOfPlayersUpdater::Schedule() {
    *timer_ = GetEngine()
                  .Tweens()
                  .DelayedCall(
                      kInterval,
                      [this] {
                          Tick();
                          Schedule();
                      },
                      true)
                  .SetOwner(Watch());
}

void NumberOfPlayersUpdater::Tick() {
    if (!PlayerService || !AppStateModel || !MessageHandlerService) {
        return;
    }
    // A range test on the enum's numeric order, both ends included. A state added between these
    // two would count as choosing as well.
    const int state = static_cast<int>(AppStateModel->FSM().CurrentState());
    const bool choosing = state >= static_cast<int>(core::AppStates::GAME_SELECT) &&
                          state <= static_cast<int>(core::AppStates::CUP_TABLE_SELECT);
    if (choosing && MessageHandlerService->GetCurrentConnectionStatus() ==
                        net::ConnectionStatuses::CONNECTION_STATUS_READY) {
        PlayerService->LoadGamesInfo();
    }
}

void NumberOfPlayersUpdater::OnEnd() {
    timer_->Kill();
}

void GameModePlayersOnlineUpdater::Inject(inject::Injector& injector) {
    GamesInfoModel = injector.TryGet<core::GamesInfoModel>();
}

void GameModePlayersOnlineUpdater::OnCreate() {
    if (auto* setter = GetComponent<shell::VocabularyTextSetter>()) {
        *setter_ = engine::Ref<shell::VocabularyTextSetter>(*setter);
    }
}

// Zero stands for a missing model or game type as well as for nobody online.
int GameModePlayersOnlineUpdater::GetGameTypePlayersCount() const {
    if (!GamesInfoModel || !gameType) {
        return 0;
    }
    return isTournament ? GamesInfoModel->GetAllTournamentPlayersFor(*gameType)
                        : GamesInfoModel->GetAllPlayersFor(*gameType);
}

int GameModePlayersOnlineUpdater::GetRealGameTypePlayersCount() const {
    if (!GamesInfoModel || !realGameType) {
        return 0;
    }
    return isTournament ? GamesInfoModel->GetAllTournamentPlayersFor(*realGameType)
                        : GamesInfoModel->GetAllPlayersFor(*realGameType);
}

// Reached through the virtual call in OnEnable's first lambda, which runs when gameType is set.
// The real game type route isn't virtual and ignores stakeId.
int StakePlayersOnlineUpdater::GetGameTypePlayersCount() const {
    if (!GamesInfoModel || !gameType) {
        return 0;
    }
    return isTournament ? GamesInfoModel->GetTournametnPlayersFor(*gameType, stakeId)
                        : GamesInfoModel->GetPlayersFor(*gameType, stakeId);
}

void GameModePlayersOnlineUpdater::OnEnable() {
    // The counter is chosen once, at the first enable. Set gameType, realGameType and isTournament
    // before that; enabling again starts no second loop.
    if (*started_) {
        return;
    }
    *started_ = true;
    if (gameType) {
        *currentPlayersCount_ = [this] { return GetGameTypePlayersCount(); };
    } else if (realGameType) {
        *currentPlayersCount_ = [this] { return GetRealGameTypePlayersCount(); };
    } else {
        engine::Log::Error("Undefined game type.");
        return;
    }
    // A card's initializer enables it while the card is spawned, before the card registers
    // with its context.
    if (!GamesInfoModel) {
        if (auto injector = FindInjector(Object())) {
            InjectWith(*injector);
        }
    }
    // Shows the label at once, unlike the request timer, then repeats every 15 s.
    Loop();
}

void GameModePlayersOnlineUpdater::Loop() {
    SetLabel();
    *loop_ = GetEngine().Tweens().DelayedCall(kInterval, [this] { Loop(); }).SetOwner(Watch());
}

void GameModePlayersOnlineUpdater::SetLabel() {
    shell::VocabularyTextSetter* setter = setter_->Get();
    if (!setter || !*currentPlayersCount_) {
        return;
    }
    const int count = (*currentPlayersCount_)();
    // A count of 42 adds " 42" to the vocabulary text.
    setter->Set(kPlayersOnlineIds,
                std::make_shared<shell::AppendTextFormater>(
                    "", " {0}", std::vector<std::string>{std::to_string(count)}),
                {});
}

void GameModePlayersOnlineUpdater::OnEnd() {
    // The pending call holds this component, so it has to go when the component ends.
    loop_->Kill();
}

}  // namespace baize::lobby
