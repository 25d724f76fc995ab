/*
 * Runs the player's cue on a practice table: signals and model changes go in, and the positions of
 * the nested pivots, the built cue pieces and the model values come out. SetUp registers the cue
 * templates and binds the factory, and each test then calls Open, which builds the table and cue
 * by hand and injects the components. Movement is tweened, so tests let time pass in fixed frames
 * before reading a position. Building and swapping cues, by contrast, is checked straight after
 * the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/format/ScreenDataModel.h"
#include "core/assets/Asset.h"
#include "core/shop/ShopCueItemVO.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "table/TableTestSupport.h"
#include "table/cue/CueFactory.h"
#include "table/cue/CueLooks.h"
#include "table/cue/CuePlayingController.h"
#include "table/cue/CueView.h"
#include "table/cue/ShadowPositioner.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The bonuses keep their defaults; a test that needs them sets them on the returned item.
std::shared_ptr<shop::ShopCueItemVO> Item(const std::string& id, int level = 0) {
    auto item = std::make_shared<shop::ShopCueItemVO>();
    item->Id = id;
    item->Level = level;
    return item;
}

// A practice table with the player's cue: view, controller and changer, as the table's content
// builds them.
class CueTest : public ::testing::Test {
protected:
    // The templates and the factory have to be in place before Open, because the cue changer works
    // with what the table's injector can reach; the cross-context scope makes the factory visible
    // there.
    void SetUp() override {
        auto& templates = root.engine.Templates();
        templates.Register(CueFactory::kLevelableCue, [](SceneObject& object) {
            auto& looks = object.AddComponent<LevelableCue>();
            for (int i = 0; i < 4; ++i) {
                auto& piece = object.GetScene().CreateObject("Level" + std::to_string(i), &object);
                looks.toActivateForLevel.emplace_back(piece);
            }
            // Puts a gap at index 1, so the list reads Level0, empty, Level1, Level2, Level3. From
            // there on a piece's number is one less than its index, and code walking the list has
            // to step over the empty entry.
            looks.toActivateForLevel.insert(looks.toActivateForLevel.begin() + 1, nullptr);
        });
        templates.Register(CueFactory::kSimpleCue, [](SceneObject& object) {
            auto& sprite = object.AddComponent<engine::SpriteRenderer>();
            object.AddComponent<SpriteChangeableCue>().Sprite =
                engine::Ref<engine::SpriteRenderer>(sprite);
        });
        factory->Inject(root.Injector());
        root.Injector().BindValue<CueFactory>(factory, inject::Scope::CrossContext);
    }

    // The screen model is bound before the table opens, since its width decides where the cue is
    // parked. The default of 1920 by 1080 leaves the cue where it was created.
    void Open(float screenWidth = 1920) {
        screen = std::make_shared<common::ScreenDataModel>([screenWidth] {
            return common::ScreenInfo{static_cast<int>(screenWidth), 1080, 96};
        });
        root.Injector().BindValue<common::ScreenDataModel>(screen, inject::Scope::CrossContext);
        table = &root.OpenTable(core::RealGameTypes::Billiard8);
        auto& scene = root.engine.GetScene();
        cue = &scene.CreateObject("Cue", &table->Object());
        // Set before the view is added and injected, as the view takes its start position from
        // where the cue stands.
        cue->SetPosition({3, 1, -2});
        // The pivots are nested so the movements stay apart: the outer one slides along x with the
        // force, the inner one along y with the hit point, and the graphics below inherit both.
        auto& pivot = scene.CreateObject("Pivot", cue);
        auto& yPivot = scene.CreateObject("YPivot", &pivot);
        graphics = &scene.CreateObject("Graphics", &yPivot);
        view = &cue->AddComponent<CueView>();
        view->cuePivot = engine::Ref<SceneObject>(pivot);
        view->cueYPivot = engine::Ref<SceneObject>(yPivot);
        controller = &cue->AddComponent<CuePlayingController>();
        controller->cueView = engine::Ref<CueView>(*view);
        changer = &cue->AddComponent<CueChanger>();
        changer->GraphicsContainer = engine::Ref<SceneObject>(*graphics);
        Table().BindValue<SceneObject>(*cue, inject::Scope::Local, "Cue");
        // Injected only after the references between the components are set and the cue is bound
        // under its name, so whatever they look up on injection is there.
        for (auto* c : std::vector<common::InjectedBehaviour*>{view, controller, changer}) {
            c->InjectWith(Table());
        }
        root.engine.RunFrame(0.02);
        // Lets the first pull to the unloaded position end, so tests start from a resting pivot.
        Run(0.2);
    }

    // Needs Open to have run, as the table pointer is null until then; the same holds for Get.
    inject::Injector& Table() { return support::TableRoot::TableInjector(*table); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Table().Get<T>();
    }
    void Run(double seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.12 seconds is
        // six frames, not seven.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) {
            root.engine.RunFrame(0.02);
        }
    }
    float PivotX() const { return view->cuePivot->LocalPosition().x; }

    // Declared first and so destroyed last: the raw pointers below refer to objects in its scene
    // and stay null until Open.
    support::TableRoot root;
    std::shared_ptr<CueFactory> factory = std::make_shared<CueFactory>();
    std::shared_ptr<common::ScreenDataModel> screen;
    TableContextView* table = nullptr;
    SceneObject* cue = nullptr;
    SceneObject* graphics = nullptr;
    CueView* view = nullptr;
    CuePlayingController* controller = nullptr;
    CueChanger* changer = nullptr;
};

TEST_F(CueTest, ForcePullsThePivotBackFurtherWithThePowerShot) {
    Open();
    EXPECT_NEAR(PivotX(), -0.3f, 1e-5f);  // unloaded at creation
    Get<PowerUpModel>()->PowerShotActive.SetValue(true);
    Run(0.12);
    // The power shot adds 0.2 to the pull of 0.3, even with no force.
    EXPECT_NEAR(PivotX(), -0.5f, 1e-5f);
    Get<CueModel>()->Force.SetValue(0.3);
    Run(0.12);
    // Each unit of force pulls the pivot back by 4, so 0.3 + 0.2 + 4 * 0.3 = 1.7.
    EXPECT_NEAR(PivotX(), -1.7f, 1e-5f);
    Get<PowerUpModel>()->PowerShotActive.SetValue(false);
    // The detour over 0.31 makes the force change after the power shot has ended, which writing
    // 0.3 over 0.3 would not. It ends on the same force, so only the extra 0.2 is gone: 0.3 + 4 *
    // 0.3 = 1.5.
    Get<CueModel>()->Force.SetValue(0.31);
    Get<CueModel>()->Force.SetValue(0.3);
    Run(0.12);
    EXPECT_NEAR(PivotX(), -1.5f, 1e-5f);
    Get<CueModel>()->HitX.SetValue(0.5);
    Run(0.12);
    // The hit point shifts the inner pivot by -0.15 per unit, and 0.5 gives -0.075.
    EXPECT_NEAR(view->cueYPivot->LocalPosition().y, -0.075f, 1e-5f);
}

TEST_F(CueTest, TheStrikeTurnsInputOffTakesATenthAndAnnouncesOnce) {
    Open();
    auto input = Get<InputEnabledModel>();
    input->SetIsEnabled(true);
    // Set to true first, so that the drop to false is seen to come from the shot.
    view->IsNextToWhiteBall.SetValue(true);
    int after = 0;
    auto listener = Get<AfterShootSignal>()->AddListener([&] { ++after; });
    Get<ShootSignal>()->Dispatch(std::string("{}"));
    EXPECT_FALSE(view->IsNextToWhiteBall.Value());  // the aids hide in the same frame
    root.engine.RunFrame(0.02);
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_EQ(after, 0);
    // Together with the frame above this makes 0.08 seconds, still short of the tenth; the next
    // three frames bring it to 0.14, past it.
    Run(0.06);
    EXPECT_EQ(after, 0);
    Run(0.06);
    EXPECT_EQ(after, 1);
    // The strike ends 0.1 further forward than the unloaded rest at -0.3.
    EXPECT_NEAR(PivotX(), -0.2f, 1e-5f);
    // Waits well past the strike to show that the announcement does not repeat.
    Run(0.5);
    EXPECT_EQ(after, 1);
}

TEST_F(CueTest, ADisabledCueIgnoresEveryEvent) {
    Open();
    controller->SetEnabled(false);
    // Taken before the events, so that a reset or a parked cue would show as a difference.
    const Vector3 place = cue->Position();
    int after = 0;
    auto listener = Get<AfterShootSignal>()->AddListener([&] { ++after; });
    Get<CueModel>()->Force.SetValue(0.5);
    Get<CueModel>()->HitX.SetValue(1.0);
    Get<CueModel>()->SetAlpha(1.0);
    Get<MoveStartSignal>()->Dispatch();
    Get<ShootSignal>()->Dispatch(std::nullopt);
    Get<ResetSignal>()->Dispatch();
    // Long enough for a strike to have ended and been announced, had the cue reacted.
    Run(0.6);
    EXPECT_NEAR(PivotX(), -0.3f, 1e-5f);
    EXPECT_EQ(view->cueYPivot->LocalPosition().y, 0.0f);
    EXPECT_EQ(cue->Position(), place);
    EXPECT_EQ(after, 0);
}

TEST_F(CueTest, ANarrowScreenParksTheCueFurtherOut) {
    Open(1440);  // 4:3
    // At 1440 by 1080 the start moves out by 2 along x, from the 3 the cue was created at to 5.
    EXPECT_EQ(view->StartPosition(), (Vector3{5, 1, -2}));
    view->PutCueOffTheTable(0.5f);
    // One frame more than the half second asked for, so the exact comparison meets a finished
    // tween. The parked z is 1 above the start's.
    Run(0.52);
    EXPECT_EQ(cue->LocalPosition(), (Vector3{5, 1, -1}));
}

TEST_F(CueTest, TheFactoryBuildsLevelsAndSimpleCues) {
    Open();
    // Level 2 turns on indices 0 to 2 of the list, which are Level0, the gap and Level1; Level2
    // and Level3 stay off.
    SceneObject* seasons = factory->CreateCue(Item("CUE_106", 2));
    ASSERT_NE(seasons, nullptr);
    // The new cue has no parent, so placing it in the scene is left to the caller.
    EXPECT_EQ(seasons->Parent(), nullptr);
    std::vector<bool> shown;
    for (const auto& piece : seasons->GetComponent<LevelableCue>()->toActivateForLevel) {
        if (piece.Get()) {
            shown.push_back(piece->ActiveSelf());
        }
    }
    // Entries 0, (empty), 1 and 2 of the list: the first three pieces.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    // A level beyond the five entries turns on the whole list and must not read past its end.
    seasons->GetComponent<LevelableCue>()->SetLevel(9);
    EXPECT_TRUE(seasons->FindChild("Level3")->ActiveSelf());

    // An id that may not name an asset gets the default picture.
    root.clips->DefalutCueSprite = std::make_shared<core::SpriteAsset>("DefaultCue", nullptr);
    SceneObject* simple = factory->CreateCue(Item("../CUE_1"));
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->GetComponent<engine::SpriteRenderer>()->Sprite(),
              engine::ProceduralSprites::kCue);
}

TEST_F(CueTest, SetCueTwiceKeepsOnlyTheSecondAndTheBonusesArriveAsFloats) {
    Open();
    auto first = Item("CUE_106", 0);
    auto second = Item("CUE_106", 3);
    second->PowerBonus = 0.1;
    second->SpinBonus = 0.2;
    second->RulerBonus = 0.3;
    Get<ChangeMyCueSignal>()->Dispatch(first);
    // Sent without a frame in between, so the first cue must already be out of the container when
    // the children are counted.
    Get<ChangeMyCueSignal>()->Dispatch(second);
    ASSERT_EQ(graphics->ChildCount(), 1u);
    // Level 3 reaches the fourth entry: the third piece, not the fourth.
    EXPECT_TRUE(graphics->Child(0).FindChild("Level2")->ActiveSelf());
    EXPECT_FALSE(graphics->Child(0).FindChild("Level3")->ActiveSelf());
    auto model = Get<CueModel>();
    // An exact comparison: the item holds doubles, and the model must hold the same value narrowed
    // to float, which differs from the double 0.1.
    EXPECT_EQ(model->PowerLimitValue.Value(), 0.1f);
    EXPECT_EQ(model->SpinBonus.Value(), 0.2f);
    EXPECT_EQ(model->RulerLenghtBonus.Value(), 0.3f);
    // Compares pointers, so the model has to keep this very item; a copy with equal fields would
    // fail.
    EXPECT_EQ(Get<TableModel>()->PlayerCueID, second);
}

TEST_F(CueTest, TheShadowFollowsBelowItsTarget) {
    auto& target = root.engine.GetScene().CreateObject("Tip");
    target.SetPosition({1, 2, 3});
    auto& shadow = root.engine.GetScene().CreateObject("Shadow");
    shadow.AddComponent<ShadowPositioner>().alignTo = engine::Ref<SceneObject>(target);
    root.engine.RunFrame(0.02);
    // The shadow sits 0.1 below its target, 2 - 0.1 = 1.9, and takes x over unchanged.
    EXPECT_NEAR(shadow.Position().y, 1.9f, 1e-6f);
    EXPECT_EQ(shadow.Position().x, 1.0f);
}

}  // namespace
}  // namespace baize::table
