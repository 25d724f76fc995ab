/*
 * Checks the exact messages the client's services send over the game-state connection and the
 * reply names they register on it. The recording connection keeps both in order, so a test clears
 * the list it needs and then compares whole entries. The item, challenge and rematch services come
 * from the root injector. The find-game service comes from a LobbyContext, registers its replies
 * when it is first fetched there, and loses its find_game handler when the lobby close signal is
 * sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RequestsClient.h"
#include "core/lobby/FindGameSuccessData.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/models/ScratchModel.h"
#include "core/services/IFindGameService.h"
#include "core/services/IFriendChallengeService.h"
#include "core/services/IItemService.h"
#include "core/services/IRematchService.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/state/AppStateModel.h"
#include "session/services/FindGameService.h"
#include "session/services/GamestateRequest.h"
#include "session/services/ItemService.h"
#include "support/LogCapture.h"

namespace baize::session::requests {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Sent = std::pair<std::string, std::string>;

class RequestServicesTest : public RequestsClient {
protected:
    // The names of `names` that were registered, in registration order.
    std::vector<std::string> RegisteredOf(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        // Walks the registrations and not the wanted names, so the result keeps the real order and
        // shows a name twice if it was registered twice.
        for (const auto& name : gamestate->registered) {
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                out.push_back(name);
            }
        }
        return out;
    }
    // Derives the fields from the id, so 42 gives the UID fb-42 and the picture 42.png. The quotes
    // in the nickname make the body checks cover JSON escaping.
    static std::shared_ptr<core::FriendSocialModel> Friend(int id) {
        auto model = std::make_shared<core::FriendSocialModel>();
        model->ID = id;
        model->UID = "fb-" + std::to_string(id);
        model->AvatarURL = "https://img.example/" + std::to_string(id) + ".png";
        model->Nickname = "Mira \"MK\"";
        return model;
    }
};

TEST_F(RequestServicesTest, EachRequestSendsItsNameAndExactBody) {
    // These values come back in the expected bodies: the picture, name and country in find_game,
    // the stake of 3 as its table_id, and the version 12 in get_scratch_card.
    auto& own = Get<core::PlayerGamestateModel>()->PlayerSocialModel();
    own.AvatarURL = "https://img.example/me.png";
    own.Nickname = "Ola";
    own.Country = "PL";
    Get<core::AppStateModel>()->SetCurrentStake(3);
    Get<core::ScratchModel>()->Version = 12;
    // Must outlive the table below, whose FindGame rows call the service this context binds.
    LobbyContext lobby;
    auto findGame = lobby.GetInjector().Get<core::IFindGameService>();
    const auto friend42 = Friend(42);

    struct Case {
        const char* what;
        std::function<void()> call;
        Sent sent;
    };
    // Bodies are compared as text, so key order, spacing and spelling all count, including
    // oponent_id beside opponent_uid. A request without data sends an empty body, except rematch,
    // which sends the word null.
    const Case cases[] = {
        {"SelectCue",
         [&] { Get<core::IItemService>()->SelectCue("CUE_7"); },
         {"select_cue", R"({"cue_id":"CUE_7"})"}},
        {"UseTrick", [&] { Get<core::IItemService>()->UseTrick(); }, {"use_trick", ""}},
        {"GetScratchCard",
         [&] { Get<core::IItemService>()->GetScratchCard(); },
         {"get_scratch_card", R"({"version":12})"}},
        {"RequestScratchcardCharged",
         [&] { Get<core::IItemService>()->RequestScratchcardCharged(); },
         {"scratch_card_charged", ""}},
        {"RequestScratchcardAward",
         [&] { Get<core::IItemService>()->RequestScratchcardAward(); },
         {"award_scratch_card_prize", ""}},
        {"SendInvitation 9-ball",
         [&] {
             Get<core::IFriendChallengeService>()->SendInvitation(*friend42,
                                                                  core::GameTypes::Billiard9);
         },
         {"invite_oponent",
          R"({"game_id":"pool9","oponent_id":42,"opponent_uid":"fb-42",)"
          R"("opponent_img_url":"https://img.example/42.png","opponent_name":"Mira \"MK\""})"}},
        {"SendInvitation for a game outside the six",
         [&] {
             // A game type without an id does not stop the invitation: it is sent with an empty
             // game_id.
             Get<core::IFriendChallengeService>()->SendInvitation(*friend42,
                                                                  core::GameTypes::Undefined);
         },
         {"invite_oponent",
          R"({"game_id":"","oponent_id":42,"opponent_uid":"fb-42",)"
          R"("opponent_img_url":"https://img.example/42.png","opponent_name":"Mira \"MK\""})"}},
        {"SendChallengeAcceptation",
         [&] {
             Get<core::IFriendChallengeService>()->SendChallengeAcceptation(
                 7, core::GameTypes::Snooker);
         },
         {"accept_invite", R"({"game_id":"snooker","oponent_id":7})"}},
        {"SendChallengeCancelation",
         [&] {
             Get<core::IFriendChallengeService>()->SendChallengeCancelation(
                 7, core::GameTypes::Billiard8UK);
         },
         {"cancel_invite", R"({"game_id":"pool8uk","oponent_id":7})"}},
        {"FindGame",
         [&] { findGame->FindGame("snooker"); },
         {"find_game",
          R"({"game_id":"snooker","table_id":3,"img_url":"https://img.example/me.png",)"
          R"("user_name":"Ola","country":"PL","keep_alive":true})"}},
        {"FindGameExit", [&] { findGame->FindGameExit(); }, {"find_game_exit", ""}},
        {"Rematch", [&] { Get<core::IRematchService>()->Rematch(); }, {"rematch", "null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so the check also fails when a call sends a second message.
        gamestate->sent.clear();
        c.call();
        EXPECT_THAT(gamestate->sent, ElementsAre(c.sent));
    }
}

TEST_F(RequestServicesTest, TheScratchCardAsksWithTheVersionOfTheCurrentSessionsModel) {
    Get<core::ScratchModel>()->Version = 3;
    // Fetched before the session models are bound anew, so the service has to look up the current
    // model when it is called. One that kept the first model would send version 3 instead of 9.
    auto items = Get<core::IItemService>();
    static_cast<core::RootContext*>(inject::Context::FirstContext())->ResetSessionModelsBindings();
    Get<core::ScratchModel>()->Version = 9;
    items->GetScratchCard();
    EXPECT_THAT(gamestate->sent, ElementsAre(Sent{"get_scratch_card", R"({"version":9})"}));
}

TEST_F(RequestServicesTest, ARequestBeforeTheConnectionFirstCameUpIsDroppedWithTheLinkDownLine) {
    testing::LogCapture capture;
    // Made by hand and not bound in the injector, so the connect step in the fixture's constructor
    // did not reach it. Injection alone does not let it send.
    auto items = std::make_shared<ItemService>();
    items->Inject(In());
    items->UseTrick();
    items->SelectCue("CUE_1");
    // Both requests are dropped and not queued; the log line is the trace they leave.
    EXPECT_TRUE(gamestate->sent.empty());
    EXPECT_TRUE(capture.Contains(std::string(kRequestNotConnected)));
}

TEST_F(RequestServicesTest, EveryConnectRegistersTheSameReplyNamesInTheirOrder) {
    const std::vector<std::string> mine = {
        "select_cue",           "use_trick",      "get_scratch_card", "award_scratch_card_prize",
        "scratch_card_charged", "invite_oponent", "accept_invite",    "challenge",
        "cancel_invite"};
    // Leaves out the last name, cancel_invite, which is in the list to prove that it is not
    // registered. If it were, the filter would return nine names instead of these eight.
    const std::vector<std::string> expected(mine.begin(), mine.end() - 1);
    EXPECT_THAT(RegisteredOf(mine), ElementsAreArray(expected));
    // The constructor has already brought the connection up once. Clearing the record lets the
    // second connect be compared alone.
    gamestate->registered.clear();
    gamestate->ComeUp(In());
    EXPECT_THAT(RegisteredOf(mine), ElementsAreArray(expected));
    for (const auto& name : expected) {
        EXPECT_TRUE(gamestate->HasMessageHandler(name)) << name;
    }
    EXPECT_FALSE(gamestate->HasMessageHandler("cancel_invite"));
    EXPECT_FALSE(gamestate->HasMessageHandler("find_game")) << "the lobby registers it";
}

TEST_F(RequestServicesTest, TheLobbysServiceRegistersAtItsFirstUseAndTheCloseDropsOnlyFindGame) {
    std::vector<std::shared_ptr<lobby::FindGameSuccessData>> found;
    auto record = Get<core::FindGameSuccessSignal>()->AddListener(
        [&](std::shared_ptr<lobby::FindGameSuccessData> data) { found.push_back(data); });
    const std::string success =
        R"({"status":"success","opponent_id":7,"location_id":"table.42","opponent_name":"Bo",)"
        R"("opponent_img_url":"","opponent_xp":10,"opponent_country":"SE"})";
    {
        LobbyContext lobby;
        // Creating the lobby's context binds the service but does not build it, so nothing is
        // registered yet.
        EXPECT_FALSE(gamestate->HasMessageHandler("find_game"));
        lobby.GetInjector().Get<core::IFindGameService>();
        // The second fetch returns the same singleton, so find_game is still registered just once.
        lobby.GetInjector().Get<core::IFindGameService>();
        EXPECT_THAT(gamestate->registered,
                    ::testing::IsSupersetOf({"find_game", "game_ended", "game_cancelled"}));
        EXPECT_EQ(
            std::count(gamestate->registered.begin(), gamestate->registered.end(), "find_game"), 1);
        gamestate->Route("find_game", success);
        EXPECT_EQ(found.size(), 1u);
        // Sent while the lobby and its service are still alive; this is what removes the find_game
        // handler.
        Get<core::LobbyCloseSignal>()->Dispatch();
    }
    // The same answer after the close finds no handler, so the count stays at 1. The game_ended
    // and game_cancelled handlers stay registered past the lobby.
    gamestate->Route("find_game", success);
    EXPECT_EQ(found.size(), 1u) << "a late answer is dropped";
    EXPECT_TRUE(gamestate->HasMessageHandler("game_ended"));
    EXPECT_TRUE(gamestate->HasMessageHandler("game_cancelled"));

    // A second close, with no lobby service alive, changes nothing; a new lobby registers again.
    Get<core::LobbyCloseSignal>()->Dispatch();
    LobbyContext again;
    again.GetInjector().Get<core::IFindGameService>();
    gamestate->Route("find_game", success);
    // One answer from the first lobby and one from this one; the answer between them was not
    // counted.
    EXPECT_EQ(found.size(), 2u);
}

}  // namespace
}  // namespace baize::session::requests
