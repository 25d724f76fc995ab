/*
 * A test double that carries out no request: each override drops its arguments and appends one
 * fixed message name to a shared list. A test hands it to the code under test, then reads the list
 * to learn which requests were made, how often and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "core/services/IPlayerService.h"

namespace baize::shell {

// Records the requests the flow commands make of the player's session, by message name.
class RecordingPlayerService : public core::IPlayerService {
public:
    // Entries stay in call order, repeats included. Nothing here clears the list, so a test that
    // cares only about later requests has to clear it first.
    std::vector<std::string> sent;

    void LoadGamestate() override { sent.push_back("game_state_load"); }
    void SetChooseAim() override { sent.push_back("set_choose_aim"); }
    void LoadConfig() override { sent.push_back("load_config"); }
    // Differs from LoadGamestate in the case of one letter and in its parameters. It records the
    // same name as LoadPlayerProfile, so the list cannot tell these two apart.
    void LoadGameState(int, const std::string&) override { sent.push_back("get_player_profile"); }
    void LoadPlayerProfile(int) override { sent.push_back("get_player_profile"); }
    void StartSession() override { sent.push_back("start_session"); }
    void SetSocialInfo(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
        sent.push_back("set_social_info");
    }
    void LoadGamesInfo() override { sent.push_back("get_current_games_info"); }
    void SetSettings(bool, bool, bool, bool, bool, bool) override {
        sent.push_back("change_settings");
    }
    void GetFriendRankings(const std::string&) override { sent.push_back("get_friend_rankings"); }
    void SubscribeToTournament(const std::string&, const std::string&, const std::string&, int, int,
                               const std::string&) override {
        sent.push_back("subscribe_to_tournament");
    }
    void LoadDailyBonus() override { sent.push_back("get_daily_bonus"); }
    void CollectProgressiveBonus() override { sent.push_back("collect_progressive_bonus"); }
    void GetSpecialOffer(const shop::GetSpecialOfferData&) override {
        sent.push_back("get_special_offer");
    }
    void ClaimSpecialOffer(int) override { sent.push_back("claim_special_offer"); }
};

}  // namespace baize::shell
