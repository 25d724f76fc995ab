#pragma once

#include <string>

#include "core/signals/ForeignPayloads.h"

namespace baize::core {

// Requests of the player's own session on the game-state connection. Each builds its body,
// sends it and returns; none waits for a reply (replies arrive as routed game messages).
class IPlayerService {
public:
    virtual ~IPlayerService() = default;

    virtual void LoadGamestate() = 0;
    virtual void LoadConfig() = 0;
    // The player's profile for one game ("get_player_profile" with the game's wire id).
    virtual void LoadGameState(int playerID, const std::string& gameType) = 0;
    virtual void LoadPlayerProfile(int playerID) = 0;
    virtual void StartSession() = 0;
    virtual void SetSocialInfo(const std::string& nick, const std::string& imgUrl,
                               const std::string& country, const std::string& uid) = 0;
    virtual void LoadGamesInfo() = 0;
    // Music first here; the body carries the sound flag first.
    virtual void SetSettings(bool musicEnabled, bool soundEnabled, bool chatEnabled,
                             bool autoReconnect, bool leftHand, bool webAiming) = 0;
    virtual void GetFriendRankings(const std::string& gameType) = 0;
    virtual void SubscribeToTournament(const std::string& nick, const std::string& imgUrl,
                                       const std::string& country, int configId, int tableId,
                                       const std::string& gameId) = 0;
    virtual void LoadDailyBonus() = 0;
    virtual void CollectProgressiveBonus() = 0;
    virtual void GetSpecialOffer(const shop::GetSpecialOfferData& data) = 0;
    virtual void ClaimSpecialOffer(int promotion_id) = 0;
    virtual void SetChooseAim() = 0;
};

}  // namespace baize::core
