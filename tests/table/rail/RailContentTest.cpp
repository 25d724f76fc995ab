/*
 * Builds a rail from a layout and follows two potted balls along it. Both are potted without a
 * frame between them, so the second has to wait for its entry and then rest behind the first.
 */
#include <gtest/gtest.h>

#include "table/hand/BallTableFixture.h"
#include "table/rail/RailContent.h"
#include "table/rail/RailController.h"
#include "table/rail/RailHider.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

class RailContentTest : public testing::BallTableFixture {};

TEST_F(RailContentTest, PottedBallsRollFromThePocketSideToTheFarEnd) {
    SetUpBalls({{0, 0}, {1, 0}, {2, 0}});
    BallController& one = AddBall(1);
    BallController& two = AddBall(2);
    RailLayout layout;
    RailController& rail = RailContent::AddRail(Create("TablePiece"), layout);
    rail.InjectWith(*injector);
    EXPECT_NE(rail.Object().GetComponent<RailHider>(), nullptr);
    rail.StartAfterPool();
    // A second passes before the first pot, so ball 1 is placed at the entry during the dispatch
    // itself; the check below runs before another frame.
    Frame({}, 1.0);
    Get<BallPocketedSignal>()->Dispatch(engine::Ref<BallController>(one));
    Get<BallPocketedSignal>()->Dispatch(engine::Ref<BallController>(two));
    EXPECT_FLOAT_EQ(one.Object().Position().x, layout.entry.x);
    // Ten seconds of frames leave time for the delayed second entry and both rolls.
    for (int i = 0; i < 200; ++i) {
        Frame({}, 0.05);
    }
    EXPECT_NEAR(one.Object().Position().x, layout.end.x, 1e-3f);
    EXPECT_NEAR(one.Object().Position().y, layout.end.y, 1e-3f);
    // The second queues toward the entry.
    EXPECT_NEAR(two.Object().Position().x, layout.end.x + 0.9f * kRadius, 1e-3f);
    EXPECT_NEAR(two.Object().Position().y, layout.end.y, 1e-3f);
}

}  // namespace
}  // namespace baize::table
