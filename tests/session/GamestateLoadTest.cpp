/*
 * Sends whole game-state documents through their signal and checks which models change, which
 * signals follow and in which frame. The load is spread over five frames, so Load dispatches the
 * text and then runs that many before a test looks at anything. Listeners set up by the fixture
 * collect results, table and cup offers and counts across all loads of one test. Most documents
 * start from the shared player info and gain the section under test, and CleanUpModel plays the
 * part of a logout where a game has to be offered again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using fixture::SessionHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hands a game message to its signal from a component update, as the connection's poll does.
struct Deliver : engine::Cloneable<Deliver> {
    std::function<void()> send;
    void Update() override {
        if (send) {
            // The function is taken out and the member cleared before the call. The message thus
            // goes out once, and a new one set during the call is not wiped afterwards.
            auto once = std::move(send);
            send = nullptr;
            once();
        }
    }
};

// A component updated after the delivery in the same frame.
struct Watcher : engine::Cloneable<Watcher> {
    // Stays set and runs on each update, unlike the delivery, so the test itself has to pick the
    // frame it wants.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

class GamestateLoadTest : public ::testing::Test {
protected:
    // The listeners go in before any message is sent, so the counts and lists cover each load of
    // the test from the first. They add up over several loads, which is why some tests compare
    // with a value noted earlier.
    GamestateLoadTest() {
        keep += h.Get<core::GameStateResultSignal>()->AddListener(
            [this](const std::string& text) { results.push_back(text); });
        keep += h.Get<core::FeaturesParsedSignal>()->AddListener([this] { ++featuresParsed; });
        keep += h.Get<core::PlayerInfoUpdatedSignal>()->AddListener([this] { ++infoUpdated; });
        keep += h.Get<core::TryReconnectToTableSignal>()->AddListener(
            [this](std::shared_ptr<core::ReconnectToTableVO> vo) { tables.push_back(vo); });
        keep += h.Get<core::ReconnectToTournamentSignal>()->AddListener(
            [this](std::shared_ptr<core::ReconnectToTournamentVO> vo) { cups.push_back(vo); });
    }

    // Sends a game state between frames and runs the five frames of its load.
    void Load(const std::string& text) {
        h.Dispatch<core::OnLoadGamestateMessageSignal>(text);
        h.driver.RunFrames(5);
    }
    // The ordered type writes keys in the order they were added. The test with a faulty setting
    // needs this, since it depends on which keys come before the bad one.
    void Load(const nlohmann::ordered_json& document) { Load(document.dump()); }

    // Mode 0 leads to a regular table, 1 to a cup and 2 to a challenge. The table id 3 and the
    // configuration id 12 differ on purpose, so a test can tell which of them was used as the
    // table.
    static nlohmann::ordered_json CurrentGame(int mode, const std::string& location) {
        nlohmann::ordered_json document = fixture::PlayerInfo();
        document["current_game"] = {
            {"location_id", location},
            {"game_mode", mode},
            {"location_data",
             {{"opponent_id", 77}, {"game_id", "pool8uk"}, {"table_id", 3}, {"config_id", 12}}}};
        return document;
    }

    SessionHarness h;
    // Declared after the harness and so destroyed before it, while the signals it is connected to
    // still exist.
    engine::ConnectionSet keep;
    std::vector<std::string> results;
    std::vector<std::shared_ptr<core::ReconnectToTableVO>> tables;
    std::vector<std::shared_ptr<core::ReconnectToTournamentVO>> cups;
    int featuresParsed = 0;
    int infoUpdated = 0;
};

TEST_F(GamestateLoadTest, StepsRunAtTheEndsOfFiveFramesFromTheFrameTheMessageArrivedIn) {
    nlohmann::ordered_json document = CurrentGame(2, "loc-1");
    document["features_override"] = {{"scratch_cards", 1}};
    document["active_invitations"] = {{{"external", 1}, {"oponent_id", 5}}};
    // Spaces and an escaped slash: the result carries the text exactly as it came.
    const std::string text = "  " + document.dump(1) + "\n";
    // Cuts the text at its last brace and adds a note with an escaped slash. Parsing and writing
    // the document again would turn a\/b into a/b and drop the leading spaces, so an equal result
    // shows that the received text itself was handed on.
    const std::string withEscape = text.substr(0, text.rfind('}')) + R"(,"note":"a\/b"})";

    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
        seen.push_back(what + "@" + std::to_string(h.Frame()));
    };
    keep += h.Get<core::FeaturesParsedSignal>()->AddListener([&] { note("features"); });
    keep += h.Get<core::PlayerInfoUpdatedSignal>()->AddListener([&] { note("info"); });
    keep += h.Get<core::TryReconnectToTableSignal>()->AddListener(
        [&](std::shared_ptr<core::ReconnectToTableVO>) { note("reconnect"); });
    keep += h.Get<core::GameStateResultSignal>()->AddListener(
        [&](const std::string&) { note("result"); });

    auto& object = h.engine.GetScene().CreateObject("Connection");
    // The delivery is added before the watcher, and updates run in that order. The other way
    // round, the watcher's note would come before the message and prove nothing about when the
    // first step runs.
    auto& deliver = object.AddComponent<Deliver>();
    auto& watcher = object.AddComponent<Watcher>();
    h.driver.RunFrames(2);
    // The next frame to run, in whose update the message will be sent.
    const std::int64_t n = h.Frame() + 1;
    deliver.send = [&] { h.Dispatch<core::OnLoadGamestateMessageSignal>(withEscape); };
    watcher.onUpdate = [&] {
        if (h.Frame() == n) {
            note("later update");
        }
    };
    // One frame more than the load needs, so a signal that came late or twice would show up in the
    // list.
    h.driver.RunFrames(6);
    auto at = [&](const char* what, std::int64_t frame) {
        return std::string(what) + "@" + std::to_string(frame);
    };
    // The watcher's note stands before the features although both belong to frame n, so the first
    // step waits until the updates of that frame are over. Frame n+3 has no entry because none of
    // the signals watched here is sent in it.
    EXPECT_THAT(seen, ElementsAre(at("later update", n), at("features", n), at("info", n + 1),
                                  at("reconnect", n + 2), at("result", n + 4)));
    ASSERT_EQ(h.invitations->queued.size(), 1u);
    EXPECT_THAT(results, ElementsAre(withEscape));
    EXPECT_EQ(h.PendingRuns(), 0u) << "the command is released";
}

TEST_F(GamestateLoadTest, TwoGameStatesInARowEachRunTheirOwnDocument) {
    auto first = CurrentGame(0, "");
    first["extras"] = {{"first_match_prize", 10}};
    auto second = fixture::PlayerInfo();
    second["extras"] = {{"first_match_prize", 20}};
    h.Dispatch<core::OnLoadGamestateMessageSignal>(first.dump());
    // Puts the two loads one frame apart. After the four frames below, the first has had its five
    // and has given its result, while the second has had four and still owes one.
    h.driver.RunFrame();
    h.Dispatch<core::OnLoadGamestateMessageSignal>(second.dump());
    h.driver.RunFrames(4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(h.Player().ExtrasModel().FirstMatchPrize, 20) << "the later one wrote last";
    h.driver.RunFrame();
    // Each result carries the text of its own message, so the second load did not replace the
    // document of the one still running.
    EXPECT_EQ(results, (std::vector<std::string>{first.dump(), second.dump()}));
    EXPECT_EQ(infoUpdated, 2);
}

TEST_F(GamestateLoadTest, FeatureOverridesReplaceTheEarlierOnesAndOnlyTheNumberOneSwitchesOn) {
    auto features = h.Get<core::FeaturesAvailabilityModel>();
    auto document = fixture::PlayerInfo();
    // Only scratch_cards ends up available: 0 is off, and neither true nor 2 counts as the number
    // one. All four are still recorded as overrides, which the size of 4 shows.
    document["features_override"] = {{"scratch_cards", 1},
                                     {"special_offers", 0},
                                     {"instant_concede", true},
                                     {"shop_tooltip", 2}};
    Load(document);
    EXPECT_EQ(featuresParsed, 1);
    EXPECT_TRUE(features->IsFeatureAvailable(core::FeatureType::SCRATCH_CARDS));
    EXPECT_FALSE(features->IsFeatureAvailable(core::FeatureType::SPECIAL_OFFERS));
    EXPECT_FALSE(features->IsFeatureAvailable(core::FeatureType::INSTANT_CONCEDE));
    EXPECT_FALSE(features->IsFeatureAvailable(core::FeatureType::SHOP_TOOLTIP));
    EXPECT_EQ(features->FeaturesOverrides().size(), 4u);

    Load(fixture::PlayerInfo());
    EXPECT_TRUE(features->FeaturesOverrides().empty()) << "cleared by a game state without them";
    EXPECT_EQ(featuresParsed, 1) << "and not announced";
}

TEST_F(GamestateLoadTest, AnOverrideThatIsNotANumberLeavesNoneSetAndTheLoadGoesOn) {
    testing::LogCapture capture;
    auto document = fixture::PlayerInfo();
    // The valid entry comes first and is still not kept. Overrides are taken all together or not
    // at all, unlike settings, where the values before an error stay.
    document["features_override"] = {{"scratch_cards", 1}, {"special_offers", "on"}};
    Load(document);
    EXPECT_TRUE(h.Get<core::FeaturesAvailabilityModel>()->FeaturesOverrides().empty());
    EXPECT_EQ(featuresParsed, 0);
    EXPECT_TRUE(capture.Contains("features_override.special_offers"));
    EXPECT_EQ(infoUpdated, 1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(GamestateLoadTest, SettingsSetOnlyTheKeysPresentAndDifferencesGoBackOnce) {
    auto settings = h.Get<shell::SettingsModel>();
    auto document = fixture::PlayerInfo();
    // Music alone is named, so the other five flags must keep the values they had before the load.
    document["settings"] = {{"music_enabled", 0}};
    Load(document);
    EXPECT_FALSE(settings->MusicEnabled);
    EXPECT_TRUE(settings->SoundEnabled);
    EXPECT_TRUE(settings->ChatEnabled);
    EXPECT_TRUE(settings->AutoReconnectEnabled);
    EXPECT_FALSE(settings->LeftHand);
    EXPECT_FALSE(settings->WebAiming);
    // The upload is looked for after 2.1 seconds of running rather than straight after the load.
    h.driver.RunFor(2.1);
    EXPECT_THAT(h.service->uploads, ElementsAre("101100")) << "sound first, then music";

    // Equal values change nothing; a fraction above 0 is on.
    document["settings"] = {{"chat_enabled", 1},  {"music_enabled", 0.5},
                            {"sound_enabled", 1}, {"auto_reconnect_enabled", 1},
                            {"left_hand", -1},    {"web_aiming", false}};
    Load(document);
    EXPECT_TRUE(settings->MusicEnabled);
    h.driver.RunFor(2.1);
    // Music's digit, the second, is the only one that differs from the first upload. So -1 for
    // left_hand and false for web_aiming switched nothing on.
    EXPECT_THAT(h.service->uploads, ElementsAre("101100", "111100"));
    // The same document again brings no difference, so no third upload follows.
    Load(document);
    h.driver.RunFor(2.1);
    EXPECT_EQ(h.service->uploads.size(), 2u);
}

TEST_F(GamestateLoadTest, ABadSettingIsLoggedAndTheValuesBeforeItStay) {
    testing::LogCapture capture;
    auto settings = h.Get<shell::SettingsModel>();
    auto document = fixture::PlayerInfo();
    // The keys are read in this order: chat is switched off, music stops the step with its text
    // value, and sound is not reached. What was set before the error is not undone.
    document["settings"] = {{"chat_enabled", 0}, {"music_enabled", "off"}, {"sound_enabled", 0}};
    Load(document);
    EXPECT_TRUE(capture.Contains("OnLoadGamestateMessageCommand parse settings"));
    EXPECT_FALSE(settings->ChatEnabled);
    EXPECT_TRUE(settings->MusicEnabled);
    EXPECT_TRUE(settings->SoundEnabled) << "after the error";
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(GamestateLoadTest, AGameToReturnToIsOfferedOncePerLogin) {
    Load(CurrentGame(2, "loc-9"));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->locationId, "loc-9");
    EXPECT_EQ(tables[0]->opponentId, 77);
    EXPECT_EQ(tables[0]->gameType, core::GameTypes::Billiard8UK);
    EXPECT_EQ(tables[0]->tableID, 3);
    EXPECT_EQ(tables[0]->matchType, core::MatchTypes::Challenge);
    EXPECT_TRUE(h.Player().reconnected);

    // The same game again, with the reconnected flag still set from the first load, brings no
    // second offer.
    Load(CurrentGame(2, "loc-9"));
    EXPECT_EQ(tables.size(), 1u);

    h.Player().CleanUpModel();  // a logout
    Load(CurrentGame(0, "loc-10"));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1]->matchType, core::MatchTypes::Regular);
    EXPECT_THAT(cups, IsEmpty());
}

TEST_F(GamestateLoadTest, NoOfferForAnEmptyLocationOrARunningTableButTheLoginCountsAsHandled) {
    // An empty location gives no offer but still sets the reconnected flag. That is why the next
    // load, which has a usable location, is passed over as well.
    Load(CurrentGame(0, ""));
    EXPECT_THAT(tables, IsEmpty());
    EXPECT_TRUE(h.Player().reconnected);
    Load(CurrentGame(0, "loc-1"));
    EXPECT_THAT(tables, IsEmpty());

    h.Player().CleanUpModel();
    auto table = fixture::PlayerInfo();
    // Having the key is enough: even a null table counts as a running one and uses up the offer
    // for this login.
    table["current_table"] = nullptr;
    Load(table);
    EXPECT_TRUE(h.Player().reconnected);
    Load(CurrentGame(2, "loc-1"));
    EXPECT_THAT(tables, IsEmpty());
}

TEST_F(GamestateLoadTest, ACupGameIsOfferedWithItsConfigurationAsTheTable) {
    Load(CurrentGame(1, "cup-4"));
    ASSERT_EQ(cups.size(), 1u);
    EXPECT_EQ(cups[0]->locationId, "cup-4");
    EXPECT_EQ(cups[0]->gameType, core::GameTypes::Billiard8UK);
    // This is config_id; table_id, which is 3 in the same data, is not used for a cup.
    EXPECT_EQ(cups[0]->tableId, 12);
    EXPECT_THAT(tables, IsEmpty());
}

TEST_F(GamestateLoadTest, AnUnknownGameModeIsOnlyAWarningNamedAsTheServerNamesIt) {
    struct Case {
        int mode;
        const char* line;
    };
    // A mode of 3 is logged as its number, while -1 appears by its name, None.
    for (const Case& c : {Case{3, "ParseReconnectData: unsupported game mode: 3"},
                          Case{-1, "ParseReconnectData: unsupported game mode: None"}}) {
        SCOPED_TRACE(c.mode);
        // The first case sets the reconnected flag even though nothing was offered. Without this
        // reset the second case would be skipped and would log no warning.
        h.Player().CleanUpModel();
        testing::LogCapture capture;
        Load(CurrentGame(c.mode, "loc"));
        EXPECT_TRUE(capture.Contains(c.line));
        EXPECT_TRUE(h.Player().reconnected);
    }
    EXPECT_THAT(tables, IsEmpty());
    EXPECT_THAT(cups, IsEmpty());
}

TEST_F(GamestateLoadTest, ExtrasSetAllFourFlagsWithZeroForAbsentOnes) {
    auto& extras = h.Player().ExtrasModel();
    auto document = fixture::PlayerInfo();
    document["extras"] = {{"mobile_migration_prize_rewarded", 1},
                          {"should_show_warmup_bonus", 1},
                          {"first_match_prize", 250.9},
                          {"choosed_aim", 1}};
    Load(document);
    EXPECT_TRUE(extras.MobileMigrationRewarded);
    EXPECT_TRUE(extras.ShouldShowWarmupBonus);
    EXPECT_EQ(extras.FirstMatchPrize, 250);
    EXPECT_TRUE(extras.ChoosedAim);

    Load(fixture::PlayerInfo());
    EXPECT_TRUE(extras.ChoosedAim) << "no extras: kept";

    // An empty section is not the same as a missing one. With the key present all four values are
    // written, and those it does not name become zero or false.
    document["extras"] = nlohmann::ordered_json::object();
    Load(document);
    EXPECT_FALSE(extras.MobileMigrationRewarded);
    EXPECT_FALSE(extras.ShouldShowWarmupBonus);
    EXPECT_EQ(extras.FirstMatchPrize, 0);
    EXPECT_FALSE(extras.ChoosedAim);
}

TEST_F(GamestateLoadTest, PersonalisedCuesRoundToHundredthsAndLevelsToIntegersTiesToEven) {
    auto shop = h.Get<core::ShopModel>();
    struct Case {
        const char* id;
        nlohmann::ordered_json entry;
        double power, spin, aim;
        int level;
    };
    // A power of 0.125 is 12.5 hundredths and goes to the even 12, giving 0.12, while 0.375 is
    // 37.5 and goes to 38. Levels follow the same rule: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2. These fractions are exact in binary, so they are real ties.
    const Case cases[] = {
        {"CUE_1",
         {{"power", 0.125}, {"spin", 0.375}, {"aim", 0.5}, {"lvl", 2.5}},
         0.12,
         0.38,
         0.5,
         2},
        {"CUE_2", {{"power", 0.3}, {"lvl", 3.5}}, 0.3, 0, 0, 4},
        {"CUE_3", {{"spin", -0.125}, {"lvl", -2.5}}, 0, -0.12, 0, -2},
    };
    auto document = fixture::PlayerInfo();
    document["personalized_cues"] = nlohmann::ordered_json::array();
    for (const auto& c : cases) {
        auto cue = std::make_shared<shop::ShopCueItemVO>();
        cue->Id = c.id;
        // A start value that no case expects. Where a key is absent, as spin is for CUE_2, the
        // expected 0 shows that the bonus was written and not left alone.
        cue->PowerBonus = cue->SpinBonus = cue->RulerBonus = 9;
        shop->cueShopItemsModel.Add(cue);
        auto entry = c.entry;
        entry["id"] = c.id;
        document["personalized_cues"].push_back(entry);
    }
    // One entry names a cue the shop does not have and the next has no id at all. Neither may stop
    // the others or add an item to the shop.
    document["personalized_cues"].push_back({{"id", "CUE_404"}, {"power", 1}});
    document["personalized_cues"].push_back({{"power", 1}});
    Load(document);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto cue = shop->cueShopItemsModel.Get(c.id);
        EXPECT_DOUBLE_EQ(cue->PowerBonus, c.power);
        EXPECT_DOUBLE_EQ(cue->SpinBonus, c.spin);
        EXPECT_DOUBLE_EQ(cue->RulerBonus, c.aim);
        EXPECT_EQ(cue->Level, c.level);
    }
    EXPECT_EQ(shop->cueShopItemsModel.ShopItems().size(), 3u) << "unknown cues are skipped";
}

TEST_F(GamestateLoadTest, OnlyExternalInvitationsAreQueuedInOrder) {
    auto document = fixture::PlayerInfo();
    // Any invitation here with a value other than 0 is external, so 2 is queued as well as 1.
    document["active_invitations"] = {{{"external", 1}, {"oponent_id", 1}},
                                      {{"external", 0}, {"oponent_id", 2}},
                                      {{"external", 2}, {"oponent_id", 3}}};
    Load(document);
    // The queue receives each invitation as compact JSON text with its keys in their first order,
    // not as a parsed object.
    EXPECT_THAT(h.invitations->queued, ElementsAre(R"({"external":1,"oponent_id":1})",
                                                   R"({"external":2,"oponent_id":3})"));
}

TEST(GamestateLoadWithoutLobby, InvitationsWaitForTheLobbysQueueWithAWarning) {
    // Builds its own harness without the lobby, so there is no queue to take the invitation. The
    // load names the entry by its index in the warning and still reaches its result.
    SessionHarness h(false);
    testing::LogCapture capture;
    int results = 0;
    auto c =
        h.Get<core::GameStateResultSignal>()->AddListener([&](const std::string&) { ++results; });
    auto document = fixture::PlayerInfo();
    document["active_invitations"] = {{{"external", 1}, {"oponent_id", 1}}};
    h.Dispatch<core::OnLoadGamestateMessageSignal>(document.dump());
    h.driver.RunFrames(5);
    EXPECT_TRUE(capture.Contains("active_invitations[0]"));
    EXPECT_EQ(results, 1);
}

// Each faulty part is logged and skipped; the steps after it and the result still come.
TEST_F(GamestateLoadTest, AFaultyPartSkipsOnlyItsOwnStep) {
    struct Case {
        const char* name;
        // Damages one part of a healthy document in place, so whatever is logged can be traced to
        // that part alone.
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* logged;
        // False for the faulty player info alone, since a failure in any other part must not hold
        // back the player's update.
        bool infoUpdated;
    };
    const Case cases[] = {
        {"no location data",
         [](auto& d) {
             d["current_game"] = {{"location_id", "x"}, {"game_mode", 0}};
         },
         "current_game.location_data", true},
        {"location data an array",
         [](auto& d) {
             d["current_game"] = {{"location_id", "x"}, {"game_mode", 2}, {"location_data", {1}}};
         },
         "current_game.location_data", true},
        {"no opponent",
         [](auto& d) {
             d["current_game"] = {
                 {"location_id", "x"}, {"game_mode", 2}, {"location_data", {{"table_id", 1}}}};
         },
         "current_game.location_data.opponent_id", true},
        {"settings an array",
         [](auto& d) {
             d["settings"] = {1, 2};
         },
         "OnLoadGamestateMessageCommand parse settings", true},
        {"extras an array", [](auto& d) { d["extras"] = {1}; }, "extras", true},
        {"cues an object",
         [](auto& d) {
             // The JSON library turns a brace list into an object when each element is a pair that
             // starts with a string. The invitations have one more level of braces and so become
             // an array of objects.
             d["personalized_cues"] = {{"id", "CUE_1"}};
         },
         "personalized_cues", true},
        {"invitation without external",
         [](auto& d) {
             d["active_invitations"] = {{{"oponent_id", 1}}};
         },
         "active_invitations[0].external", true},
        {"invitation the queue refuses",
         [](auto& d) {
             // Has external, so it passes the load's own check and reaches the queue, which then
             // refuses it for the missing opponent.
             d["active_invitations"] = {{{"external", 1}}};
         },
         "oponent_id", true},
        {"player info without coins", [](auto& d) { d["player_info"].erase("coins"); },
         "player_info.coins", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the reconnected flag so that each case has its game looked at again. The prize
        // goes back to 0 for a similar reason: a 5 left by an earlier case would pass the check
        // below without the extras step having run.
        h.Player().CleanUpModel();
        h.Player().ExtrasModel().FirstMatchPrize = 0;
        auto document = fixture::PlayerInfo();
        c.spoil(document);
        // Adds extras as a sign that the load went on, unless the case has put its own faulty
        // extras there.
        if (!document.contains("extras")) {
            document["extras"] = {{"first_match_prize", 5}};
        }
        testing::LogCapture capture;
        // The counters run on over all cases, so each case is judged by the difference.
        const int infoBefore = infoUpdated;
        const std::size_t resultsBefore = results.size();
        Load(document);
        EXPECT_TRUE(capture.Contains(c.logged)) << capture.Text();
        EXPECT_EQ(infoUpdated - infoBefore, c.infoUpdated ? 1 : 0);
        EXPECT_EQ(results.size(), resultsBefore + 1);
        if (std::string(c.name) != "extras an array") {
            EXPECT_EQ(h.Player().ExtrasModel().FirstMatchPrize, 5) << "a later step still ran";
        }
    }
    EXPECT_EQ(h.PendingRuns(), 0u);
}

TEST_F(GamestateLoadTest, AGameStateThatIsNotAnObjectStillEndsTheLoad) {
    // The empty text and the reversed braces are not JSON, while the others are JSON without being
    // objects. All five are logged alike and come back unchanged as the result.
    for (const char* text : {"", "null", "[1,2]", "\"text\"", "}{"}) {
        SCOPED_TRACE(text);
        testing::LogCapture capture;
        const std::size_t before = results.size();
        // Naming std::string picks the text overload. A plain character pointer could be converted
        // to the parameter of either one, and the call would be ambiguous.
        Load(std::string(text));
        ASSERT_EQ(results.size(), before + 1);
        EXPECT_EQ(results.back(), text);
        EXPECT_TRUE(capture.Contains("not an object"));
    }
    EXPECT_EQ(infoUpdated, 0);
    EXPECT_EQ(featuresParsed, 0);
    EXPECT_EQ(h.PendingRuns(), 0u);
}

}  // namespace
}  // namespace baize::session
