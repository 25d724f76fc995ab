#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/services/IPlayerService.h"
#include "core/signals/ServerReplySignals.h"
#include "net/vosk/IMessageHandler.h"

namespace baize::inject {
class Injector;
}
namespace baize::net {
class JSON;
}
namespace baize::core {
class ConfigModel;
}

namespace baize::session {

// The requests of the player's own session on the game-state connection, and the registration
// of their reply names each time that connection comes up. Lives as long as the application.
class PlayerService : public core::IPlayerService, public net::IGamestateServiceHandler {
public:
    // Logged (by the networking library too) when a message is sent while the link is down.
    static constexpr std::string_view kNotConnected =
        "Sending logic message but net_layer not connected.";

    void Inject(inject::Injector& injector);

    void LoadGamestate() override;
    void LoadConfig() override;
    void LoadGameState(int playerID, const std::string& gameType) override;
    void LoadPlayerProfile(int playerID) override;
    void StartSession() override;
    void SetSocialInfo(const std::string& nick, const std::string& imgUrl,
                       const std::string& country, const std::string& uid) override;
    void LoadGamesInfo() override;
    void SetSettings(bool musicEnabled, bool soundEnabled, bool chatEnabled, bool autoReconnect,
                     bool leftHand, bool webAiming) override;
    void GetFriendRankings(const std::string& gameType) override;
    void SubscribeToTournament(const std::string& nick, const std::string& imgUrl,
                               const std::string& country, int configId, int tableId,
                               const std::string& gameId) override;
    void LoadDailyBonus() override;
    void CollectProgressiveBonus() override;
    void GetSpecialOffer(const shop::GetSpecialOfferData& data) override;
    void ClaimSpecialOffer(int promotion_id) override;
    void SetChooseAim() override;

    void InitHandlers(net::GamestateService& gamestateService) override;

    std::shared_ptr<core::OnLoadConfigMessageSignal> OnLoadConfig;
    std::shared_ptr<core::OnLoadGamestateMessageSignal> OnLoadGamestate;
    std::shared_ptr<core::OnGamestateGameResultsSignal> OnGamestateGameResultsSignal;
    std::shared_ptr<core::OnGetPlayerProfileSignal> OnGetPlayerProfile;
    std::shared_ptr<core::OnLoadGamesInfoMessageSignal> OnLoadGameInfoMessage;
    std::shared_ptr<core::OnSubscribeToTournamentSignal> OnSubscribeToTournament;
    std::shared_ptr<core::OnFriendsTotalWinnigsSignal> OnFriendsTotalWinningsSignal;
    std::shared_ptr<core::OnOnlineFriendsSignal> OnFriendsOnlineSignal;
    std::shared_ptr<core::OnAchievementsGrantedMessageSignal> OnAchievementsGrantedMessageSignal;
    std::shared_ptr<core::OnChangeLanguageMessageSignal> OnChangeLanguageMessageSignal;
    std::shared_ptr<core::OnWarmupBonusGrantedSignal> OnWarmupBonusGrantedSignal;
    std::shared_ptr<core::OnGetProgressiveBonusSignal> OnGetProgressiveBonusSignal;
    std::shared_ptr<core::OnGetSpecialOfferSignal> OnGetSpecialOfferSignal;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::OnCollectProgressiveBonusSignal> OnCollectProgressiveBonusSignal;

private:
    void Send(const char* name, const std::string& parameters);
    void Send(const char* name, const net::JSON& body);

    // The game-state connection, from its first InitHandlers on. Both are application-wide
    // singletons of the root context, so the connection outlives every request made here.
    net::IMessageHandler* messageHandler = nullptr;
    // The configuration model is rebound at every logout; this service outlives it.
    std::weak_ptr<inject::Injector> injector_;
};

}  // namespace baize::session
