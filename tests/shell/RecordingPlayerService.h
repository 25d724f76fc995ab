#pragma once

#include <string>
#include <vector>

#include "core/services/IPlayerService.h"

namespace baize::shell {

// Records each settings upload as "music sound chat reconnect left web" with 1 and 0; the other
// requests are not used by the shell.
class RecordingPlayerService : public core::IPlayerService {
public:
    std::vector<std::string> uploads;

    void SetSettings(bool music, bool sound, bool chat, bool reconnect, bool left,
                     bool web) override {
        std::string s;
        for (bool b : {music, sound, chat, reconnect, left, web}) {
            s += b ? '1' : '0';
        }
        uploads.push_back(s);
    }
    void LoadGamestate() override {}
    void LoadConfig() override {}
    void LoadGameState(int, const std::string&) override {}
    void LoadPlayerProfile(int) override {}
    void StartSession() override {}
    void SetSocialInfo(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void LoadGamesInfo() override {}
    void GetFriendRankings(const std::string&) override {}
    void SubscribeToTournament(const std::string&, const std::string&, const std::string&, int, int,
                               const std::string&) override {}
    void LoadDailyBonus() override {}
    void CollectProgressiveBonus() override {}
    void GetSpecialOffer(const shop::GetSpecialOfferData&) override {}
    void ClaimSpecialOffer(int) override {}
    void SetChooseAim() override { ++chooseAim; }

    int chooseAim = 0;
};

}  // namespace baize::shell
