/*
 * Checks how FromJSON turns a JSON object into an invitation, from the keys it reads to the input
 * it refuses. The tests share no state: one reads a complete message, one feeds odd value types
 * through a table of cases, and one removes the required keys one at a time. Refusal means
 * std::invalid_argument, and its text has to name the missing key.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "net/json/JSON.h"
#include "shell/notifications/InviteFromOponentNotification.h"

namespace baize::shell {
namespace {

// The number 2002.9 loses its fraction and becomes 2002, and "snooker" maps to GameTypes::Snooker.
TEST(InviteFromOponentNotificationTest, ReadsTheInvitationKeysAndKeepsTextsAsTheyArrived) {
    const net::JSON json(
        R"({"external":1,"game_id":"snooker","oponent_id":2002.9,"opponent_uid":"fb-2002",)"
        R"("opponent_name":"Mira \"MK\" K\u00e9ssel","opponent_img_url":"https:\/\/img\/2.png",)"
        R"("invitation_id":"inv-17","location_id":"ignored"})");
    const auto n = InviteFromOponentNotification::FromJSON(json);
    EXPECT_EQ(n->OponentId, 2002);
    EXPECT_EQ(n->OpponentUID, "fb-2002");
    // Escape sequences are not decoded, so the expected value is a raw literal with the
    // backslashes still in it.
    EXPECT_EQ(n->OpponentName, R"(Mira \"MK\" K\u00e9ssel)");
    EXPECT_EQ(n->OpponentImgUrl, R"(https:\/\/img\/2.png)");
    EXPECT_EQ(n->GameType, core::GameTypes::Snooker);
    EXPECT_EQ(n->InvitationId, "inv-17");
    // The message does carry a location_id, yet the field stays empty: FromJSON does not take it
    // over.
    EXPECT_EQ(n->LocationId, "");
    EXPECT_EQ(n->ToString(),
              "[InviteFromOponentNotification: OponentId=2002, GameType=Snooker, "
              "InvitationId=inv-17, LocationId=]");
}

TEST(InviteFromOponentNotificationTest, OddValuesReadAsTheMessageReadsThem) {
    struct Case {
        const char* fields;  // besides the fixed texts
        std::int32_t id;
        core::GameTypes game;
        const char* invitation;
    };
    // The number 17 becomes the text "17", true gives the id 0, 1e20 stops at the largest 32-bit
    // value, and null gives an empty text. Unknown and empty game ids both end as Undefined
    // instead of being refused.
    const Case cases[] = {
        {R"("oponent_id":5,"game_id":"pool8","invitation_id":17)", 5, core::GameTypes::Billiard8,
         "17"},
        {R"("oponent_id":true,"game_id":"darts","invitation_id":"a")", 0,
         core::GameTypes::Undefined, "a"},
        {R"("oponent_id":1e20,"game_id":"","invitation_id":null)", 2147483647,
         core::GameTypes::Undefined, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const net::JSON json(std::string("{") + c.fields +
                             R"(,"opponent_uid":"u","opponent_name":"n","opponent_img_url":""})");
        const auto n = InviteFromOponentNotification::FromJSON(json);
        EXPECT_EQ(n->OponentId, c.id);
        EXPECT_EQ(n->GameType, c.game);
        EXPECT_EQ(n->InvitationId, c.invitation);
    }
}

TEST(InviteFromOponentNotificationTest, AMissingKeyOrANonObjectIsRefusedByName) {
    const std::string full =
        R"({"oponent_id":1,"opponent_uid":"u","opponent_name":"n","opponent_img_url":"i",)"
        R"("game_id":"snooker","invitation_id":"v"})";
    for (const char* key : {"oponent_id", "opponent_uid", "opponent_name", "opponent_img_url",
                            "game_id", "invitation_id"}) {
        SCOPED_TRACE(key);
        net::JSON json(full);
        // keys and list run in parallel, so both lose the entry at the same index; erasing from
        // one alone would pair the later keys with the wrong values.
        for (std::size_t i = 0; i < json.keys.size(); ++i) {
            if (json.keys[i] == key) {
                json.keys.erase(json.keys.begin() + static_cast<std::ptrdiff_t>(i));
                json.list.erase(json.list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        try {
            InviteFromOponentNotification::FromJSON(json);
            ADD_FAILURE() << "accepted without " << key;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
    // An array and a default-constructed JSON have no keys to look up and are refused with the
    // same exception type.
    EXPECT_THROW(InviteFromOponentNotification::FromJSON(net::JSON("[1,2]")),
                 std::invalid_argument);
    EXPECT_THROW(InviteFromOponentNotification::FromJSON(net::JSON()), std::invalid_argument);
}

}  // namespace
}  // namespace baize::shell
