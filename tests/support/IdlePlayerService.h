/*
 * Gives the player service interface empty bodies, so a request made through it returns at once
 * and has no effect. A derived double overrides just the calls its test watches.
 */
#pragma once

#include <string>

#include "core/services/IPlayerService.h"

namespace baize::testsupport {

// A player service that sends nothing: test doubles override only the requests they record.
class IdlePlayerService : public core::IPlayerService {
public:
    void LoadGamestate() override {}
    void LoadConfig() override {}
    // Differs from LoadGamestate above by the capital S as well as its parameters; a double must
    // override the one its test expects, since the other silently does nothing.
    void LoadGameState(int, const std::string&) override {}
    void LoadPlayerProfile(int) override {}
    void StartSession() override {}
    void SetSocialInfo(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void LoadGamesInfo() override {}
    void SetSettings(bool, bool, bool, bool, bool, bool) override {}
    void GetFriendRankings(const std::string&) override {}
    void SubscribeToTournament(const std::string&, const std::string&, const std::string&, int, int,
                               const std::string&) override {}
    void LoadDailyBonus() override {}
    void CollectProgressiveBonus() override {}
    void GetSpecialOffer(const shop::GetSpecialOfferData&) override {}
    void ClaimSpecialOffer(int) override {}
    void SetChooseAim() override {}
};

}  // namespace baize::testsupport
