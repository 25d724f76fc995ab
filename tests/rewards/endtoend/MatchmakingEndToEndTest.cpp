/*
 * Drives matchmaking by tapping the lobby's own cards, with a peer process as both server and
 * opponent. Helpers log in and tap through game, mode and stake until the search runs; each test
 * then follows one outcome: an opponent and a table, a failure that leads back, or a conceded
 * match whose achievements come before the result screen. The peer's script fixes the outcome in
 * advance, and its printed lines are compared with the client's state so that both ends must
 * agree. Delays are measured on the engine's clock, not by real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/lobby/FindGameSuccessData.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "lobby/LobbyMiddleController.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/matchmaking/PlayersMatchingController.h"
#include "rewards/endtoend/WholeClient.h"
#include "session/LoginHarness.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "table/achievements/AchievementNotifItemController.h"
#include "table/achievements/AchievementNotificationController.h"
#include "table/context/TableContextView.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"

namespace baize::rewards {
namespace {

using core::AppStates;

// The whole client, with the lobby's cards to tap.
class Client : public fixture::WholeClient {
public:
    using fixture::WholeClient::WholeClient;

    // The lobby's current middle content; null without one.
    engine::SceneObject* Content() {
        // The first middle controller met decides, so the loop over controllers never reaches a
        // second one. Its current list may itself be null.
        engine::Scene& scene = engine.GetScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            for (auto* middle :
                 scene.RootAt(i).GetComponentsInChildren<lobby::LobbyMiddleController>()) {
                return middle->CurrentList();
            }
        }
        return nullptr;
    }
    // Clicks the card of the shown content made by the placeholder of that name; false while
    // there is none or it does not take taps yet.
    bool ClickCard(const std::string& name) {
        // Fetched again on each call, because every step of the lobby can replace the content.
        engine::SceneObject* content = Content();
        if (!content) {
            return false;
        }
        for (auto* card : content->GetComponentsInChildren<lobby::CardButtonController>()) {
            // A card that has the name but is not ready is passed over, and the false at the end
            // lets the caller try again on a later frame.
            if (card->Object().Name() == name && card->IsActive().Value() &&
                card->CardButton()->IsInteractable()) {
                card->CardButton()->OnClick().Invoke();
                return true;
            }
        }
        return false;
    }
};

// A guest login against the reference server, whose one-client matchmaking answers the first
// "find_game" with "searching" and the next with an opponent played by the server.
std::string Scenario(const std::string& matchmaking) {
    // `matchmaking` is inserted as text and has to be a complete JSON object. `choosed_aim` 0
    // keeps the player out of the tutorial, so the login ends in the game list.
    return std::string(R"({"http": {"salt": ")") + session::kTestSalt +
           R"("}, "default": {"fixtures": true, "fixture_patch": {"game_state_load":
           {"extras": {"choosed_aim": 0}}}}, "matchmaking": )" +
           matchmaking + "}";
}

// Taps the card as soon as it takes taps.
void Tap(Client& client, const std::string& card, AppStates after) {
    // The condition does the clicking itself: it turns true with the first successful tap, so the
    // wait ends there and the card is tapped once. The second wait makes sure the next card is
    // looked for only in the new state.
    ASSERT_TRUE(client.PumpUntil([&] { return client.ClickCard(card); }, 5)) << card;
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == after; }, 2)) << card;
}

// From the login through the cards to the search for 8-ball at that stake.
void SearchEightBall(Client& client, const std::string& stake, const testing::LogCapture& log) {
    // A failed ASSERT ends only the helper it stands in, so the tests call this inside
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 30))
        << log.Text();
    Tap(client, "EightBall", AppStates::GAME_MODE_SELECT);
    Tap(client, "QuickGame", AppStates::TABLE_SELECT);
    Tap(client, stake, AppStates::MATCHING_PLAYERS);
}

TEST(MatchmakingEndToEnd, CardsLeadToASearchAnOpponentAndTheTableThreeSecondsLater) {
    testing::PeerProcess peer(Scenario(R"({"outcome": "success", "searching": 1,
                     "peer": {"user_id": 7, "name": "Bo", "xp": 2750, "country": "SE"}})"));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_NO_FATAL_FAILURE(SearchEightBall(client, "Stake0", log));

    // One search, and one more 5 s after the "searching" reply.
    ASSERT_TRUE(client.PumpUntil([&] { return peer.HasLine("FIND_GAME 0 pool8 0 searching"); }, 5))
        << log.Text();
    // -1 stands for "not seen yet". The listener is added after the "searching" reply and before
    // the second request is due, so it is in place for the success it has to time.
    double found = -1.0;
    auto success = client.Get<core::FindGameSuccessSignal>()->AddListener(
        [&](const std::shared_ptr<lobby::FindGameSuccessData>&) {
            found = client.engine.GetTime().TimeSeconds();
        });
    ASSERT_TRUE(client.PumpUntil([&] { return found >= 0.0; }, 10)) << log.Text();
    const auto requests = peer.LinesStartingWith("LOGIC 0 find_game ");
    // One request got the "searching" reply and the other the opponent; a third would mean that
    // the search went on after its success.
    ASSERT_EQ(requests.size(), 2u);
    // The request's keys, in this order.
    size_t at = 0;
    // Each search starts where the previous key was found, so a key that comes too early is missed
    // and the check fails. The backslashes belong to the text: the parameters are JSON inside a
    // JSON string, which makes a key look like \"table_id\".
    for (const char* key :
         {"game_id", "table_id", "img_url", "user_name", "country", "keep_alive"}) {
        const size_t next = requests[0].find(std::string("\\\"") + key + "\\\"", at);
        ASSERT_NE(next, std::string::npos) << key << " in " << requests[0];
        at = next;
    }
    // The tapped cards decide these values: "EightBall" becomes pool8 and "Stake0" becomes table
    // 0.
    EXPECT_NE(requests[0].find(R"(\"game_id\":\"pool8\",\"table_id\":0)"), std::string::npos)
        << requests[0];
    EXPECT_NE(requests[0].find(R"(\"keep_alive\":true)"), std::string::npos) << requests[0];

    // The hand-over 3 s after the success.
    double handedOver = -1.0;
    // The condition notes the time on the first look that finds the new state, and the `< 0.0`
    // test keeps a later look from overwriting it.
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            if (client.State() == AppStates::CONNECTING_TO_TABLE && handedOver < 0.0) {
                handedOver = client.engine.GetTime().TimeSeconds();
            }
            return handedOver >= 0.0;
        },
        10))
        << log.Text();
    // The state is sampled between steps of the pump, so the gap cannot be exact; anything from
    // 2.949 to 3.051 s passes.
    EXPECT_NEAR(handedOver - found, 3.0, 0.051);
    auto table = client.Get<core::TableConnectionModel>();
    // The opponent's id, name and xp are those of the script's `peer` entry, carried over by the
    // search result without a profile request for them.
    EXPECT_EQ(table->Location, std::optional<std::string>("T1"));
    EXPECT_EQ(table->OpponentUserID, 7);
    EXPECT_EQ(table->OpponentNick, std::optional<std::string>("Bo"));
    EXPECT_EQ(table->OpponentXp, 2750);
    // Asserted because the optional is dereferenced on the next line.
    ASSERT_TRUE(table->TableConfig.has_value());
    EXPECT_EQ(table->TableConfig->Cost, 10);
    EXPECT_TRUE(peer.HasLine("PAIRED T1 1234 7"));
    // The player's own profile for the game just found.
    EXPECT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 0 get_player_profile "); }, 5));
    // The id in the request has to be 1234, the player, and not 7, the opponent.
    EXPECT_NE(peer.LinesStartingWith("LOGIC 0 get_player_profile ")
                  .at(0)
                  .find(R"(\"user_id\":1234,\"game_id\":\"pool8\")"),
              std::string::npos)
        << peer.LinesStartingWith("LOGIC 0 get_player_profile ").at(0);
    // The table joins the room the server opened, at the player's seat.
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::PLAYING_GAME; }, 20))
        << log.Text();
    EXPECT_TRUE(peer.HasLine("SEAT T1 0 1234"));
}

// Uses "Stake1", so the peer's line also shows that the tapped stake arrives as table 1. A failure
// leads all the way back to the game list, not to the choice of stakes.
TEST(MatchmakingEndToEnd, AFailedSearchGoesBackToTheGameList) {
    testing::PeerProcess peer(Scenario(R"({"outcome": "fail"})"));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_NO_FATAL_FAILURE(SearchEightBall(client, "Stake1", log));
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 5))
        << log.Text();
    EXPECT_TRUE(peer.HasLine("FIND_GAME 0 pool8 1 fail"));
}

// Whether the scene shows an active object with that component, or one named from that start.
template <class C>
bool Shows(engine::Scene& scene) {
    // Only an active object counts, so a closed notice that is merely hidden reads as not shown.
    // After the first hit the || skips further lookups.
    bool shown = false;
    scene.ForEachObject([&](engine::SceneObject& object) {
        shown = shown || (object.GetComponent<C>() && object.ActiveInHierarchy());
    });
    return shown;
}
// Goes by the start of the object's name, so a suffix after "ResultsScreen" does not matter.
bool ShowsTheResultScreen(engine::Scene& scene) {
    bool shown = false;
    scene.ForEachObject([&](engine::SceneObject& object) {
        shown =
            shown || (object.Name().rfind("ResultsScreen", 0) == 0 && object.ActiveInHierarchy());
    });
    return shown;
}

// `achievements` in the script holds one list per seat: seat 0, the player's, gets ids 3 and 5,
// while seat 1 gets an empty list.
TEST(MatchmakingEndToEnd, AchievementsGrantedInTheMatchShowBeforeTheResultScreen) {
    // The server plays the other seat; the player's seat is granted two achievements.
    testing::PeerProcess peer(Scenario(R"({"outcome": "success", "searching": 1,
                     "peer": {"user_id": 7, "name": "Bo", "xp": 2750, "country": "SE"},
                     "room": {"achievements": [[{"id": 3, "level": 2}, {"id": 5, "level": 1}], []]}})"));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_NO_FATAL_FAILURE(SearchEightBall(client, "Stake0", log));
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::PLAYING_GAME; }, 30))
        << log.Text();

    // The player breaks first; at the first move the player concedes.
    inject::Injector* table = nullptr;
    // The type test makes sure that the match's own table is taken and not a table context of
    // another kind.
    client.engine.GetScene().ForEachObject([&](engine::SceneObject& object) {
        auto* view = object.GetComponent<table::TableContextView>();
        if (!table && view && view->GetContext() && view->type == table::TypeOfGame::MULTIPLAYER) {
            table = &view->GetContext()->GetInjector();
        }
    });
    ASSERT_NE(table, nullptr);
    auto model = table->Get<table::TableModel>();
    auto phase = table->Get<table::StateInTable>();
    // Both parts are needed: it may be the player's turn while the table is still in another
    // phase, and the concession is meant for the Move phase.
    ASSERT_TRUE(client.PumpUntil(
        [&] { return model->IsMyTurn() && phase->TableState == table::TableStates::Move; }, 15))
        << log.Text();
    // Taken from the table's injector and dispatched directly, so the test does not have to go
    // through a confirmation window.
    table->Get<core::ConcedeConfirmedSignal>()->Dispatch();
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_RESULTS; }, 15))
        << log.Text();
    // One copy of the output, so that the positions compared below refer to the same list.
    const auto lines = peer.LinesStartingWith("");
    const auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // Has to come before the comparison: a missing line gives -1, which is below every real
    // position and would let EXPECT_LT pass. A missing RESULTS line gives -1 on the right-hand
    // side and fails it.
    ASSERT_GE(at("ACHIEVEMENTS T1 0 2"), 0);
    EXPECT_LT(at("ACHIEVEMENTS T1 0 2"), at("RESULTS T1 7"));
    // Seat 1 was given an empty list, so nothing may be announced for it.
    EXPECT_FALSE(peer.HasLine("ACHIEVEMENTS T1 1"));

    // The notice first, with the result screen not yet there.
    engine::Scene& scene = client.engine.GetScene();
    table::AchievementNotificationController* notice = nullptr;
    // `notice` is cleared on each look, so no pointer from an earlier frame survives. The wait
    // goes on until the notice has items, as it may be visible before its list is filled.
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            notice = nullptr;
            scene.ForEachObject([&](engine::SceneObject& object) {
                auto* controller = object.GetComponent<table::AchievementNotificationController>();
                if (controller && object.ActiveInHierarchy()) {
                    notice = controller;
                }
            });
            return notice &&
                   !notice->Object()
                        .GetComponentsInChildren<table::AchievementNotifItemController>(true)
                        .empty();
        },
        5))
        << log.Text();
    EXPECT_EQ(notice->Object()
                  .GetComponentsInChildren<table::AchievementNotifItemController>(true)
                  .size(),
              2u);
    // Checked at once and again after a further second of frames, because a result screen that
    // came late would slip past a single look.
    EXPECT_FALSE(ShowsTheResultScreen(scene));
    client.PumpUntil([] { return false; }, 1.0);
    EXPECT_FALSE(ShowsTheResultScreen(scene)) << "the result screen came while the notice was up";

    // Closing it opens the result screen.
    ASSERT_NE(notice->okButton.Get(), nullptr);
    // This click is what lets the result screen come; the notice may still be closing when it
    // appears, so its disappearance gets a wait of its own.
    notice->okButton->OnClick().Invoke();
    ASSERT_TRUE(client.PumpUntil([&] { return ShowsTheResultScreen(scene); }, 5)) << log.Text();
    EXPECT_TRUE(client.PumpUntil(
        [&] { return !Shows<table::AchievementNotificationController>(scene); }, 3));
}

}  // namespace
}  // namespace baize::rewards
