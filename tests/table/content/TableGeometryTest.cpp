/*
 * Checks that the table piece in the scene and the table in the physics library have the same
 * shape. A lone ball is struck in table units and stepped until it rests or a limit is reached;
 * TableOutline then converts to scene units for comparison with the piece's colliders and pocket
 * anchors. The fixture holds both sides, the piece with its query world and the library. Strike
 * has to come before Frame, because it sets the layout and resets the step count that Frame
 * advances.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/Collider2D.h"
#include "kestrum_geometry.h"
#include "table/cloth/TableDecorations.h"
#include "table/content/TableContent.h"
#include "table/content/TablePiece.h"
#include "table/physics/NativePhysicsLibrary.h"

namespace baize::table {
namespace {

using engine::SceneObject;
using engine::Vec2;

struct TableCase {
    const char* name;
    const char* path;
    int tableType;
    int gameType;        // a practice game on that table
    double gentleForce;  // reaches a cushion 0.1 units away, and slowly
};

const TableCase kTables[] = {
    {"pool", TableContent::kPoolTable, 0, 0, 0.01},
    {"snooker", TableContent::kSnookerTable, 1, 4, 0.025},
    {"snookerTight", TableContent::kSnookerExpertTable, 3, 5, 0.025},
};

// A table piece in a scene with a query world, and the physics library on the same table.
class TableGeometryTest : public ::testing::TestWithParam<TableCase> {
protected:
    TableGeometryTest() {
        // The world is installed before the piece is instantiated, and transforms are synced after
        // it, so that ray casts meet the colliders where the piece has them.
        engine::Physics2D::SetWorld(world);
        TableContent::Register(engine.Templates());
        piece = &engine.GetScene().Instantiate(*engine.Templates().Find(GetParam().path));
        engine::Physics2D::SyncTransforms();
    }
    ~TableGeometryTest() override {
        // The objects go while their query world is still installed; only then is the static
        // pointer cleared.
        engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    const kestrum::TableGeometry& Geometry() const {
        return kestrum::GeometryForTableType(GetParam().tableType);
    }

    // The cue ball alone at (x, y) table units, struck along alpha (table frame) at force.
    void Strike(double x, double y, double alpha, double force) {
        physics.init_table(GetParam().gameType, GetParam().tableType, 2);
        nlohmann::json layout{{"ball_count", 1},
                              {"balls", {{{"x", x}, {"y", y}, {"on_table", 1}}}}};
        ASSERT_EQ(physics.set_ball_positions(layout.dump()), 1);
        ASSERT_TRUE(physics.strike(alpha, 0.0, 0.0, 0.0, force, force, 0, 1, 1));
        step = 0;
    }
    // A few steps; true once the ball rests.
    bool Frame(int steps = 17) {
        // The library is given the running total, not the increment: with the default, successive
        // calls pass 17, 34, 51.
        step += steps;
        return physics.simulate_step(step);
    }

    engine::Engine engine;
    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    NativePhysicsLibrary physics;
    SceneObject* piece = nullptr;
    int step = 0;
};

TEST_P(TableGeometryTest, ABallRolledAtEachCushionTurnsBackOneRadiusFromItsCollider) {
    const kestrum::TableGeometry& g = Geometry();
    for (int c = 0; c < kestrum::kCushionCount; ++c) {
        SCOPED_TRACE("cushion " + std::to_string(c));
        const kestrum::Cushion& face = g.cushions[c];
        const kestrum::Vec2 n = face.normal;
        const kestrum::Vec2 mid{0.5 * (face.a.x + face.b.x), 0.5 * (face.a.y + face.b.y)};
        const double back = 0.1;
        // The normal points from the cloth into the cushion. With normal (0, 1) and midpoint (0,
        // 0.5), the ball starts at (0, 0.4) and is struck at atan2(1, 0), a quarter turn.
        Strike(mid.x - back * n.x, mid.y - back * n.y, std::atan2(n.y, n.x),
               GetParam().gentleForce);
        double deepest = -1e9;
        double last = -1e9;
        // Step by step, so the turning point is not skipped between samples.
        for (int i = 0; i < 20000 && !Frame(1); ++i) {
            // Signed distance of the ball's centre from the face line along the normal: about -0.1
            // at the start, rising towards zero as the ball nears the face.
            last =
                (physics.ball_get_x(0) - face.a.x) * n.x + (physics.ball_get_y(0) - face.a.y) * n.y;
            deepest = std::max(deepest, last);
        }
        // A ball that merely stops at the cushion fails here, since it must end more than 0.01
        // units back from its deepest point.
        ASSERT_LT(last, deepest - 0.01) << "the ball did not come back from the cushion";

        // The same path in the scene, against the cushion's collider.
        SceneObject& colliderObject = *piece->FindChild(std::string(TablePiece::kCushions) +
                                                        "/CushionCollider" + std::to_string(c));
        auto* collider = colliderObject.GetComponent<engine::PolygonCollider2D>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(colliderObject.GetComponent<BandController>(), nullptr);
        const TableOutline outline(g);
        const Vec2 start = outline.ToScene(mid.x - back * n.x, mid.y - back * n.y);
        // The y component changes sign because scene y runs opposite to table y.
        const Vec2 dir{static_cast<float>(n.x), -static_cast<float>(n.y)};
        // Stays negative if the ray misses this cushion's collider, which the assertion after the
        // loop catches.
        float faceDistance = -1.0f;
        for (const auto& hit : engine::Physics2D::RayCastAll(start, dir, 10.0f)) {
            if (engine::Physics2D::ColliderOf(hit.collider) == collider) {
                faceDistance = hit.distance;
                break;
            }
        }
        ASSERT_GT(faceDistance, 0.0f);
        // Distance the centre travelled before turning, in scene units. If deepest is -0.03, the
        // ball went 0.07 table units, and the 0.03 left to the face must equal its radius.
        const double turn = (deepest + back) * outline.Scale();
        EXPECT_NEAR(faceDistance - turn, outline.BallRadius(), 1e-3);
    }
}

TEST_P(TableGeometryTest, ABallRolledAlongAPocketsAxisDropsThereAtItsAnchor) {
    const kestrum::TableGeometry& g = Geometry();
    const TableOutline outline(g);
    for (int p = 0; p < kestrum::kPocketCount; ++p) {
        SCOPED_TRACE("pocket " + std::to_string(p));
        const kestrum::Pocket& pocket = g.pockets[p];
        // The pocket's axis runs from the midpoint between its two noses to its centre. It is
        // scaled to length 1 so that the 0.4 below is a distance in table units, measured back
        // onto the cloth.
        const kestrum::Vec2 mouth{0.5 * (pocket.noses[0].x + pocket.noses[1].x),
                                  0.5 * (pocket.noses[0].y + pocket.noses[1].y)};
        double ax = pocket.centre.x - mouth.x;
        double ay = pocket.centre.y - mouth.y;
        const double len = std::hypot(ax, ay);
        ax /= len;
        ay /= len;
        Strike(mouth.x - 0.4 * ax, mouth.y - 0.4 * ay, std::atan2(ay, ax), 0.05);
        bool entered = false;
        for (int frame = 0; frame < 2000 && !Frame(); ++frame) {
            // Only the first sampled frame inside the hole area is measured; later ones would show
            // the ball after it has moved on.
            if (!entered && physics.is_in_hole_area(0)) {
                entered = true;
                SceneObject* anchor =
                    piece->FindChild(std::string(TablePiece::kPockets) + "/" + std::to_string(p));
                ASSERT_NE(anchor, nullptr);
                const Vec2 ball = outline.ToScene(physics.ball_get_x(0), physics.ball_get_y(0));
                const engine::Vector3 at = anchor->Position();
                EXPECT_LE(std::hypot(ball.x - at.x, ball.y - at.y),
                          outline.PocketRadius(p) + 1e-3f);
            }
        }
        EXPECT_TRUE(entered);
        const auto logic = nlohmann::json::parse(physics.get_ball_logic().value_or("{}"));
        ASSERT_EQ(logic["potted"].size(), 1u) << logic.dump();
        EXPECT_EQ(logic["potted"][0]["ball_id"], 0);
        // The library's pocket number must equal the index used for the anchor's name, so this
        // also ties the two numberings together.
        EXPECT_EQ(logic["potted"][0]["pocket"], p);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableGeometryTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace baize::table
