/*
 * Tests how raw server texts for the configuration, the game results and the games' info turn into
 * signals for the rest of the client. Each test builds its own SessionHarness, listens on the
 * outgoing signal, dispatches the incoming one and compares what came out. The configuration needs
 * frames to get through, so those tests run the driver; the other two kinds are expected within
 * the dispatch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using fixture::SessionHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ConfigAndResults, TheConfigurationReachesItsParsersAtTheEndOfTheNextFrame) {
    SessionHarness h;
    std::vector<std::int64_t> frames;
    std::shared_ptr<const nlohmann::json> tree;
    auto c = h.Get<core::GameConfigResultSignal>()->AddListener(
        [&](std::shared_ptr<const nlohmann::json> t) {
            frames.push_back(h.Frame());
            tree = t;
        });
    h.driver.RunFrame();
    const std::int64_t arrived = h.Frame();
    h.Dispatch<core::OnLoadConfigMessageSignal>(
        R"({"coins_bonus_delay":1800,"features":{"scratch_cards":1},"pool_tables":[]})");
    EXPECT_EQ(h.PendingRuns(), 1u) << "held open meanwhile";
    h.driver.RunFrames(3);
    // If the text arrives in frame 1, the three frames run are 2, 3 and 4, and the tree is due in
    // frame 3. The extra frame would reveal a second hand-over.
    EXPECT_THAT(frames, ElementsAre(arrived + 2))
        << "read at the end of the next frame, handed on at the end of the one after";
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->at("coins_bonus_delay").get<int>(), 1800);
    EXPECT_EQ(tree->at("features").at("scratch_cards").get<int>(), 1);
    EXPECT_EQ(h.PendingRuns(), 0u);
}

TEST(ConfigAndResults, AConfigurationThatCannotBeReadIsLoggedAndHandsNothingOn) {
    SessionHarness h;
    int dispatched = 0;
    auto c = h.Get<core::GameConfigResultSignal>()->AddListener(
        [&](std::shared_ptr<const nlohmann::json>) { ++dispatched; });
    // Empty text, an object cut short, single quotes, a trailing comma, and two values in a row.
    for (const char* text : {"", "{\"coins_bonus_delay\":", "{'a':1}", "[1,]", "{} {}"}) {
        SCOPED_TRACE(text);
        // A new capture for each text, so a message logged for an earlier one cannot satisfy the
        // check.
        testing::LogCapture capture;
        h.Dispatch<core::OnLoadConfigMessageSignal>(text);
        h.driver.RunFrames(3);
        EXPECT_TRUE(
            capture.Contains("OnLoadConfigMessageCommand: the configuration cannot be read"));
    }
    EXPECT_EQ(dispatched, 0);
    // A failed read must also end its pending run, not only a successful one.
    EXPECT_EQ(h.PendingRuns(), 0u);
}

TEST(ConfigAndResults, GameResultsAreReadAsATreeAndUnreadableOnesDropped) {
    SessionHarness h;
    std::vector<int> gained;
    auto c = h.Get<core::ParseGamestateGameResultsSignal>()->AddListener(
        [&](std::shared_ptr<const nlohmann::json> t) {
            gained.push_back(t->at("xp_gained").get<int>());
        });
    h.Dispatch<core::OnGamestateGameResultsSignal>(R"({"xp_gained":35,"xp_gained_opponent":12})");
    EXPECT_THAT(gained, ElementsAre(35));
    testing::LogCapture capture;
    h.Dispatch<core::OnGamestateGameResultsSignal>(R"({"xp_gained":)");
    EXPECT_TRUE(capture.Contains("OnGamestateGameResultsCommand"));
    // Still the single value from the first reply, so the listener was not called for the
    // truncated one.
    EXPECT_THAT(gained, ElementsAre(35));
}

TEST(ConfigAndResults, GamesInfoGoesToTheLobbyAsItArrived) {
    SessionHarness h;
    std::vector<std::string> texts;
    auto c = h.Get<core::GamesInfoResultSignal>()->AddListener(
        [&](const std::string& text) { texts.push_back(text); });
    // The blanks at both ends would be lost if the text were parsed and written out again, so
    // equality shows it is passed on as it came. The empty text is passed on too.
    const std::string text = R"( {"pool8":{"0":5},"snooker":{}} )";
    h.Dispatch<core::OnLoadGamesInfoMessageSignal>(text);
    h.Dispatch<core::OnLoadGamesInfoMessageSignal>(std::string());
    EXPECT_THAT(texts, ElementsAre(text, ""));
}

}  // namespace
}  // namespace baize::session
