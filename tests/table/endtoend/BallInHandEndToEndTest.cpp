// The practice table opened as the lobby opens it, played through the window's pointer: balls
// potted for real roll onto the rail, the cue ball is placed by hand, and the snooker D is both
// drawn and the area the cue ball may be placed in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/InputEvent.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Screen.h"
#include "kestrum_geometry.h"
#include "support/GoldenImage.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TablePiece.h"
#include "table/content/TableScenePieces.h"
#include "table/content/WindowInput.h"
#include "table/drag/DragArea.h"
#include "table/lines/MarkingTemplates.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/rail/RailContent.h"
#include "table/rail/RailController.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::SceneObject;

constexpr int kWidth = 640;
constexpr int kHeight = 480;  // 4:3, so the rail beside the table shows
constexpr int kSecond = 60;

class BallInHandEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }

    BallInHandEndToEnd() {
        engine::Screen::Set(kWidth, kHeight);
        engine::Input::Reset();
        engine::TextServices::SetMetrics(&metrics);
        practice.root.engine.GetScene()
            .CreateObject("EventSystem")
            .AddComponent<engine::EventSystem>();
    }
    ~BallInHandEndToEnd() override {
        engine::Input::Reset();
        engine::TextServices::SetMetrics(nullptr);
    }

    // Opened, and waiting for the first shot with input on.
    bool Open(core::RealGameTypes game, int tableType) {
        geometry = &kestrum::GeometryForTableType(tableType);
        if (!practice.Open(game)) {
            return false;
        }
        input = practice.Get<InputEnabledModel>();
        cue = practice.Get<CueModel>();
        state = practice.Get<StateInTable>();
        drag = practice.Get<DragModel>();
        balls = practice.Table().Get<BallsCollection>(BallsCollection::kName);
        piece = practice.Named(TablePiece::kDragArea)->Parent();
        rail = piece->FindChild(RailContent::kName)->GetComponent<RailController>();
        return Aiming();
    }

    void Frame(const std::vector<InputEvent>& events = {}) { window.Frame(events); }
    void Frames(int count) { window.Frames(count); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        return window.RunUntil(condition, maxFrames);
    }
    bool Aiming() {
        return RunUntil(
            [&] { return state->TableState == TableStates::Move && input->IsEnabled(); },
            30 * kSecond);
    }

    BallController& View(int id) {
        for (BallController* ball : balls->Balls()) {
            if (ball->Model() && ball->Model()->Id == id) {
                return *ball;
            }
        }
        throw std::runtime_error("no ball " + std::to_string(id));
    }
    // Physics units (y up the table's physics frame) to the ball container's local frame.
    void Place(int id, kestrum::Vec2 at) {
        BallController& ball = View(id);
        ball.Object().SetLocalPosition(
            {static_cast<float>(at.x), static_cast<float>(-at.y), ball.OverTableZ()});
        ball.SetViewPosition();
    }
    // A gentle straight shot that sends `id` from just outside pocket p's mouth into it.
    void Pot(int id, int pocket) {
        const kestrum::Pocket& p = geometry->pockets[pocket];
        const kestrum::Vec2 mouth{0.5 * (p.noses[0].x + p.noses[1].x),
                                  0.5 * (p.noses[0].y + p.noses[1].y)};
        kestrum::Vec2 in{p.centre.x - mouth.x, p.centre.y - mouth.y};
        const double length = std::hypot(in.x, in.y);
        in = {in.x / length, in.y / length};
        const double r = geometry->ballRadius;
        Place(id, {mouth.x - in.x * 1.5 * r, mouth.y - in.y * 1.5 * r});
        Place(0, {mouth.x - in.x * 8.0 * r, mouth.y - in.y * 8.0 * r});
        // The cue's angle is in the scene, whose y runs against the physics' y.
        cue->SetAlpha(std::atan2(-in.y, in.x));
        cue->Force.SetValue(0.12);
        practice.Get<MakeShootSignal>()->Dispatch();
    }
    std::vector<int> RailIds() const {
        std::vector<int> ids;
        for (const BallController* ball : rail->BallsOnRail()) {
            ids.push_back(ball->Model()->Id);
        }
        return ids;
    }

    static InputEvent Pointer(InputEventType type, engine::Vec2 at) {
        return support::WindowInput::Pointer(type, at);
    }
    engine::Vec2 WindowOf(engine::Vector3 world) { return window.WindowOf(world); }
    // Presses the cue ball and moves the pointer to `to` (world) in ten steps, then lets go.
    void DragCueBall(engine::Vector3 to) {
        const engine::Vector3 from = View(0).Object().Position();
        Frame({Pointer(InputEventType::PointerDown, WindowOf(from))});
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            Frame({Pointer(
                InputEventType::PointerMove,
                WindowOf({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z}))});
        }
        Frame({Pointer(InputEventType::PointerUp, WindowOf(to))});
    }

    engine::FontLibrary fonts;
    engine::TextMetrics metrics{fonts};
    engine::TextRasterizer text{metrics};
    support::PracticeFixture practice{kWidth, kHeight};
    support::WindowInput window{practice, kWidth, kHeight};
    const kestrum::TableGeometry* geometry = nullptr;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<StateInTable> state;
    std::shared_ptr<DragModel> drag;
    std::shared_ptr<BallsCollection> balls;
    SceneObject* piece = nullptr;
    RailController* rail = nullptr;
};

TEST_F(BallInHandEndToEnd, PottedBallsRollOntoTheRailInOrderAndATapPutsOneBack) {
    ASSERT_TRUE(Open(core::RealGameTypes::Billiard8, 0));
    int returned = 0;
    auto listener = practice.Get<ReturnBallToTableSignal>()->AddListener([&] { ++returned; });

    Pot(3, 0);
    ASSERT_TRUE(Aiming()) << "the first shot never ended";
    ASSERT_TRUE(View(3).Model()->IsUnderTable());
    Pot(5, 5);
    ASSERT_TRUE(Aiming()) << "the second shot never ended";
    ASSERT_TRUE(View(5).Model()->IsUnderTable());
    EXPECT_EQ(RailIds(), (std::vector<int>{3, 5}));
    // Each has rolled to its place at the end of the rail, the second beside the first.
    Frames(10 * kSecond);
    EXPECT_NEAR(View(3).Object().Position().x, rail->railEndPosition->Position().x, 1e-3);
    EXPECT_GT(View(5).Object().Position().x, View(3).Object().Position().x);
    EXPECT_NEAR(View(5).Object().Position().y, View(3).Object().Position().y, 1e-3);
    EXPECT_EQ(returned, 0);

    // A tap on the first puts it back on the table; the other closes up to the end.
    const engine::Vec2 at = WindowOf(View(3).Object().Position());
    Frame({Pointer(InputEventType::PointerDown, at)});
    Frame({Pointer(InputEventType::PointerUp, at)});
    Frames(2);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(RailIds(), std::vector<int>{5});
    EXPECT_FALSE(View(3).Model()->IsUnderTable());
    Frames(5 * kSecond);
    EXPECT_NEAR(View(5).Object().Position().x, rail->railEndPosition->Position().x, 1e-3);
    EXPECT_EQ(returned, 1);
}

TEST_F(BallInHandEndToEnd, TheCueBallIsPlacedByHandInTheBaseAreaAndPlayedFromThere) {
    ASSERT_TRUE(Open(core::RealGameTypes::Billiard8, 0));
    ASSERT_TRUE(drag->CanDrag.Value());
    // Practice places the ball anywhere on the cloth, at the break as later.
    IDragArea* area = drag->GetDragArea().Get();
    ASSERT_NE(area, nullptr);
    IDragArea* base = practice.Named(TablePiece::kDragBaseArea)->GetComponent<DragArea>();
    ASSERT_NE(base, nullptr);

    // Pulled beyond the bottom cushion the ball stops on the area's edge.
    const engine::Vector3 start = View(0).Object().Position();
    DragCueBall({start.x, start.y - 10.0f, start.z});
    const engine::Vector3 edge = View(0).Object().Position();
    EXPECT_TRUE(area->IsWithinDropableArea(edge));
    EXPECT_LT(edge.y, start.y - 1.0f);
    EXPECT_FALSE(area->IsWithinDropableArea({edge.x, edge.y - 0.05f, edge.z}));
    ASSERT_TRUE(Aiming());

    // A free spot behind the head string: the library takes it, and the shot starts from it.
    const engine::Vector3 spot{start.x - 1.0f, start.y + 1.5f, start.z};
    ASSERT_TRUE(base->IsWithinDropableArea(spot));
    DragCueBall(spot);
    ASSERT_TRUE(Aiming());
    const BallModel& white = *View(0).Model();
    const engine::Vector3 local = View(0).Object().LocalPosition();
    EXPECT_NEAR(white.X(), local.x, 1e-4);
    EXPECT_NEAR(white.Y(), -local.y, 1e-4);
    EXPECT_NEAR(View(0).Object().Position().x, spot.x, 0.02);
    EXPECT_NEAR(View(0).Object().Position().y, spot.y, 0.02);
    const double placedX = white.X();
    const double placedY = white.Y();
    double shotFromX = 0.0;
    double shotFromY = 0.0;
    auto listener = practice.Get<MakeShootSignal>()->AddListener([&] {
        shotFromX = white.X();
        shotFromY = white.Y();
    });
    cue->SetAlpha(0.0);
    cue->Force.SetValue(0.2);
    practice.Get<MakeShootSignal>()->Dispatch();
    EXPECT_DOUBLE_EQ(shotFromX, placedX);
    EXPECT_DOUBLE_EQ(shotFromY, placedY);
    ASSERT_TRUE(Aiming());
    EXPECT_GT(std::hypot(white.X() - placedX, white.Y() - placedY), 0.1);
}

TEST_F(BallInHandEndToEnd, TheSnookerDIsDrawnAndIsWhereTheCueBallMayGo) {
    ASSERT_TRUE(Open(core::RealGameTypes::Snooker, 1));
    SceneObject* markers = piece->FindChild(MarkingTemplates::kMarkersName);
    ASSERT_NE(markers, nullptr);
    const engine::LineRenderer* d = markers->GetComponentInChildren<engine::LineRenderer>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->PositionCount(), 50);
    auto* base = practice.Named(TablePiece::kDragBaseArea);
    auto* outline = base->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->Points().size(), 50u);
    // The drawn half circle is the area's outline, at the same place.
    const std::vector<engine::Vector3> drawn = d->WorldPositions();
    const engine::Vector3 centre = base->Position();
    const engine::Vector2 scale{base->LossyScale().x, base->LossyScale().y};
    for (size_t i = 0; i < drawn.size(); i += 7) {
        EXPECT_NEAR(drawn[i].x, centre.x + outline->Points()[i].x * scale.x, 1e-3) << i;
        EXPECT_NEAR(drawn[i].y, centre.y + outline->Points()[i].y * scale.y, 1e-3) << i;
    }

    // With the areas an online snooker table takes (the D for the whole game), a pull toward
    // the table's middle leaves the cue ball on the D's straight side, where the line from the
    // pointer to the area's pivot enters it.
    auto* area = base->GetComponent<DragArea>();
    drag->BaseDragArea = engine::Ref<IDragArea>(*area);
    drag->DragArea = engine::Ref<IDragArea>(*area);
    const engine::Vector3 pointer{0.0f, centre.y + 3.0f, View(0).Object().Position().z};
    DragCueBall(pointer);
    const engine::Vector3 held = View(0).Object().Position();
    const engine::Vector3 pivot = area->offsetPivot->Position();
    EXPECT_TRUE(area->IsWithinDropableArea(held));
    EXPECT_NEAR(held.x, centre.x, 0.01);
    const float t = (pointer.x - held.x) / (pointer.x - pivot.x);
    EXPECT_NEAR(held.y, pointer.y + (pivot.y - pointer.y) * t, 0.01);
    const BallModel& white = *View(0).Model();
    EXPECT_NEAR(white.X(), View(0).Object().LocalPosition().x, 1e-4);
}

TEST_F(BallInHandEndToEnd, ASnookerTableWithItsMarkingsAndBallsOnTheRailMatchesItsGoldenImage) {
    ASSERT_TRUE(Open(core::RealGameTypes::Snooker, 1));
    Pot(7, 0);
    ASSERT_TRUE(Aiming());
    Pot(8, 5);
    ASSERT_TRUE(Aiming());
    ASSERT_EQ(RailIds(), (std::vector<int>{7, 8}));
    Frames(10 * kSecond);

    engine::SceneDrawer drawer;
    engine::DrawList list;
    drawer.Draw(practice.root.engine.GetScene(), list, kWidth, kHeight);
    engine::OffscreenRenderer renderer(kWidth, kHeight, &text, "");
    renderer.Render(list);
    const auto golden =
        baize::testing::CompareWithGolden(renderer, "tests/table/endtoend/golden/snooker_rail.png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    EXPECT_LE(golden.badPixels, 60) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::table
