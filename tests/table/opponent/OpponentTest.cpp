/*
 * Checks what the table makes of the opponent's profile, the player's own info and the two ball
 * groups: the cue in use, the match sounds and the bars that show which balls a side has left.
 * OpenWithShop() comes first in these tests, as it fills the shop and opens the table for the
 * chosen game. The tests then dispatch signals or a server message and read the outcome from the
 * table model, the recorded sounds or the bar's sockets. Bars are either put together by hand in
 * AddBar() or built from the real content in BuiltBars().
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "net/json/JSON.h"
#include "table/match/MatchFixture.h"
#include "table/models/EBallType.h"
#include "table/opponent/BallsLeftBarController.h"
#include "table/opponent/OpponentContent.h"
#include "table/opponent/OpponentCueCommands.h"
#include "table/opponent/SocketController.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

// The profile and info signals carry a shared, read-only JSON object, so the tests' text is parsed
// and wrapped here.
std::shared_ptr<const net::JSON> Json(const std::string& text) {
    return std::make_shared<const net::JSON>(net::JSON::Create(text));
}

// Deriving from OnlineTable as well lets the tests use root, table, view and Get() directly, with
// a new table for each test.
class OpponentTest : public ::testing::Test, public OnlineTable {
protected:
    void OpenWithShop(core::RealGameTypes game = core::RealGameTypes::Billiard8,
                      core::GameTypes family = core::GameTypes::Billiard8) {
        // The bonuses differ from each other and from the personal values used below, so a
        // mixed-up field shows. Level 9 is there to prove that the catalogue level is not taken
        // over: without personal values the expected level is 0.
        auto item = std::make_shared<shop::ShopCueItemVO>();
        item->Id = "CUE_7";
        item->PowerBonus = 0.5;
        item->SpinBonus = 0.4;
        item->RulerBonus = 0.25;
        item->Level = 9;
        shop->cueShopItemsModel.Add(item);
        // Bound before Open(), so the table is built with the filled shop at hand.
        root.Injector().BindValue<core::ShopModel>(shop, inject::Scope::CrossContext);
        root.connection->OpponentUserID = kOpponent;
        Open(game, family);
    }

    // A bar of seven sockets beside an avatar.
    BallsLeftBarController& AddBar(bool mine) {
        auto& scene = root.engine.GetScene();
        auto& bar = scene.CreateObject(mine ? "MyBar" : "TheirBar", &view->Object());
        // The bar component and its sockets are in place before the controller is added, because
        // the controller works through them.
        bar.AddComponent<SocketsBarController>();
        for (int i = 0; i < 7; ++i) {
            auto& socket = scene.CreateObject("Socket" + std::to_string(i), &bar);
            auto& image = socket.AddComponent<engine::Image>();
            socket.AddComponent<SocketController>().socketField = engine::Ref<engine::Image>(image);
        }
        auto& controller = bar.AddComponent<BallsLeftBarController>();
        // Tells the controller whose balls to follow. It is set before the first frame runs, so
        // the controller starts with the right side.
        controller.playerSocket = mine;
        Frame();
        return controller;
    }

    // Returns zero-based socket positions, not ball numbers. A hidden socket is a different thing
    // from a bar that is switched off, which Visible() reports.
    static std::vector<int> Hidden(const BallsLeftBarController& bar) {
        std::vector<int> out;
        auto* sockets = bar.Object().GetComponent<SocketsBarController>();
        for (int i = 0; i < sockets->length(); ++i) {
            if (!sockets->At(i)->IsShown()) {
                out.push_back(i);
            }
        }
        return out;
    }
    // Reads the image of the first socket and takes it as the state of the whole bar.
    static bool Visible(const BallsLeftBarController& bar) {
        return bar.Object()
            .GetComponent<SocketsBarController>()
            ->At(0)
            ->socketField.Get()
            ->Enabled();
    }
    static std::string Sprite(const BallsLeftBarController& bar, int index) {
        return bar.Object()
            .GetComponent<SocketsBarController>()
            ->At(index)
            ->socketField.Get()
            ->Sprite();
    }

    // Both bars as the online scene's template builds them.
    std::pair<BallsLeftBarController*, BallsLeftBarController*> BuiltBars() {
        // Registered as a template and then instantiated, so the references inside the bars must
        // survive copying, as they must in the real scene. The bars are found by the names the
        // content gives them.
        auto& bars = root.engine.Templates().Register("Test/Bars", [](engine::SceneObject& r) {
            r.AddRectLayout();
            OpponentContent::AddBallsLeftBar(r, true);
            OpponentContent::AddBallsLeftBar(r, false);
        });
        auto& instance = root.engine.GetScene().Instantiate(bars, &view->Object());
        Frame();
        return {instance.FindChild("PlayerBallsLeft")->GetComponent<BallsLeftBarController>(),
                instance.FindChild("OpponentBallsLeft")->GetComponent<BallsLeftBarController>()};
    }

    std::shared_ptr<core::ShopModel> shop = std::make_shared<core::ShopModel>();
};

TEST_F(OpponentTest, TheOpponentsProfileGivesTheirCueWithItsPersonalLevels) {
    OpenWithShop();
    // Cases that expect no change leave the numbers out. They become zero and are not read, since
    // there is no cue to compare.
    struct Case {
        const char* profile;
        bool changes;
        int level;
        double power, spin, aim;
    };
    const std::string op = std::to_string(kOpponent);
    const std::string me = std::to_string(kMe);
    // Each entry pairs a message with its expected result. Personal values replace the catalogue's
    // as a set, and one that is not a number rejects the whole profile: power "strong" gives no
    // cue, not the catalogue's 0.5. A level of 1e12 does not fit an int and is held at INT_MAX,
    // 2147483647.
    const std::vector<std::pair<std::string, Case>> cases = {
        {"{\"user_id\":" + op + ",\"player_info\":{\"active_cue\":\"CUE_7\"}}",
         {"catalogue bonuses, default level", true, 0, 0.5, 0.4, 0.25}},
        {"{\"user_id\":" + op +
             ",\"player_info\":{\"active_cue\":\"CUE_7\"},\"personalized_cue\":"
             "{\"lvl\":3,\"power\":0.2,\"spin\":0.1,\"aim\":0.3}}",
         {"personal", true, 3, 0.2, 0.1, 0.3}},
        {"{\"user_id\":" + op +
             ",\"player_info\":{\"active_cue\":\"CUE_7\"},\"personalized_cue\":"
             "{\"lvl\":1e12,\"power\":0.2,\"spin\":0.1,\"aim\":0.3}}",
         {"level saturates", true, INT_MAX, 0.2, 0.1, 0.3}},
        {"{\"user_id\":" + me + ",\"player_info\":{\"active_cue\":\"CUE_7\"}}",
         {"another player", false}},
        {"{\"player_info\":{\"active_cue\":\"CUE_7\"}}", {"no user id", false}},
        {"{\"user_id\":" + op + "}", {"no player info", false}},
        {"{\"user_id\":" + op + ",\"player_info\":{}}", {"no active cue", false}},
        {"{\"user_id\":" + op + ",\"player_info\":{\"active_cue\":\"CUE_99\"}}",
         {"not in the catalogue", false}},
        {"{\"user_id\":" + op +
             ",\"player_info\":{\"active_cue\":\"CUE_7\"},\"personalized_cue\":"
             "{\"lvl\":3,\"power\":\"strong\",\"spin\":0.1,\"aim\":0.3}}",
         {"a personal value not a number", false}},
    };
    for (const auto& [text, c] : cases) {
        // Cleared for each case, otherwise a cue left by an earlier one would hide a profile that
        // was wrongly ignored.
        table->OpponentCueID = nullptr;
        Get<core::ParsePlayerProfileSignal>()->Dispatch(Json(text));
        const auto& cue = table->OpponentCueID;
        // Covers both directions: a cue that should have been set and one that should not. The
        // label in the message names the failing case.
        ASSERT_EQ(cue != nullptr, c.changes) << c.profile;
        if (cue) {
            EXPECT_EQ(cue->Id, "CUE_7") << c.profile;
            EXPECT_EQ(cue->Level, c.level) << c.profile;
            EXPECT_DOUBLE_EQ(cue->PowerBonus, c.power) << c.profile;
            EXPECT_DOUBLE_EQ(cue->SpinBonus, c.spin) << c.profile;
            EXPECT_DOUBLE_EQ(cue->RulerBonus, c.aim) << c.profile;
        }
    }
}

TEST_F(OpponentTest, AProfileUpdateAsksForTheOpponentsProfile) {
    OpenWithShop();
    // Opening the table may already have asked for profiles, so the list is emptied to count just
    // the request made here.
    players->profiles.clear();
    // The message body names no user, so the id has to come from the opponent set on the
    // connection.
    Receive("player_profile_updated", "{}");
    EXPECT_EQ(players->profiles, std::vector<int>{kOpponent});
}

TEST_F(OpponentTest, TheOwnInfoChangesTheOwnCueOnlyForACatalogueCue) {
    OpenWithShop();
    std::vector<std::string> changed;
    auto listening = Get<ChangeMyCueSignal>()->AddListener(
        [&](std::shared_ptr<const shop::ShopCueItemVO> item) { changed.push_back(item->Id); });
    // Of these four, one names a cue in the shop. The others have an unknown cue, no active cue or
    // no player info, and must not raise the signal.
    for (const char* info : {R"({"player_info":{"active_cue":"CUE_7"}})",
                             R"({"player_info":{"active_cue":"CUE_404"}})", R"({"player_info":{}})",
                             R"({"coins":3})"}) {
        Get<core::ParsePlayerInfoSignal>()->Dispatch(Json(info));
    }
    EXPECT_EQ(changed, std::vector<std::string>{"CUE_7"});
}

TEST_F(OpponentTest, MatchSoundsFollowTurnsLowTimeResultsAndLevels) {
    OpenWithShop();
    auto names = [this] {
        std::vector<std::string> out;
        for (const auto& played : root.PlayedSounds()) {
            // The start sound belongs to opening the table and not to the signals under test, so
            // it is left out of the list.
            if (played.name != "game_start") {
                out.push_back(played.name);
            }
        }
        return out;
    };
    auto turn = Get<StartTurnSignal>();
    auto lowTime = Get<LowTimeSignal>();
    // Remembers how many sounds came before the test's own, so they can be cut off the front
    // later.
    const auto before = names().size();
    lowTime->Dispatch();
    // The ticking source exists while the warning runs. The start of a turn must clear it.
    EXPECT_NE(root.sounds->LowTimeAudioSource(), nullptr);
    turn->Dispatch(kMe);
    EXPECT_EQ(root.sounds->LowTimeAudioSource(), nullptr);
    Frames(0.2);
    lowTime->Dispatch();
    turn->Dispatch(kMe);
    // The same player again: no turn sound, the low time stopped all the same.
    EXPECT_EQ(root.sounds->LowTimeAudioSource(), nullptr);
    Frames(0.2);
    // A change of player plays the turn sound again, this time for the opponent's turn.
    turn->Dispatch(kOpponent);
    Frames(0.2);
    Get<PlayResultsSoundSignal>()->Dispatch(true);
    Frames(0.2);
    Get<PlayResultsSoundSignal>()->Dispatch(false);
    Frames(0.2);
    Get<PlayLevelUpSoundSignal>()->Dispatch();
    auto all = names();
    std::vector<std::string> played(all.begin() + static_cast<long>(before), all.end());
    // Three turn signals give two "players_turn" entries, because the repeated one for the same
    // player is silent. The two warnings both tick.
    EXPECT_EQ(played,
              (std::vector<std::string>{"time_ticking", "players_turn", "time_ticking",
                                        "players_turn", "victory", "defeat", "player_level_up"}));
    // Covers the sounds from the opening too: full volume, and no shift to the left or right.
    for (const auto& p : root.PlayedSounds()) {
        EXPECT_FLOAT_EQ(p.volume, 1.0f) << p.name;
        EXPECT_FLOAT_EQ(p.pan, 0.0f) << p.name;
    }
}

TEST_F(OpponentTest, EightBallBarsHideThePottedBallsOfTheGroup) {
    OpenWithShop();
    auto& mine = AddBar(true);
    auto& theirs = AddBar(false);
    // Before the groups are known there is nothing to show.
    EXPECT_FALSE(Visible(mine));
    // Socket 0 is the first ball of the group: ball 1 for full, ball 9 for half. Potting 2 and 5
    // therefore hides positions 1 and 4 on one bar, and ball 10 hides position 10 - 9 = 1 on the
    // other.
    root.physics->At(2).underTable = true;
    root.physics->At(5).underTable = true;
    root.physics->At(10).underTable = true;
    table->SetPlayerBalls(EBallType::BALL_TYPE_FULL);
    table->SetOpponentBalls(EBallType::BALL_TYPE_HALF);
    Get<PlayerBallUpdatedSignal>()->Dispatch();
    Get<OpponentBallUpdateSignal>()->Dispatch();
    EXPECT_TRUE(Visible(mine));
    EXPECT_EQ(Hidden(mine), (std::vector<int>{1, 4}));
    EXPECT_EQ(Hidden(theirs), (std::vector<int>{1}));
    EXPECT_EQ(Sprite(mine, 0), "1");
    // The last of the seven half balls: 9 + 6 = 15.
    EXPECT_EQ(Sprite(theirs, 6), "15");
    // A ball back on the table shows again on the next refresh.
    root.physics->At(2).underTable = false;
    // The ball in the signal is not the one that changed. The refresh reads the physics state of
    // the whole group, so ball 2 returns while ball 5, still under the table, stays hidden at
    // position 4.
    Get<BallEliminatedSignal>()->Dispatch(5);
    EXPECT_EQ(Hidden(mine), (std::vector<int>{4}));
    // A rematch refreshes with a full rack.
    root.physics->At(5).underTable = false;
    root.physics->At(10).underTable = false;
    Get<RematchSuccededSignal>()->Dispatch();
    EXPECT_TRUE(Hidden(mine).empty());
    EXPECT_TRUE(Hidden(theirs).empty());
    // Sockets outside the bar change nothing.
    auto* sockets = mine.Object().GetComponent<SocketsBarController>();
    // With seven sockets the valid positions are 0 to 6, so 7, -1 and 9 must be ignored without an
    // error.
    sockets->hideSocket(7);
    sockets->hideSocket(-1);
    sockets->fillSocket(9, "x");
    EXPECT_TRUE(Hidden(mine).empty());
}

TEST_F(OpponentTest, UkBarsCountTheBallsLeftFromTheEnd) {
    OpenWithShop(core::RealGameTypes::Billiard8UK, core::GameTypes::Billiard8UK);
    auto& mine = AddBar(true);
    // Balls of a group look alike here, so the bar shows how many are left and not which. Three of
    // seven are potted, four remain, and the last three positions are hidden whichever balls went
    // down.
    for (int id : {1, 4, 6}) {
        root.physics->At(id).underTable = true;
    }
    table->SetPlayerBalls(EBallType::BALL_TYPE_FULL);
    Get<PlayerBallUpdatedSignal>()->Dispatch();
    EXPECT_EQ(Hidden(mine), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Sprite(mine, 0), "uk_red_big");
    // Changing the group must swap the pictures as well: full is red and half is yellow.
    table->SetPlayerBalls(EBallType::BALL_TYPE_HALF);
    Get<PlayerBallUpdatedSignal>()->Dispatch();
    EXPECT_EQ(Sprite(mine, 0), "uk_yellow_big");
}

TEST_F(OpponentTest, TheBuiltBarsShowTheBallPicturesOfTheirGroup) {
    OpenWithShop(core::RealGameTypes::Billiard8UK, core::GameTypes::Billiard8UK);
    auto [mine, theirs] = BuiltBars();
    ASSERT_EQ(mine->Object().GetComponent<SocketsBarController>()->length(), 7);
    // No update signal is sent by hand here; setting the groups has to be enough to fill the bars.
    table->SetPlayerBalls(EBallType::BALL_TYPE_HALF);
    table->SetOpponentBalls(EBallType::BALL_TYPE_FULL);
    // These paths come from the real content, unlike the plain names that the hand-made bars show.
    // Half uses picture 2 and full uses picture 1.
    EXPECT_EQ(Sprite(*mine, 3), "DynamicTextures/Balls/snooker/2");
    EXPECT_EQ(Sprite(*theirs, 3), "DynamicTextures/Balls/snooker/1");
}

TEST_F(OpponentTest, TheBuiltEightBallBarShowsTheNumberedBalls) {
    OpenWithShop();
    auto* mine = BuiltBars().first;
    table->SetPlayerBalls(EBallType::BALL_TYPE_HALF);
    // The half group runs from 9 at position 0 to 15 at position 6.
    EXPECT_EQ(Sprite(*mine, 0), "DynamicTextures/Balls/9");
    EXPECT_EQ(Sprite(*mine, 6), "DynamicTextures/Balls/15");
}

// Runs the same check for several games, with the exact game and its family as the parameter.
class OtherGameBarTest
    : public OpponentTest,
      public ::testing::WithParamInterface<std::pair<core::RealGameTypes, core::GameTypes>> {};

TEST_P(OtherGameBarTest, BothBarsStayHidden) {
    OpenWithShop(GetParam().first, GetParam().second);
    auto& mine = AddBar(true);
    auto& theirs = AddBar(false);
    // Groups are set and a refresh is forced although these games do not use them, so the bars
    // have every chance to appear and must still stay off.
    table->SetPlayerBalls(EBallType::BALL_TYPE_FULL);
    table->SetOpponentBalls(EBallType::BALL_TYPE_HALF);
    Get<RematchSuccededSignal>()->Dispatch();
    EXPECT_FALSE(Visible(mine));
    EXPECT_FALSE(Visible(theirs));
}

// Neither nine-ball nor snooker divides the balls into two groups, so there is no set of seven to
// show.
INSTANTIATE_TEST_SUITE_P(
    Games, OtherGameBarTest,
    ::testing::Values(std::pair{core::RealGameTypes::Billiard9, core::GameTypes::Billiard9},
                      std::pair{core::RealGameTypes::Snooker, core::GameTypes::Snooker}));

}  // namespace
}  // namespace baize::table::testing
