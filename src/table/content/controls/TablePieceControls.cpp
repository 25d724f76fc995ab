/*
 * Adds aiming to a table piece that is already built. The controllers go on the aim area, while
 * the ghost ball, the aim lines and the ruler are sprites gathered under one object of the piece.
 * The ghost ball, lines and ruler are each built in a plain and a laser form, and needsPowerUp
 * marks the laser one; both exist from the start, so the choice between them is left to their
 * controllers. Lines and rulers are drawn with the same three-piece bar.
 */
#include "table/content/controls/TablePieceControls.h"

#include "common/spawn/DynamicBinder.h"
#include "common/ui/Realpher.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "table/aiming/AimingController.h"
#include "table/aiming/PreciseAimAlpha.h"
#include "table/aiming/PreciseAimingController.h"
#include "table/ghost/AimAsistLines.h"
#include "table/ghost/AimAssistControllers.h"
#include "table/ghost/GhostBallController.h"
#include "table/ghost/GhostBallView.h"
#include "table/ghost/RullerView.h"
#include "table/scene/Scale3Component.h"
#include "table/spin/MinHitYController.h"

namespace baize::table {

namespace {

using engine::Color;
using engine::SceneObject;

const Color kGhostColor{1.0f, 1.0f, 1.0f, 0.45f};
const Color kLaserColor{1.0f, 0.25f, 0.2f, 0.75f};
const Color kWrongColor{0.95f, 0.1f, 0.1f, 0.9f};
const Color kLineColor{1.0f, 1.0f, 1.0f, 0.7f};
const Color kRulerColor{1.0f, 1.0f, 1.0f, 0.5f};
// Drawn over the cloth and the balls.
constexpr int kGraphicsOrder = 20;

SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent);
}

engine::SpriteRenderer& Sprite(SceneObject& object, const char* sprite, engine::Vector2 size,
                               Color color, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize(size);
    renderer.SetColor(color);
    // The order passed in is relative: 0 becomes 20 and 2 becomes 22, both above
    // TablePiece::kBallOrder, which is 10.
    renderer.SetSortingOrder(kGraphicsOrder + order);
    return renderer;
}

// A three-piece bar; its left end sits at the object's origin. Each piece is drawn from its
// left edge, so the middle stretches away from the left end.
Scale3Component& Bar(SceneObject& object, Color color) {
    const float end = TablePieceControls::kLineEnd;
    auto piece = [&](const char* name, float x, float width) {
        SceneObject& o = Child(object, name);
        o.SetLocalPosition({x, 0.0f, 0.0f});
        auto& r = Sprite(o, engine::ProceduralSprites::kWhite,
                         {width, TablePieceControls::kLineThickness}, color, 0);
        r.SetPivot({0.0f, 0.5f});
        return engine::Ref<engine::SpriteRenderer>(&r);
    };
    auto& bar = object.AddComponent<Scale3Component>();
    bar.LeftEnd = piece("Left", 0.0f, end);
    // The middle starts one unit long and the right end begins where it stops, so the three pieces
    // touch without overlapping. Whoever stretches the middle has to move the right end by the
    // same amount, or a gap or an overlap appears.
    bar.Middle = piece("Middle", end, 1.0f);
    bar.RightEnd = piece("Right", end + 1.0f, end);
    return bar;
}

// Line is the component that holds the bar, and Controller the one that carries the power-up flag.
// The single laser argument sets both the colour and that flag, so the two cannot disagree.
template <class Line, class Controller>
void AimLine(SceneObject& parent, const char* name, bool laser) {
    SceneObject& object = Child(parent, name);
    auto& line = object.AddComponent<Line>();
    line.line = engine::Ref<Scale3Component>(&Bar(object, laser ? kLaserColor : kLineColor));
    line.maxLineWidth = TablePieceControls::kMaxLineWidth;
    object.AddComponent<Controller>().needsPowerUp = laser;
}

}  // namespace

// The arguments are the aim area, table bounds and balls container of a TablePieceParts, so the
// piece has to be built first. The precise controller is added before the main one, which keeps a
// reference to it.
AimingController& TablePieceControls::AddAimingControls(SceneObject& aimArea,
                                                        engine::Collider2D& tableBounds,
                                                        SceneObject& ballsContainer) {
    auto& precise = aimArea.AddComponent<PreciseAimingController>();
    precise.SetBallsHolder(&ballsContainer);
    precise.SetEnabled(false);  // on only while a press aims
    auto& aiming = aimArea.AddComponent<AimingController>();
    aiming.TableBounds = engine::Ref<engine::Collider2D>(&tableBounds);
    aiming.preciseAimingController = engine::Ref<PreciseAimingController>(&precise);
    // Both controllers must be given the same container, or they would aim among different sets of
    // balls.
    aiming.SetBallsHolder(&ballsContainer);
    aimArea.AddComponent<common::DynamicBinder>();
    return aiming;
}

SceneObject& TablePieceControls::BuildAimingGraphics(SceneObject& tablePiece) {
    SceneObject& graphics = Child(tablePiece, "AimingGraphics");
    BuildGhostBall(graphics);
    BuildAimLines(graphics);
    BuildRuler(graphics);
    // One Realpher and one PreciseAimAlpha sit on the shared parent instead of on each graphic, so
    // a new aiming graphic belongs under this object too.
    auto& realpher = graphics.AddComponent<common::Realpher>();
    graphics.AddComponent<PreciseAimAlpha>().Realpher = engine::Ref<common::Realpher>(&realpher);
    return graphics;
}

GhostBallView& TablePieceControls::BuildGhostBall(SceneObject& parent) {
    SceneObject& ghost = Child(parent, "GhostBall");
    auto& circle = ghost.AddComponent<engine::CircleCollider2D>();
    // The radius of 0.5 matches the sprites of 1 by 1 below: the ghost is one unit wide, so its
    // scale equals its diameter. The sprites are children and follow that scale together with the
    // collider; change one measure and the picture no longer fits the collider.
    circle.SetRadius(0.5f);
    auto& view = ghost.AddComponent<GhostBallView>();
    view.circleCollider = engine::Ref<engine::CircleCollider2D>(&circle);
    ghost.AddComponent<GhostBallScaller>();

    SceneObject& plain = Child(ghost, "Plain");
    // The plain form leaves needsPowerUp at its default; only the laser form below sets it.
    auto& plainController = plain.AddComponent<GhostBallController>();
    plainController.spriteRenderer = engine::Ref<engine::SpriteRenderer>(
        &Sprite(plain, engine::ProceduralSprites::kCircle, {1.0f, 1.0f}, kGhostColor, 1));
    SceneObject& laser = Child(ghost, "Laser");
    auto& laserController = laser.AddComponent<GhostBallController>();
    laserController.needsPowerUp = true;
    laserController.spriteRenderer = engine::Ref<engine::SpriteRenderer>(
        &Sprite(laser, engine::ProceduralSprites::kCircle, {1.0f, 1.0f}, kLaserColor, 1));
    // The mark is half as wide as the ghost and one order higher, 22 against 21, so it shows in
    // the middle of either form without hiding it.
    SceneObject& wrong = Child(ghost, "Wrong");
    wrong.AddComponent<GhostBallWrongController>().spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(
            &Sprite(wrong, engine::ProceduralSprites::kCircle, {0.5f, 0.5f}, kWrongColor, 2));

    ghost.AddComponent<common::DynamicBinder>();
    return view;
}

// Three kinds of line, each plain and laser, make six objects. The cue ball and object ball lines
// share a controller type, while the cushion lines have their own.
void TablePieceControls::BuildAimLines(SceneObject& parent) {
    AimLine<GhostBallAimAsist, BallAimAssistController>(parent, "CueBallLine", false);
    AimLine<GhostBallAimAsist, BallAimAssistController>(parent, "CueBallLineLaser", true);
    AimLine<HitBallAimAsist, BallAimAssistController>(parent, "ObjectBallLine", false);
    AimLine<HitBallAimAsist, BallAimAssistController>(parent, "ObjectBallLineLaser", true);
    AimLine<HitBandAimAsist, BandAimAssistController>(parent, "CushionLine", false);
    AimLine<HitBandAimAsist, BandAimAssistController>(parent, "CushionLineLaser", true);
}

RullerView& TablePieceControls::BuildRuler(SceneObject& parent) {
    SceneObject& object = Child(parent, "Ruler");
    auto& view = object.AddComponent<RullerView>();
    for (const bool laser : {false, true}) {
        SceneObject& bar = Child(object, laser ? "Laser" : "Plain");
        // The plain bar is added first, so it has index 0 in the list and the laser bar index 1.
        view.Rullers.emplace_back(&Bar(bar, laser ? kLaserColor : kRulerColor));
        bar.AddComponent<RullerController>().needsPowerUp = laser;
    }
    return view;
}

// This goes on the cue ball itself and not under the table piece, so it has to be called for the
// cue ball separately. It does not look for an existing controller; call it once for a ball.
void TablePieceControls::AddMinHitY(SceneObject& cueBall) {
    cueBall.AddComponent<MinHitYController>();
}

}  // namespace baize::table
