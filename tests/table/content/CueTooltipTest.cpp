/*
 * Checks the tooltip that names a cue under the pointer: when it fades in and out, what it says,
 * and to which side its bubble opens. The fixture opens a practice table, adds a cue from the
 * factory and feeds pointer moves to the input. The fade tests let frames run so that the tooltip
 * finds the cue itself, while the placement test calls Show directly.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/shop/ShopCueItemVO.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TableScenePieces.h"
#include "table/cue/CueDescription.h"
#include "table/cue/CueFactory.h"

namespace baize::table {
namespace {

using engine::SceneObject;

// The cue-name tooltip of the practice scene over a cue built by the cue factory.
class CueTooltipTest : public ::testing::Test {
protected:
    CueTooltipTest() {
        // The screen size and the input are global state, so both are set before the table opens
        // and its camera is used.
        engine::Screen::Set(1920, 1080);
        engine::Input::Reset();
        practice.Open(core::RealGameTypes::Billiard8);
        practice.driver.RunFrames(2);
        camera = practice.Named(TableScenePieces::kMainCamera)->GetComponent<engine::Camera>();
        SceneObject* canvas = practice.Named(TableScenePieces::kMainCanvas);
        tooltip =
            canvas->FindChild(TableScenePieces::kCueTooltip)->GetComponent<GuiShowCueDescription>();
        auto item = std::make_shared<shop::ShopCueItemVO>();
        item->Id = "CUE_7";
        cue = practice.root.Injector().Get<CueFactory>()->CreateCue(item);
        // Places the cue away from the table's middle, at a known spot that the tests can point
        // at.
        cue->SetPosition({2.0f, 2.0f, -1.0f});
    }
    // Leaves no pointer position behind for the next test.
    ~CueTooltipTest() override { engine::Input::Reset(); }

    // The pointer over a world point (or a screen point), then a frame.
    void PointAtScreen(float x, float y) {
        // Screen points count y from the bottom and input events from the top, hence 1080 - y: a
        // point at 900 becomes an event at 180.
        engine::Input::BeginFrame(
            {engine::InputEvent{engine::InputEventType::PointerMove, {x, 1080.0f - y}}}, 1080);
        practice.driver.RunFrame();
    }
    void PointAt(float x, float y) {
        const engine::Vector3 screen = camera->WorldToScreenPoint({x, y, 0.0f});
        PointAtScreen(screen.x, screen.y);
    }

    support::PracticeFixture practice;
    engine::Camera* camera = nullptr;
    GuiShowCueDescription* tooltip = nullptr;
    SceneObject* cue = nullptr;
};

TEST_F(CueTooltipTest, ThePointerOverACueShowsItsNameAndLeavingFadesItOut) {
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(tooltip->View->Alpha(), 0.0f);
    PointAt(0.0f, 2.0f);  // along the cue, behind its tip
    // Long enough for the fade-in to finish, so the alpha is exactly 1.
    practice.driver.RunFor(0.35);
    EXPECT_EQ(tooltip->View->Alpha(), 1.0f);
    // No vocabulary in the fixture: the key stands for the name.
    EXPECT_EQ(tooltip->CueName->GetText(), "IDS_CUE_7_NAME");
    PointAt(0.0f, -3.0f);
    // After 0.15 s the fade-out is still under way; after 0.35 s in all it is complete.
    practice.driver.RunFor(0.15);
    EXPECT_GT(tooltip->View->Alpha(), 0.0f);
    practice.driver.RunFor(0.2);
    EXPECT_EQ(tooltip->View->Alpha(), 0.0f);
}

TEST_F(CueTooltipTest, TheBubbleOpensTowardsTheScreensCentre) {
    // The centre is (960, 540). A pointer right of it flips x and one above it flips y, each on
    // its own.
    const struct {
        float x, y;
        float sx, sy;
    } cases[] = {
        {1500.0f, 900.0f, -1.0f, -1.0f},  // top right: mirrored both ways
        {300.0f, 200.0f, 1.0f, 1.0f},     // bottom left: as built
        {1500.0f, 200.0f, -1.0f, 1.0f},
        {300.0f, 900.0f, 1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        PointAtScreen(c.x, c.y);
        tooltip->Show("Cue");
        const engine::Vector3 panel = tooltip->Transform->LocalScale();
        const engine::Vector3 text = tooltip->CueName->Object().LocalScale();
        EXPECT_EQ(panel.x, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(panel.y, c.sy) << c.x << "," << c.y;
        // The text takes the same signs as the panel, so that the two mirrorings cancel (-1 x -1 =
        // 1) and the name stays readable.
        EXPECT_EQ(text.x, c.sx);
        EXPECT_EQ(text.y, c.sy);
    }
}

}  // namespace
}  // namespace baize::table
