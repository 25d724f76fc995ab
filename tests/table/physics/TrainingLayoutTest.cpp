/*
 * Checks the training layouts stored as JSON against the table outlines of the physics library.
 * One parameterised suite runs general rules over every row of kLayouts: entry format, clearances,
 * cue ball spot and a round trip through the library. Two further suites look at the shape of the
 * racks, one for snooker and one for the pool tables. They all read balls through ReadResource and
 * BallsOf, which keep file order, so an index into the vector is the ball's id and index 0 is the
 * cue ball.
 */
#include <algorithm>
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

// Header-only table outlines shared with the physics library.
#include "../../../kestrum/include/kestrum_geometry.h"

namespace baize::table {
namespace {

// Racked balls stand a hair apart rather than in contact. The tests derive both limits from this
// gap: centres are at least 2r + 0.00005 apart, and count as touching up to 2r + 0.0002.
constexpr double kGap = 1e-4;
constexpr double kSpotTolerance = 1e-9;

struct Ball {
    double x;
    double y;
};

// One practice table. The ball count includes the cue ball, so 16 means the cue ball and 15
// others; the geometry is borrowed from the library header's constants.
struct LayoutCase {
    const char* resource;
    int realGameType;  // the practice table's game type as the library is told it
    int tableType;
    int ballCount;
    const kestrum::TableGeometry* geometry;
};

// GoogleTest picks this up to print the parameter of a failing case; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& layout) {
    return out << layout.resource;
}

const LayoutCase kLayouts[] = {
    {"TableDescription/blackball_training", 1, 0, 16, &kestrum::kPoolTable},
    {"TableDescription/pool9_training", 2, 0, 10, &kestrum::kPoolTable},
    {"TableDescription/pool8_training", 3, 0, 16, &kestrum::kPoolTable},
    {"TableDescription/snooker_training", 4, 1, 22, &kestrum::kSnookerTable},
};

std::string ReadResource(const std::string& name) {
    const auto path = std::filesystem::path(BAIZE_SOURCE_DIR) / "resources" / (name + ".json");
    std::ifstream in(path);
    // This is a non-fatal check because a fatal one needs a void function. After a failure the
    // empty text is still returned, and parsing it then throws.
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses at(), so an entry lacking a coordinate throws instead of turning into a ball at zero.
std::vector<Ball> BallsOf(const nlohmann::json& layout) {
    std::vector<Ball> balls;
    for (const auto& entry : layout.at("balls")) {
        balls.push_back({entry.at("x").get<double>(), entry.at("y").get<double>()});
    }
    return balls;
}

double Distance(Ball a, Ball b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double Distance(Ball a, kestrum::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Balls whose centres lie at touching distance (up to twice the racking gap) from `ball`.
int TouchingNeighbours(const std::vector<Ball>& balls, size_t ball, double radius) {
    int count = 0;
    for (size_t other = 0; other < balls.size(); ++other) {
        // The ball itself is skipped, as its distance of 0 would count as a neighbour.
        if (other != ball && Distance(balls[ball], balls[other]) <= 2 * radius + 2 * kGap) {
            ++count;
        }
    }
    return count;
}

// Loads the layout of the current parameter in three forms: the raw text to hand to the library,
// the parsed JSON for checks on the entries, and the bare positions for geometry.
class TrainingLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        text_ = ReadResource(GetParam().resource);
        layout_ = nlohmann::json::parse(text_);
        balls_ = BallsOf(layout_);
    }

    const kestrum::TableGeometry& Geometry() const { return *GetParam().geometry; }

    std::string text_;
    nlohmann::json layout_;
    std::vector<Ball> balls_;
};

TEST_P(TrainingLayoutTest, HoldsOneEntryPerBallOnTheTable) {
    EXPECT_EQ(layout_.at("ball_count").get<int>(), GetParam().ballCount);
    ASSERT_EQ(layout_.at("balls").size(), static_cast<size_t>(GetParam().ballCount));
    for (const auto& entry : layout_.at("balls")) {
        EXPECT_TRUE(entry.at("x").is_number()) << entry;
        EXPECT_TRUE(entry.at("y").is_number()) << entry;
        // The default of 0 makes a missing on_table fail just like one that is switched off.
        EXPECT_EQ(entry.value("on_table", 0), 1) << entry;
        // The key has to be absent altogether; an under_table of 0 would fail too.
        EXPECT_FALSE(entry.contains("under_table")) << entry;
    }
}

TEST_P(TrainingLayoutTest, BallsLieInsideThePlayingAreaApartFromEachOther) {
    const auto& g = Geometry();
    for (size_t i = 0; i < balls_.size(); ++i) {
        // The table is centred on the origin, so one absolute value covers both cushions. A ball
        // may touch the cushion but not reach into it.
        EXPECT_LE(std::abs(balls_[i].x), g.halfLength - g.ballRadius) << "ball " << i;
        EXPECT_LE(std::abs(balls_[i].y), g.halfWidth - g.ballRadius) << "ball " << i;
        for (const auto& pocket : g.pockets) {
            // The centres are further apart than both radii together, so a ball does not even
            // overlap a pocket's edge.
            EXPECT_GT(Distance(balls_[i], pocket.centre), pocket.radius + g.ballRadius)
                << "ball " << i;
        }
        // Starting at i + 1 visits each pair once and leaves out the ball itself.
        for (size_t j = i + 1; j < balls_.size(); ++j) {
            // Asking for half the gap leaves room for rounding in the file, while balls in true
            // contact still fail.
            EXPECT_GE(Distance(balls_[i], balls_[j]), 2 * g.ballRadius + kGap / 2)
                << "balls " << i << " and " << j;
        }
    }
}

TEST_P(TrainingLayoutTest, CueBallStartsOnTheHeadSpot) {
    // Fatal, because the next lines read entry 0.
    ASSERT_FALSE(balls_.empty());
    // The table markings are drawn through the cue ball's starting spot.
    EXPECT_NEAR(balls_[0].x, Geometry().headSpot.x, kSpotTolerance);
    EXPECT_NEAR(balls_[0].y, Geometry().headSpot.y, kSpotTolerance);
}

TEST_P(TrainingLayoutTest, LibraryTakesTheLayoutAndReportsItBack) {
    const LayoutCase& layout = GetParam();
    PhysicsEngineWrapper::init_table(layout.realGameType, layout.tableType, 2);
    ASSERT_EQ(PhysicsEngineWrapper::GetBallsCount(), layout.ballCount);
    // The file's own text goes in, not a re-serialised copy, so the library's reading of the real
    // resource is tested. The table is set up first, which fixes the number of balls the positions
    // apply to.
    PhysicsEngineWrapper::set_ball_positions(text_);

    const auto reported = PhysicsEngineWrapper::get_ball_positions();
    ASSERT_TRUE(reported.has_value());
    const auto back = nlohmann::json::parse(*reported);
    ASSERT_EQ(back.at("balls").size(), balls_.size());
    for (size_t id = 0; id < balls_.size(); ++id) {
        const auto& entry = back.at("balls").at(id);
        EXPECT_NEAR(entry.at("x").get<double>(), balls_[id].x, kSpotTolerance) << "ball " << id;
        EXPECT_NEAR(entry.at("y").get<double>(), balls_[id].y, kSpotTolerance) << "ball " << id;
        const int ballId = static_cast<int>(id);
        // The same position is read a second way, through the per-ball getters, so the two routes
        // out of the library have to agree.
        EXPECT_NEAR(BallModelWrapper::ball_get_x(ballId), balls_[id].x, kSpotTolerance);
        EXPECT_NEAR(BallModelWrapper::ball_get_y(ballId), balls_[id].y, kSpotTolerance);
        EXPECT_FALSE(BallModelWrapper::is_under_table(ballId)) << "ball " << id;
        EXPECT_FALSE(BallModelWrapper::is_eliminated(ballId)) << "ball " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(PracticeTables, TrainingLayoutTest, ::testing::ValuesIn(kLayouts));

class SnookerLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        balls_ = BallsOf(nlohmann::json::parse(ReadResource("TableDescription/snooker_training")));
        // A fatal failure in SetUp makes GoogleTest skip the test body, which protects the fixed
        // indices used below.
        ASSERT_EQ(balls_.size(), 22u);
    }

    const kestrum::TableGeometry& g = kestrum::kSnookerTable;
    std::vector<Ball> balls_;
};

TEST_F(SnookerLayoutTest, ColoursStandOnTheirSpots) {
    for (int id = 1; id <= 6; ++id) {
        // Ids start at 1 for the colours because 0 is the cue ball, so ball 1 belongs to spot 0
        // and ball 6 to spot 5.
        EXPECT_NEAR(balls_[id].x, g.colourSpots[id - 1].x, kSpotTolerance) << "ball " << id;
        EXPECT_NEAR(balls_[id].y, g.colourSpots[id - 1].y, kSpotTolerance) << "ball " << id;
    }
}

TEST_F(SnookerLayoutTest, FirstEntriesSpanTheD) {
    // The D is drawn through entries 1 and 2 (its diameter) and entry 0 (its apex); the baulk
    // line through entry 3.
    const Ball centre{(balls_[1].x + balls_[2].x) / 2, (balls_[1].y + balls_[2].y) / 2};
    EXPECT_NEAR(centre.x, g.baulkLineX, kSpotTolerance);
    EXPECT_NEAR(centre.y, 0.0, kSpotTolerance);
    // Entry 1 needs no check of its own: the centre is the midpoint of entries 1 and 2, so both
    // lie equally far from it.
    EXPECT_NEAR(Distance(centre, balls_[2]), g.dRadius, kSpotTolerance);
    EXPECT_NEAR(Distance(centre, balls_[0]), g.dRadius, kSpotTolerance);
    EXPECT_LT(balls_[0].x, centre.x) << "the D opens toward the baulk cushion";
    EXPECT_NEAR(balls_[3].x, g.baulkLineX, kSpotTolerance);
}

TEST_F(SnookerLayoutTest, RedsFormATightTriangleBehindThePink) {
    const Ball pink = balls_[5];
    const Ball black = balls_[6];
    // Entries 7 to 21 are the reds, which makes 15.
    std::vector<Ball> reds(balls_.begin() + 7, balls_.end());
    ASSERT_EQ(reds.size(), 15u);

    // Starts far beyond any distance on the table so that the first red replaces it.
    double nearestToPink = 1e9;
    for (const Ball& red : reds) {
        EXPECT_GT(red.x, pink.x);
        // More than a ball's diameter separates each red from the black along x alone, so they
        // cannot touch.
        EXPECT_LT(red.x, black.x - 2 * g.ballRadius);
        nearestToPink = std::min(nearestToPink, Distance(red, pink));
    }
    // The pink sits as close to the apex red as it can without touching.
    EXPECT_GE(nearestToPink, 2 * g.ballRadius);
    EXPECT_LE(nearestToPink, 2 * g.ballRadius + 2 * kGap);

    // A packed triangle: 3 corners with 2 neighbours, 9 edge balls with 4, 3 inner with 6.
    std::vector<int> neighbours;
    for (size_t i = 0; i < reds.size(); ++i) {
        neighbours.push_back(TouchingNeighbours(reds, i, g.ballRadius));
    }
    // Sorted because the order of the reds within the triangle is left open; just the set of
    // counts matters.
    std::sort(neighbours.begin(), neighbours.end());
    // The counts add up to 3 * 2 + 9 * 4 + 3 * 6 = 60, which is 30 touching pairs seen from both
    // sides.
    const std::vector<int> packed = {2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6};
    EXPECT_EQ(neighbours, packed);
}

// centreBall is a ball id counted from 1. The corner check is switched off for the nine-ball rack,
// whose 9 balls are not split into two groups.
struct RackCase {
    const char* resource;
    int centreBall;
    bool groupsInBackCorners;
};

std::ostream& operator<<(std::ostream& out, const RackCase& rack) {
    return out << rack.resource;
}

class PoolRackTest : public ::testing::TestWithParam<RackCase> {};

TEST_P(PoolRackTest, RackStandsOnTheFootSpotWithItsKeyBallInTheMiddle) {
    const RackCase& rack = GetParam();
    const auto& g = kestrum::kPoolTable;
    const auto balls = BallsOf(nlohmann::json::parse(ReadResource(rack.resource)));
    // Dropping the cue ball shifts the numbering: objectBalls[i] is ball i + 1.
    const std::vector<Ball> objectBalls(balls.begin() + 1, balls.end());

    EXPECT_NEAR(balls[1].x, g.footSpot.x, kSpotTolerance) << "ball 1 at the apex";
    EXPECT_NEAR(balls[1].y, g.footSpot.y, kSpotTolerance);
    for (const Ball& ball : objectBalls) {
        EXPECT_GE(ball.x, g.footSpot.x - kSpotTolerance) << "racked behind the foot spot";
    }
    for (size_t i = 0; i < objectBalls.size(); ++i) {
        // Even a corner of a packed rack touches two others, so a lower count means a ball
        // standing loose.
        EXPECT_GE(TouchingNeighbours(objectBalls, i, g.ballRadius), 2) << "ball " << i + 1;
    }

    // The key ball is the one on the centre line surrounded on all sides.
    const size_t key = static_cast<size_t>(rack.centreBall - 1);
    EXPECT_NEAR(objectBalls[key].y, 0.0, kSpotTolerance);
    // Six is the most equal balls that fit around one on a flat table, so this ball is fully
    // enclosed.
    EXPECT_EQ(TouchingNeighbours(objectBalls, key, g.ballRadius), 6);

    if (rack.groupsInBackCorners) {
        double backX = -1e9;
        for (const Ball& ball : objectBalls) {
            backX = std::max(backX, ball.x);
        }
        std::vector<int> corners;
        for (size_t i = 0; i < objectBalls.size(); ++i) {
            const Ball& ball = objectBalls[i];
            // Five balls in the back row stand about 0, 2r and 4r from the centre line. The
            // racking gaps push the outer two slightly past 4r, so the strict comparison picks
            // just those; without gaps it would find none.
            if (std::abs(ball.x - backX) < kSpotTolerance && std::abs(ball.y) > 4 * g.ballRadius) {
                corners.push_back(static_cast<int>(i + 1));
            }
        }
        ASSERT_EQ(corners.size(), 2u);
        // Ids 1 to 7 form one group, 9 to 15 the other.
        EXPECT_NE(corners[0] < 8, corners[1] < 8) << corners[0] << " and " << corners[1];
    }
}

INSTANTIATE_TEST_SUITE_P(PoolTables, PoolRackTest,
                         ::testing::Values(RackCase{"TableDescription/pool8_training", 8, true},
                                           RackCase{"TableDescription/blackball_training", 8, true},
                                           RackCase{"TableDescription/pool9_training", 9, false}));

}  // namespace
}  // namespace baize::table
