/*
 * Checks how an invitation from another player becomes a dialog and how the answer goes back. Show
 * dispatches the invitation signal directly, and the lobby's bound command takes it from there: it
 * looks up or adds the friend, builds the title and waits for a button. Answers end up as text in
 * the recording challenge service. The last test puts the notification queue in front of this path
 * to check its timing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "core/models/PlayerSocialModel.h"
#include "core/state/AppStateModel.h"
#include "lobby/InviteFromOponentNotificationCommand.h"
#include "net/json/JSON.h"
#include "shell/notifications/LobbyNotificationManagerModel.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using core::GameTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Invitation : public LobbyFixture {
protected:
    Invitation() {
        root.assets->AddText("Languages/vocabulary_en_us",
                             "IDS_OK=OK\nIDS_YES=Yes\nIDS_NO=No\n"
                             "IDS_CHALLENGE_INVITE_NOTIFICATION={0} invites you to {1}|short\n");
        Get<shell::IVocabularyService>()->Initialize("en_US");
    }
    std::shared_ptr<shell::InviteFromOponentNotification> Invite(int id, const std::string& name,
                                                                 GameTypes game,
                                                                 const std::string& url = "") {
        auto invite = std::make_shared<shell::InviteFromOponentNotification>();
        invite->OponentId = id;
        invite->OpponentName = name;
        invite->GameType = game;
        invite->OpponentImgUrl = url;
        return invite;
    }
    void Show(const std::shared_ptr<shell::InviteFromOponentNotification>& invite) {
        Get<core::NewNotificationSignal<shell::InviteFromOponentNotification>>()->Dispatch(invite);
    }
    core::PlayerFriendsModel& Friends() { return *Get<core::PlayerFriendsModel>(); }
};

TEST_F(Invitation, AnUnknownFriendIsAddedAndTheAddressLosesItsBackslashes) {
    // The raw string keeps the backslashes as real characters, as in JSON-escaped slashes; the
    // stored address must have plain slashes.
    Show(Invite(12, "Ann", GameTypes::Snooker, R"(https:\/\/img.example\/a.png)"));
    ASSERT_TRUE(Friends().PlayingFriends.contains(12));
    const auto& known = *Friends().PlayingFriends.at(12);
    EXPECT_EQ(known.ID, 12);
    EXPECT_EQ(known.Nickname, std::optional<std::string>("Ann"));
    // The invitation carries no country, so the new record holds an empty string rather than no
    // value.
    EXPECT_EQ(known.Country, std::optional<std::string>(""));
    EXPECT_EQ(known.AvatarURL, std::optional<std::string>("https://img.example/a.png"));
    EXPECT_EQ(DialogTitle(), "Ann invites you to snooker");
}

TEST_F(Invitation, AKnownFriendKeepsItsOwnRecord) {
    auto known = std::make_shared<core::FriendSocialModel>();
    known->ID = 12;
    known->Nickname = "Annie";
    known->Country = "IE";
    Friends().PlayingFriends[12] = known;
    Show(Invite(12, "Ann", GameTypes::Snooker));
    // Compares pointers, so replacing the record with an equal copy would fail too. The title then
    // uses the stored "Annie", not the "Ann" of the invitation.
    EXPECT_EQ(Friends().PlayingFriends.at(12), known);
    EXPECT_EQ(known->Country, std::optional<std::string>("IE"));
    EXPECT_EQ(DialogTitle(), "Annie invites you to snooker");
}

TEST_F(Invitation, ANickIsShownAsTypedEvenWithFormatsAndBars) {
    // The pattern has to be cut at its bar before the nick goes in, or this title would end after
    // "{0}". Text put in for {0} must not be searched for placeholders again either.
    Show(Invite(3, "{0}|x {1}", GameTypes::Snooker));
    EXPECT_EQ(DialogTitle(), "{0}|x {1} invites you to snooker");
}

TEST_F(Invitation, YesAcceptsAndNoDeclinesEachOnce) {
    Show(Invite(12, "Ann", GameTypes::Snooker));
    EXPECT_THAT(DialogButtons(), ElementsAre("RedButton:No", "GreenButton:Yes"));
    // The invitation's command run stays pending while the dialog is open; the answer must release
    // exactly one run.
    const size_t pending = context.GetCommandBinder().PendingRuns();
    ClickDialogButton("Yes");
    // The closing 4 is the numeric value of GameTypes::Snooker, as RecordingChallenges writes it.
    EXPECT_THAT(challenges->sent, ElementsAre("accept 12 4"));
    EXPECT_EQ(context.GetCommandBinder().PendingRuns(), pending - 1);
    Wait(1.0);
    EXPECT_EQ(Stack().Count(), 0);

    Show(Invite(13, "Bob", GameTypes::Snooker));
    ClickDialogButton("No");
    // The first entry is still there just once, so the second dialog did not repeat the earlier
    // answer.
    EXPECT_THAT(challenges->sent, ElementsAre("accept 12 4", "cancel 13 4"));
}

TEST_F(Invitation, OtherGamesAreDroppedWithoutADialogOrAnAnswer) {
    for (GameTypes game : {GameTypes::Billiard8, GameTypes::Billiard9, GameTypes::Undefined}) {
        Show(Invite(12, "Ann", game));
    }
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_THAT(challenges->sent, IsEmpty());
    // The friend list stays empty as well, so the game is checked before the inviter is added.
    EXPECT_TRUE(Friends().PlayingFriends.empty());
}

TEST_F(Invitation, OnlyHttpAndHttpsAddressesAreFetchable) {
    const struct {
        const char* url;
        bool fetched;
    } cases[] = {{"http://a.example/p.png", true},
                 {"HTTPS://a.example/p.png", true},
                 {"file:///etc/passwd", false},
                 {"ftp://a.example/p.png", false},
                 {"//a.example/p.png", false},
                 {"", false},
                 {"https:", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(InviteFromOponentNotificationCommand::IsFetchableAddress(c.url), c.fetched)
            << c.url;
    }
}

TEST_F(Invitation, TheQueueShowsTheSecondFiveSecondsAfterTheFirstCloses) {
    auto queue = std::make_shared<shell::LobbyNotificationManagerModel>();
    // The queue is made by hand here, so the test itself injects it and then calls PostConstruct,
    // in that order, before using it.
    queue->Inject(context.GetInjector());
    queue->PostConstruct();
    GoTo(AppStates::GAME_SELECT);
    queue->EnqueueNotification(Invite(1, "Ann", GameTypes::Snooker));
    queue->EnqueueNotification(Invite(2, "Bob", GameTypes::Snooker));
    // The first dialog is absent at 4.9 seconds and present at 5.1, so the five-second pause
    // applies to it too.
    Wait(4.9);
    EXPECT_EQ(Stack().Count(), 0);
    Wait(0.2);
    ASSERT_EQ(Stack().Count(), 1);
    EXPECT_EQ(DialogTitle(), "Ann invites you to snooker");
    // Ten more seconds, twice the pause, do not bring up the second invitation while the first is
    // open.
    Wait(10.0);
    EXPECT_EQ(DialogTitle(), "Ann invites you to snooker");
    ClickDialogButton("No");
    Wait(1.0);
    ASSERT_EQ(Stack().Count(), 0);
    // Together with the second above this makes 4.8 seconds since the click, still too early. The
    // next 0.4 reach 5.2, and Bob's invitation is up.
    Wait(3.8);
    EXPECT_EQ(Stack().Count(), 0);
    Wait(0.4);
    ASSERT_EQ(Stack().Count(), 1);
    EXPECT_EQ(DialogTitle(), "Bob invites you to snooker");
}

}  // namespace
}  // namespace baize::lobby::testing
