/*
 * Checks the lines drawn on a table: the pool spot and line, the snooker D with its spots, and the
 * bar shown at a ball that touches the cue ball. The spawner tests put a layout into the table
 * model, start a spawner on hand-made templates and read the children of a shared markers object.
 * The D also becomes the outline of the drag area, so the collider is compared with the drawn
 * vertices. The bar tests change the models between frames and look at whether the bar is shown
 * and how wide it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/world/LineRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "table/hand/BallTableFixture.h"
#include "table/lines/LineSpawner8Ball.h"
#include "table/lines/LineSpawnerSnooker.h"
#include "table/lines/TangentLineController.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/scene/Scale3Component.h"

namespace baize::table {
namespace {

using engine::SceneObject;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TableLinesTest : public testing::BallTableFixture {
protected:
    TableLinesTest() {
        auto& templates = root.engine.Templates();
        // The sprite name is what later tells a spot from a line among the markers.
        dot = &templates.Register("Test/Spot", [](SceneObject& o) {
            o.AddComponent<engine::SpriteRenderer>().SetSprite("spot");
        });
        line = &templates.Register("Test/Line", [](SceneObject& o) {
            o.AddComponent<engine::SpriteRenderer>().SetSprite("line");
        });
        circle = &templates.Register(
            "Test/Circle", [](SceneObject& o) { o.AddComponent<engine::LineRenderer>(); });
        holder = &Create("BallsContainer");
        injector->BindValue<SceneObject>(*holder, inject::Scope::Local, "BallsContainer");
        markers = &Create("Markers");
        // Starts hidden, so a test can see that drawing is what turns the container on.
        markers->SetActive(false);
    }

    void Layout(const std::string& text) {
        Get<TableModel>()->StartingBalls =
            std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    }
    // Returns the matches in child order, which the spot check below relies on. A child without a
    // sprite renderer, such as the D, is passed over.
    std::vector<SceneObject*> Markings(const std::string& sprite) const {
        std::vector<SceneObject*> out;
        for (size_t i = 0; i < markers->ChildCount(); ++i) {
            auto* r = markers->Child(i).GetComponent<engine::SpriteRenderer>();
            if (r && r->Sprite() == sprite) {
                out.push_back(&markers->Child(i));
            }
        }
        return out;
    }

    const engine::ObjectTemplate* dot = nullptr;
    const engine::ObjectTemplate* line = nullptr;
    const engine::ObjectTemplate* circle = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* markers = nullptr;
};

TEST_F(TableLinesTest, PoolTablesMarkTheCueBallsStartingX) {
    // The scale of the balls container applies to the markings: the cue ball's x of -0.5 becomes
    // -1. Its y of 0.1 is dropped, and the second entry draws nothing.
    holder->SetLocalScale({2, 2, 2});
    Layout(R"([{"x": -0.5, "y": 0.1}, {"x": 0.4, "y": 0}])");
    auto& spawner = Add<LineSpawner8Ball>(Create("Lines"));
    spawner.dotTemplate = dot;
    spawner.lineTemplate = line;
    spawner.markersContainer = engine::Ref<SceneObject>(*markers);
    spawner.StartAfterPool();
    EXPECT_TRUE(markers->ActiveSelf());
    ASSERT_EQ(Markings("spot").size(), 1u);
    ASSERT_EQ(Markings("line").size(), 1u);
    ExpectNear(Markings("spot")[0]->LocalPosition(), {-1, 0, -0.01f});
    ExpectNear(Markings("line")[0]->LocalPosition(), {-1, 0, -0.01f});
    ExpectNear(Markings("line")[0]->LocalScale(), {1, 235, 0});
    spawner.OnReturnToPool();
    // Returning to the pool has to remove the markings, or a reused table would gather a second
    // set on its next start.
    EXPECT_EQ(markers->ChildCount(), 0u);
    // No entries: nothing to draw.
    Layout("[]");
    spawner.StartAfterPool();
    EXPECT_EQ(markers->ChildCount(), 0u);
}

class SnookerLinesTest : public TableLinesTest {
protected:
    SnookerLinesTest() {
        area = &Create("DragBaseArea");
        polygon = &area->AddComponent<engine::PolygonCollider2D>();
        injector->BindValue<SceneObject>(*area, inject::Scope::Local, "DragBaseArea");
    }
    // Set the layout before calling this, because the drawing happens inside StartAfterPool.
    LineSpawnerSnooker& Spawn() {
        auto& spawner = Add<LineSpawnerSnooker>(Create("Lines"));
        spawner.dotTemplate = dot;
        spawner.lineTemplate = line;
        spawner.circleTemplate = circle;
        spawner.markersContainer = engine::Ref<SceneObject>(*markers);
        spawner.StartAfterPool();
        return spawner;
    }
    engine::LineRenderer* Circle() const {
        return markers->GetComponentInChildren<engine::LineRenderer>(true);
    }

    SceneObject* area = nullptr;
    engine::PolygonCollider2D* polygon = nullptr;
};

TEST_F(SnookerLinesTest, TheDIsDrawnFromTheFirstThreeEntriesAndBecomesTheBaseArea) {
    // Entries 1 and 2 are the ends of the D, which gives the centre (-0.8, 0) and a half height of
    // 0.3. Entry 0 gives the depth: -0.9 is 0.1 left of the centre.
    Layout(R"([{"x": -0.9, "y": 0}, {"x": -0.8, "y": 0.3}, {"x": -0.8, "y": -0.3},
               {"x": -0.8}, {"x": 0, "y": 0}, {"x": 0.5, "y": 0}, {"x": 0.7, "y": 0},
               {"x": 0.9, "y": 0}, {"x": 0.95, "y": 0.1}])");
    auto& spawner = Spawn();
    engine::LineRenderer* d = Circle();
    ASSERT_NE(d, nullptr);
    ExpectNear(d->Object().Position(), {-0.8f, 0, -0.01f});
    ASSERT_EQ(d->PositionCount(), 50);
    const std::vector<Vector3>& v = d->Positions();
    // Vertices are relative to the centre, so the ends are (0, 0.3) and (0, -0.3), not the table
    // coordinates of the entries.
    ExpectNear(v[0], {0, 0.3f, 0});
    ExpectNear(v[49], {0, -0.3f, 0});
    // Fifty vertices have no middle one: the tip lies between 24 and 25. Both come close to x =
    // -0.1 without having to reach it, hence the wider tolerances.
    EXPECT_NEAR(v[24].x, -0.1f, 2e-3f);
    EXPECT_NEAR(v[24].y, 0.0f, 0.02f);
    EXPECT_NEAR(v[25].x, -0.1f, 2e-3f);
    for (const Vector3& p : v) {
        // No vertex may lie right of the centre, so the curve bulges to the left and the closing
        // side is straight.
        EXPECT_LE(p.x, 1e-6f);
    }
    // The base area: moved to the centre, outlined by the same vertices.
    ExpectNear(area->Position(), {-0.8f, 0, 0});
    ASSERT_EQ(polygon->Points().size(), 50u);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_FLOAT_EQ(polygon->Points()[i].x, v[i].x);
        EXPECT_FLOAT_EQ(polygon->Points()[i].y, v[i].y);
    }
    // The D covers x from -0.9 to -0.8 on its axis: -0.85 is inside it, and -0.75 is past the
    // straight side.
    EXPECT_TRUE(polygon->OverlapPoint({-0.85f, 0.0f}));
    EXPECT_FALSE(polygon->OverlapPoint({-0.75f, 0.0f}));
    // Entry 3 (no "y": 0) has the spot and the line; 4 to 6 spots; 7 and 8 nothing.
    ASSERT_EQ(Markings("line").size(), 1u);
    ExpectNear(Markings("line")[0]->Position(), {-0.8f, 0, -0.01f});
    std::vector<float> spots;
    for (SceneObject* spot : Markings("spot")) {
        EXPECT_FLOAT_EQ(spot->Position().y, 0.0f);
        spots.push_back(spot->Position().x);
    }
    // The order follows entries 3 to 6. The spot of entry 3 shares its place with the line.
    EXPECT_EQ(spots, (std::vector<float>{-0.8f, 0.0f, 0.5f, 0.7f}));
    spawner.OnReturnToPool();
    EXPECT_EQ(markers->ChildCount(), 0u);
}

// The D needs three entries. With two, nothing is drawn and the drag area keeps its own place and
// shape.
TEST_F(SnookerLinesTest, AShortLayoutKeepsTheAuthoredBaseArea) {
    const std::vector<engine::Vec2> authored = polygon->Points();
    // A position away from the origin and from any entry, so that an unwanted move of the area
    // would show.
    area->SetPosition({1, 2, 0});
    Layout(R"([{"x": -0.9, "y": 0}, {"x": -0.8, "y": 0.3}])");
    // Must exist before the spawner runs to catch the message it logs.
    baize::testing::LogCapture log;
    Spawn();
    EXPECT_EQ(Circle(), nullptr);
    EXPECT_EQ(markers->ChildCount(), 0u);
    ExpectNear(area->Position(), {1, 2, 0});
    EXPECT_EQ(polygon->Points().size(), authored.size());
    EXPECT_TRUE(log.Contains("no D"));
}

// Ball 3 beside the cue ball, its bar under it.
class TangentLineTest : public testing::BallTableFixture {
protected:
    TangentLineTest() {
        // Positions are listed by ball id. Balls 1 and 2 have entries just to fill the list up to
        // ball 3, and no view is made for them.
        SetUpBalls({{0, 0}, {0, 0}, {0, 0}, {0.2f, 0}});
        cue = &AddBall(0);
        ball = &AddBall(3);
        // The bar is a child of the ball, so it inherits the ball's position and scale.
        auto& barObject = Create("TangentLine", &ball->Object());
        bar = &barObject.AddComponent<Scale3Component>();
        for (auto* piece : {&bar->LeftEnd, &bar->Middle, &bar->RightEnd}) {
            auto& p = Create("piece", &barObject);
            *piece = engine::Ref<engine::SpriteRenderer>(p.AddComponent<engine::SpriteRenderer>());
        }
        tangent = &Add<TangentLineController>(barObject);
        tangent->scale3Component = engine::Ref<Scale3Component>(*bar);
        model = Get<TableModel>();
        // One bit per ball id: bit 3 says that ball 3 touches the cue ball.
        model->BallsThatAreTouching = 1 << 3;
    }
    // The middle piece answers for the whole bar.
    bool Shown() const { return bar->Middle->Enabled(); }

    BallController* cue = nullptr;
    BallController* ball = nullptr;
    Scale3Component* bar = nullptr;
    TangentLineController* tangent = nullptr;
    std::shared_ptr<TableModel> model;
};

TEST_F(TangentLineTest, TheBarReachesPastTheCueBallWhileTouchingAndHidesWhileSimulating) {
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(bar->Width(), 0.38f, 1e-5f);
    // Pointing from ball 3 back at the cue ball.
    ExpectNear(tangent->Object().Rotation() * Vector3{1, 0, 0}, {-1, 0, 0});
    // Twice the object's own scale: half the width.
    ball->Object().SetLocalScale({2, 2, 2});
    Frame();
    // The parent's scale of 2 doubles whatever the bar measures, so 0.38 / 2 = 0.19 keeps its
    // length on the table unchanged.
    EXPECT_NEAR(bar->Width(), 0.19f, 1e-5f);
    Get<StateInTable>()->TableState = TableStates::Simulation;
    Frame();
    EXPECT_FALSE(Shown());
    // The touching bits were not changed in between, so leaving the simulation is enough to show
    // the bar again.
    Get<StateInTable>()->TableState = TableStates::Move;
    Frame();
    EXPECT_TRUE(Shown());
    // Bit 2 belongs to another ball, so a bar reacts to the bit of its own ball and not to any
    // contact.
    model->BallsThatAreTouching = 1 << 2;
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(TangentLineTest, NoCueBallOrNoScaleKeepsTheBarHidden) {
    // The width shrinks as the scale grows, so a scale of zero has no usable width and the bar
    // stays hidden.
    ball->Object().SetLocalScale({0, 0, 0});
    Frame();
    EXPECT_FALSE(Shown());
    // The scale is put back so that the missing cue ball is the one reason left to hide the bar.
    // The cue pointer must not be used after the next line.
    ball->Object().SetLocalScale({1, 1, 1});
    root.engine.GetScene().DestroyImmediate(cue->Object());
    Frame();
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace baize::table
