/*
 * Sends friend lists, online notices and winnings totals as raw JSON text through their signals,
 * then checks the friends model, the player's own social model and the log. Feed delivers a friend
 * list assembled from Friend entries. Add puts a ready model straight into the game-id map, so the
 * online and totals tests need no list first. A separate table checks the escape resolver without
 * a harness.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SessionHarness.h"
#include "session/RegexUnescape.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using fixture::SessionHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The test framework builds a new fixture for each test, so friends and player data set by one
// test are not seen by the next.
class FriendsParsersTest : public ::testing::Test {
protected:
    void Feed(const std::string& text) {
        h.Dispatch<core::ParseSocialFriendsSignal>(std::make_shared<const net::JSON>(text));
    }
    // The user id goes in bare, so the caller supplies its JSON quotes: R"("12")" makes a text id,
    // while 12 makes a number and null a null. The uid also ends the picture address, which lets a
    // test tell the pictures of two friends apart.
    static std::string Friend(const std::string& userId, const std::string& uid,
                              const std::string& name = "Ann") {
        return R"({"user_id":)" + userId + R"(,"display_name":")" + name + R"(","user_uid":")" +
               uid + R"(","country":"PL","pic":"http:\/\/p\/)" + uid + R"("})";
    }
    core::PlayerFriendsModel& Friends() { return *h.Get<core::PlayerFriendsModel>(); }
    // Fills the game-id map alone, not the uid map. The returned pointer shares the stored model,
    // so a test sees what a command changes without looking the friend up again.
    std::shared_ptr<core::FriendSocialModel> Add(int id, std::int64_t winnings = 0) {
        auto model = std::make_shared<core::FriendSocialModel>();
        model->ID = id;
        model->Winnings = winnings;
        Friends().PlayingFriends[id] = model;
        return model;
    }

    SessionHarness h;
};

TEST_F(FriendsParsersTest, OnlyFriendsWithAGameAccountAreAlsoKeptByGameId) {
    struct Case {
        std::string userId;
        bool playing;
    };
    // The first id alone is text that reads wholly as a positive 32-bit number. The same 12
    // without quotes does not count, nor do a leading space, trailing letters, empty text or
    // 99999999999, which is above 2147483647.
    const Case cases[] = {
        {R"("12")", true},   {R"("0")", false}, {R"("-4")", false},
        {"12", false},       {"null", false},   {R"("12abc")", false},
        {R"(" 12")", false}, {R"("")", false},  {R"("99999999999")", false},
    };
    std::string feed = "[";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index makes each uid different. With equal uids the entries would overwrite one
        // another and the size check against the number of cases would fail.
        feed += (i ? "," : "") + Friend(cases[i].userId, "uid" + std::to_string(i));
    }
    Feed(feed + "]");
    ASSERT_EQ(Friends().NotPlayingFriends.size(), std::size(cases));
    EXPECT_EQ(Friends().PlayingFriends.size(), 1u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].userId);
        const auto& model = Friends().NotPlayingFriends.at("uid" + std::to_string(i));
        EXPECT_EQ(model->ID > 0, cases[i].playing);
        // The texts 0 and -4 do read as numbers, so they are left out here and only have to be not
        // above 0. An id that could not be read becomes -1.
        if (!cases[i].playing && cases[i].userId != R"("0")" && cases[i].userId != R"("-4")") {
            EXPECT_EQ(model->ID, -1);
        }
    }
    const auto& playing = Friends().PlayingFriends.at(12);
    EXPECT_EQ(playing, Friends().NotPlayingFriends.at("uid0")) << "one model in both";
    EXPECT_EQ(playing->Nickname, "Ann");
    EXPECT_EQ(playing->UID, "uid0");
    EXPECT_EQ(playing->Country, "PL");
    // The address keeps its escaped slashes as they came, whereas a name has its escapes resolved.
    EXPECT_EQ(playing->AvatarURL, R"(http:\/\/p\/uid0)");
}

// Both friends have game id 7 but different uids. The game-id map has one slot for 7 and ends with
// the second friend, while the uid map holds a and b side by side.
TEST_F(FriendsParsersTest, ALaterFriendWithTheSameIdReplacesTheEarlierAndNothingIsRemoved) {
    Feed("[" + Friend(R"("7")", "a", "First") + "]");
    Feed("[" + Friend(R"("7")", "b", "Second") + "]");
    EXPECT_EQ(Friends().PlayingFriends.at(7)->Nickname, "Second");
    EXPECT_EQ(Friends().NotPlayingFriends.size(), 2u);
}

TEST_F(FriendsParsersTest, NamesHaveTheirEscapesResolved) {
    Feed("[" + Friend(R"("7")", "a", R"(Jos\u00e9 \\o\/ \ud83c\udfb1)") + "]");
    EXPECT_EQ(Friends().PlayingFriends.at(7)->Nickname, "Jos\u00e9 \\o/ \U0001F3B1");
}

TEST_F(FriendsParsersTest, AFeedFailingItsChecksAddsNobody) {
    // The second and third lists open with a friend that is valid alone, and still nobody is
    // added. The whole list therefore has to pass before the first friend is stored.
    for (const std::string& feed :
         {std::string(R"({"friends":[]})"), "[" + Friend(R"("1")", "a") + R"(,{"user_id":"2"}])",
          "[" + Friend(R"("1")", "a") + ",5]",
          std::string(R"([{"display_name":"A","user_uid":3,)"
                      R"("country":"","pic":""}])")}) {
        SCOPED_TRACE(feed);
        // Made anew for each feed, so a line logged for an earlier one cannot satisfy the check
        // for a later one.
        testing::LogCapture capture;
        Feed(feed);
        EXPECT_TRUE(capture.Contains("ParseFriendsCommand"));
    }
    EXPECT_THAT(Friends().NotPlayingFriends, IsEmpty());
    EXPECT_THAT(Friends().PlayingFriends, IsEmpty());
}

TEST(RegexUnescape, ResolvesKnownEscapesAndLeavesMalformedOnesAsText) {
    struct Case {
        const char* text;
        // A std::string rather than a character pointer, because one expected result ends in a
        // zero character and needs its length of 3 spelled out.
        std::string expected;
    };
    const Case cases[] = {
        {R"(plain)", "plain"},
        {R"(a\nb\tc\rd)", "a\nb\tc\rd"},
        {R"(\a\b\e\f\v)", "\a\b\x1B\f\v"},
        {R"(\"quoted\" \\ \/)", "\"quoted\" \\ /"},
        {R"(\u0041\u00e9\u20AC)", "A\u00e9\u20AC"},
        {R"(\x41\x7e)", "A~"},
        {R"(\101\60\0)", std::string("A0\0", 3)},
        {R"(\cA\cz)", "\x01\x1A"},
        {R"(\q\ \.)", "q ."},
        {R"(\ud83c\udfb1)", "\U0001F3B1"},
        // Malformed or cut short: kept as text, nothing read past the end.
        {R"(end\)", "end\\"},
        {R"(\u12)", "\\u12"},
        {R"(\u12G4)", "\\u12G4"},
        {R"(\x4)", "\\x4"},
        {R"(\c)", "\\c"},
        {R"(\c1)", "\\c1"},
        {R"(\ud83c)", "\uFFFD"},
        {R"(\ud83cx)", "\uFFFDx"},
        {R"(\udfb1)", "\uFFFD"},
        {R"(\ud83c\u0041)", "\uFFFDA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RegexUnescape(c.text), c.expected);
    }
}

TEST_F(FriendsParsersTest, OnlineFriendsAreMarkedAmongTheFriendsWithAGameAccount) {
    auto stays = Add(1);
    auto leaves = Add(2);
    leaves->IsLoggedIn.SetValue(true);
    stays->IsLoggedIn.SetValue(true);
    std::vector<bool> staysSeen;
    // Subscribed after both friends were switched on, so the record holds just the changes made by
    // the command.
    auto watch = stays->IsLoggedIn.ValueChanged.Subscribe(
        [&] { staysSeen.push_back(stays->IsLoggedIn.Value()); });
    // Friend 1 is listed and friend 2 appears only as text. Id 3 belongs to no friend and is
    // passed over, and 1.9 adds no further change to the record of friend 1.
    h.Dispatch<core::OnOnlineFriendsSignal>(R"({"online_friends_id":[1, 3, "2", 1.9]})");
    EXPECT_TRUE(stays->IsLoggedIn);
    EXPECT_FALSE(leaves->IsLoggedIn) << "a text id is not a number";
    EXPECT_THAT(staysSeen, ElementsAre(false, true)) << "off for everyone first, then on per id";
}

TEST_F(FriendsParsersTest, OnlineFriendsWithoutFriendsOrWithoutTheListOnlyLog) {
    {
        testing::LogCapture capture;
        // With no friends in the game-id map the text is logged but its content draws no
        // complaint, even though it is not JSON.
        h.Dispatch<core::OnOnlineFriendsSignal>("not even json");
        EXPECT_TRUE(capture.Contains("Friends online: not even json"));
        EXPECT_FALSE(capture.Contains("online_friends_id"));
    }
    auto online = Add(1);
    online->IsLoggedIn.SetValue(true);
    testing::LogCapture capture;
    // Now there is a friend, so the missing list is reported. The check comes before everyone is
    // switched off, otherwise this friend would end up offline.
    h.Dispatch<core::OnOnlineFriendsSignal>(R"({"online":[]})");
    EXPECT_TRUE(capture.Contains("online_friends_id"));
    EXPECT_TRUE(online->IsLoggedIn) << "unchanged";
}

TEST_F(FriendsParsersTest, TotalsSetAFriendsWinningsAndOnlyRaiseTheOwn) {
    int finished = 0;
    auto c = h.Get<core::FinishedParsingTotalWinningsSignal>()->AddListener([&] { ++finished; });
    auto& own = h.Player().PlayerSocialModel();
    own.ID = 10;
    own.Winnings = 500;
    auto other = Add(20, 900);
    // The own total of 300 is below 500 and is ignored, while the friend's falls from 900 to 100.
    // Id 30 is unknown and does not stop the message from being announced as finished.
    h.Dispatch<core::OnFriendsTotalWinnigsSignal>(
        R"({"highscores":[{"user_id":10,"total_winnings":300},{"user_id":20,"total_winnings":100},)"
        R"({"user_id":30,"total_winnings":5}]})");
    EXPECT_EQ(own.Winnings, 500);
    EXPECT_EQ(other->Winnings, 100);
    EXPECT_EQ(finished, 1);
    // 800.7 is above 500, so it is taken, with the fraction cut off.
    h.Dispatch<core::OnFriendsTotalWinnigsSignal>(
        R"({"highscores":[{"user_id":10,"total_winnings":800.7}]})");
    EXPECT_EQ(own.Winnings, 800);
    EXPECT_EQ(finished, 2);
}

TEST_F(FriendsParsersTest, TotalsFailingTheirChecksChangeNothingAndAnnounceNothing) {
    int finished = 0;
    auto c = h.Get<core::FinishedParsingTotalWinningsSignal>()->AddListener([&] { ++finished; });
    auto other = Add(20, 900);
    // In the last text the entry for friend 20 is complete but the one for 21 has no total. The
    // friend keeps 900, so all entries are checked before the first is written.
    for (const char* text :
         {R"({"scores":[]})", R"({"highscores":{}})", "",
          R"({"highscores":[{"user_id":20,"total_winnings":1},{"user_id":21}]})"}) {
        SCOPED_TRACE(text);
        testing::LogCapture capture;
        h.Dispatch<core::OnFriendsTotalWinnigsSignal>(text);
        EXPECT_TRUE(capture.Contains("OnFriendsTotalWinningsCommand"));
    }
    EXPECT_EQ(other->Winnings, 900);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace baize::session
