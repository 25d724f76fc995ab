/*
 * Creates the rail object with its groove picture, path points and resting place, and wires the
 * points into the RailController it returns. All positions are local to the rail, so moving the
 * rail moves the path with it.
 */
#include "table/rail/RailContent.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "table/content/TablePiece.h"
#include "table/rail/RailController.h"
#include "table/rail/RailHider.h"

namespace baize::table {

RailController& RailContent::AddRail(engine::SceneObject& parent, const RailLayout& layout) {
    engine::Scene& scene = parent.GetScene();
    auto& rail = scene.CreateObject(kName, &parent);
    rail.AddComponent<RailHider>();
    // The groove, drawn behind the balls.
    auto& groove = scene.CreateObject("Groove", &rail);
    // Centred between bend and far end: with the default layout x is (7.4 - 7.0) / 2 = 0.2.
    groove.SetLocalPosition(
        {(layout.bend.x + layout.far.x) * 0.5f, layout.bend.y, layout.bend.z + 0.1f});
    auto& picture = groove.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite(engine::ProceduralSprites::kWhite);
    // One groove height longer than the path, so each end overhangs by half of it: 14.4 + 0.3 =
    // 14.7 wide by default.
    picture.SetSize({layout.bend.x - layout.far.x + layout.grooveHeight, layout.grooveHeight});
    picture.SetColor({0.08f, 0.06f, 0.05f, 0.9f});
    // On the frame, under the balls.
    picture.SetSortingOrder(TablePiece::kClothOrder);
    auto& controller = rail.AddComponent<RailController>();
    int n = 0;
    // Order matters: the controller takes the first point as the entry and replaces the last with
    // the ball's rest position.
    for (const engine::Vector3& at : {layout.entry, layout.bend, layout.far}) {
        auto& point = scene.CreateObject("Point" + std::to_string(n++), &rail);
        point.SetLocalPosition(at);
        controller.pathPoints.emplace_back(point);
    }
    auto& end = scene.CreateObject("End", &rail);
    end.SetLocalPosition(layout.end);
    controller.railEndPosition = engine::Ref<engine::SceneObject>(end);
    return controller;
}

}  // namespace baize::table
