/*
 * Feeds JSON messages to FromJson and checks the record that comes back, then checks the lookup
 * that turns a notification code into its name. Apart from one bare array, the messages start from
 * the complete one built by Verdict, and a test overwrites or erases keys in its own copy. The
 * contract under test is all or nothing: a readable message gives a record, while one bad key
 * gives no record and one log line naming that key. The lookup test needs no message and shares no
 * state with the rest.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "table/signals/LogicStatusSignalData.h"
#include "table/signals/NotificationTypesHelper.h"

namespace baize::table {
namespace {

using nlohmann::json;

// A complete verdict with a distinct value per key.
json Verdict() {
    // Built anew on each call and returned by value, so a case can damage its copy without
    // affecting the next one. The two map keys hold arrays where the other keys hold plain
    // integers.
    return json{{"game_id", 3},
                {"game_move_id", 12},
                {"player_balls_0", 1},
                {"player_balls_1", 3},
                {"select_hole", 1},
                {"selected_hole_id", 4},
                {"points_0", 21},
                {"points_break_0", 8},
                {"points_1", 17},
                {"points_break_1", 5},
                {"selected_ball_id", 6},
                {"select_ball", 0},
                {"play_color_ball", 1},
                {"lower_ball_id", 2},
                {"last_move_was_select_ball", 0},
                {"white_in_hand", 1},
                {"event", 20},
                {"event_side", 1},
                {"can_push_out", 0},
                {"push_out", 0},
                {"question", 1},
                {"repeat_shot_locked", 1},
                {"free_ball", 0},
                {"touching_ball_map", {36, 99}},
                {"nominated_ball_id", -1},
                {"final_can_nominate_ball_map", {126}}};
}

TEST(LogicStatusSignalDataTest, ReadsEveryKeyIntoItsField) {
    auto data = LogicStatusSignalData::FromJson(Verdict());
    // Stops the test when there is no record, because the lines below dereference data.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GameId, 3);
    EXPECT_EQ(data->GameMoveId, 12);
    // The message carries plain numbers; 1 and 3 have to arrive as these two enum values.
    EXPECT_EQ(data->PlayerBalls0, EBallType::BALL_TYPE_FULL);
    EXPECT_EQ(data->PlayerBalls1, EBallType::BALL_TYPE_HALF);
    EXPECT_EQ(data->SelectHole, 1);
    EXPECT_EQ(data->SelectedHoleId, 4);
    EXPECT_EQ(data->Player0Points, 21);
    EXPECT_EQ(data->Player0PointsBreak, 8);
    EXPECT_EQ(data->Player1Points, 17);
    EXPECT_EQ(data->Player1PointsBreak, 5);
    EXPECT_EQ(data->SelectedBallId, 6);
    EXPECT_FALSE(data->SelectBall);
    EXPECT_TRUE(data->PlayColorBall);
    EXPECT_EQ(data->LowerBall, 2);
    EXPECT_FALSE(data->LastMoveWasSelectBall);
    EXPECT_TRUE(data->IsWhiteInHand);
    EXPECT_EQ(data->EventID, 20);
    EXPECT_EQ(data->EventSide, 1);
    EXPECT_FALSE(data->CanPushOut);
    EXPECT_FALSE(data->PushOut);
    EXPECT_TRUE(data->Question);
    // Key and field are spelled differently: repeat_shot_locked fills this field.
    EXPECT_TRUE(data->RepeatShortLocked);
    EXPECT_FALSE(data->FreeBall);
    // The message holds {36, 99}. The first element is taken, and the second is neither an error
    // nor combined with it.
    EXPECT_EQ(data->TouchingBallMap, 36);
    // A negative id is an ordinary value here: -1 is stored as it came, not refused.
    EXPECT_EQ(data->NominatedBall, -1);
    EXPECT_EQ(data->CanNominateBallBitMask, 126);
}

// One key to overwrite in the complete message and the flag that should result.
struct FlagCase {
    const char* key;
    int value;
    bool expected;
    // A pointer to member, so that one loop can check a different flag for each row.
    bool LogicStatusSignalData::*field;
};

// Two rules turn integers into flags, and negative values tell them apart. With -1, select_ball
// reads false because it must be above zero, while last_move_was_select_ball reads true because
// anything but zero sets it. Using one rule for both would break one of these rows.
TEST(LogicStatusSignalDataTest, FlagsAreSetAboveZeroAndTheNominationFlagWhenNonZero) {
    const FlagCase cases[] = {
        {"select_ball", 2, true, &LogicStatusSignalData::SelectBall},
        {"select_ball", -1, false, &LogicStatusSignalData::SelectBall},
        {"last_move_was_select_ball", -1, true, &LogicStatusSignalData::LastMoveWasSelectBall},
        {"last_move_was_select_ball", 0, false, &LogicStatusSignalData::LastMoveWasSelectBall},
        {"white_in_hand", -1, false, &LogicStatusSignalData::IsWhiteInHand},
        {"white_in_hand", 5, true, &LogicStatusSignalData::IsWhiteInHand},
        {"free_ball", 1, true, &LogicStatusSignalData::FreeBall},
        {"push_out", -3, false, &LogicStatusSignalData::PushOut},
    };
    for (const auto& c : cases) {
        auto message = Verdict();
        message[c.key] = c.value;
        auto data = LogicStatusSignalData::FromJson(message);
        ASSERT_TRUE(data) << c.key;
        EXPECT_EQ((*data).*(c.field), c.expected) << c.key << " = " << c.value;
    }
}

// One way to spoil a single key of an otherwise complete message.
struct DropCase {
    const char* name;
    const char* key;
    json value;  // null: the key is removed
};

// A bad key must not fall back to a default, since the caller could not tell that from a real
// value. Type and range are both checked: 2147483648 and -2147483649 lie one step outside a 32-bit
// int, and 4294967296 would become 0 if it were simply cut to 32 bits.
TEST(LogicStatusSignalDataTest, AMalformedVerdictGivesNoRecordAndNamesTheKey) {
    const DropCase cases[] = {
        {"missing key", "free_ball", nullptr},
        {"missing array", "touching_ball_map", nullptr},
        {"empty array", "touching_ball_map", json::array()},
        {"array that is a number", "final_can_nominate_ball_map", 126},
        {"array of text", "final_can_nominate_ball_map", json{"126"}},
        {"beyond 32 bits", "points_0", 2147483648LL},
        {"below 32 bits", "event", -2147483649LL},
        {"unsigned beyond 32 bits", "game_id", 4294967296ULL},
        {"text", "game_move_id", "12"},
        {"fraction", "select_hole", 0.5},
        {"boolean", "question", true},
    };
    for (const auto& c : cases) {
        auto message = Verdict();
        if (c.value.is_null()) {
            message.erase(c.key);
        } else {
            message[c.key] = c.value;
        }
        // A new capture for each case, opened after the message is prepared, so the count of one
        // belongs to this call alone.
        baize::testing::LogCapture log;
        EXPECT_FALSE(LogicStatusSignalData::FromJson(message)) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        // The quotes are part of the search, so that push_out is not found inside can_push_out.
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\"")) << c.name << ": " << log.Text();
    }
    // A message that is not an object has no key to blame, so just the single log line is checked.
    baize::testing::LogCapture log;
    EXPECT_FALSE(LogicStatusSignalData::FromJson(json::array()));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The counterpart of the refused values: both ends of the 32-bit range are accepted, and so is
// 4.0, which is a floating-point number in JSON but has no fraction to lose. The 0.5 in the cases
// above is refused.
TEST(LogicStatusSignalDataTest, IntegerLimitsAndWholeFractionsAreRead) {
    auto message = Verdict();
    message["points_0"] = 2147483647;
    message["points_1"] = -2147483648LL;
    message["game_id"] = 4.0;
    auto data = LogicStatusSignalData::FromJson(message);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Player0Points, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // spelled as one negated int literal.
    EXPECT_EQ(data->Player1Points, -2147483647 - 1);
    EXPECT_EQ(data->GameId, 4);
}

// Samples both ends of the code range. 108 is the last code with a name, so 109 checks the upper
// edge, 500 a value far past it and -1 the lower edge. Codes outside the range are legal input and
// must not index past the names.
TEST(NotificationTypesHelperTest, NamesEveryCodeAndNothingOutside) {
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(0), "B_EVENT_START");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(NotificationTypes::B8_FAULT_OPEN_WHITE_IN_HOLE),
              "B8_FAULT_OPEN_WHITE_IN_HOLE");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(106), "BS_FAULT_CB_LOWER_BALL_NO_FIRST_HIT");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(107), "B8_EVENT_GAME_END");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(108), "B_CALL_POCKET");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(109), "");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(500), "");
    EXPECT_EQ(NotificationTypesHelper::MessageIDS(-1), "");
}

}  // namespace
}  // namespace baize::table
