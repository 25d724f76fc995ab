/*
 * Exercises small HUD components one at a time, on bare scene objects hung under the fixture's
 * view. A test builds the object, hands the component a model or the injector, then changes a
 * model value, dispatches a signal or clicks, and reads back what came out. Where a component
 * animates, frames are run first so that the movement has ended before the check.
 */
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "table/match/end/AvatarPieces.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table::testing {
namespace {

class AvatarPiecesTest : public MatchEndFixture {
protected:
    engine::SceneObject& Child(const char* name) {
        return root.engine.GetScene().CreateObject(name, &view->Object());
    }
};

TEST_F(AvatarPiecesTest, NickAndLevelFollowTheModelAndTheNickIsPlainText) {
    auto& object = Child("Avatar");
    auto& text = object.AddComponent<engine::Text>();
    auto& levelText = Child("Level").AddComponent<engine::Text>();
    auto& nick = object.AddComponent<NickController>();
    nick.nick = engine::Ref<engine::Text>(&text);
    auto& level = object.AddComponent<LevelController>();
    level.level = engine::Ref<engine::Text>(&levelText);
    // Set before SetModel, so the "4" proves that binding shows the value already in the model;
    // the 5 further down covers a change made afterwards.
    me->Level.SetValue(4);
    nick.SetModel(me);
    level.SetModel(me);
    EXPECT_EQ(levelText.GetText(), "4");
    // A nick may look like a vocabulary key or hold a bar and a placeholder, and still has to
    // appear letter for letter.
    for (const char* name : {"IDS_YES", "a|b {0}", "Ann"}) {
        me->Nickname.SetValue(name);
        EXPECT_EQ(text.GetText(), name);
    }
    me->Level.SetValue(5);
    EXPECT_EQ(levelText.GetText(), "5");
}

TEST_F(AvatarPiecesTest, TheHelpIconGrowsOnlyOverTheTargetedBall) {
    auto physics = Get<PhysicsEngine>();
    auto& first = Child("Icon3");
    auto& icon3 = first.AddComponent<HelpIconNextBallController>();
    icon3.SetBallModel(BallModel::GetFromId(3, *physics));
    auto& second = Child("Icon5");
    auto& icon5 = second.AddComponent<HelpIconNextBallController>();
    icon5.SetBallModel(BallModel::GetFromId(5, *physics));
    EXPECT_FLOAT_EQ(first.LocalScale().x, 0.0f);
    table->TargetedBall.SetValue(3);
    Frames(0.7);
    EXPECT_FLOAT_EQ(first.LocalScale().x, HelpIconNextBallController::kShownScale);
    EXPECT_FLOAT_EQ(second.LocalScale().x, 0.0f);
    // -1 is the id of neither icon's ball (3 and 5), so the grown icon shrinks back to zero.
    table->TargetedBall.SetValue(-1);
    Frames(0.7);
    EXPECT_FLOAT_EQ(first.LocalScale().x, 0.0f);
}

TEST_F(AvatarPiecesTest, TheTurnPanelSlidesAsideOnTheOpponentsTurn) {
    auto& panel = Child("Panel");
    // Starting at 20 instead of 0 tells a shift from a fixed target: 20 + 50 = 70 on the
    // opponent's turn, then back to 20.
    panel.SetLocalPosition({20.0f, 0.0f, 0.0f});
    panel.AddComponent<AnimationOnMyTurnController>();
    Frame();
    table->PlayerTurnID.SetValue(kOpponent);
    Get<StartTurnSignal>()->Dispatch(kOpponent);
    Frames(0.6);
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 70.0f);
    table->PlayerTurnID.SetValue(kMe);
    Get<StartTurnSignal>()->Dispatch(kMe);
    Frames(0.6);
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 20.0f);
}

TEST_F(AvatarPiecesTest, TheCueButtonOpensMyCues) {
    int user = 0;
    // Starts on a different tab from the expected one, so the check below cannot pass unless the
    // listener ran.
    auto tab = rewards::PROFIL_TAB_TYPE::Profile;
    auto c =
        Get<core::OpenPlayerProfileSignal>()->AddListener([&](int id, rewards::PROFIL_TAB_TYPE t) {
            user = id;
            tab = t;
        });
    auto& button = Child("Cues").AddComponent<OpenMyCuesInPlayerProfileController>();
    button.InjectWith(Injector());
    button.OnClick();
    EXPECT_EQ(user, kMe);
    EXPECT_EQ(tab, rewards::PROFIL_TAB_TYPE::MyCues);
}

}  // namespace
}  // namespace baize::table::testing
