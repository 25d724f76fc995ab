/*
 * Registers the builders of the balls, the table pieces and the cues, and assembles the balls
 * itself. A table builder starts from TablePiece::Build and then hangs controls, markings and the
 * rail on the parts it returns. Build looks up both ball templates by path, and these are
 * registered ahead of the tables, so the paths are known whenever a table is built.
 */
#include "table/content/TableContent.h"

#include "engine/render/Color.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/BallRenderer.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "table/balls/BallController.h"
#include "table/balls/BallProjectorController.h"
#include "table/balls/WhiteBallController.h"
#include "table/content/CueTemplates.h"
#include "table/content/TablePiece.h"
#include "table/content/controls/TablePieceControls.h"
#include "table/hand/BallInHandContent.h"
#include "table/lines/MarkingTemplates.h"
#include "table/powerup/PowerUpContent.h"
#include "table/rail/RailContent.h"

namespace baize::table {

void TableContent::BuildBall(engine::SceneObject& root, bool cueBall) {
    engine::Scene& scene = root.GetScene();
    auto& view = root.AddComponent<BallController>();
    root.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    engine::SceneObject& surface = scene.CreateObject(kToRotate, &root);
    surface.AddComponent<engine::BallRenderer>().SetSortingOrder(TablePiece::kBallOrder);
    // The view gets only the child surface as the part to turn. The shadow is a sibling of it and
    // the collider sits on the root, so neither turns with the surface.
    view.toRotate = engine::Ref<engine::SceneObject>(surface);
    engine::SceneObject& shadow = scene.CreateObject(kProjector, &root);
    shadow.AddComponent<BallProjectorController>();
    auto& picture = shadow.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(engine::ProceduralSprites::kCircle);
    picture.SetSize({kShadowSize, kShadowSize});
    picture.SetColor(engine::Color::Black().WithAlpha(kShadowAlpha));
    picture.SetSortingOrder(TablePiece::kShadowOrder);
    BallInHandContent::AddBallPointer(root);
    // Everything above is common to all balls; the drag indicators, the mega spin effect and the
    // hit limit go on the cue ball alone.
    if (cueBall) {
        root.AddComponent<WhiteBallController>();
        BallInHandContent::AddDragIndicators(root);
        PowerUpContent::AddMegaSpinEffect(root);
        // Shot-control additions to the cue ball go here, one line each.
        TablePieceControls::AddMinHitY(root);
    }
}

void TableContent::Register(engine::TemplateRegistry& templates) {
    templates.Register(kBall, [](engine::SceneObject& root) { BuildBall(root, false); });
    templates.Register(kCueBall, [](engine::SceneObject& root) { BuildBall(root, true); });
    // The types are 0, 1 and 3, so they are written out and cannot be taken from the position in
    // the list.
    const struct {
        const char* path;
        int tableType;
    } pieces[] = {{kPoolTable, 0}, {kSnookerTable, 1}, {kSnookerExpertTable, 3}};
    for (const auto& piece : pieces) {
        // The type is copied because the list ends with this function, but the registry is
        // captured by reference and must outlive the builder.
        templates.Register(
            piece.path, [&templates, type = piece.tableType](engine::SceneObject& root) {
                TablePieceParts parts = TablePiece::Build(root, type, templates);
                // Shot controls on the table piece go here, one line each.
                TablePieceControls::AddAimingControls(parts.aimArea, parts.tableBounds,
                                                      parts.ballsContainer);
                engine::SceneObject& aiming = TablePieceControls::BuildAimingGraphics(parts.piece);
                // The result is dereferenced directly, so the aiming graphics must contain a child
                // of exactly this name.
                PowerUpContent::AddPowerShotMarker(*aiming.FindChild("GhostBall"));
                // Types 1 and 3 share the snooker markings. TablePiece::Build splits zero from
                // non-zero in the same way when it shapes the baulk area, so the two choices have
                // to stay in step.
                if (type == 0) {
                    MarkingTemplates::AddPoolMarkings(parts.piece, templates);
                } else {
                    MarkingTemplates::AddSnookerMarkings(parts.piece, templates);
                }
                RailContent::AddRail(parts.piece);
            });
    }
    CueTemplates::Register(templates);
}

}  // namespace baize::table
