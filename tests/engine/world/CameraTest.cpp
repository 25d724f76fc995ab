/*
 * Tests the camera's mapping between screen pixels and world units, the lookup of cameras in a
 * scene, and the draw commands that sprite and line renderers produce through a camera. The
 * fixture sets the screen to 800 x 600 and builds cameras in the scene of its own engine;
 * GoogleTest makes a new fixture for each test, so scene objects do not carry over. The renderer
 * tests draw into a DrawList and read the commands back, which gives pixel results without a
 * window. Screen and SortingLayers are set through static calls, outside that engine, so their
 * values can outlive a test.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Screen.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Screen::Set(800, 600); }
    // The size is half the height of the view in world units: 5 shows 10 units from bottom to top,
    // which on 600 pixels makes 60 pixels a unit.
    Camera& Make(const std::string& name, Vector3 position, float size) {
        SceneObject& o = engine.GetScene().CreateObject(name);
        o.SetLocalPosition(position);
        auto& c = o.AddComponent<Camera>();
        c.SetOrthographicSize(size);
        return c;
    }
    Engine engine;
};

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera& camera = Make("Main Camera", {2, 1, -10}, 5.0f);
    // The centre of the screen is the camera's position; 600 pixels span 10 units.
    EXPECT_EQ(camera.ScreenToWorldPoint({400, 300, 10}), (Vector3{2, 1, 0}));
    // Screen z is the distance in front of the camera, so 0 stays on the camera's own plane at z =
    // -10. Screen y grows upwards: pixel 0 is the bottom edge, 1 - 5 = -4.
    const Vector3 corner = camera.ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 2 - 400.0f / 60, 1e-4f);
    EXPECT_NEAR(corner.y, -4, 1e-4f);
    EXPECT_NEAR(corner.z, -10, 1e-4f);
    struct Case {
        ViewportRect viewport;
        Vector3 rotation;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 0}},
        {{0.25f, 0.1f, 0.5f, 0.5f}, {0, 0, 0}},  // a viewport in a corner
        {{0, 0, 1, 1}, {0, 0, 30}},              // turned about its view axis
    };
    for (const Case& c : cases) {
        camera.SetRect(c.viewport);
        camera.Object().SetLocalEulerAngles(c.rotation);
        // The second viewport covers x 200 to 600 and y 60 to 360, so some of these pixels lie
        // outside it; the mapping must hold there too. The last point has another depth, to show
        // that z survives the trip.
        for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{123, 456, 10}, Vector3{799, 1, 3}}) {
            const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            EXPECT_NEAR(back.z, screen.z, 1e-4f);
        }
    }
    // The right half of the screen: x starts at 0.5 x 800 = 400 and is 400 wide. The viewport is
    // kept as fractions, so the same rect on the 100 x 50 texture below gives 50, 0, 50, 50.
    camera.SetRect({0.5f, 0, 0.5f, 1});
    camera.Object().SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(camera.PixelRect(), (RectF{400, 0, 400, 600}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 400.0f / 600.0f);
    // A render texture replaces the screen as the target.
    camera.SetTargetTexture(RenderTexture{"T", 100, 50});
    EXPECT_EQ(camera.PixelRect(), (RectF{50, 0, 50, 50}));
}

TEST_F(CameraTest, FixedAspectStretchesTheViewAcrossTheViewport) {
    Camera& camera = Make("Main Camera", {0, 0, -10}, 5.0f);
    camera.SetAspect(2.0f);  // 20 units across an 800 x 600 screen, 10 up
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    const Vector3 right = camera.ScreenToWorldPoint({800, 600, 10});
    EXPECT_NEAR(right.x, 10.0f, 1e-4f);
    EXPECT_NEAR(right.y, 5.0f, 1e-4f);
    // With the aspect fixed, the two axes have different scales: 800 / 20 = 40 pixels a unit
    // across and 600 / 10 = 60 up. So x is 400 + 5 x 40 = 600 and y is 300 - 2.5 x 60 = 150.
    const Vector3 back = camera.WorldToScreenPoint({5, -2.5f, 0});
    EXPECT_NEAR(back.x, 600.0f, 1e-3f);
    EXPECT_NEAR(back.y, 150.0f, 1e-3f);
    camera.SetAspect(0.0f);  // ignored
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 800.0f / 600.0f);
    // Back to square pixels: 400 pixels right of the centre are 400 x 10 / 600 units.
    EXPECT_NEAR(camera.ScreenToWorldPoint({800, 600, 10}).x, 400.0f * 10.0f / 600.0f, 1e-4f);
}

TEST_F(CameraTest, CamerasAreFoundByNameAndSwitchedOff) {
    Camera& table = Make("Main Camera", {}, 5);
    Camera& window = Make("Window Camera", {}, 5);
    window.SetDepth(15);
    table.SetDepth(1);
    // Main goes by this tag; the object's name alone is what FindByName uses.
    table.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::FindByName(engine.GetScene(), "Window Camera"), &window);
    EXPECT_EQ(Camera::FindByName(engine.GetScene(), "Nothing"), nullptr);
    EXPECT_EQ(Camera::Main(engine.GetScene()), &table);
    EXPECT_EQ(Camera::AllCameras(engine.GetScene()), (std::vector<Camera*>{&table, &window}));
    table.SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(engine.GetScene()), (std::vector<Camera*>{&window}));
    // The window camera is still enabled but has no tag, so Main returns null and does not fall
    // back to it.
    EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
}

TEST_F(CameraTest, RenderersDrawBySortingLayerThenOrderWithTheirMaterialTint) {
    Camera& camera = Make("Main Camera", {0, 0, -10}, 3.0f);
    SortingLayers::Set({"Background", "Default", "Balls"});
    // Each sprite is named after its object, so the draw order can be read back from the commands.
    auto add = [&](const char* name, const char* layer, int order) -> SpriteRenderer& {
        auto& r = engine.GetScene().CreateObject(name).AddComponent<SpriteRenderer>();
        r.SetSprite(name);
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    };
    add("ball", "Balls", 0);
    // The layer outranks the order: with order 5 the cloth is still drawn first, because
    // Background comes first in the list.
    add("cloth", "Background", 5);
    add("cue", "Default", 2).Material().SetColor("_Color", Color{1, 0, 0, 0.5f});
    add("shadow", "Default", 1);
    add("ghost", "NoSuchLayer", 0);  // sorts as Default
    DrawList list;
    const WorldDrawContext context{camera, list, 600};
    for (const WorldRenderer* r : WorldRenderer::Visible(camera)) {
        r->Draw(context);
    }
    std::vector<std::string> order;
    for (const DrawCommand& c : list.Commands()) {
        order.push_back(std::get<SpriteCommand>(c.data).sprite.sprite);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"cloth", "ghost", "shadow", "cue", "ball"}));
    EXPECT_EQ(std::get<SpriteCommand>(list.Commands()[3].data).sprite.tint, (Color{1, 0, 0, 0.5f}));
    // One unit is 100 pixels here; the sprite sits centred.
    EXPECT_EQ(std::get<SpriteCommand>(list.Commands()[0].data).sprite.rect,
              (RectF{350, 250, 100, 100}));
    // The layer list is static, so it is cut back to Default here to keep this test's layers from
    // reaching later ones.
    SortingLayers::Set({"Default"});
}

TEST_F(CameraTest, LineRendererTakesPointsFromItsObjectSpace) {
    Camera& camera = Make("Main Camera", {0, 0, -10}, 3.0f);
    SceneObject& o = engine.GetScene().CreateObject("Line");
    o.SetLocalPosition({1, 0, 0});
    auto& line = o.AddComponent<LineRenderer>();
    // The points are now relative to the object at x = 1, so local (0, 1, 0) is (1, 1, 0) in the
    // world.
    line.SetUseWorldSpace(false);
    line.SetPositions({{0, 0, 0}, {0, 1, 0}});
    line.SetWidth(0.02f, 0.02f);
    line.Material().SetColor("_Color", Color{0, 1, 0, 1});
    EXPECT_EQ(line.WorldPositions()[1], (Vector3{1, 1, 0}));
    DrawList list;
    line.Draw(WorldDrawContext{camera, list, 600});
    ASSERT_EQ(list.Commands().size(), 1u);
    const auto& cmd = std::get<LineCommand>(list.Commands()[0].data);
    // At 100 pixels a unit, x is 400 + 100 = 500. Draw coordinates grow downwards, unlike screen
    // points, so one unit up takes y from 300 to 200. The width is 0.02 x 100 = 2 pixels.
    EXPECT_EQ(cmd.from, (Vec2{500, 300}));
    EXPECT_EQ(cmd.to, (Vec2{500, 200}));
    EXPECT_FLOAT_EQ(cmd.width, 2.0f);
    EXPECT_EQ(cmd.color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace baize::engine
