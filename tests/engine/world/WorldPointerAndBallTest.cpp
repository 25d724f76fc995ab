#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/BallMap.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Input.h"
#include "engine/world/BallRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/ColliderHover.h"
#include "engine/world/Screen.h"

namespace baize::engine {
namespace {

struct HoverLog : Cloneable<HoverLog>, IColliderPointerHandler {
    std::vector<char>* log = nullptr;
    void OnPointerEnterCollider() override { log->push_back('E'); }
    void OnPointerExitCollider() override { log->push_back('X'); }
};

class WorldPointerTest : public ::testing::Test {
protected:
    WorldPointerTest() {
        Screen::Set(800, 600);
        Physics2D::SetWorld(world);
        Input::Reset();
        auto& cameraObject = engine.GetScene().CreateObject("Main Camera");
        cameraObject.SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(5);  // 60 pixels a unit
    }
    ~WorldPointerTest() override {
        engine.GetScene().DestroyAll();
        Physics2D::SetWorld(nullptr);
        Input::Reset();
    }

    // Moves the pointer to a world point and runs a frame.
    void PointAt(float x, float y) {
        const Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
        Input::BeginFrame({InputEvent{InputEventType::PointerMove, {screen.x, 600 - screen.y}}},
                          600);
        engine.RunFrame(0.016);
    }

    std::shared_ptr<QueryWorld> world = std::make_shared<QueryWorld>();
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(WorldPointerTest, EnterAndLeaveAreReportedOnceEach) {
    std::vector<char> log;
    auto& cue = engine.GetScene().CreateObject("Cue");
    cue.SetLocalPosition({2, 1, 0});
    cue.AddComponent<BoxCollider2D>().SetSize({2, 0.5f});
    cue.AddComponent<ColliderHover>();
    cue.AddComponent<HoverLog>().log = &log;

    PointAt(0, 0);
    PointAt(2.5f, 1.1f);
    PointAt(1.5f, 0.9f);  // still over: nothing new
    PointAt(2, 3);
    EXPECT_EQ(log, (std::vector<char>{'E', 'X'}));
    // Another layer than the camera draws: never over.
    camera->SetCullingMask(~LayerBit(4));
    cue.SetLayer(4);
    PointAt(2, 1);
    EXPECT_TRUE(log.size() == 2u);
    // Switched off while over: a leave.
    cue.SetLayer(0);
    PointAt(2, 1);
    cue.GetComponent<ColliderHover>()->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<char>{'E', 'X', 'E', 'X'}));
}

TEST_F(WorldPointerTest, BallShowsTheHalfOfItsTextureThatFacesTheCamera) {
    auto& ball = engine.GetScene().CreateObject("Ball");
    ball.SetLocalScale({2, 2, 2});  // radius 1: 60 pixels
    auto& renderer = ball.AddComponent<BallRenderer>();
    renderer.Material().SetTexture(MaterialProperties::kMainTex, "DynamicTextures/Balls/3");

    // The face of a texture point: the map and its inverse agree, and the left half's middle
    // faces the camera (-z).
    for (const Vec2 uv : {Vec2{0.1f, 0.3f}, Vec2{0.6f, 0.8f}, Vec2{0.25f, 0.5f}}) {
        const Vec2 back = BallMap::Coordinates(BallMap::Direction(uv));
        EXPECT_NEAR(back.x, uv.x, 1e-4f);
        EXPECT_NEAR(back.y, uv.y, 1e-4f);
    }
    EXPECT_NEAR(BallMap::Direction({0.25f, 0.5f}).z, -1.0f, 1e-5f);

    // The drawn texture coordinate nearest the ball's centre on screen, for a rotation.
    auto centreUv = [&](Vector3 euler) {
        ball.SetLocalEulerAngles(euler);
        DrawList list;
        renderer.Draw(WorldDrawContext{*camera, list, 600.0f});
        const auto& mesh = std::get<MeshCommand>(list.Commands().at(0).data);
        EXPECT_EQ(mesh.sprite, "DynamicTextures/Balls/3");
        Vec2 best{};
        float nearest = 1e9f;
        for (int index : mesh.indices) {
            const MeshVertex& v = mesh.vertices[static_cast<size_t>(index)];
            const float d = std::hypot(v.position.x - 400.0f, v.position.y - 300.0f);
            EXPECT_LE(d, 60.5f);  // every drawn vertex lies on the ball's disc
            if (d < nearest) {
                nearest = d;
                best = v.uv;
            }
        }
        return best;
    };
    const Vec2 front = centreUv({0, 0, 0});
    EXPECT_NEAR(front.x, 0.25f, 0.05f);
    EXPECT_NEAR(front.y, 0.5f, 0.1f);
    // Half a turn about y shows the other face; a quarter about x brings the -y pole round.
    EXPECT_NEAR(centreUv({0, 180, 0}).x, 0.75f, 0.05f);
    EXPECT_NEAR(centreUv({90, 0, 0}).y, 1.0f, 0.1f);
    // About half of the triangles are drawn (those on the rim may fall either way).
    ball.SetLocalEulerAngles({0, 0, 0});
    DrawList list;
    renderer.Draw(WorldDrawContext{*camera, list, 600.0f});
    const auto& mesh = std::get<MeshCommand>(list.Commands().at(0).data);
    const int half = BallRenderer::kLatitudes * BallRenderer::kLongitudes;
    EXPECT_NEAR(static_cast<int>(mesh.indices.size() / 3), half, half / 50);
}

}  // namespace
}  // namespace baize::engine
