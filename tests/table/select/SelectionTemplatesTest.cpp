/*
 * This test joins the real selection and marking templates to a snooker ball and follows a
 * nomination from dressing to tap. The constructor repeats the order used for pooled balls:
 * register templates, enter the online state, dress the ball, inject its whole tree, then start
 * its poolable parts. The test then taps the ball twice, before and after the question is opened,
 * and expects only the second tap to be answered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/world/WorldText.h"
#include "table/balls/BallDressing.h"
#include "table/hand/BallTableFixture.h"
#include "table/lines/MarkingTemplates.h"
#include "table/lines/TangentLineController.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/select/SelectBallController.h"
#include "table/select/SelectionTemplates.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using ::testing::ElementsAre;

// A snooker colour dressed online as the ball spawner dresses it, with the real templates.
class SelectionTemplatesTest : public testing::BallTableFixture {
protected:
    SelectionTemplatesTest() {
        SelectionTemplates::Register(root.engine.Templates());
        MarkingTemplates::Register(root.engine.Templates());
        using T = core::AppTransitions;
        // The app is brought to an online table before the ball is dressed, because the nomination
        // view belongs to online play.
        appState->FSM().ChangeState(T::GO_TO_LOBBY);
        appState->FSM().ChangeState(T::CONNECT_TO_TABLE);
        injector->BindValue<core::AppStateModel>(appState, inject::Scope::Local);
        // Three physics balls are needed so that id 2 exists, but only balls 0 and 2 get views.
        SetUpBalls({{0, 0}, {-1, 1}, {1, 1}});
        AddBall(0);
        ball = &AddBall(2);
        dressing.Inject(*injector);
        dressing.PrepareBall(ball->Object(), physics->Balls[2]);
        // As the pool does: the taken ball is injected, then started.
        common::SceneObjectHelper::Reinject(ball->Object(), *injector);
        for (auto* poolable :
             ball->Object().GetComponentsInChildren<common::IPoolableBehaviour>(true)) {
            poolable->StartAfterPool();
        }
    }

    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();
    PrepareSnookerBall dressing;
    BallController* ball = nullptr;
};

TEST_F(SelectionTemplatesTest, TheDressedColourOffersItselfAndATapNominatesIt) {
    auto* select = ball->Object().GetComponentInChildren<SelectBallController>(true);
    ASSERT_NE(select, nullptr);
    EXPECT_NE(ball->Object().GetComponentInChildren<TangentLineController>(true), nullptr);
    // Ball 2 carries the label 3, the id plus one.
    EXPECT_EQ(select->textMesh->Text(), "3");
    std::vector<int> nominated;
    listeners += Get<AfterBallNominationSignal>()->AddListener(
        [&nominated](int id) { nominated.push_back(id); });
    auto model = Get<TableModel>();
    model->PlayerTurnID.SetValue(support::TableRoot::kLocalPlayerId);
    // Bit 2 allows ball 2. The target of 1 on the next line keeps the question closed, so this
    // permission alone offers nothing.
    model->BallsThatCanBeNominated = 1 << 2;
    model->TargetedBall.SetValue(1);
    // Not asked: the tap area is off and a tap answers nothing.
    const engine::Vector3 at = ball->Object().Position();
    Frame({Press(at.x, at.y)});
    Frame({Lift(at.x, at.y)});
    EXPECT_TRUE(nominated.empty());
    Get<InputEnabledModel>()->SetIsEnabled(true);
    model->TargetedBall.SetValue(0);
    // Long enough for the fade-in to end, since the text's alpha is compared with exactly 1.
    Frame({}, 0.4);
    EXPECT_TRUE(select->IsShown());
    EXPECT_FLOAT_EQ(select->textMesh->GetColor().a, 1.0f);
    // The same tap at the same point as before. Only the input state and the target have changed,
    // so they are what makes it count.
    Frame({Press(at.x, at.y)});
    Frame({Lift(at.x, at.y)});
    EXPECT_THAT(nominated, ElementsAre(2));
}

}  // namespace
}  // namespace baize::table
