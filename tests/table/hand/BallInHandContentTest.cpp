#include <gtest/gtest.h>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/SceneObjectHelper.h"
#include "engine/world/SpriteRenderer.h"
#include "table/drag/DragArea.h"
#include "table/hand/BallInHandContent.h"
#include "table/hand/BallTableFixture.h"
#include "table/hand/DragBallsController.h"
#include "table/models/DragModel.h"

namespace baize::table {
namespace {

// The content's pieces on a cue ball built without a pointer handler of its own.
class BallInHandContentTest : public testing::BallTableFixture {
protected:
    // As the pool does: the taken object is injected, then started.
    void StartPooled(engine::SceneObject& object) {
        common::SceneObjectHelper::Reinject(object, *injector);
        for (auto* poolable : object.GetComponentsInChildren<common::IPoolableBehaviour>(true)) {
            poolable->StartAfterPool();
        }
    }
};

TEST_F(BallInHandContentTest, TheBuiltPiecesDragTheCueBallAndShowThatItMayMove) {
    SetUpBalls({{0, 0}});
    BallController& cue = AddBall(0, false);
    BallInHandContent::AddBallPointer(cue.Object());
    BallInHandContent::AddDragIndicators(cue.Object());
    StartPooled(cue.Object());
    auto& areaObject = Create("DragArea");
    areaObject.AddComponent<engine::BoxCollider2D>().SetSize({6, 4});
    auto& area = Add<DragArea>(areaObject);
    area.offsetPivot = engine::Ref<engine::SceneObject>(Create("Pivot", &areaObject));
    auto drag = Get<DragModel>();
    drag->BaseDragArea = engine::Ref<IDragArea>(area);
    drag->DragArea = engine::Ref<IDragArea>(area);
    BallInHandContent::AddDragController(Create("Table")).InjectWith(*injector);
    engine::SceneObject* ring = cue.Object().FindChild(BallInHandContent::kRing);
    ASSERT_NE(ring, nullptr);
    Frame({}, 0.3);
    EXPECT_FALSE(ring->ActiveSelf());
    // Ball in hand granted.
    drag->CanDrag.SetValue(true);
    drag->DisplayIndicator.SetValue(true);
    Frame({}, 0.3);
    EXPECT_TRUE(ring->ActiveSelf());
    Frame({Press(0, 0)});
    Frame({Move(-1, 1)});
    Frame({Lift(-1, 1)});
    EXPECT_NEAR(root.physics->At(0).x, -1.0, 1e-5);
    EXPECT_NEAR(root.physics->At(0).y, -1.0, 1e-5);
    // The indicator comes back at the drop while the ball may still be moved.
    Frame({}, 0.3);
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace baize::table
