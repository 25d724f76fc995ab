// One refresh of the aim prediction after the cue turned, on a full snooker table: the ghost
// ball's sweep over 50 units through 22 balls and the six cushions, the ruler's ray and the
// three aim-assist lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "table/aiming/AimingController.h"
#include "table/balls/BallController.h"
#include "table/balls/WhiteBallController.h"
#include "table/cloth/TableDecorations.h"
#include "table/ghost/AimAsistLines.h"
#include "table/ghost/GhostBallView.h"
#include "table/ghost/RullerView.h"
#include "table/models/CueModel.h"
#include "table/models/TableModel.h"
#include "table/scene/Scale3Component.h"
#include "table/signals/TableSignals.h"

namespace {

using namespace baize;
using engine::SceneObject;

// Measures how long the ghost ball, the ruler and the aim-assist lines take to follow a turn of
// the cue. The Table fixture builds a scene with colliders, balls and views and wires them
// together through shared models and signals. Each timed iteration turns the cue and refreshes the
// ghost ball, whose contact signals lead to listeners that place the lines, and then refreshes the
// ruler. The physics world is set globally, so the fixture installs it first and removes it in its
// destructor.
constexpr float kBall = 0.2f;  // radius in scene units on a 14-unit table

struct Table {
    engine::Engine engine;
    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    std::shared_ptr<table::TableModel> tableModel = std::make_shared<table::TableModel>();
    std::shared_ptr<table::CueModel> cueModel = std::make_shared<table::CueModel>();
    table::GhostBallView* ghost = nullptr;
    table::RullerView* ruler = nullptr;
    table::GhostBallAimAsist* cueLine = nullptr;
    table::HitBallAimAsist* objectLine = nullptr;
    table::HitBandAimAsist* bandLine = nullptr;
    SceneObject* cue = nullptr;

    SceneObject& Make(const char* name) { return engine.GetScene().CreateObject(name); }

    // Gives the object three child sprites, two ends 0.1 wide and a middle 1.0 wide, and hands
    // references to them to the bar component. The pieces are parented to the object passed in, so
    // each ruler or line has sprites of its own.
    table::Scale3Component& Bar(SceneObject& object) {
        auto& bar = object.AddComponent<table::Scale3Component>();
        auto piece = [&](float width) {
            auto& o = Make("Piece");
            o.SetParent(&object, false);
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.SetSize({width, 0.05f});
            return engine::Ref<engine::SpriteRenderer>(&r);
        };
        bar.LeftEnd = piece(0.1f);
        bar.Middle = piece(1.0f);
        bar.RightEnd = piece(0.1f);
        return bar;
    }

    Table() {
        // The world is installed before the first collider is added below, and it stays in place
        // until the destructor has destroyed the scene.
        engine::Physics2D::SetWorld(world);
        auto& area = Make("AimArea");
        area.AddComponent<engine::BoxCollider2D>().SetSize({14, 7});
        auto& aiming = area.AddComponent<table::AimingController>();
        // Six cushions around the cloth.
        const float cushions[6][4] = {{-3.6f, 3.8f, 6.6f, 0.6f},  {3.6f, 3.8f, 6.6f, 0.6f},
                                      {-3.6f, -3.8f, 6.6f, 0.6f}, {3.6f, -3.8f, 6.6f, 0.6f},
                                      {-7.3f, 0, 0.6f, 6.6f},     {7.3f, 0, 0.6f, 6.6f}};
        // Each row holds a centre x and y, then a width and height. The first one spans x from
        // -6.9 to -0.3 and y from 3.5 to 4.1, so its inner edge lies on the border of the 14 by 7
        // area. Its neighbour starts at x = 0.3, which leaves an opening of 0.6 between them.
        for (const auto& c : cushions) {
            auto& o = Make("Cushion");
            o.SetLocalPosition({c[0], c[1], 0});
            o.AddComponent<engine::BoxCollider2D>().SetSize({c[2], c[3]});
            o.AddComponent<table::BandController>();
        }
        // The cue ball, fifteen reds in a triangle and six colours.
        auto ball = [&](float x, float y, bool white) {
            auto& o = Make(white ? "White" : "Ball");
            o.SetLocalPosition({x, y, 0});
            o.AddComponent<engine::CircleCollider2D>().SetRadius(kBall);
            o.AddComponent<table::BallController>();
            if (white) {
                o.AddComponent<table::WhiteBallController>();
            }
        };
        ball(-5, 0.3f, true);
        for (int row = 0; row < 5; ++row) {
            // Row n holds n + 1 balls centred on y = 0, so the last row stands at x = 4.9 with y
            // from -0.82 to 0.82. Balls in a row are 0.41 apart and those in adjoining rows about
            // 0.406, just over the diameter of 0.4, so the reds do not overlap.
            for (int i = 0; i <= row; ++i) {
                ball(3.5f + row * 0.35f, (i - row * 0.5f) * 0.41f, false);
            }
        }
        const float colours[6][2] = {{-4.5f, -1}, {-4.5f, 0}, {-4.5f, 1},
                                     {0, 0},      {3.1f, 0},  {6, 0}};
        for (const auto& c : colours) {
            ball(c[0], c[1], false);
        }

        // The cue stands at the same point as the white ball, so turning it sweeps the aim around
        // that ball.
        cue = &Make("Cue");
        cue->SetLocalPosition({-5, 0.3f, 0});
        tableModel->ActuallCue = engine::Ref<SceneObject>(cue);
        auto& ghostObject = Make("Ghost");
        auto& circle = ghostObject.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(kBall);
        ghost = &ghostObject.AddComponent<table::GhostBallView>();
        ghost->circleCollider = engine::Ref<engine::CircleCollider2D>(&circle);
        ghost->AimArea = engine::Ref<table::AimingController>(&aiming);
        ghost->TableModel = tableModel;
        // Both signals must exist before the benchmark adds its listeners, since it reaches them
        // through these pointers.
        ghost->GhostBallCollided = std::make_shared<table::GhostBallCollidedSignal>();
        ghost->GhostBandCollided = std::make_shared<table::GhostBandCollidedSignal>();

        auto& rulerObject = Make("Ruler");
        auto& rulerBar = Bar(Make("RulerBar"));
        ruler = &rulerObject.AddComponent<table::RullerView>();
        ruler->AimArea = ghost->AimArea;
        ruler->GhostBall = engine::Ref<table::GhostBallView>(ghost);
        ruler->TableModel = tableModel;
        ruler->Rullers = {engine::Ref<table::Scale3Component>(&rulerBar)};

        // The argument is a null pointer that is never read; it only carries the component type,
        // which remove_pointer_t recovers for AddComponent. One lambda can thus wire up three
        // different line classes with the same models.
        auto line = [&](auto* kind) {
            using Line = std::remove_pointer_t<decltype(kind)>;
            auto& o = Make("Line");
            auto& bar = Bar(o);
            auto& l = o.AddComponent<Line>();
            l.line = engine::Ref<table::Scale3Component>(&bar);
            l.TableModel = tableModel;
            l.CueModel = cueModel;
            return &l;
        };
        cueLine = line(static_cast<table::GhostBallAimAsist*>(nullptr));
        objectLine = line(static_cast<table::HitBallAimAsist*>(nullptr));
        bandLine = line(static_cast<table::HitBandAimAsist*>(nullptr));
        // One frame runs here so that the engine's first-frame work falls outside the timed loop.
        engine.RunFrame(1.0 / 60.0);
    }
    ~Table() {
        // The scene is emptied while the world is still installed; swapping these two lines would
        // destroy the colliders with no world set.
        engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }
};

void BM_GhostBallRefreshPerAimChange(benchmark::State& state) {
    Table t;
    // One sync before the loop covers the placed balls and cushions. Inside the loop the benchmark
    // itself turns only the cue, which was given no collider.
    engine::Physics2D::SyncTransforms();
    // The lines are placed from the contact signals, as the aim-assist controllers do.
    auto onBall = t.ghost->GhostBallCollided->AddListener(
        [&](engine::Ref<table::GhostBallView> view, engine::PhysicsHit hit) {
            t.cueLine->calculateAimPosition(*view, hit);
            t.objectLine->calculateAimPosition(*view, hit);
        });
    auto onBand = t.ghost->GhostBandCollided->AddListener(
        [&](engine::Ref<table::GhostBallView> view, engine::PhysicsHit hit) {
            t.bandLine->calculateAimPosition(*view, hit);
        });
    float heading = -180.0f;
    for (auto _ : state) {
        // The heading grows by 0.37 degrees each time and starts again at -180 once it has reached
        // 180, so a full turn takes about 973 iterations. The changing angle makes the sweeps meet
        // balls, cushions and gaps in turn rather than timing one lucky direction.
        heading = heading >= 180.0f ? -180.0f : heading + 0.37f;
        t.cue->SetLocalEulerAngles({0, 0, heading});
        benchmark::DoNotOptimize(t.ghost->RefreshGhostBallPosition());
        // The ruler holds a reference to the ghost ball, so it is refreshed after the ghost ball
        // has been brought up to date for the new heading.
        t.ruler->RefreshRuller();
    }
}
BENCHMARK(BM_GhostBallRefreshPerAimChange)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
