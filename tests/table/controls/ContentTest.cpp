/*
 * Builds the shot controls from their templates and checks that the parts work together: ghost
 * ball, lines and ruler on the table, and meter, spin panel and scroll wheel on the canvas. The
 * constructor registers two test templates, instantiates them, injects both trees, adds balls and
 * cushions and then runs the pool start, in that order. The tests turn the cue object, press the
 * controls or change a model, run some frames and read the result from the scene. CueModel,
 * InputEnabledModel and StrengthMetterModel carry the state between the two trees.
 */
#include <string>

#include "ControlsFixture.h"
#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SdlRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/SpriteRenderer.h"
#include "support/GoldenImage.h"
#include "table/aiming/AimingController.h"
#include "table/aiming/PracticeAimController.h"
#include "table/aiming/PreciseAimingController.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/WhiteBallController.h"
#include "table/cloth/TableDecorations.h"
#include "table/content/controls/CanvasControls.h"
#include "table/content/controls/ShotControlTemplates.h"
#include "table/content/controls/TablePieceControls.h"
#include "table/ghost/GhostBallController.h"
#include "table/ghost/GhostBallView.h"
#include "table/ghost/RullerView.h"
#include "table/models/AimAssistModel.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/scene/Scale3Component.h"
#include "table/signals/TableSignals.h"
#include "table/spin/SpinAimWindowController.h"
#include "table/strength/StrengthMetterClipper.h"
#include "table/strength/StrengthMetterController.h"
#include "table/strength/StrengthMetterPart.h"

namespace baize::table::controls {
namespace {

// The authored controls built as the practice scene builds them: a table piece (aim area,
// bounds, a ball container with the cue ball and one object ball, two cushions) and a main
// canvas, made live by the spawning walk and taken "from the pool".
class ContentTest : public ControlsFixture {
protected:
    ContentTest() {
        // Registered first, because the canvas builders below are handed this registry to take
        // control templates from.
        ShotControlTemplates::Register(root.engine.Templates());
        // The collection is bound only when the table context does not have it yet, so there is
        // one list of balls under this name.
        if (!injector->HasBinding<BallsCollection>(BallsCollection::kName)) {
            injector->BindSingleton<BallsCollection>(inject::Scope::Local, BallsCollection::kName);
        }
        // Ball looks up the physics balls by id, so the count has to be set before any ball is
        // made.
        root.physics->SetBallCount(16);

        // Built inside templates, as the scene builder calls them.
        engine::TemplateRegistry& templates = root.engine.Templates();
        // Inside these builders root is the template's own object and hides the fixture's root.
        templates.Register("Test/TablePiece", [](engine::SceneObject& root) {
            auto& bounds = root.GetScene().CreateObject("TableBounds", &root);
            auto& boundsBox = bounds.AddComponent<engine::BoxCollider2D>();
            boundsBox.SetSize({12.2f, 6});
            auto& aimArea = root.GetScene().CreateObject("AimArea", &root);
            aimArea.AddComponent<engine::BoxCollider2D>().SetSize({12.2f, 6});
            auto& container = root.GetScene().CreateObject("BallsContainer", &root);
            TablePieceControls::AddAimingControls(aimArea, boundsBox, container);
            TablePieceControls::BuildAimingGraphics(root);
        });
        templates.Register("Test/MainCanvas", [&templates](engine::SceneObject& root) {
            root.AddComponent<engine::Canvas>();
            root.AddRectLayout().sizeDelta = {kWidth, kHeight};
            CanvasControls::BuildInputGate(root);
            CanvasControls::BuildStrengthMeter(root, templates, nullptr);
            CanvasControls::BuildScrollWheel(root);
            CanvasControls::BuildSpinPanel(root, templates);
        });
        piece = &Live("Test/TablePiece");
        canvas = &Live("Test/MainCanvas");
        // Bound before the loop below injects the trees, so that components asking for the canvas
        // by this name can get it.
        injector->BindValue<engine::SceneObject>(*canvas, inject::Scope::Local, "MainCanvas");
        // In each tree the instances are bound first and the injection follows, so the injected
        // components can find them.
        for (engine::SceneObject* tree : {piece, canvas}) {
            common::SceneObjectHelper::BindInstances(*tree);
            common::SceneObjectHelper::InjectAndSpawnSubTemplates(*tree, *injector);
        }
        aiming = Find(*piece, "AimArea").GetComponent<AimingController>();
        // These pointers are looked up after the spawning walk, when the sub-templates have become
        // real objects.
        meter = Find(*canvas, "StrengthMeter").GetComponent<StrengthMetterController>();
        spinPanel = &Find(*canvas, "SpinPanel");
        // The clip follows the table bounds.
        Find(*canvas, "MeterImage").GetComponent<StrengthMetterClipper>()->clipBase =
            engine::Ref<engine::SceneObject>(&Find(*piece, "TableBounds"));

        balls = &Find(*piece, "BallsContainer");
        Cushion({7.05f, 0}, {2, 8});  // face at x 6.05
        Cushion({0, 4}, {16, 2});     // face at y 3
        cueBall = &Ball(0, 0, 0);
        cueBall->Object().AddComponent<WhiteBallController>();
        TablePieceControls::AddMinHitY(cueBall->Object());
        Ball(1, 3, 0);
        cueObject = &Create("Cue", piece);
        // Points up and to the left, away from ball 1 at (3, 0); the ghost ball tests set their
        // own angle over it.
        cueObject->SetLocalEulerAngles({0, 0, 123});
        Get<TableModel>()->ActuallCue = engine::Ref<engine::SceneObject>(cueObject);

        // The frame runs before the pool start, so the components added above have been through
        // one engine step. The walk below includes inactive objects, whose controls would
        // otherwise be left without their start.
        Frame();
        for (engine::SceneObject* tree : {piece, canvas}) {
            for (auto* poolable : tree->GetComponentsInChildren<common::IPoolableBehaviour>(true)) {
                poolable->StartAfterPool();
            }
        }
        Get<InputEnabledModel>()->IsCueNextToBall.SetValue(true);
        Frames(2);
    }

    // An instance of the template inside the table context.
    engine::SceneObject& Live(const char* path) {
        engine::SceneObject& object =
            root.engine.GetScene().Instantiate(*root.engine.Templates().Find(path));
        object.SetParent(&view->Object(), false);
        return object;
    }
    // A cushion is a plain box with a BandController, placed by its centre: at x 7.05 with a width
    // of 2, the face towards the table is at 7.05 - 1 = 6.05.
    void Cushion(engine::Vector2 at, engine::Vector2 size) {
        auto& o = Create("Cushion", piece);
        o.SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        o.AddComponent<BandController>();
    }
    // A ball of radius 0.25 drawn from a unit circle, as the ball templates are.
    BallController& Ball(int id, float x, float y) {
        root.physics->At(id).x = x;
        // The model is placed before the view gets it in SetModel, so the ball starts at the given
        // point. The mirroring makes a positive y mean up in the tests.
        root.physics->At(id).y = -y;  // the view mirrors y
        auto& o = Create(id == 0 ? "White" : "Ball", balls);
        o.SetLocalScale({0.5f, 0.5f, 0.5f});
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        // From here on view is the ball's controller and hides the fixture's table view.
        auto& view = o.AddComponent<BallController>();
        view.InjectWith(*injector);
        view.SetModel(BallModel::GetFromId(id, *Get<PhysicsEngine>()));
        Get<BallsCollection>(BallsCollection::kName)->AddBall(view);
        return view;
    }
    engine::SceneObject& Find(engine::SceneObject& tree, const char* name) {
        return common::SceneObjectHelper::FindInChildren(tree, name);
    }
    // The named object must carry the SpriteRenderer itself, as the result is used unchecked. For
    // a bar made of several sprites below one object, use BarShown.
    bool Shown(engine::SceneObject& tree, const char* name) {
        return Find(tree, name).GetComponent<engine::SpriteRenderer>()->Enabled();
    }
    // Whether any sprite of the bar draws.
    bool BarShown(engine::SceneObject& tree, const char* name) {
        for (auto* r : Find(tree, name).GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (r->Enabled()) {
                return true;
            }
        }
        return false;
    }

    engine::SceneObject* piece = nullptr;
    engine::SceneObject* balls = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* cueObject = nullptr;
    engine::SceneObject* spinPanel = nullptr;
    AimingController* aiming = nullptr;
    BallController* cueBall = nullptr;
    StrengthMetterController* meter = nullptr;
};

TEST_F(ContentTest, TheGhostBallLinesAndRulerFollowTheCueAndSwapUnderTheLaserSight) {
    engine::SceneObject& ghost = Find(*piece, "GhostBall");
    // Sized to the cue ball: a unit circle at the cue ball's scale.
    EXPECT_FLOAT_EQ(ghost.LocalScale().x, 0.5f);
    ASSERT_NE(ghost.GetComponent<GhostBallView>()->AimArea.Get(), nullptr);

    // At 0 degrees the cue points along x, straight at ball 1. The balls touch when their centres
    // are 0.25 + 0.25 = 0.5 apart, so the ghost stands at 3 - 0.5 = 2.5.
    cueObject->SetLocalEulerAngles({0, 0, 0});
    Frames(2);
    auto* view = ghost.GetComponent<GhostBallView>();
    ASSERT_TRUE(view->HasHitBall());
    EXPECT_NEAR(ghost.Position().x, 2.5f, 1e-4);
    EXPECT_TRUE(Shown(ghost, "Plain"));
    EXPECT_FALSE(Shown(ghost, "Laser"));
    EXPECT_FALSE(Shown(ghost, "Wrong"));
    EXPECT_TRUE(BarShown(*piece, "ObjectBallLine"));
    EXPECT_FALSE(BarShown(*piece, "ObjectBallLineLaser"));
    // The ruler ends 0.85 ghost radii short of the ghost's centre.
    auto& ruler = *Find(*piece, "Ruler").GetComponent<RullerView>();
    ASSERT_EQ(ruler.Rullers.size(), 2u);
    // Worked out: 0.85 × 0.25 = 0.2125, so the ruler is 2.5 - 0.2125 = 2.2875 long.
    EXPECT_NEAR(ruler.Rullers[0]->Width(), 2.5f - 0.85f * 0.25f, 1e-3);
    EXPECT_TRUE(BarShown(Find(*piece, "Ruler"), "Plain"));
    EXPECT_FALSE(BarShown(Find(*piece, "Ruler"), "Laser"));

    Get<PowerUpModel>()->LaserSightActive.SetValue(true);
    // Half a degree moves the line by only 3 × sin 0.5 = 0.026 units at ball 1, so the cue still
    // hits it, but at a new contact point.
    cueObject->SetLocalEulerAngles({0, 0, 0.5f});  // the lines take the next contact
    Frames(2);
    EXPECT_FALSE(Shown(ghost, "Plain"));
    EXPECT_TRUE(Shown(ghost, "Laser"));
    EXPECT_FALSE(BarShown(*piece, "ObjectBallLine"));
    EXPECT_TRUE(BarShown(*piece, "ObjectBallLineLaser"));

    // Toward the cushion at y 3: the ball lines hide and the plain cushion line stays.
    cueObject->SetLocalEulerAngles({0, 0, 60});
    Frames(2);
    // At 60 degrees the cue ball passes ball 1 at a distance of 3 × sin 60 = 2.6, far beyond the
    // 0.5 at which they touch, so the cushion is the first contact.
    EXPECT_TRUE(view->HasHitBand());
    EXPECT_TRUE(BarShown(*piece, "CushionLine"));
    // The laser sight is still active here, so this line is hidden because there is no ball
    // contact, not because the sight went off.
    EXPECT_FALSE(BarShown(*piece, "CueBallLineLaser"));
}

TEST_F(ContentTest, AnAimedTableShowsTheGhostBallRulerAndLines) {
    // The drivers are chosen before the renderer is made, so the picture needs no display and no
    // graphics card.
    engine::SdlRuntime::UseHeadlessDrivers();
    engine::SdlRuntime::UseSoftwareRendering();
    camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::FromRgba8(22, 96, 58));
    for (BallController* ball : Get<BallsCollection>(BallsCollection::kName)->Balls()) {
        // The fixture's balls have colliders but no sprites, so they have to be given one to
        // appear in the picture.
        auto& r = ball->Object().AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::ProceduralSprites::kCircle);
        r.SetColor(ball == cueBall ? engine::Color::White()
                                   : engine::Color::FromRgba8(240, 200, 40));
    }
    canvas->SetActive(false);  // the table alone
    // A thin cut to the right of ball 1.
    cueObject->SetLocalEulerAngles({0, 0, 4});
    Frames(2);
    // At 4 degrees the cue's line passes 3 × sin 4 = 0.21 units from the centre of ball 1, within
    // the 0.5 of a touch, so there is a ghost ball to draw.
    ASSERT_TRUE(Find(*piece, "GhostBall").GetComponent<GhostBallView>()->HasHitBall());

    engine::SceneDrawer drawer;
    engine::DrawList list;
    drawer.Draw(root.engine.GetScene(), list, kWidth, kHeight);
    engine::OffscreenRenderer renderer(kWidth, kHeight, nullptr, "");
    renderer.Render(list);
    const auto golden =
        baize::testing::CompareWithGolden(renderer, "tests/table/controls/golden/aimed.png");
    // When the run has just written the golden image, comparing with it would prove nothing, so
    // the test is skipped rather than passed.
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    // A comparison that failed as a whole is reported here, before the pixel count is looked at.
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // The limit is 40 of 800 × 600 = 480,000 pixels, enough for stray edge pixels but not for a
    // missing ball.
    EXPECT_LE(golden.badPixels, 40) << "pixels off the golden image";
}

TEST_F(ContentTest, ATapOnTheTableAimsTheCueThroughTheAimArea) {
    ASSERT_NE(aiming->Cue, nullptr);
    // The fixture does not turn input on, so a test that taps has to.
    Get<InputEnabledModel>()->SetIsEnabled(true);
    Frame({Mouse(engine::InputEventType::PointerDown, 0, 2)});
    Frame({Mouse(engine::InputEventType::PointerUp, 0, 2)});
    // The cue ball at the origin, the tap straight above it.
    EXPECT_NEAR(aiming->Cue->Alpha(), 1.5707963, 1e-3);
}

TEST_F(ContentTest, TheMeterStacksTenGrowingSegmentsAndShootsOnRelease) {
    const auto& parts = meter->Parts();
    ASSERT_EQ(parts.size(), 10u);
    // Starts at 1 because each segment is compared with the one below it: its bottom must be at
    // the lower one's position plus that one's height, with neither gap nor overlap, and its
    // threshold must be higher.
    for (size_t i = 1; i < parts.size(); ++i) {
        const engine::SceneObject& below = parts[i - 1]->Object();
        const engine::SceneObject& above = parts[i]->Object();
        EXPECT_GT(parts[i]->height(), parts[i - 1]->height());
        EXPECT_FLOAT_EQ(above.Layout().anchoredPosition.y,
                        below.Layout().anchoredPosition.y + parts[i - 1]->height());
        EXPECT_GT(meter->Thresholds()[i], meter->Thresholds()[i - 1]);
    }

    // Input on: the meter slides in from the left edge.
    auto input = Get<InputEnabledModel>();
    input->SetIsEnabled(true);
    Get<StrengthMetterModel>()->IsActive.SetValue(true);
    Get<CueModel>()->PowerLimitValue.SetValue(0.0f);  // the line at 0.8
    // One second of frames, time for the slide to finish; the position checked next is the resting
    // one.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(meter->Object().Layout().anchoredPosition.x, CanvasControls::kMeterWidth / 2);
    EXPECT_TRUE(meter->slider->IsInteractable());

    int shots = 0;
    auto shot = Get<MakeShootSignal>()->AddListener([&] { ++shots; });
    // Move is the state in which the table is aimed and shot.
    Get<StateInTable>()->TableState = TableStates::Move;
    auto* trigger = meter->slider->Object().GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    engine::PointerEventData data;
    // The handlers are called directly with empty pointer data, so no pointer event or hit test
    // takes part. Beginning the drag sets IsUsed, the flag that also keeps precise aiming from
    // turning the cue.
    trigger->OnBeginDrag(data);
    EXPECT_TRUE(Get<StrengthMetterModel>()->IsUsed.Value());
    meter->slider->SetValue(0.4f);  // half the line at 0.8
    EXPECT_NEAR(Get<CueModel>()->Force.Value(), 0.15, 1e-6);
    trigger->OnPointerUp(data);
    EXPECT_EQ(shots, 1);
}

TEST_F(ContentTest, TheSpinPanelOpensTheBigWindowWhoseMarkersFollowTheCue) {
    auto input = Get<InputEnabledModel>();
    input->SetIsEnabled(true);
    auto* button = Find(*spinPanel, "TouchArea").GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick().Invoke();
    Frames(2);
    engine::SceneObject* window = nullptr;
    // The window is added as a direct child of the canvas and has no fixed place among the
    // children, so it is found by its controller.
    for (size_t i = 0; i < canvas->ChildCount(); ++i) {
        if (canvas->Child(i).GetComponent<SpinAimWindowController>()) {
            window = &canvas->Child(i);
        }
    }
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(input->IsOverlayWindowOpened.Value());

    // The big window's chosen-point marker follows the cue model.
    auto cue = Get<CueModel>();
    cue->DesiredX.SetValue(0.4);
    engine::SceneObject& chosen = Find(*window, "Chosen");
    // DesiredX is a share of half the window's size: for a size of 100, a value of 0.4 would put
    // the marker 20 from the centre.
    EXPECT_NEAR(chosen.LocalPosition().x, ShotControlTemplates::kBigSpinSize * 0.4f * 0.5f, 1e-3);

    Find(*window, "CloseButton").GetComponent<engine::Button>()->OnClick().Invoke();
    // The reference turns false once the window is destroyed, which may take up to the 30 frames
    // below. After that loop the plain pointers window and chosen must not be used.
    engine::Ref<engine::SceneObject> gone(*window);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FALSE(gone);
    EXPECT_FALSE(input->IsOverlayWindowOpened.Value());

    // With input off the panel opens nothing.
    input->SetIsEnabled(false);
    // Counted after the first window has gone, so an equal count later means that the click added
    // nothing.
    const size_t children = canvas->ChildCount();
    button->OnClick().Invoke();
    Frame();
    EXPECT_EQ(canvas->ChildCount(), children);
}

TEST_F(ContentTest, TheMiddleThirdOfTheScreenStaysFreeOfControls) {
    engine::Screen::Set(1920, 1080);
    // The canvas has to be resized along with the screen, as it was built for 800 x 600. The next
    // test's fixture sets the screen back.
    canvas->Layout().sizeDelta = {1920, 1080};
    Get<InputEnabledModel>()->SetIsEnabled(true);
    // Lets the meter slide in first; measured too early, it would not be at the place the player
    // sees.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    for (const char* name : {"StrengthMeter", "PreciseAimingScroll", "SpinPanel", "SideView"}) {
        const engine::RectF r = engine::UiGeometry::ScreenBounds(Find(*canvas, name));
        // An empty rectangle could meet the side check without showing anything, so the width is
        // checked too.
        EXPECT_GT(r.width, 0.0f) << name;
        // The middle third of 1920 runs from 640 to 1280. A control from 600 to 700 would end past
        // 640 and begin before 1280, and so fail both sides.
        const bool left = r.x + r.width <= 640.0f;
        const bool right = r.x >= 1280.0f;
        EXPECT_TRUE(left || right) << name << " " << r.x << " " << r.width;
    }
}

}  // namespace
}  // namespace baize::table::controls

namespace baize::table::controls {
namespace {

// Walks the application state to a table and then to training, and builds the switch in each state
// to see whether its controller is there.
TEST_F(ContentTest, TheAimAssistSwitchExistsOnThePracticeTableOnly) {
    using T = core::AppTransitions;
    auto appState = std::make_shared<core::AppStateModel>();
    // Bound before the first spawn, because the state decides what the spawning walk creates.
    injector->BindValue<core::AppStateModel>(appState, inject::Scope::Local);
    root.engine.Templates().Register("Test/Switch", [this](engine::SceneObject& o) {
        o.AddRectLayout().sizeDelta = {kWidth, kHeight};
        CanvasControls::BuildPracticeAimSwitch(o, root.engine.Templates());
    });
    // Makes a new tree on every call, so what the first state produced cannot affect the second.
    // Gives null when the tree holds no switch, inactive objects included.
    auto spawn = [&] {
        engine::SceneObject& tree = Live("Test/Switch");
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(tree, *injector);
        Frame();
        auto found = tree.GetComponentsInChildren<PracticeAimController>(true);
        return found.empty() ? nullptr : found.front();
    };

    // The state machine is driven by transitions, so a state has to be reached step by step.
    for (T t : {T::GO_TO_LOBBY, T::CONNECT_TO_TABLE}) {
        appState->FSM().ChangeState(t);
    }
    EXPECT_EQ(spawn(), nullptr);

    for (T t : {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}) {
        appState->FSM().ChangeState(t);
    }
    // Makes sure that the walk ended in training; otherwise a missing switch below would say
    // nothing about the switch itself.
    ASSERT_EQ(appState->FSM().CurrentState(), core::AppStates::TRAINING);
    PracticeAimController* practice = spawn();
    ASSERT_NE(practice, nullptr);
    // A click turns the assist over and its mark with it.
    auto model = Get<AimAssistModel>();
    // The check compares with the value before the click and so does not depend on whether the
    // assist starts on.
    const bool before = model->AimAssistIsOn();
    practice->Object().GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(model->AimAssistIsOn(), !before);
    EXPECT_EQ(practice->radioon->Enabled(), !before);
}

}  // namespace
}  // namespace baize::table::controls
