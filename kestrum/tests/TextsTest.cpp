/*
 * Checks the texts that enter and leave the simulation: layouts, shots, single ball placements and
 * the ids stamped onto them. Good texts are loaded and read back, often with exact comparison,
 * since two tables must end up with the same numbers. Damaged ones must return 0, or start no
 * shot, and leave the loaded layout as it was. The tests share one simulation state, so those that
 * touch a table call init_table first.
 */
#include <gtest/gtest.h>

#include <string>

#include "Racks.h"
#include "kestrum.h"
#include "kestrum_geometry.h"

namespace kestrum {
namespace {

using testing::LayoutText;
using testing::PoolRack;

// Null becomes an empty string, and the copy lets a test hold the text from before a call against
// the text after it.
std::string Copy(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// Ends at the first non-zero step or after 61200 steps, and closes the simulation either way, so
// that the layout can be read.
void RunToRest() {
    for (int step = 0; step < 1020 * 60; ++step) {
        if (simulate_step(step) != 0) {
            break;
        }
    }
    stop_simulation();
}

TEST(InitTable, BallCountsAndSizesFollowGameAndTable) {
    struct Case {
        int game;
        int table;
        int mode;
        int count;
        double radius;
    };
    // Game 5 has two rows, with 8 balls on table 0 and 22 on table 3, so the game number alone
    // does not settle the count.
    const Case cases[] = {
        {0, 0, 1, 16, kPoolTable.ballRadius},    {1, 0, 1, 16, kPoolTable.ballRadius},
        {2, 0, 1, 10, kPoolTable.ballRadius},    {3, 0, 1, 16, kPoolTable.ballRadius},
        {4, 1, 1, 22, kSnookerTable.ballRadius}, {5, 0, 1, 8, kPoolTable.ballRadius},
        {5, 3, 2, 22, kSnookerTable.ballRadius}, {6, 0, 2, 8, kPoolTable.ballRadius},
        {7, 1, 2, 13, kSnookerTable.ballRadius}, {4, 9, 2, 22, kSnookerTable.ballRadius},
    };
    for (const Case& c : cases) {
        init_table(c.game, c.table, c.mode);
        EXPECT_EQ(GetBallsCount(), c.count) << c.game << "/" << c.mode;
        EXPECT_DOUBLE_EQ(ball_get_size(0), 2.0 * c.radius) << c.game << "/" << c.mode;
        EXPECT_TRUE(is_under_table(0));  // a new table is empty
        // k x 2.54 / 14, k the view's factor of the table's family: every playing area is 14
        // scene units long in the view.
        const double k = c.radius == kPoolTable.ballRadius ? 6.7 : 6.958;
        EXPECT_DOUBLE_EQ(get_world_scale(), k * 2.54 / 14.0) << c.game << "/" << c.table;
    }
}

TEST(Layout, FirstLayoutDecidesTheCountAndLaterOnesKeepIt) {
    init_table(4, 1, 1);
    // The game alone would give 22 balls. This first layout says 13 and lists one, so the count
    // drops to 13 and balls 1 to 12 start potted.
    ASSERT_EQ(
        set_ball_positions("{\"ball_count\":13,\"balls\":[{\"x\":-0.9,\"y\":0,\"on_table\":1}]}"),
        1);
    EXPECT_EQ(GetBallsCount(), 13);
    EXPECT_TRUE(is_under_table(12));  // missing entries are potted
    // The second layout asks for 22, but the count stays 13. Its entries still apply: ball 0 is
    // potted and ball 1 placed.
    ASSERT_EQ(
        set_ball_positions("{\"ball_count\":22,\"game_move_id\":4,\"balls\":[{\"under_table\":1},"
                           "{\"x\":0.1,\"y\":0.2,\"on_table\":1}]}"),
        1);
    EXPECT_EQ(GetBallsCount(), 13);
    EXPECT_TRUE(is_under_table(0));
    EXPECT_DOUBLE_EQ(ball_get_x(1), 0.1);
    EXPECT_DOUBLE_EQ(ball_get_y(1), 0.2);

    // A new init_table opens the count again, so the next layout may set it: game 2 starts with 10
    // balls and goes to 3.
    init_table(2, 0, 2);
    ASSERT_EQ(set_ball_positions(LayoutText({{-0.5, 0.0}, {0.5, 0.0}, {0.6, 0.1}}).c_str()), 1);
    EXPECT_EQ(GetBallsCount(), 3);  // no "ball_count": the length of "balls"
}

TEST(Layout, PositionsAreClampedIntoThePlayingArea) {
    init_table(0, 0, 2);
    // Ball 0 lies far outside in both directions. Ball 1 names neither on_table nor under_table
    // and is still placed from its coordinates.
    set_ball_positions("{\"balls\":[{\"x\":5,\"y\":-3,\"on_table\":1},{\"x\":0.2,\"y\":0.1}]}");
    EXPECT_LE(ball_get_x(0), 1.5);
    EXPECT_LT(ball_get_x(0), kPoolTable.halfLength + 2.0 * kPoolTable.ballRadius);
    EXPECT_GT(ball_get_y(0), -kPoolTable.halfWidth - 2.0 * kPoolTable.ballRadius);
    EXPECT_DOUBLE_EQ(ball_get_x(1), 0.2);
    // Clamping must settle in one pass: a clamped layout that is read out and loaded again has to
    // give the same text, or positions would drift with each exchange.
    const std::string once = Copy(get_ball_positions());
    set_ball_positions(once.c_str());
    EXPECT_EQ(Copy(get_ball_positions()), once);
}

TEST(Layout, RoundTripAfterABreakReproducesTheStateExactly) {
    init_table(0, 0, 1);
    const auto rack = PoolRack(4);
    set_ball_positions(LayoutText(rack).c_str());
    strike(testing::AimAt(rack[0], rack[1]), 0.0, 0.0, 0.3, 0.45, 0.45, 0, 0, 0);
    RunToRest();
    const std::string after = Copy(get_ball_positions());
    double xs[16];
    for (int i = 0; i < 16; ++i) {
        xs[i] = ball_get_x(i);
    }
    ASSERT_EQ(set_ball_positions(after.c_str()), 1);
    EXPECT_EQ(Copy(get_ball_positions()), after);
    for (int i = 0; i < 16; ++i) {
        // Compared without tolerance, so the layout text must carry enough digits to restore each
        // double exactly. Every ball is included, whether it was potted or not.
        EXPECT_EQ(ball_get_x(i), xs[i]) << i;
    }
}

TEST(Layout, RejectedTextsChangeNothing) {
    init_table(0, 0, 2);
    set_ball_positions(LayoutText(PoolRack(0)).c_str());
    const std::string before = Copy(get_ball_positions());
    // Forty arrays nested in one another, well-formed but deep; the next text is more than 300000
    // characters long, nearly all of them spaces.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const std::string huge = "{\"balls\":[" + std::string(300000, ' ') + "]}";
    // The texts fail in different ways: broken syntax, a missing or mistyped key, a number too
    // large for a double, a byte that is not valid UTF-8, a raw control character and an unknown
    // escape.
    const char* bad[] = {
        "",
        "not json",
        "{\"balls\":[{\"x\":0.1,\"y\":0.2}]} trailing",
        "{\"ballz\":[]}",
        "{\"balls\":{\"x\":1}}",
        "{\"balls\":[1,2]}",
        "{\"balls\":[{\"x\":\"0.1\",\"y\":0}]}",
        "{\"balls\":[{\"x\":1e999,\"y\":0}]}",
        "{\"balls\":[{\"x\":NaN,\"y\":0}]}",
        "{\"balls\":[{\"x\":0.1}]}",
        "{\"balls\":[{\"x\":01,\"y\":0}]}",
        "{\"balls\":[{\"x\":0.1,\"y\":0,}]}",
        "{\"b\xff\":1,\"balls\":[]}",
        "{\"s\":\"\x01\",\"balls\":[]}",
        "{\"s\":\"\\q\",\"balls\":[]}",
        deep.c_str(),
        huge.c_str(),
    };
    for (const char* text : bad) {
        EXPECT_EQ(set_ball_positions(text), 0) << text;
        // The whole layout is compared after each text, so a rejection halfway through must not
        // leave a ball moved. With x given and y missing, for example, ball 0 may not take the new
        // x.
        EXPECT_EQ(Copy(get_ball_positions()), before) << text;
    }
    EXPECT_EQ(set_ball_positions(nullptr), 0);
}

TEST(Layout, CountOutsideTheTableLimitsIsRejected) {
    // 23 is one more than a full snooker set of 22. The last text has no ball_count, so its count
    // comes from the empty list and is 0.
    const char* bad[] = {"{\"ball_count\":0,\"balls\":[]}", "{\"ball_count\":23,\"balls\":[]}",
                         "{\"ball_count\":2.5,\"balls\":[]}", "{\"ball_count\":-4,\"balls\":[]}",
                         "{\"balls\":[]}"};
    for (const char* text : bad) {
        // The table is set up anew for each text so that the count is still open, and the 16
        // checked below is the game's own number.
        init_table(0, 0, 2);
        EXPECT_EQ(set_ball_positions(text), 0) << text;
        EXPECT_EQ(GetBallsCount(), 16) << text;
    }
}

TEST(ExternalParams, StampsIdsAsNumbersReplacingExistingKeys) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Old id keys are dropped, even when repeated, and the new ones go at the end, while the other
    // keys keep their order. Spaces vanish and -2e-3 is rewritten as -0.002, but string escapes
    // stay as written. A text that is not a JSON object comes back unchanged.
    const Case cases[] = {
        {"{}", "{\"game_id\":7,\"game_move_id\":8}"},
        {"{\"a\":1,\"game_id\":\"x\",\"game_move_id\":3,\"game_id\":4}",
         "{\"a\":1,\"game_id\":7,\"game_move_id\":8}"},
        {"{ \"s\" : \"a\\\"b\\u00e9\" , \"n\":[0.1,-2e-3,true,null]}",
         "{\"s\":\"a\\\"b\\u00e9\",\"n\":[0.1,-0.002,true,null],\"game_id\":7,\"game_move_id\":8}"},
        {"garbage", "garbage"},
        {"[1,2]", "[1,2]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Copy(add_external_params(c.in, 7, 8)), c.out) << c.in;
    }
    // Null is treated like an empty object, so the ids are still delivered.
    EXPECT_EQ(Copy(add_external_params(nullptr, 1, 2)), "{\"game_id\":1,\"game_move_id\":2}");
}

TEST(BallPosition, RawTextPlacesTheBallOnTheOtherTable) {
    init_table(0, 0, 1);
    set_ball_positions(LayoutText(PoolRack(0)).c_str());
    // The call both moves the ball here and returns the text for the other table, with all fifteen
    // digits kept.
    const std::string raw = Copy(ball_set_position(0, -0.91234567890123, 0.123456789012345));
    EXPECT_EQ(raw, "{\"ball_id\":0,\"x\":-0.91234567890123,\"y\":0.123456789012345}");
    const std::string stamped = Copy(add_external_params(raw.c_str(), 3, 4));

    init_table(0, 0, 1);
    set_ball_positions(LayoutText(PoolRack(1)).c_str());
    EXPECT_EQ(ball_set_position_raw(stamped.c_str()), 1);
    EXPECT_EQ(ball_get_x(0), -0.91234567890123);
    EXPECT_EQ(ball_get_y(0), 0.123456789012345);

    // Ids run from 0 to 15 here, so 16 is the first one out of range; a fractional id is refused,
    // not rounded.
    const char* bad[] = {
        "{\"ball_id\":16,\"x\":0,\"y\":0}",  "{\"ball_id\":-1,\"x\":0,\"y\":0}",
        "{\"ball_id\":1.5,\"x\":0,\"y\":0}", "{\"x\":0,\"y\":0}",
        "{\"ball_id\":1,\"x\":0}",           "{\"ball_id\":1,\"x\":0,\"y\":\"0\"}"};
    for (const char* text : bad) {
        EXPECT_EQ(ball_set_position_raw(text), 0) << text;
    }
    EXPECT_EQ(ball_get_x(0), -0.91234567890123);
    EXPECT_EQ(Copy(ball_set_position(99, 0.0, 0.0)), "{}");
}

TEST(BallPosition, PlacingAPottedBallPutsItBackOnTheTable) {
    init_table(0, 0, 2);
    set_ball_positions("{\"balls\":[{\"under_table\":1},{\"x\":0.5,\"y\":0,\"on_table\":1}]}");
    ASSERT_TRUE(is_under_table(0));
    // Placing a ball also clears its potted and eliminated states, so no separate call is needed
    // to bring it back.
    ball_set_position(0, -0.6, 0.1);
    EXPECT_FALSE(is_under_table(0));
    EXPECT_FALSE(is_eliminated(0));
    EXPECT_DOUBLE_EQ(ball_get_x(0), -0.6);
}

TEST(Shot, TextCarriesWhatTheOpponentReadsAndThePreShotLayout) {
    init_table(0, 0, 1);
    set_ball_positions(LayoutText(PoolRack(0)).c_str());
    // Read before the strike, because the shot text has to carry the layout the shot starts from.
    const std::string layout = Copy(get_ball_positions());
    const std::string shot = Copy(strike(0.5, 0.1, 0.1, -0.2, 0.25, 0.3, 0, 11, 12));
    const std::string head =
        "{\"alpha\":0.5,\"ang\":0.1,\"ball_hit_x\":0.1,\"ball_hit_y\":-0.2,\"force\":0.25,"
        "\"spin_force\":0.3,\"ball_id\":0,\"hit\":1,\"game_id\":11,\"game_move_id\":12,";
    EXPECT_EQ(shot.substr(0, head.size()), head);
    // Dropping the layout's opening brace leaves its keys and closing brace, so shot and layout
    // form one flat object, not one nested in the other.
    EXPECT_EQ(shot.substr(head.size()), layout.substr(1));
}

TEST(Shot, RawStrikeRejectsIncompleteTextsAndStartsNothing) {
    init_table(0, 0, 1);
    set_ball_positions(LayoutText(PoolRack(0)).c_str());
    const std::string before = Copy(get_ball_positions());
    const char* bad[] = {
        "{\"ang\":0,\"ball_hit_x\":0,\"ball_hit_y\":0,\"force\":0.3,\"balls\":[]}",
        "{\"alpha\":0,\"ang\":0,\"ball_hit_x\":0,\"ball_hit_y\":0,\"force\":0.3}",
        "{\"alpha\":0,\"ang\":0,\"ball_hit_x\":0,\"ball_hit_y\":0,\"force\":\"0.3\",\"balls\":[]}",
        "{\"alpha\":0,\"ang\":0,\"ball_hit_x\":0,\"ball_hit_y\":0,\"force\":0.3,\"ball_id\":40,"
        "\"balls\":[]}",
        "{\"alpha\":0,\"ang\":0,\"ball_hit_x\":0,\"ball_hit_y\":0,\"force\":0.3,\"balls\":[7]}",
    };
    for (const char* text : bad) {
        strike_raw(text);
        // A result of 1 on the very first step shows that no shot is under way.
        EXPECT_EQ(simulate_step(0), 1) << text;
        EXPECT_EQ(Copy(get_ball_positions()), before) << text;
    }
}

}  // namespace
}  // namespace kestrum
