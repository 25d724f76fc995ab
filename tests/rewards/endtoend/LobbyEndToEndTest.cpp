/*
 * Plays situations of the lobby with the whole client against a peer process acting as the server:
 * a plain login, the return to a running game, a warm-up prize, pushed prizes and invitations, and
 * achievements. The peer's JSON script is built first, because the client is constructed with the
 * login URL that the peer offers. From then on a test pumps frames until a condition holds, and
 * reads the outcome from the client's models, the window stack, the scene and the lines the peer
 * prints. Messages the server sends unasked are pushed into the open connection, after which the
 * test has to pump again before the client can react.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Selectable.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "lobby/LobbyMiddleController.h"
#include "lobby/bonus/BonusWindowController.h"
#include "lobby/bonus/CurrencyController.h"
#include "rewards/endtoend/WholeClient.h"
#include "session/LoginHarness.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"
#include "table/achievements/AchievementNotifItemController.h"
#include "table/achievements/AchievementNotificationController.h"
#include "table/context/TableContextView.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::rewards {
namespace {

using core::AppStates;

// A content that only marks that it was made (the game list's cards come with their own work).
class MarkedContent : public engine::Cloneable<MarkedContent, engine::Component> {};

// The whole client, with the game list under its name until the cards are there.
class Client : public fixture::WholeClient {
public:
    explicit Client(const std::string& webLogin)
        : fixture::WholeClient(webLogin, [](engine::TemplateRegistry& templates) {
              // The name is the lobby's own content folder plus "GameList", so the lobby's usual
              // lookup finds this template and the object it makes carries MarkedContent as proof.
              templates.Register(
                  std::string(lobby::LobbyMiddleController::kContentFolder) + "GameList",
                  [](engine::SceneObject& object) { object.AddComponent<MarkedContent>(); });
          }) {}

    // The lobby's middle content made from the test's game list, if shown.
    bool ShowsTheGameList() {
        // The first controller that has a current list decides the answer, even when that list is
        // not the marked one; controllers without a list are passed over.
        engine::Scene& scene = engine.GetScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            for (auto* middle :
                 scene.RootAt(i).GetComponentsInChildren<lobby::LobbyMiddleController>()) {
                if (auto* content = middle->CurrentList()) {
                    return content->GetComponent<MarkedContent>() != nullptr;
                }
            }
        }
        return false;
    }
};

// A guest login against the reference server whose game state has the given patch; `rooms`
// are the server's table rooms.
std::string Scenario(const std::string& gamestatePatch, const std::string& onLogic = "{}",
                     const std::string& rooms = "{}") {
    // The arguments are spliced in as text, so each must be valid JSON by itself. With the
    // defaults, `rooms` and `on_logic` become empty objects, and the patch ends up under
    // `fixture_patch.game_state_load`.
    return std::string(R"({"http": {"salt": ")") + session::kTestSalt + R"("}, "rooms": )" + rooms +
           R"(, "default": {"fixtures": true, "fixture_patch": {"game_state_load": )" +
           gamestatePatch + R"(}, "on_logic": )" + onLogic + "}}";
}

// The injector of the table the client has open, or none.
inject::Injector* OpenTableInjector(engine::Scene& scene) {
    // The callback cannot stop the walk, so the `!injector` test keeps the first match. A view
    // whose context is not there yet is skipped. The pointer refers into the context and must not
    // be kept beyond the table's life.
    inject::Injector* injector = nullptr;
    scene.ForEachObject([&](engine::SceneObject& object) {
        auto* view = object.GetComponent<table::TableContextView>();
        if (!injector && view && view->GetContext()) {
            injector = &view->GetContext()->GetInjector();
        }
    });
    return injector;
}

// Every line starts with the empty prefix, so this returns the peer's complete output, used as the
// text of failed checks.
std::string AllLines(const testing::PeerProcess& peer) {
    std::string text;
    for (const std::string& line : peer.LinesStartingWith("")) {
        text += line + "\n";
    }
    return text;
}

// The player's figures of the game-state fixture, with 1750 game chips.
constexpr const char* kPlayerInfo1750 =
    R"({"player_info":{"active_cue":"cue_oak","active_table_items":{"active_cloth":"cloth_green","active_frame":"frame_walnut","active_print":"print_none","active_set":"set_classic"},"coins":1750,"gift_points":25,"scratch_cards_amount":3,"tricks":5,"balls_potted":1843,"highest_break":67,"total_play_time":91234,"total_won_coins":48200,"last_coins_bonus_awarded_timestamp":"$now","games_played":343,"last_progressive_bonus_awarded_timestamp":"$now"}})";

// Not yet in the tutorial: the fixture's player chose an aim long ago.
constexpr const char* kNoTutorial = R"({"extras": {"choosed_aim": 0}})";

// Logged in, in the game list, with no window open.
void AtRestInTheGameList(Client& client, const testing::LogCapture& log) {
    // A failed ASSERT leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 30))
        << log.Text();
    auto stack = client.Get<shell::WindowManagerModel>();
    ASSERT_TRUE(client.PumpUntil([&] { return stack->Count() == 0; }, 5));
}

// The server pushes that game message on the game-state connection (the first one).
void Push(testing::PeerProcess& peer, const std::string& name, const std::string& params) {
    // nlohmann reads the outer braces as an object and the two strings as an array, which gives
    // {"logic": [name, params]}. `params` stays a string holding JSON, so dump() escapes its
    // quotes.
    const nlohmann::json action = {{"logic", {name, params}}};
    peer.SendControl("PUSH 0 " + nlohmann::json::array({action}).dump());
    // This line tells that the peer has done its part, not that the client has handled the
    // message; callers pump until a model shows it.
    ASSERT_TRUE(peer.WaitForLine("PUSHED 0"));
}

TEST(LobbyEndToEnd, AFreshLoginReachesTheGameList) {
    testing::PeerProcess peer(Scenario(kNoTutorial));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::GAME_SELECT; }, 30))
        << log.Text();
    // State and content are checked apart, with 2 s more for the content, because the state may
    // change some frames before the list is made.
    EXPECT_TRUE(client.PumpUntil([&] { return client.ShowsTheGameList(); }, 2)) << log.Text();
    // A missing template would be named in the log, so the absence of these texts shows that the
    // lobby scene was found and that the login panel's path never came up.
    EXPECT_FALSE(log.Contains("template not found: Prefabs/Lobby/LobbyScene"));
    EXPECT_FALSE(log.Contains("Prefabs/Lobby/Content/LoginPanel"));
}

TEST(LobbyEndToEnd, ARunningGameWithAutoReconnectGoesBackToItsTable) {
    // The guest (1234) sits at side 1 of a snooker table the room plays for the opponent; the
    // game is at move 9 with the guest to move, some balls potted.
    const nlohmann::json running = {{"move", 9},
                                    {"turn", 1},
                                    {"balls",
                                     {{{"x", -0.41}, {"y", 0.12}, {"on_table", 1}},
                                      {{"x", 0.25}, {"y", -0.18}, {"on_table", 1}},
                                      {{"under_table", 1}},
                                      {{"x", 0.33}, {"y", 0.07}, {"on_table", 1}}}}};
    // Seats are listed by side: 4321 at side 0 and 1234 at side 1. `peer_seat` 0 hands 4321 to the
    // server, and `turn` 1 in the running game is therefore the guest's.
    const nlohmann::json rooms = {
        {"T1",
         {{"game", "snooker"}, {"seats", {4321, 1234}}, {"peer_seat", 0}, {"running", running}}}};
    // The pieces have to agree: `location_id` is the key "T1" of the rooms above, and
    // `opponent_id` is the player in the other seat. The second argument lets the peer answer the
    // request for the opponent's profile.
    testing::PeerProcess peer(Scenario(
        R"({"extras": {"choosed_aim": 0}, "settings": {"auto_reconnect_enabled": 1},
            "current_game": {"location_id": "T1", "game_mode": 0,
                             "location_data": {"opponent_id": 4321, "game_id": "snooker",
                                               "table_id": 1}}})",
        R"({"get_player_profile": [{"logic_file": ["get_player_profile", "player_profile"]}]})",
        rooms.dump()));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    // Nothing is tapped here; the login's game state alone has to lead to the table.
    ASSERT_TRUE(
        client.PumpUntil([&] { return client.State() == AppStates::CONNECTING_TO_TABLE; }, 30))
        << log.Text();
    auto table = client.Get<core::TableConnectionModel>();
    // These three values are known from the game state, before any profile has arrived.
    EXPECT_EQ(table->Location, std::optional<std::string>("T1"));
    EXPECT_EQ(table->OpponentUserID, 4321);
    EXPECT_TRUE(table->Reconnect);
    ASSERT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 0 get_player_profile "); }, 5))
        << log.Text();
    // The wait above is asserted, so a request line is there for at(0) to read. It has to name
    // 4321: the opponent's profile is wanted, not the guest's.
    EXPECT_NE(peer.LinesStartingWith("LOGIC 0 get_player_profile ").at(0).find("4321"),
              std::string::npos);
    // The opponent's profile completes the table.
    EXPECT_TRUE(client.PumpUntil([&] { return table->OpponentNick.has_value(); }, 5)) << log.Text();
    EXPECT_EQ(table->OpponentNick, std::optional<std::string>("Bo"));
    EXPECT_EQ(table->OpponentCountry, std::optional<std::string>("SE"));

    // The table scene connects with the ticket for "T1", is sent the running game and plays on.
    ASSERT_TRUE(client.PumpUntil([&] { return client.State() == AppStates::PLAYING_GAME; }, 30))
        << log.Text() << "\n"
        << AllLines(peer);
    // The peer's record tells a return from a new start: seat 1 is taken by 1234, the reconnect
    // data goes out, the rejoin is at side 1 and move 9, and no game_start is sent.
    EXPECT_TRUE(peer.HasLine("SEAT T1 1 1234")) << AllLines(peer);
    EXPECT_TRUE(peer.HasLine("SENT T1 1 table_to_player_after_reconnect_data")) << AllLines(peer);
    EXPECT_TRUE(peer.HasLine("REJOIN T1 1 9")) << AllLines(peer);
    EXPECT_FALSE(peer.HasLine("SENT T1 1 game_start")) << AllLines(peer);
    // The table has an injector of its own, so its model and physics are taken from there and not
    // through `client.Get`.
    inject::Injector* tableInjector = OpenTableInjector(client.engine.GetScene());
    ASSERT_NE(tableInjector, nullptr);
    const auto model = tableInjector->Get<table::TableModel>();
    EXPECT_EQ(model->PlayerSide, 1);
    EXPECT_EQ(model->GameMoveId, 9);
    // Checked for null first, then compared as a whole with the JSON the room was given.
    ASSERT_NE(model->StartingBalls, nullptr);
    EXPECT_EQ(*model->StartingBalls, running["balls"]);
    // The physics holds the running layout, not a new rack.
    const auto layout = tableInjector->Get<table::PhysicsEngine>()->GetBallPositions();
    ASSERT_TRUE(layout.has_value());
    const auto balls = nlohmann::json::parse(*layout).at("balls");
    // Ball 2 is under the table and has no coordinates, so the samples are balls 0 and 3, on
    // either side of it. The tolerance of 1e-6 absorbs rounding on the way through text and
    // physics.
    EXPECT_NEAR(balls.at(0).at("x").get<double>(), -0.41, 1e-6) << *layout;
    EXPECT_NEAR(balls.at(0).at("y").get<double>(), 0.12, 1e-6) << *layout;
    EXPECT_NEAR(balls.at(3).at("x").get<double>(), 0.33, 1e-6) << *layout;
}

// The prize is already in the login's game state, so its window opens without a push. The raw
// string of the claim's answer is closed and reopened around `kPlayerInfo1750`, which patches the
// player's figures into it.
TEST(LobbyEndToEnd, TheWarmupPrizeIsShownInTheGameListAndItsClaimIsSent) {
    testing::PeerProcess peer(Scenario(
        R"({"extras": {"choosed_aim": 0, "should_show_warmup_bonus": 1,
                       "first_match_prize": 250}})",
        R"({"collect_warmup_bonus": [{"logic_file": ["collect_warmup_bonus", "collect_warmup_bonus"],
                                  "patch": )"
        R"()" +
            std::string(kPlayerInfo1750) + R"(}]})"));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    auto stack = client.Get<shell::WindowManagerModel>();
    lobby::BonusWindowController* window = nullptr;
    // `window` is looked up anew on every call, so it holds what the last look at the stack found.
    // The top object is asked for only when the stack is not empty.
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            window = stack->Count() > 0
                         ? stack->TopObject()->GetComponent<lobby::BonusWindowController>()
                         : nullptr;
            return window != nullptr;
        },
        30))
        << log.Text();
    // The window lies over the game list; showing it has not changed the application state.
    EXPECT_EQ(client.State(), AppStates::GAME_SELECT);
    window->OnClaimButtonClicked();
    EXPECT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 0 collect_warmup_bonus"); }, 5))
        << log.Text();
    // The answer "Ok" updates the player from its player info.
    auto& inventory = client.Get<core::PlayerGamestateModel>()->PlayerInventoryModel();
    // The request has reached the peer, but its answer has not been applied, so the click alone
    // must not add the prize. The answer then brings 1750, which is 1500 plus the prize of 250.
    EXPECT_EQ(inventory.Gamechips.Value(), 1500);
    EXPECT_TRUE(client.PumpUntil([&] { return inventory.Gamechips.Value() == 1750; }, 5))
        << log.Text();
    // It came in as 1 with the login and has to be down after the claim.
    EXPECT_FALSE(client.Get<core::PlayerGamestateModel>()->ExtrasModel().ShouldShowWarmupBonus);
}

TEST(LobbyEndToEnd, PushedWarmupPrizesAndInvitationsReachThePlayerInTheLobby) {
    testing::PeerProcess peer(Scenario(kNoTutorial));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    // This login carries no prize, so the pushes below start from a lobby with nothing open.
    ASSERT_NO_FATAL_FAILURE(AtRestInTheGameList(client, log));
    auto stack = client.Get<shell::WindowManagerModel>();

    // A warm-up prize granted while in the game list shows at the next choice.
    ASSERT_NO_FATAL_FAILURE(Push(peer, "bonus_warmup_granted", R"({"first_match_prize": 100})"));
    // Without this wait the game could be chosen before the client has read the pushed message,
    // and the choice would find no prize.
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            return client.Get<core::PlayerGamestateModel>()->ExtrasModel().ShouldShowWarmupBonus;
        },
        5));
    auto state = client.Get<core::AppStateModel>();
    state->SetCurrentGame(core::GameTypes::Snooker);
    state->FSM().ChangeState(core::AppTransitions::SELECT_GAME);
    lobby::BonusWindowController* window = nullptr;
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            window = stack->Count() > 0
                         ? stack->TopObject()->GetComponent<lobby::BonusWindowController>()
                         : nullptr;
            return window != nullptr;
        },
        5))
        << log.Text();
    EXPECT_EQ(window->award->Value(), "1,000");
    window->OnClaimButtonClicked();
    // The mode list then offers the guest an account; it is declined.
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            // rfind with position 0 is a "starts with" test, so a suffix on the object's name does
            // no harm. A count of 1 also shows that the prize window has gone.
            return stack->Count() == 1 &&
                   stack->TopObject()->Name().rfind("ConvertGuestWindow", 0) == 0;
        },
        5));
    // The invitation waits for a lobby at rest, so no window may be left open before it is pushed.
    client.Get<core::CloseAllWindowsSignal>()->Dispatch();
    ASSERT_TRUE(client.PumpUntil([&] { return stack->Count() == 0; }, 5));

    // A friend's snooker invitation opens its question 5 s after the lobby is at rest.
    ASSERT_NO_FATAL_FAILURE(Push(
        peer, "invite_oponent",
        R"({"oponent_id": 2002, "opponent_uid": "fb-2002", "opponent_name": "Mira", "opponent_img_url": "", "game_id": "snooker", "invitation_id": "inv-9"})"));
    // Gives null both for an empty stack and for a top window without such a button, so it can be
    // polled before the question has opened.
    const auto greenButton = [&]() -> engine::Button* {
        if (stack->Count() == 0) {
            return nullptr;
        }
        for (auto* button : stack->TopObject()->GetComponentsInChildren<engine::Button>(true)) {
            if (button->Object().Name().rfind("GreenButton", 0) == 0) {
                return button;
            }
        }
        return nullptr;
    };
    engine::Button* yes = nullptr;
    // The assignment inside the condition keeps the button that ended the wait. Eight seconds
    // cover the delay of five and leave three for the window to appear.
    ASSERT_TRUE(client.PumpUntil([&] { return (yes = greenButton()) != nullptr; }, 8))
        << log.Text();
    yes->OnClick().Invoke();
    ASSERT_TRUE(client.PumpUntil([&] { return peer.HasLine("LOGIC 0 accept_invite "); }, 5))
        << log.Text();
    const std::string accept = peer.LinesStartingWith("LOGIC 0 accept_invite ").at(0);
    // The answer has to carry the inviter's id and the game from the pushed message.
    EXPECT_NE(accept.find("2002"), std::string::npos) << accept;
    EXPECT_NE(accept.find("snooker"), std::string::npos) << accept;
}

// The notice of achievements waiting, when the scene shows it; else none.
table::AchievementNotificationController* ShownAchievementsNotice(engine::Scene& scene) {
    // Inactive notices are ignored, so null means that none is visible, not that none exists.
    table::AchievementNotificationController* notice = nullptr;
    scene.ForEachObject([&](engine::SceneObject& object) {
        auto* controller = object.GetComponent<table::AchievementNotificationController>();
        if (!notice && controller && object.ActiveInHierarchy()) {
            notice = controller;
        }
    });
    return notice;
}

TEST(LobbyEndToEnd, AchievementsGrantedInTheLobbyOpenTheNoticeAtTheNextChoiceOnce) {
    testing::PeerProcess peer(Scenario(kNoTutorial));
    testing::LogCapture log;
    Client client(peer.WebLoginUrl());
    ASSERT_NO_FATAL_FAILURE(AtRestInTheGameList(client, log));
    auto stack = client.Get<shell::WindowManagerModel>();

    // Both achievements belong to snooker. Pending ones are looked up by game, so the choice below
    // has to be snooker too.
    ASSERT_NO_FATAL_FAILURE(Push(
        peer, "achievements_granted",
        R"({"game_id": "snooker", "user_achievements": [{"id": 3, "level": 2}, {"id": 5, "level": 1}]})"));
    auto pending = client.Get<core::PendingAchievementsModel>();
    ASSERT_TRUE(client.PumpUntil(
        [&] { return pending->HasPendingAchievements(core::GameTypes::Snooker); }, 5))
        << log.Text();
    auto state = client.Get<core::AppStateModel>();
    state->SetCurrentGame(core::GameTypes::Snooker);
    state->FSM().ChangeState(core::AppTransitions::SELECT_GAME);

    // The registered notice, listing both once it has started, from the one signal the match
    // end also uses.
    table::AchievementNotificationController* notice = nullptr;
    // Dereferences `notice`, so it may be called only once that is set; the wait below tests the
    // pointer first and relies on && to stop there.
    const auto items = [&] {
        return notice->Object()
            .GetComponentsInChildren<table::AchievementNotifItemController>(true)
            .size();
    };
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            notice = ShownAchievementsNotice(client.engine.GetScene());
            return notice && items() > 0;
        },
        5))
        << log.Text();
    EXPECT_FALSE(log.Contains("template not found: Prefabs/Table/AchievementsNotification"));
    EXPECT_EQ(items(), 2u);
    // The notices on the window stack.
    const auto stacked = [&] {
        // Counts on the stack, not in the scene, so a second notice opened beneath the first would
        // give 2. Windows without a scene object are skipped.
        int count = 0;
        for (const auto& window : stack->Windows()) {
            engine::SceneObject* object = window->SceneObject();
            if (object && object->GetComponent<table::AchievementNotificationController>()) {
                ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(stacked(), 1);

    // Closing it takes it off the stack and clears the game's list: the next choice shows
    // nothing.
    ASSERT_NE(notice->okButton.Get(), nullptr);
    // The click may lead to the window's destruction, so `notice` is not touched after it; the
    // later checks search the scene afresh.
    notice->okButton->OnClick().Invoke();
    ASSERT_TRUE(client.PumpUntil([&] { return stacked() == 0; }, 5)) << log.Text();
    // The list goes with the window, once its closing is over.
    EXPECT_TRUE(client.PumpUntil(
        [&] { return !pending->HasPendingAchievements(core::GameTypes::Snooker); }, 3));
    EXPECT_EQ(ShownAchievementsNotice(client.engine.GetScene()), nullptr);
    // Going back and choosing again repeats the trigger with snooker still current, so a list that
    // had not been cleared would bring the notice up again.
    state->FSM().ChangeState(core::AppTransitions::GO_BACK);
    state->FSM().ChangeState(core::AppTransitions::SELECT_GAME);
    // Gives an unwanted notice 1.5 s to appear; checked at once, its absence would prove little.
    client.PumpUntil([] { return false; }, 1.5);
    EXPECT_EQ(ShownAchievementsNotice(client.engine.GetScene()), nullptr);
}

}  // namespace
}  // namespace baize::rewards
