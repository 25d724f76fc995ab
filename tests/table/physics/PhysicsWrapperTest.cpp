/*
 * Exercises the wrappers against the real physics library: table setup, layouts, strikes, replay
 * and stamped texts. The library keeps one current table for the process, so each test sets up its
 * own before placing balls, striking and stepping to rest. Results are read back through the ball
 * wrappers or the library's JSON texts. Values needed for a comparison must be copied out before
 * the next setup replaces the table.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "table/physics/BallModelWrapper.h"
#include "table/physics/PhysicsEngineWrapper.h"
#include "table/physics/PhysicsLibrary.h"

namespace baize::table {
namespace {

using nlohmann::json;

// Practice game types and table types as the library is told them.
constexpr int kNineBall = 2;
constexpr int kEightBall14 = 3;
constexpr int kSnooker = 4;
constexpr int kPoolTable = 0;
constexpr int kSnookerTable = 1;
constexpr int kPractice = 2;

// Ten minutes of simulated time: a shot that has not ended by then never will.
constexpr int kStepLimit = 1020 * 600;

// Reads a layout from the source tree. A file that can't be opened gives an empty string and no
// error here, so the failure shows up later, where the text is used.
std::string ReadLayout(const std::string& name) {
    const auto path = std::filesystem::path(BAIZE_SOURCE_DIR) / "resources" / "TableDescription" /
                      (name + ".json");
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Equality is exact, with no tolerance, which lets the replay test demand the same end position
// and not merely a close one.
struct BallState {
    double x;
    double y;
    bool underTable;
    bool operator==(const BallState&) const = default;
};

// Takes a copy of the current table, indexed by ball id, that stays valid after the library moves
// the balls or sets up another table.
std::vector<BallState> ReadBalls() {
    std::vector<BallState> balls;
    for (int id = 0; id < PhysicsEngineWrapper::GetBallsCount(); ++id) {
        balls.push_back({BallModelWrapper::ball_get_x(id), BallModelWrapper::ball_get_y(id),
                         BallModelWrapper::is_under_table(id)});
    }
    return balls;
}

// The contact counts of one ball at one step, kept so that the next step can be compared with
// them.
struct Counters {
    int balls;
    int bands;
};

// Steps from 0 until the library reports rest, checking that no contact counter ever falls.
int RunToRest() {
    // The count is read once, as no setup happens during a run. Previous counts begin at zero, so
    // the first step also checks that no counter is negative.
    const int count = PhysicsEngineWrapper::GetBallsCount();
    std::vector<Counters> last(static_cast<size_t>(count), Counters{0, 0});
    for (int step = 0; step < kStepLimit; ++step) {
        const bool done = PhysicsEngineWrapper::simulate_step(step);
        for (int id = 0; id < count; ++id) {
            const Counters now{BallModelWrapper::ball_get_hit_ball_count(id),
                               BallModelWrapper::ball_get_hit_band_count(id)};
            EXPECT_GE(now.balls, last[id].balls) << "ball " << id << " step " << step;
            EXPECT_GE(now.bands, last[id].bands) << "ball " << id << " step " << step;
            last[id] = now;
        }
        if (done) {
            // The stop follows the step that reported rest. Steps are numbered from 0, so rest on
            // step 99 returns 100 steps run.
            PhysicsEngineWrapper::stop_simulation();
            return step + 1;
        }
    }
    // The function returns a value, which rules out the fatal failure macro; this one records the
    // failure and lets the limit be returned.
    ADD_FAILURE() << "the simulation never came to rest";
    return kStepLimit;
}

// The order matters: init_table replaces the current table, so the layout has to be applied after
// it.
void SetUpPractice(int gameType, int tableType, const std::string& layout) {
    PhysicsEngineWrapper::init_table(gameType, tableType, kPractice);
    PhysicsEngineWrapper::set_ball_positions(layout);
}

// The stamped text keeps every member of the original, apart from ids it replaces, and carries
// the two ids given.
void ExpectStamped(const std::string& original, const std::string& stamped, int gameId,
                   int moveId) {
    const json before = json::parse(original);
    const json after = json::parse(stamped);
    bool sawGame = false;
    bool sawMove = false;
    // Ids are looked for by value, so the check doesn't depend on what the library names the
    // members. Pass ids that are unlikely to occur elsewhere in the text, or an unrelated member
    // could satisfy the search.
    for (const auto& [key, value] : after.items()) {
        sawGame = sawGame || value == gameId;
        sawMove = sawMove || value == moveId;
        if (before.contains(key) && value != before.at(key)) {
            EXPECT_TRUE(value == gameId || value == moveId) << key << " changed to " << value;
        }
    }
    // Catches members lost by stamping, which the loop over the stamped text can't see.
    for (const auto& [key, value] : before.items()) {
        EXPECT_TRUE(after.contains(key)) << key;
    }
    EXPECT_TRUE(sawGame) << stamped;
    EXPECT_TRUE(sawMove) << stamped;
}

// Returns to the default folder before each test, so that the library from the build is the one
// used whatever ran earlier in the process.
class PhysicsWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { PhysicsLibrary::ResetLibraryFolder(); }
};

// Going from 22 balls to 10 shows that the second setup replaces the first table and doesn't add
// to it.
TEST_F(PhysicsWrapperTest, SecondInitTableReplacesTheFirst) {
    PhysicsEngineWrapper::init_table(kSnooker, kSnookerTable, kPractice);
    EXPECT_EQ(PhysicsEngineWrapper::GetBallsCount(), 22);
    PhysicsEngineWrapper::init_table(kNineBall, kPoolTable, kPractice);
    EXPECT_EQ(PhysicsEngineWrapper::GetBallsCount(), 10);
    PhysicsEngineWrapper::set_ball_positions(ReadLayout("pool9_training"));
    const auto layout = PhysicsEngineWrapper::get_ball_positions();
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(json::parse(*layout).at("balls").size(), 10u);
    EXPECT_GT(PhysicsEngineWrapper::get_world_scale(), 0.0);
    EXPECT_GT(BallModelWrapper::ball_get_size(0), 0.0);
}

// Entries carry no id, so the position in the array is the ball id, and potted balls must keep
// their place in it. Balls 2 and 7 are potted; the others get distinct coordinates, for example
// -0.45 and -0.05 for ball 3, so a shifted entry would be noticed.
TEST_F(PhysicsWrapperTest, LayoutTextRoundTripsWithPottedBallsAndExtraKeys) {
    json layout = {{"game_move_id", 41}, {"ball_count", 10}, {"balls", json::array()}};
    for (int id = 0; id < 10; ++id) {
        if (id == 2 || id == 7) {
            layout["balls"].push_back({{"under_table", 1}});
        } else {
            layout["balls"].push_back(
                {{"x", -0.9 + 0.15 * id}, {"y", 0.05 * id - 0.2}, {"on_table", 1}});
        }
    }
    SetUpPractice(kNineBall, kPoolTable, layout.dump());

    // Potted balls are reported at once, before any simulation.
    EXPECT_TRUE(BallModelWrapper::is_under_table(2));
    EXPECT_TRUE(BallModelWrapper::is_under_table(7));
    EXPECT_FALSE(BallModelWrapper::is_under_table(3));

    const auto text = PhysicsEngineWrapper::get_ball_positions();
    ASSERT_TRUE(text.has_value());
    const json back = json::parse(*text);
    ASSERT_EQ(back.at("balls").size(), 10u);
    for (int id = 0; id < 10; ++id) {
        const json& entry = back.at("balls").at(id);
        if (id == 2 || id == 7) {
            // A potted entry was given no coordinates, so only its flag is compared.
            EXPECT_EQ(entry.value("under_table", 0), 1) << entry;
            continue;
        }
        EXPECT_DOUBLE_EQ(entry.at("x").get<double>(), -0.9 + 0.15 * id);
        EXPECT_DOUBLE_EQ(entry.at("y").get<double>(), 0.05 * id - 0.2);
        EXPECT_DOUBLE_EQ(BallModelWrapper::ball_get_x(id), -0.9 + 0.15 * id);
        EXPECT_DOUBLE_EQ(BallModelWrapper::ball_get_y(id), 0.05 * id - 0.2);
    }
}

// Ball 0 is the cue ball and ball 4 the blue. Their positions are copied before the strike,
// because the run overwrites them in the library.
TEST_F(PhysicsWrapperTest, StrikeRunsToRestAndLeavesABallLogic) {
    const std::string layout = ReadLayout("snooker_training");
    SetUpPractice(kSnooker, kSnookerTable, layout);
    const std::vector<BallState> before = ReadBalls();

    // Straight up the table from the D into the blue on the centre spot.
    const auto shot = PhysicsEngineWrapper::strike(0.0, 0.0, 0.0, 0.0, 0.25, 0.25, 0, 7, 9);
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(json::parse(*shot).is_object()) << *shot;

    EXPECT_GT(RunToRest(), 1);
    const auto logic = PhysicsEngineWrapper::get_ball_logic();
    ASSERT_TRUE(logic.has_value());
    EXPECT_FALSE(logic->empty());
    // The parser raises on malformed text, so reaching the check at all already shows that the
    // logic is valid JSON.
    EXPECT_FALSE(json::parse(*logic).is_discarded());

    const std::vector<BallState> after = ReadBalls();
    EXPECT_NE(after[0], before[0]) << "the cue ball moved";
    EXPECT_NE(after[4], before[4]) << "the blue was hit";
    EXPECT_GE(BallModelWrapper::ball_get_hit_ball_count(0), 1);
    EXPECT_GE(BallModelWrapper::ball_get_collision_impulse(4), 0.0);

    // A rotation matrix: orthonormal rows, in (ball, row, column) argument order.
    BallModelWrapper::update_rotation(0);
    double m[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m[i][j] = BallModelWrapper::get_orientation_component(0, i, j);
        }
    }
    // Compares each pair of rows, nine in all: a row with itself must give 1 and two different
    // rows 0, within a small tolerance.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const double dot = m[a][0] * m[b][0] + m[a][1] * m[b][1] + m[a][2] * m[b][2];
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-6) << a << "," << b;
        }
    }
}

// Two players must see the same result. The shot is played once, then replayed from its stamped
// text on a fresh copy of the same layout, and both the ball states and the logic text have to be
// equal.
TEST_F(PhysicsWrapperTest, ReceivedShotTextReplaysTheSameShot) {
    const std::string layout = ReadLayout("pool8_training");
    SetUpPractice(kEightBall14, kPoolTable, layout);
    const auto shot = PhysicsEngineWrapper::strike(0.02, 0.1, 0.2, -0.3, 0.4, 0.4, 0, 12, 34);
    ASSERT_TRUE(shot.has_value());
    const auto stamped = PhysicsEngineWrapper::add_external_params(*shot, 12, 34);
    ASSERT_TRUE(stamped.has_value());
    RunToRest();
    // Copied before the second setup, which discards the first table and its result.
    const std::vector<BallState> own = ReadBalls();
    const auto ownLogic = PhysicsEngineWrapper::get_ball_logic();

    // The opponent's client: same start, the stamped text in, steps counted from 0 again.
    SetUpPractice(kEightBall14, kPoolTable, layout);
    PhysicsEngineWrapper::strike_raw(*stamped);
    RunToRest();
    EXPECT_EQ(ReadBalls(), own);
    EXPECT_EQ(PhysicsEngineWrapper::get_ball_logic(), ownLogic);
}

// Stamping has to work on both kinds of text, the shot and the ball logic. The strike itself is
// given zero ids, so 1234 and 5678 can only come from the stamping call.
TEST_F(PhysicsWrapperTest, StampedTextsKeepTheirContentAndGainTheIds) {
    SetUpPractice(kNineBall, kPoolTable, ReadLayout("pool9_training"));
    const auto shot = PhysicsEngineWrapper::strike(0.0, 0.0, 0.0, 0.0, 0.3, 0.3, 0, 0, 0);
    ASSERT_TRUE(shot.has_value());
    const auto stampedShot = PhysicsEngineWrapper::add_external_params(*shot, 1234, 5678);
    ASSERT_TRUE(stampedShot.has_value());
    ExpectStamped(*shot, *stampedShot, 1234, 5678);

    RunToRest();
    const auto logic = PhysicsEngineWrapper::get_ball_logic();
    ASSERT_TRUE(logic.has_value());
    const auto stampedLogic = PhysicsEngineWrapper::add_external_params(*logic, 77, 88);
    ASSERT_TRUE(stampedLogic.has_value());
    ExpectStamped(*logic, *stampedLogic, 77, 88);
}

// Carries a ball placement from one table to another through text alone, with ids stamped on the
// way as for a shot.
TEST_F(PhysicsWrapperTest, BallPositionTextPlacesTheBallOnTheOtherTable) {
    const std::string layout = ReadLayout("pool8_training");
    SetUpPractice(kEightBall14, kPoolTable, layout);
    const auto raw = BallModelWrapper::ball_set_position(0, -0.8, 0.2);
    ASSERT_TRUE(raw.has_value());
    EXPECT_DOUBLE_EQ(BallModelWrapper::ball_get_x(0), -0.8);
    EXPECT_DOUBLE_EQ(BallModelWrapper::ball_get_y(0), 0.2);
    const auto stamped = PhysicsEngineWrapper::add_external_params(*raw, 5, 6);
    ASSERT_TRUE(stamped.has_value());

    SetUpPractice(kEightBall14, kPoolTable, layout);
    // Setting up again must have put the ball back. Otherwise the checks below would pass even if
    // the raw text had no effect.
    ASSERT_NE(BallModelWrapper::ball_get_x(0), -0.8);
    BallModelWrapper::ball_set_position_raw(*stamped);
    EXPECT_DOUBLE_EQ(BallModelWrapper::ball_get_x(0), -0.8);
    EXPECT_DOUBLE_EQ(BallModelWrapper::ball_get_y(0), 0.2);
}

TEST_F(PhysicsWrapperTest, PottedBallGoesBackOnTheTable) {
    json layout = json::parse(ReadLayout("pool9_training"));
    // Replaces the whole entry, so the ball's coordinates go too and only the potted flag remains.
    layout["balls"][5] = {{"under_table", 1}};
    SetUpPractice(kNineBall, kPoolTable, layout.dump());
    ASSERT_TRUE(BallModelWrapper::is_under_table(5));
    // Bringing the ball back must clear its potted state at once, without a simulation step, and
    // it must not count as eliminated either.
    BallModelWrapper::move_ball_to_table(5);
    EXPECT_FALSE(BallModelWrapper::is_under_table(5));
    EXPECT_FALSE(BallModelWrapper::is_eliminated(5));
}

}  // namespace
}  // namespace baize::table
