/*
 * Builds the JSON body of a neutral rules verdict, so that a test has to set just the keys it is
 * about.
 */
#pragma once

#include <nlohmann/json.hpp>

namespace baize::table::testing {

// A "logic_status" verdict of game 1 at the given move with every rules field 0; the ball maps
// are left to the test.
inline nlohmann::json ZeroVerdict(int gameMoveId) {
    // The result is returned by value, so a test can overwrite any key, the fixed game_id
    // included, without affecting other verdicts.
    nlohmann::json verdict = {{"game_id", 1}, {"game_move_id", gameMoveId}};
    // The zeros are JSON numbers for the yes-or-no keys too, such as question or free_ball. A key
    // missing from this list is absent from the message, not zero.
    for (const char* key : {"player_balls_0",
                            "player_balls_1",
                            "select_hole",
                            "selected_hole_id",
                            "points_0",
                            "points_break_0",
                            "points_1",
                            "points_break_1",
                            "selected_ball_id",
                            "select_ball",
                            "play_color_ball",
                            "lower_ball_id",
                            "last_move_was_select_ball",
                            "white_in_hand",
                            "event",
                            "event_side",
                            "can_push_out",
                            "push_out",
                            "question",
                            "repeat_shot_locked",
                            "free_ball",
                            "nominated_ball_id"}) {
        verdict[key] = 0;
    }
    return verdict;
}

}  // namespace baize::table::testing
