/*
 * Sends randomly damaged server messages to the session parsers and checks that no exception
 * escapes and that game-state messages still produce their results. The Mutator damages a copy of
 * a sample message on each call, and the test passes the outcome to the signals of a
 * SessionHarness. Frames run only after ten such passes, so unfinished work from several messages
 * can overlap. A listener counts the results, and their number must equal that of the game states
 * sent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "session/RegexUnescape.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using Json = nlohmann::ordered_json;

// Mutates valid messages with a fixed seed: byte changes, cuts, copies, deep nesting and odd
// numbers, a few at a time.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // Takes the text by value, so the sample stays whole and damage does not build up between
    // calls. One to four changes are applied in turn, each to the result of the one before.
    std::string Mutate(std::string text) {
        const int count = Pick(1, 4);
        for (int i = 0; i < count; ++i) {
            MutateOnce(text);
        }
        return text;
    }

private:
    // Both ends are included, so an index needs size - 1 as its upper end.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Gives the index of an existing character, or 0 for an empty text, where Pick(0, -1) would
    // break the distribution's rule that low is at most high. Erase, substr, insert and resize
    // accept 0 on an empty text, but writing a character through it is not allowed, hence the
    // empty checks in the first two cases.
    std::size_t At(const std::string& text) {
        return text.empty() ? 0 : static_cast<std::size_t>(Pick(0, int(text.size()) - 1));
    }

    void MutateOnce(std::string& text) {
        static const std::string significant = "{}[]\",:\\0123456789-+.eEtfnu ";
        static const char* const pieces[] = {"1e308",   "-1e400",     "NaN",     "\"\\u", "\\",
                                             "null",    "true",       "[]",      "{}",    "\"\"",
                                             "\\ud83d", "2147483648", "-9.9e18", "0.125", ","};
        switch (Pick(0, 6)) {
        case 0:
            if (!text.empty()) {
                text[At(text)] =
                    significant[static_cast<std::size_t>(Pick(0, int(significant.size()) - 1))];
            }
            break;
        case 1:
            if (!text.empty()) {
                text[At(text)] = static_cast<char>(Pick(0, 255));
            }
            break;
        case 2: {
            const std::size_t from = At(text);
            text.erase(from, static_cast<std::size_t>(Pick(1, 40)));
            break;
        }
        case 3: {
            const std::size_t from = At(text);
            const std::string copy = text.substr(from, static_cast<std::size_t>(Pick(1, 80)));
            text.insert(At(text), copy);
            break;
        }
        case 4:
            text.resize(At(text));
            break;
        case 5: {
            // Up to 300 opening brackets of one kind, with nothing added to close them.
            const int depth = Pick(1, 300);
            text.insert(At(text),
                        std::string(static_cast<std::size_t>(depth), Pick(0, 1) ? '[' : '{'));
            break;
        }
        default:
            text.insert(At(text), pieces[Pick(0, int(std::size(pieces)) - 1)]);
            break;
        }
    }

    std::mt19937 random_;
};

Json GameState() {
    Json document = fixture::PlayerInfo();
    document["features_override"] = {{"scratch_cards", 1}, {"special_offers", 0}};
    document["settings"] = {{"chat_enabled", 1}, {"music_enabled", 0}, {"left_hand", 1}};
    document["current_game"] = {
        {"location_id", "loc"},
        {"game_mode", 2},
        {"location_data", {{"opponent_id", 7}, {"game_id", "snooker"}, {"table_id", 1}}}};
    document["current_table"] = {{"id", 1}};
    document["extras"] = {{"first_match_prize", 10}, {"choosed_aim", 1}};
    // The extra pair of braces makes this a list holding one object, while {{"id", 1}} above
    // becomes a plain object. CUE_1 is also the id of the cue that the test puts in the shop.
    document["personalized_cues"] = {{{"id", "CUE_1"}, {"power", 0.125}, {"lvl", 2.5}}};
    document["active_invitations"] = {{{"external", 1}, {"oponent_id", 3}, {"game_id", "pool8"}}};
    return document;
}

const char* const kProfile =
    R"({"user_id":5,"player_info":{"coins":1,"total_won_coins":2,"active_cue":"C",)"
    R"("highest_break":3},"player_cues":["C"],"social":{"social":{"nick":"N\u00e9",)"
    R"("img_url":"u","country":"X"}},"games":{"games":[{"game_id":"snooker","xp":1,"level":1,)"
    R"("user_achievements":[{"id":1}],"stats":{"games_won":1,"games_played":1,)"
    R"("tournaments_won":0,"tournaments_played":0,"daily_won_coins":0}}]}})";
// Irregular even before mutation: \x41 is not a JSON escape, and user_id comes once as a string
// and once as a number.
const char* const kFeed =
    R"([{"user_id":"12","display_name":"Jos\u00e9 \\t\x41","user_uid":"a","country":"PL",)"
    R"("pic":"p"},{"user_id":3,"display_name":"B","user_uid":"b","country":"","pic":""}])";
const char* const kOnline = R"({"online_friends_id":[12,3,"4"]})";
const char* const kTotals =
    R"({"highscores":[{"user_id":12,"total_winnings":500},{"user_id":1,"total_winnings":9}]})";
const char* const kConfig =
    R"({"xp_level_config":{"snooker":[0,100,300]},"features":{"scratch_cards":1},)"
    R"("scratch_cards":{"version":2,"items":[{"quantity":5}]},"coins_bonus_delay":1800})";
const char* const kResults = R"({"xp_gained":10,"xp_gained_opponent":4})";

TEST(ParserFuzz, NoParserFailsOnMutatedMessagesAndEveryGameStateEnds) {
    fixture::SessionHarness h;
    testing::LogCapture capture;
    auto friends = h.Get<core::PlayerFriendsModel>();
    auto shop = h.Get<core::ShopModel>();
    auto cue = std::make_shared<shop::ShopCueItemVO>();
    cue->Id = "CUE_1";
    shop->cueShopItemsModel.Add(cue);
    int results = 0;
    auto c =
        h.Get<core::GameStateResultSignal>()->AddListener([&](const std::string&) { ++results; });

    Mutator mutator(20240611u);
    const std::string gameState = GameState().dump();
    int sent = 0;
    for (int round = 0; round < 150; ++round) {
        // Friends with a game account, so that the online list is read.
        auto known = std::make_shared<core::FriendSocialModel>();
        // The id also occurs in kOnline and kTotals. A new model each round drops whatever earlier
        // messages wrote into the old one.
        known->ID = 12;
        friends->PlayingFriends[12] = known;
        for (int i = 0; i < 10; ++i) {
            h.Dispatch<core::OnLoadGamestateMessageSignal>(mutator.Mutate(gameState));
            ++sent;
            h.ParsePlayerInfo(mutator.Mutate(gameState));
            h.Dispatch<core::OnGetPlayerProfileSignal>(mutator.Mutate(kProfile));
            h.Dispatch<core::ParseSocialFriendsSignal>(
                std::make_shared<const net::JSON>(mutator.Mutate(kFeed)));
            h.Dispatch<core::OnOnlineFriendsSignal>(mutator.Mutate(kOnline));
            h.Dispatch<core::OnFriendsTotalWinnigsSignal>(mutator.Mutate(kTotals));
            h.Dispatch<core::OnLoadConfigMessageSignal>(mutator.Mutate(kConfig));
            h.Dispatch<core::OnGamestateGameResultsSignal>(mutator.Mutate(kResults));
            RegexUnescape(mutator.Mutate(kFeed));
        }
        h.driver.RunFrames(5);
        capture.Clear();
    }
    // 150 rounds of 10 make 1500 game states, so a run that ended without a result, or with two,
    // would show here.
    EXPECT_EQ(results, sent);
    EXPECT_EQ(h.PendingRuns(), 0u);
}

}  // namespace
}  // namespace baize::session
