/*
 * Tests the matchmaking screen from the search to the hand-over to the table. Open prepares the
 * 8-ball search and shows the screen, and the helpers then play the server by dispatching its
 * reply signals. The fixture records what comes back: requests sent, progress reports and
 * back-button states. Most tests then advance the clock around two delays, 5 s until a search is
 * repeated and 3 s from a found opponent to the hand-over. The recorders are shared by a whole
 * test, so loops clear them between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/lobby/FindGameSuccessData.h"
#include "core/models/ConfigModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IFindGameService.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SignalVOs.h"
#include "core/state/AppStateModel.h"
#include "engine/ui/Canvas.h"
#include "lobby/cards/CardsFixture.h"
#include "lobby/matchmaking/GamechipFlight.h"
#include "lobby/matchmaking/MatchingLabels.h"
#include "lobby/matchmaking/MatchmakingTemplates.h"
#include "lobby/matchmaking/OnGameCancelledCommand.h"
#include "lobby/matchmaking/PlayerAvatarController.h"
#include "lobby/matchmaking/PlayersMatchingController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using core::AppTransitions;
using core::GameTypes;
using core::MatchingProgress;
using engine::SceneObject;

// Stands in for the search service and writes each call to one list, so tests can check the order
// of searches and exits as well as their number.
class RecordingFindGame : public core::IFindGameService {
public:
    std::vector<std::string> sent;
    void FindGame(const std::string& gameId) override { sent.push_back("find " + gameId); }
    void FindGameExit() override { sent.push_back("exit"); }
};

class MatchmakingScreen : public CardsFixture {
protected:
    MatchmakingScreen() {
        auto& injector = context.GetInjector();
        // Bound before any screen is created, so that the controller gets the recorder.
        injector.BindValue<core::IFindGameService>(findGame, inject::Scope::CrossContext);
        BindIfMissing<core::FindGameSuccessSignal>();
        BindIfMissing<core::FindGameSearchingSignal>();
        BindIfMissing<core::FindGameFailSignal>();
        BindIfMissing<core::OnGameCanceledMessageSignal>();
        MatchmakingTemplates::Register(engine.Templates());
        // These connections are kept in `keep` for the life of the fixture, so reports are
        // recorded even after a screen is gone.
        keep.push_back(Get<core::MatchingProgressSignal>()->AddListener(
            [this](MatchingProgress p) { progress.push_back(p); }));
        keep.push_back(Get<core::SetBackButtonStateSignal>()->AddListener(
            [this](const std::shared_ptr<core::ButtonStateVO>& vo) {
                backButton.push_back(vo->interactable);
            }));
        auto& social = Get<core::PlayerGamestateModel>()->PlayerSocialModel();
        social.ID = 1234;
        social.Nickname = "Ann";
        core::TableConfigData& stake =
            Get<core::ConfigModel>()->TableConfigs[GameTypes::Billiard8].TableConfigs[2];
        // Both amounts are stored at a tenth of their display value: the screen shows 2,000 for
        // the stake and 36,000 for the prize.
        stake.Cost = 200;
        stake.Prize = 3600;
        // A known starting value, so that a test can tell that the screen switched it on.
        device->keepAwake = false;
    }

    // The 8-ball search for stake 2 on the matchmaking screen.
    SceneObject& Open(AppStates state = AppStates::MATCHING_PLAYERS) {
        AppState().SetCurrentGame(GameTypes::Billiard8);
        AppState().SetCurrentStake(2);
        AppState().RealGameType = core::RealGameTypes::Billiard8;
        // The match type is set before the screen exists, because a challenge must not start a
        // search when the screen opens.
        if (state == AppStates::MATCHING_FRIENDS) {
            Get<core::TableConnectionModel>()->MatchType = core::MatchTypes::Challenge;
        }
        // The state comes before the content, in the same order as in the card tests.
        GoTo(state);
        SceneObject& screen = ShowContent("Matchmaking");
        return screen;
    }
    PlayersMatchingController* Controller(SceneObject& screen) {
        return screen.GetComponent<PlayersMatchingController>();
    }
    // The default picture address is neither http nor https, so a test that says nothing about
    // pictures causes no fetch.
    void Success(int user = 7, const std::string& nick = "Bo",
                 const std::string& url = "ftp://pics.example/7.png") {
        auto data = std::make_shared<FindGameSuccessData>();
        data->UserID = user;
        data->Location = "T1";
        data->ImgUrl = url;
        data->Nickname = nick;
        data->Xp = 2750;
        data->Country = "SE";
        Get<core::FindGameSuccessSignal>()->Dispatch(data);
    }
    void Searching() { Get<core::FindGameSearchingSignal>()->Dispatch(); }
    void Cancelled() { Get<core::OnGameCanceledMessageSignal>()->Dispatch(""); }
    // Leaves out the "exit" entries, so that a test can count searches on their own.
    std::vector<std::string> Finds() {
        std::vector<std::string> finds;
        for (const auto& s : findGame->sent) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // "starts with" test.
            if (s.rfind("find ", 0) == 0) {
                finds.push_back(s);
            }
        }
        return finds;
    }
    // Returns an empty string if the controller, the field or its text is missing, and also if the
    // field is hidden. An empty result therefore means that no nick can be seen.
    static std::string Nick(SceneObject& avatar) {
        auto* controller = avatar.GetComponent<PlayerAvatarController>();
        auto* setter = controller ? controller->playerNicknameField.Get() : nullptr;
        auto* text = setter ? setter->GetComponent<engine::Text>() : nullptr;
        return text && setter->Object().ActiveSelf() ? text->GetText() : "";
    }

    std::shared_ptr<RecordingFindGame> findGame = std::make_shared<RecordingFindGame>();
    std::vector<MatchingProgress> progress;
    std::vector<bool> backButton;
    std::vector<engine::Connection> keep;
};

TEST_F(MatchmakingScreen, StartsASearchReportsStartedAndKeepsTheDeviceAwake) {
    SceneObject& screen = Open();
    // One search goes out on opening, with the id "pool8" for 8-ball.
    EXPECT_EQ(findGame->sent, std::vector<std::string>{"find pool8"});
    EXPECT_EQ(progress, std::vector<MatchingProgress>{MatchingProgress::Started});
    EXPECT_TRUE(device->keepAwake);
    // The player's own nick on the player's avatar.
    EXPECT_EQ(Nick(Controller(screen)->UserAvatarController()->Object()), "Ann");
    // The stake in display units.
    bool stakeShown = false;
    // Looks through all texts, inactive ones included, so this shows that the amount was set but
    // not that it can be seen.
    for (auto* text : screen.GetComponentsInChildren<engine::Text>(true)) {
        stakeShown = stakeShown || text->GetText() == "2,000";
    }
    EXPECT_TRUE(stakeShown);
    engine.GetScene().DestroyImmediate(screen);
    EXPECT_FALSE(device->keepAwake);  // the device's own setting again
}

// The counterpart to the test above: the screen restores the value it found and does not simply
// switch the setting off.
TEST_F(MatchmakingScreen, AKeptAwakeDeviceStaysAwakeAfterwards) {
    device->keepAwake = true;
    SceneObject& screen = Open();
    engine.GetScene().DestroyImmediate(screen);
    EXPECT_TRUE(device->keepAwake);
}

// The repeat is driven by the server's reply and not by a fixed period. Each reply allows one more
// request, 5 s later.
TEST_F(MatchmakingScreen, SearchesAgainFiveSecondsAfterEachSearchingReplyOnly) {
    Open();
    driver.RunFor(12.0);
    EXPECT_EQ(Finds().size(), 1u);  // no reply: no new request
    Searching();
    driver.RunFor(4.9);
    EXPECT_EQ(Finds().size(), 1u);
    // 5.1 s after the reply, just past the delay.
    driver.RunFor(0.2);
    EXPECT_EQ(Finds().size(), 2u);
    // Without another reply, twice the delay passes and nothing more is sent.
    driver.RunFor(10.0);
    EXPECT_EQ(Finds().size(), 2u);
}

TEST_F(MatchmakingScreen, BackLeavesTheQueueOnce) {
    Open();
    // Leaves a repeat pending at the moment of going back, so the check after 6 s shows that it
    // was dropped.
    Searching();
    // Changes the state directly; the screen has to notice that and send the exit itself.
    AppState().FSM().ChangeState(AppTransitions::GO_BACK);
    EXPECT_EQ(findGame->sent, (std::vector<std::string>{"find pool8", "exit"}));
    driver.RunFor(6.0);
    EXPECT_EQ(findGame->sent, (std::vector<std::string>{"find pool8", "exit"}));
    EXPECT_EQ(progress.back(), MatchingProgress::Aborted);
}

TEST_F(MatchmakingScreen, FailGoesToTheLobbyAndTheScreenStopsListening) {
    SceneObject& screen = Open();
    Get<core::FindGameFailSignal>()->Dispatch();
    EXPECT_EQ(State(), AppStates::GAME_SELECT);
    EXPECT_EQ(progress.back(), MatchingProgress::Cancelled);
    // The check for the missing controller comes only after a frame has run.
    driver.RunFrame();
    EXPECT_EQ(Controller(screen), nullptr);
    // The controller is gone but the signal still exists. Had the listener stayed, the reply would
    // lead to a second search after 5 s.
    Searching();
    driver.RunFor(6.0);
    EXPECT_EQ(Finds().size(), 1u);
}

TEST_F(MatchmakingScreen, SuccessRevealsAndHandsOverExactlyThreeSecondsLater) {
    SceneObject& screen = Open();
    // Clears what opening the screen may have recorded, so that only the request caused by the
    // success is compared.
    player->gameStates.clear();
    Success();
    EXPECT_EQ(player->gameStates, std::vector<std::string>{"1234 pool8"});
    // The nick is stored at once, while the location and the rest follow with the hand-over.
    EXPECT_EQ(Get<core::TableConnectionModel>()->OpponentNick, std::string("Bo"));
    // The back button is disabled for the time of the reveal and enabled again at the hand-over.
    EXPECT_EQ(backButton, std::vector<bool>{false});
    Success(8, "Cy");  // a second success is not listened to
    driver.RunFor(2.9);
    EXPECT_EQ(State(), AppStates::MATCHING_PLAYERS);
    auto& table = *Get<core::TableConnectionModel>();
    // Still empty at 2.9 s, which shows that the connection data is not written early.
    EXPECT_EQ(table.Location, std::nullopt);
    // Brings the clock to 3.05 s, just past the hand-over.
    driver.RunFor(0.15);
    EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE);
    // User 7 is the first opponent. Had the second success been accepted, this would be 8.
    EXPECT_EQ(table.OpponentUserID, 7);
    EXPECT_EQ(table.Location, std::string("T1"));
    EXPECT_EQ(table.OpponentXp, 2750);
    EXPECT_EQ(table.OpponentCountry, std::string("SE"));
    EXPECT_EQ(table.OpponentNick, std::string("Bo"));
    EXPECT_EQ(table.GameType, core::RealGameTypes::Billiard8);
    ASSERT_TRUE(table.TableConfig.has_value());
    EXPECT_EQ(table.TableConfig->Cost, 200);
    EXPECT_EQ(table.MatchType, core::MatchTypes::Regular);
    EXPECT_FALSE(table.Reconnect);
    EXPECT_EQ(table.OpponentAvatarTexture, nullptr);  // not fetched: the template's own
    EXPECT_EQ(progress.back(), MatchingProgress::Success);
    EXPECT_EQ(backButton, (std::vector<bool>{false, true}));
    driver.RunFrame();
    EXPECT_EQ(Controller(screen), nullptr);
}

// The state moves on to connecting without a success first. One that arrives then must change
// nothing, neither the game state request nor the back button.
TEST_F(MatchmakingScreen, ASuccessWhileConnectingIsIgnored) {
    Open();
    AppState().FSM().ChangeState(AppTransitions::CONNECT_TO_TABLE);
    player->gameStates.clear();
    Success();
    EXPECT_TRUE(player->gameStates.empty());
    EXPECT_TRUE(backButton.empty());
}

TEST_F(MatchmakingScreen, AMissingConfigurationIsLoggedAndTheHandOverGoesOn) {
    // Removes the stake that the fixture set up, before the screen opens, so that the lookup for
    // the hand-over finds nothing.
    Get<core::ConfigModel>()->TableConfigs.clear();
    Open();
    ::baize::testing::LogCapture log;
    Success();
    driver.RunFor(3.1);
    EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE);
    // The table configuration stays empty and does not hold a default one, so code that uses it
    // has to check.
    EXPECT_FALSE(Get<core::TableConnectionModel>()->TableConfig.has_value());
    EXPECT_TRUE(log.Contains("no table configuration"));
}

TEST_F(MatchmakingScreen, AFriendMatchSearchesForNothingAndShowsNeitherStakeNorPrize) {
    SceneObject& screen = Open(AppStates::MATCHING_FRIENDS);
    // The opponent is already chosen in a challenge, so nothing is sent. Progress is still
    // reported as started.
    EXPECT_TRUE(findGame->sent.empty());
    EXPECT_EQ(progress, std::vector<MatchingProgress>{MatchingProgress::Started});
    SceneObject* stake = nullptr;
    // Only direct children are looked at, as the stake display sits right under the screen.
    for (size_t i = 0; i < screen.ChildCount(); ++i) {
        if (screen.Child(i).Name() == "Stake") {
            stake = &screen.Child(i);
        }
    }
    ASSERT_NE(stake, nullptr);
    EXPECT_FALSE(stake->ActiveSelf());
    // The prize label must not exist at all, whereas the stake display exists but is inactive.
    EXPECT_TRUE(screen.GetComponentsInChildren<MatchingPrizeLabel>(true).empty());
}

// A cancellation starts a new search in a regular match, wherever the player was, and leads back
// to the lobby in a challenge. The two searches expected are the one from opening and the one
// after the cancellation.
TEST_F(MatchmakingScreen, GameCancelledTable) {
    const struct Case {
        const char* name;
        AppStates at;
        bool found;  // a success came before
        core::MatchTypes match;
        AppStates after;
        size_t finds;  // "find_game" requests in all
    } cases[] = {
        {"during the search", AppStates::MATCHING_PLAYERS, false, core::MatchTypes::Regular,
         AppStates::MATCHING_PLAYERS, 2},
        {"during the reveal", AppStates::MATCHING_PLAYERS, true, core::MatchTypes::Regular,
         AppStates::MATCHING_PLAYERS, 2},
        {"while connecting", AppStates::CONNECTING_TO_TABLE, true, core::MatchTypes::Regular,
         AppStates::MATCHING_PLAYERS, 2},
        {"a challenge", AppStates::MATCHING_FRIENDS, false, core::MatchTypes::Challenge,
         AppStates::GAME_SELECT, 0},
    };
    for (const Case& c : cases) {
        findGame->sent.clear();
        progress.clear();
        backButton.clear();
        // Open sets only the challenge type and never resets it, so every case states its own.
        Get<core::TableConnectionModel>()->MatchType = c.match;
        // The connecting case opens in MATCHING_PLAYERS as well, since it gets to
        // CONNECTING_TO_TABLE through a success and its 3 s.
        SceneObject& screen =
            Open(c.at == AppStates::MATCHING_FRIENDS ? c.at : AppStates::MATCHING_PLAYERS);
        if (c.found) {
            Success();
            if (c.at == AppStates::CONNECTING_TO_TABLE) {
                driver.RunFor(3.1);
                ASSERT_EQ(State(), AppStates::CONNECTING_TO_TABLE) << c.name;
                engine.GetScene().DestroyImmediate(screen);  // the lobby replaces it
            }
        }
        Cancelled();
        // The cancellation only brings the state back here. The second search comes from the new
        // screen, since the old one was destroyed above.
        if (State() == AppStates::MATCHING_PLAYERS && c.at == AppStates::CONNECTING_TO_TABLE) {
            ShowContent("Matchmaking");  // the lobby's new matchmaking content
        }
        EXPECT_EQ(State(), c.after) << c.name;
        // Looks through the whole list and not only at its end, because the repeated search can
        // add reports after the cancellation.
        EXPECT_NE(std::find(progress.begin(), progress.end(), MatchingProgress::Cancelled),
                  progress.end())
            << c.name;
        EXPECT_EQ(Finds().size(), c.finds) << c.name;
        if (c.found && c.at == AppStates::MATCHING_PLAYERS) {
            // The pending hand-over is gone, the back button usable again, and a new success
            // counts.
            EXPECT_EQ(backButton, (std::vector<bool>{false, true})) << c.name;
            // Longer than the 3 s of the first success, so a hand-over left over from it would
            // show up as a change of state.
            driver.RunFor(3.5);
            EXPECT_EQ(State(), AppStates::MATCHING_PLAYERS) << c.name;
            Success(9, "Di");
            driver.RunFor(3.1);
            EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE) << c.name;
            // The new opponent is the one handed over, which shows that nothing of user 7 was
            // kept.
            EXPECT_EQ(Get<core::TableConnectionModel>()->OpponentUserID, 9) << c.name;
        }
        // Clean slate.
        canvas->GetScene().DestroyImmediate(*canvas.Get());
        // The old canvas took its screens with it, so the fixture's canvas is made anew, with the
        // same components as in its constructor, before the next case shows anything on it.
        auto& canvasObject = engine.GetScene().CreateObject("Canvas");
        canvasObject.AddRectLayout();
        canvasObject.AddComponent<engine::Canvas>().Refresh();
        canvas = engine::Ref<SceneObject>(canvasObject);
        BackToLogin();
    }
}

// Follows the reveal along one clock that starts with the success. The steps below add up, so
// changing one run time shifts every later check.
TEST_F(MatchmakingScreen, TheRevealFliesTenChipsPerAvatarAndCountsThePrize) {
    SceneObject& screen = Open();
    Success();
    auto chips = screen.GetComponentsInChildren<AnimationGCController>(true);
    // One chip animation for the player and one for the opponent.
    ASSERT_EQ(chips.size(), 2u);
    driver.RunFor(0.35);  // the prize view's fade
    for (auto* c : chips) {
        EXPECT_EQ(c->LiveChips(), 10);
    }
    auto* label = screen.GetComponentInChildren<MatchingPrizeLabel>(true);
    ASSERT_NE(label, nullptr);
    // The stored prize of 3600 times ten; the label holds the amount already in display units.
    EXPECT_EQ(label->Prize, 36000);
    auto* text = label->GetComponent<engine::Text>();
    driver.RunFor(2.0);  // 2.0 s after the label started: still counting
    EXPECT_NE(text->GetText(), "36,000");
    // 2.15 s after the label started, the count must have landed on the exact amount.
    driver.RunFor(0.15);
    EXPECT_EQ(text->GetText(), "36,000");
    // The last chip leaves 1.8 s after the first and flies at most 1 s, then fades.
    driver.RunFor(1.2);
    // By now 3.7 s have passed since the success, so the hand-over at 3 s is over as well. The
    // chips still finish, as the screen's objects are left in place.
    for (auto* c : chips) {
        EXPECT_EQ(c->LiveChips(), 0);  // each chip destroyed after its fade
    }
    // The label's scale has to be back at 1 once the counting is over.
    EXPECT_NEAR(label->Object().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(MatchmakingScreen, NicksAreShownAsTyped) {
    SceneObject& screen = Open();
    // The player is known at once; the opponent waits until found.
    EXPECT_FALSE(Controller(screen)->UserAvatarController()->waitingAnimation->ActiveSelf());
    EXPECT_TRUE(Controller(screen)->OpponentAvatarController()->waitingAnimation->ActiveSelf());
    EXPECT_EQ(Nick(Controller(screen)->OpponentAvatarController()->Object()), "");
    // This nick contains a placeholder in braces and a bar. It has to appear unchanged, although
    // the field belongs to a vocabulary text setter.
    Success(7, "{0}|x");
    EXPECT_FALSE(Controller(screen)->OpponentAvatarController()->waitingAnimation->ActiveSelf());
    EXPECT_EQ(Nick(Controller(screen)->OpponentAvatarController()->Object()), "{0}|x");
}

TEST_F(MatchmakingScreen, OnlyHttpAvatarAddressesAreFetched) {
    SceneObject& screen = Open();
    ::baize::testing::LogCapture log;
    // The log capture is already in place at this point, as the address is judged while the
    // success is being handled.
    Success(7, "Bo", "file:///etc/passwd");
    EXPECT_TRUE(log.Contains("not http or https"));
    // No texture is set, so the avatar keeps the picture that its template comes with.
    EXPECT_EQ(Controller(screen)->OpponentAvatarController()->ShownTexture(), nullptr);
}

}  // namespace
}  // namespace baize::lobby::testing
