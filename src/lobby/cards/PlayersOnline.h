#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "common/spawn/InjectedBehaviour.h"
#include "core/types/GameTypes.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::core {
class AppStateModel;
class GamesInfoModel;
class IPlayerService;
}  // namespace baize::core
namespace baize::net {
class IMessageHandler;
}
namespace baize::engine {
class Text;
}
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::lobby {

// Asks for the numbers of players online every 15 s (real time) while the lobby shows a game,
// mode or stake choice or the cup tables and the game-state connection is ready.
class NumberOfPlayersUpdater
    : public engine::Cloneable<NumberOfPlayersUpdater, common::InjectedBehaviour> {
public:
    static constexpr float kInterval = 15.0f;

    std::shared_ptr<core::IPlayerService> PlayerService;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<net::IMessageHandler> MessageHandlerService;

    void Inject(inject::Injector& injector) override;
    // One tick of the timer.
    void Tick();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Schedule();
    engine::NotCloned<engine::Tween> timer_;
};

// The label "IDS_PLAYERS_ONLINE" + " {0}" of a mode card, refreshed every 15 s from the games
// info by game type, else by real game type.
class GameModePlayersOnlineUpdater
    : public engine::Cloneable<GameModePlayersOnlineUpdater, common::InjectedBehaviour> {
public:
    static constexpr float kInterval = 15.0f;
    static constexpr const char* kPlayersOnlineIds = "IDS_PLAYERS_ONLINE";

    std::optional<core::GameTypes> gameType;
    std::optional<core::RealGameTypes> realGameType;
    bool isTournament = false;
    std::shared_ptr<core::GamesInfoModel> GamesInfoModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;

    virtual int GetGameTypePlayersCount() const;
    int GetRealGameTypePlayersCount() const;
    // Shows the count now.
    void SetLabel();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnEnd() override;

private:
    void Loop();
    engine::NotCloned<bool> started_;
    engine::NotCloned<std::function<int()>> currentPlayersCount_;
    engine::NotCloned<engine::Tween> loop_;
    engine::NotCloned<engine::Ref<shell::VocabularyTextSetter>> setter_;
};

// The same for one stake: the players at that table.
class StakePlayersOnlineUpdater
    : public engine::Cloneable<StakePlayersOnlineUpdater, GameModePlayersOnlineUpdater> {
public:
    int stakeId = -1;

    int GetGameTypePlayersCount() const override;
};

}  // namespace baize::lobby
