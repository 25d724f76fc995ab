/*
 * Tests the button that challenges a friend from the ranking: when it is hidden, when a click
 * sends an invitation, and how long it is blocked afterwards. The fixture puts the player and one
 * playing friend in the models; a test builds a row, chooses a game, clicks, and counts the
 * invitations among the sent messages. The button comes back through a tween in the engine, so
 * tests move the driver's time forward to reach that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RequestsClient.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/state/AppStateModel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "session/challenge/FriendChallengeButton.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/LogCapture.h"

namespace baize::session::requests {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// A friend's row in the friends ranking: the button with its text below, set to a friend.
class FriendChallengeButtonTest : public RequestsClient {
protected:
    // The player is 5 and the one playing friend is 42. Other ids, such as the 77 used below, are
    // therefore not found among the playing friends.
    FriendChallengeButtonTest() {
        Get<core::PlayerGamestateModel>()->PlayerSocialModel().ID = 5;
        auto friend42 = std::make_shared<core::FriendSocialModel>();
        friend42->ID = 42;
        friend42->UID = "fb-42";
        friend42->Nickname = "Bo";
        Get<core::PlayerFriendsModel>()->PlayingFriends[42] = friend42;
    }

    // Builds the row completely before running its one frame, because that is when the button is
    // wired to its text and decides whether to show itself. An id set later does not repeat that
    // decision.
    FriendChallengeButton& Row(int friendId) {
        auto& row = engine.GetScene().CreateObject("ChallengeButton");
        row.AddComponent<engine::Button>();
        auto& label = engine.GetScene().CreateObject("Text", &row);
        label.AddComponent<engine::Text>();
        label.AddComponent<shell::VocabularyTextSetter>().SetIDS(FriendChallengeButton::kReadyText);
        // The ranking sets the friend before the button starts.
        auto& button = row.AddComponent<FriendChallengeButton>();
        button.SetUserId(friendId);
        driver.RunFrame();  // started: injected, wired, visibility checked
        return button;
    }
    // Like Text, this reads a member that is wired in the starting frame, so it needs a button
    // returned by Row.
    static bool Interactable(FriendChallengeButton& b) { return b.button->Interactable(); }
    static const std::string& Text(FriendChallengeButton& b) { return b.buttonText->IDS(); }
    void Choose(core::GameTypes game) { Get<core::AppStateModel>()->SetCurrentGame(game); }
    // Counts by message name, so other messages sent over the same connection do not disturb the
    // result.
    std::size_t Invitations() const {
        std::size_t n = 0;
        for (const auto& [name, body] : gamestate->sent) {
            n += name == "invite_oponent" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(FriendChallengeButtonTest, NoFriendAndTheOwnRowAreHiddenForGood) {
    // 0 stands for no friend and 5 is the player's own id; either hides the row when it starts.
    for (int id : {0, 5}) {
        SCOPED_TRACE(id);
        auto& button = Row(id);
        EXPECT_FALSE(button.Object().ActiveSelf());
        button.SetUserId(42);
        EXPECT_FALSE(button.Object().ActiveSelf()) << "nothing shows it again";
    }
    // The same id 42 gives a visible row when it is set before the start.
    EXPECT_TRUE(Row(42).Object().ActiveSelf());
}

TEST_F(FriendChallengeButtonTest, AClickWithoutAChosenGameSendsNothingAndLeavesTheButton) {
    auto& button = Row(42);
    // No game was chosen in this test, and that alone stops the invitation: friend 42 is a valid
    // target.
    button.OnClick();
    EXPECT_EQ(Invitations(), 0u);
    EXPECT_TRUE(Interactable(button));
    EXPECT_EQ(Text(button), FriendChallengeButton::kReadyText);
}

TEST_F(FriendChallengeButtonTest, AFriendWhoDoesNotPlayGetsNoInvitation) {
    testing::LogCapture capture;
    Choose(core::GameTypes::Snooker);
    auto& button = Row(77);
    button.OnClick();
    EXPECT_EQ(Invitations(), 0u);
    EXPECT_TRUE(Interactable(button));
    EXPECT_TRUE(capture.Contains("friend 77 is not among the playing friends"));
}

TEST_F(FriendChallengeButtonTest, AClickInvitesAndBlocksFor15SecondsOfRealTimeAtAnyTimeScale) {
    // At scale 0 game time stands still, so the second round passes only if the block is measured
    // in real time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // The connection is shared by both rounds; without this the second would count two
        // invitations.
        gamestate->sent.clear();
        engine.GetTime().SetTimeScale(scale);
        Choose(core::GameTypes::Billiard9);
        auto& button = Row(42);
        button.button->OnClick().Invoke();
        ASSERT_EQ(Invitations(), 1u);
        // Compares the first 35 characters, up to the comma after the friend's id, and leaves the
        // rest of the message open. Billiard9 is sent as pool9.
        EXPECT_EQ(gamestate->sent.back().second.substr(0, 35),
                  R"({"game_id":"pool9","oponent_id":42,)");
        EXPECT_FALSE(Interactable(button));
        EXPECT_EQ(Text(button), FriendChallengeButton::kSentText);
        // The two runs end at 14.9 s and 15.1 s, just before and just after the 15 s limit.
        driver.RunFor(14.9);
        EXPECT_FALSE(Interactable(button));
        driver.RunFor(0.2);
        EXPECT_TRUE(Interactable(button));
        EXPECT_EQ(Text(button), FriendChallengeButton::kReadyText);
    }
}

TEST_F(FriendChallengeButtonTest, ADestroyedButtonLeavesNoPendingReenable) {
    Choose(core::GameTypes::Snooker);
    auto& button = Row(42);
    // Measured first, as other tweens may be running; the click must add exactly one, the pending
    // return of the button.
    const int before = engine.Tweens().ActiveTweens();
    button.OnClick();
    EXPECT_EQ(engine.Tweens().ActiveTweens(), before + 1);
    engine.GetScene().Destroy(button.Object());
    // Gives the destruction frames to take effect and remove the tween with its button.
    driver.RunFrames(2);
    EXPECT_EQ(engine.Tweens().ActiveTweens(), before);
    // Runs past the 15 s limit, when a tween left behind would have reached for the destroyed
    // button.
    driver.RunFor(16.0);
    EXPECT_EQ(Invitations(), 1u);
}

}  // namespace
}  // namespace baize::session::requests
