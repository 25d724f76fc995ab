/*
 * Checks how the cue model turns incoming values into the ones it keeps. The direction is wrapped
 * into one turn and the angle is clamped, while input that can't be handled is refused and leaves
 * the old value in place without an event. The spin limits and the used hit point are derived from
 * other observable values and follow them when those change. Two counters fed by the change events
 * show which sets were announced.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "table/models/CueModel.h"
#include "table/models/PowerUpModel.h"

namespace baize::table {
namespace {

constexpr double kPi = std::numbers::pi;

class CueModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cue reads the mega spin state from this shared object, so a test can switch it
        // through powerUps.
        cue.PowerUpModel = powerUps;
        connections += cue.AlphaChanged.Subscribe([this] { ++alphaChanges; });
        connections += cue.AngleChanged.Subscribe([this] { ++angleChanges; });
    }

    CueModel cue;
    std::shared_ptr<PowerUpModel> powerUps = std::make_shared<PowerUpModel>();
    int alphaChanges = 0;
    int angleChanges = 0;
    engine::ConnectionSet connections;
};

struct AngleCase {
    double set;
    double stored;
};

// The kept range is -pi to pi with both ends included: -pi stays -pi and isn't turned into pi. The
// event counts sets and not changes, so the repeated 0.5 raises it again.
TEST_F(CueModelTest, AlphaWrapsByWholeTurnsAndRaisesOnEverySet) {
    const AngleCase cases[] = {
        {7.0, 0.7168146928204138},    // 7 - 2pi
        {-10.0, 2.5663706143591725},  // -10 + 4pi
        {kPi, kPi},                   // the bounds stay
        {-kPi, -kPi},
        {0.5, 0.5},
        {0.5, 0.5},  // unchanged, still announced
    };
    for (const auto& c : cases) {
        cue.SetAlpha(c.set);
        EXPECT_EQ(cue.Alpha(), c.stored) << c.set;
    }
    EXPECT_EQ(alphaChanges, 6);

    // Far out but within the turn limit: still wrapped.
    cue.SetAlpha(2.0 * kPi * 9999.0 + 1.0);
    EXPECT_NEAR(cue.Alpha(), 1.0, 1e-6);
    EXPECT_EQ(alphaChanges, 7);
}

TEST_F(CueModelTest, AlphaFromOutsideThatCannotWrapIsRefused) {
    cue.SetAlpha(0.25);
    alphaChanges = 0;
    baize::testing::LogCapture log;
    // 10001 turns are refused although 9999 were wrapped above, so the limit lies between the two.
    // NaN, infinity and 1e300 have no usable remainder and are turned away as well.
    for (double bad : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 2.0 * kPi * 10001.0}) {
        cue.SetAlpha(bad);
        EXPECT_EQ(cue.Alpha(), 0.25) << bad;
    }
    EXPECT_EQ(alphaChanges, 0);
    EXPECT_TRUE(log.Contains("Cue direction refused"));
}

TEST_F(CueModelTest, AngleIsClampedToAQuarterTurnAndNaNIsRefused) {
    // The upper bound is pi / 4, about 0.785, so 1.0 is cut down to it. Infinity still has a side
    // and ends at a bound; NaN has none and is refused below.
    const AngleCase cases[] = {
        {-0.1, 0.0},
        {1.0, CueModel::kMaxAngle},
        {0.3, 0.3},
        {std::numeric_limits<double>::infinity(), CueModel::kMaxAngle},
        {-std::numeric_limits<double>::infinity(), 0.0},
    };
    for (const auto& c : cases) {
        cue.SetAngle(c.set);
        EXPECT_EQ(cue.Angle(), c.stored) << c.set;
    }
    EXPECT_EQ(angleChanges, 5);
    EXPECT_EQ(CueModel::kMaxAngle, kPi / 4);

    cue.SetAngle(0.2);
    cue.SetAngle(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(cue.Angle(), 0.2);
    // Five sets from the table and the 0.2 make six; the refused NaN adds nothing.
    EXPECT_EQ(angleChanges, 6);
}

TEST_F(CueModelTest, SpinRadiusGrowsWithTheBonusAndMegaSpinTakesTheMaximum) {
    EXPECT_FLOAT_EQ(cue.GetRestrictDesiredDistance(), 0.5f);
    // The values fit 0.5 + 0.3 * bonus: a bonus of 0.5 gives 0.65 and a full one 0.8. Mega spin
    // gives that same 0.8 whatever the bonus, so raising the bonus afterwards adds nothing.
    cue.SpinBonus.SetValue(0.5f);
    EXPECT_FLOAT_EQ(cue.GetRestrictDesiredDistance(), 0.65f);
    powerUps->MegaspinActive.SetValue(true);
    EXPECT_FLOAT_EQ(cue.GetRestrictDesiredDistance(), 0.8f);
    cue.SpinBonus.SetValue(1.0f);
    EXPECT_FLOAT_EQ(cue.GetRestrictDesiredDistance(), 0.8f);

    cue.RulerLenghtBonus.SetValue(0.25f);
    EXPECT_FLOAT_EQ(cue.RulerLenght(), 1.25f);
}

// HitY is the larger of DesiredY and MinHitY, worked out again when either changes: -0.4 is lifted
// to 0.2, 0.5 passes, and raising the minimum to 0.6 lifts it again. HitX has no such floor, so
// -0.3 goes through.
TEST_F(CueModelTest, UsedSpinPointFollowsTheChosenOneAboveTheLowestAllowed) {
    cue.MinHitY.SetValue(0.2);
    cue.DesiredY.SetValue(-0.4);
    EXPECT_EQ(cue.HitY.Value(), 0.2);
    cue.DesiredY.SetValue(0.5);
    EXPECT_EQ(cue.HitY.Value(), 0.5);
    cue.DesiredX.SetValue(-0.3);
    EXPECT_EQ(cue.HitX.Value(), -0.3);
    cue.MinHitY.SetValue(0.6);
    EXPECT_EQ(cue.HitY.Value(), 0.6);

    // An equal set changes nothing, so nothing is recomputed.
    cue.HitX.SetValue(0.9);
    cue.DesiredX.SetValue(-0.3);
    EXPECT_EQ(cue.HitX.Value(), 0.9);
}

}  // namespace
}  // namespace baize::table
