/*
 * Builds the templates for spots, lines, the D's curve and the touching-ball bar, and attaches
 * marking spawners to a table piece. Register ties each key to its build function; the two Add
 * functions later look keys up and hand the results, with a fresh container, to a spawner. The
 * spot, line and curve templates carry look and sorting order, while their positions and the
 * line's stretch come from the spawners. Register has to run on the same registry before the Add
 * functions for the lookups to find these templates.
 */
#include "table/lines/MarkingTemplates.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "table/content/TablePiece.h"
#include "table/lines/LineSpawner8Ball.h"
#include "table/lines/LineSpawnerSnooker.h"
#include "table/lines/TangentLineController.h"
#include "table/scene/Scale3Component.h"

namespace baize::table {

namespace {

constexpr engine::Color kChalk{1.0f, 1.0f, 1.0f, 0.55f};
// On the cloth's print: they lie 0.01 nearer the camera, which draws them over it.
constexpr int kMarkingOrder = TablePiece::kPrintOrder;

// The container shares the table piece's origin, so local positions given to markers count from
// the table piece's own.
engine::SceneObject& Markers(engine::SceneObject& tablePiece) {
    auto& markers = tablePiece.GetScene().CreateObject(MarkingTemplates::kMarkersName, &tablePiece);
    markers.SetLocalPosition({0.0f, 0.0f, 0.0f});
    return markers;
}

// With the pivot at the left edge, x is where the piece begins, and it grows to the right when
// widened.
engine::SpriteRenderer& Piece(engine::SceneObject& parent, const char* name, float x, float width) {
    auto& object = parent.GetScene().CreateObject(name, &parent);
    object.SetLocalPosition({x, 0.0f, 0.0f});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::ProceduralSprites::kWhite);
    sprite.SetSize({width, 0.02f});
    sprite.SetPivot({0.0f, 0.5f});
    sprite.SetColor({1.0f, 1.0f, 1.0f, 0.7f});
    // Over the cloth, under the balls and their shadows.
    sprite.SetSortingOrder(TablePiece::kShadowOrder - 1);
    return sprite;
}

}  // namespace

void MarkingTemplates::BuildSpot(engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::ProceduralSprites::kCircle);
    sprite.SetSize({0.08f, 0.08f});
    sprite.SetColor(kChalk);
    sprite.SetSortingOrder(kMarkingOrder);
}

void MarkingTemplates::BuildLine(engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::ProceduralSprites::kWhite);
    // Both spawners stretch y by their own kLineStretch of 235, the divisor in kLineHeight, so 7 /
    // 235 * 235 gives 7 units; the three values have to change together.
    sprite.SetSize({0.04f, kLineHeight});
    sprite.SetColor(kChalk);
    sprite.SetSortingOrder(kMarkingOrder);
}

// No points are set here: LineSpawnerSnooker::placeHalfCircle fills them in on the instance.
void MarkingTemplates::BuildCircle(engine::SceneObject& root) {
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetWidth(0.04f, 0.04f);
    line.SetColors(kChalk, kChalk);
    line.SetSortingOrder(kMarkingOrder);
}

void MarkingTemplates::BuildTangentLine(engine::SceneObject& root) {
    // The bar starts at the ball's centre and is stretched toward the cue ball.
    auto& bar = root.AddComponent<Scale3Component>();
    // The pieces join without gaps: 0 to 0.02, 0.02 to 0.12 and 0.12 to 0.14.
    bar.LeftEnd = engine::Ref<engine::SpriteRenderer>(Piece(root, "Left", 0.0f, 0.02f));
    bar.Middle = engine::Ref<engine::SpriteRenderer>(Piece(root, "Middle", 0.02f, 0.1f));
    bar.RightEnd = engine::Ref<engine::SpriteRenderer>(Piece(root, "Right", 0.12f, 0.02f));
    root.AddComponent<TangentLineController>().scale3Component = engine::Ref<Scale3Component>(bar);
}

void MarkingTemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(kSpot, BuildSpot);
    templates.Register(kLine, BuildLine);
    templates.Register(kCircle, BuildCircle);
    templates.Register(kTangentLine, BuildTangentLine);
}

LineSpawner8Ball& MarkingTemplates::AddPoolMarkings(engine::SceneObject& tablePiece,
                                                    const engine::TemplateRegistry& templates) {
    engine::SceneObject& markers = Markers(tablePiece);
    // Shown when the markings are made.
    markers.SetActive(false);
    auto& spawner = tablePiece.AddComponent<LineSpawner8Ball>();
    // The spawner keeps plain pointers, so the registry's templates have to outlive its use of
    // them.
    spawner.dotTemplate = templates.Find(kSpot);
    spawner.lineTemplate = templates.Find(kLine);
    spawner.markersContainer = engine::Ref<engine::SceneObject>(markers);
    return spawner;
}

LineSpawnerSnooker& MarkingTemplates::AddSnookerMarkings(
    engine::SceneObject& tablePiece, const engine::TemplateRegistry& templates) {
    // Left active, unlike the pool container, because LineSpawnerSnooker::createLines does not
    // switch it on.
    engine::SceneObject& markers = Markers(tablePiece);
    auto& spawner = tablePiece.AddComponent<LineSpawnerSnooker>();
    spawner.dotTemplate = templates.Find(kSpot);
    spawner.lineTemplate = templates.Find(kLine);
    spawner.circleTemplate = templates.Find(kCircle);
    spawner.markersContainer = engine::Ref<engine::SceneObject>(markers);
    return spawner;
}

}  // namespace baize::table
