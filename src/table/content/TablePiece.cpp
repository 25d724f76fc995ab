#include "table/content/TablePiece.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/spawn/DynamicBinder.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "kestrum_geometry.h"
#include "table/balls/BallsSpawner.h"
#include "table/cloth/ClothColorHelper.h"
#include "table/cloth/TableDecorations.h"
#include "table/content/PoolableStarter.h"
#include "table/content/TableContent.h"
#include "table/drag/DragArea.h"
#include "table/physics/SimulationUpdater.h"
#include "table/scene/SceneControllers.h"

namespace baize::table {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vector2;
using engine::Vector3;
using Sprites = engine::ProceduralSprites;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent);
}

engine::SpriteRenderer& Sprite(SceneObject& object, const char* sprite, Vector2 size, int order,
                               engine::Color color = engine::Color::White()) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    renderer.SetColor(color);
    return renderer;
}

// Bound by its name in the table context when the scene binds its instances.
void BindByName(SceneObject& object) {
    auto& binder = object.AddComponent<common::DynamicBinder>();
    binder.SerializeParentObject = true;
}

// A ball-in-hand area: its collider and a pivot inside it.
SceneObject& AddDragArea(SceneObject& parent, const char* name, Vec2 pivot) {
    SceneObject& area = Child(parent, name);
    BindByName(area);
    SceneObject& centre = Child(area, "Pivot");
    centre.SetLocalPosition({pivot.x, pivot.y, 0.0f});
    area.AddComponent<DragArea>().offsetPivot = engine::Ref<SceneObject>(centre);
    return area;
}

void AddBox(SceneObject& object, Vec2 centre, Vec2 size) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetOffset({centre.x, centre.y});
    box.SetSize({size.x, size.y});
}

}  // namespace

TablePieceParts TablePiece::Build(SceneObject& piece, int tableType,
                                  const engine::TemplateRegistry& templates) {
    const kestrum::TableGeometry& geometry = kestrum::GeometryForTableType(tableType);
    const TableOutline outline(geometry);
    const bool snooker = geometry.tableType != 0;
    const float l = outline.HalfLength();
    const float w = outline.HalfWidth();
    const float r = outline.BallRadius();
    const Vec2 frame = outline.FrameHalfExtents();
    const float rubber = static_cast<float>(TableOutline::kCushionDepth) * outline.Scale();
    // Its poolable behaviours start as if the piece had been taken from a pool.
    piece.AddComponent<PoolableStarter>();
    piece.AddComponent<SimulationUpdater>();

    // The frame: procedural wood, under the sprite of the player's frame when one exists.
    SceneObject& frameObject = Child(piece, "Frame");
    Sprite(frameObject, Sprites::kWood, {2.0f * frame.x, 2.0f * frame.y}, kFrameOrder - 1);
    SceneObject& frameSkin = Child(frameObject, "FrameSkin");
    Sprite(frameSkin, "", {2.0f * frame.x, 2.0f * frame.y}, kFrameOrder);
    frameSkin.AddComponent<LoadFrameController>().Suffix = snooker ? "Snooker" : "";

    // The cloth reaches under the cushions; the print lies on it.
    SceneObject& cloth = Child(piece, "Cloth");
    const Vector2 clothSize{2.0f * (l + rubber), 2.0f * (w + rubber)};
    auto& felt =
        Sprite(cloth, Sprites::kFelt, clothSize, kClothOrder, ClothColorHelper::GetClothColor(""));
    cloth.AddComponent<ClothColorController>();
    cloth.AddComponent<TableClothColorizer>().renderers.emplace_back(felt);
    SceneObject& print = Child(cloth, "Print");
    Sprite(print, "", {2.0f * l, 2.0f * w}, kPrintOrder);
    print.AddComponent<PrintController>();

    // Pockets, anchored where a dropping ball falls to.
    SceneObject& pocketsObject = Child(piece, kPockets);
    SceneObject* anchors[kestrum::kPocketCount] = {};
    for (int p = 0; p < kestrum::kPocketCount; ++p) {
        SceneObject& anchor = Child(pocketsObject, std::to_string(p));
        const Vec2 c = outline.PocketCentre(p);
        anchor.SetLocalPosition({c.x, c.y, 0.0f});
        const float d = 2.0f * std::max(outline.PocketRadius(p), 1.3f * r);
        Sprite(anchor, Sprites::kPocket, {d, d}, kPocketOrder);
        anchors[p] = &anchor;
    }

    // Cushions: the colliders follow the rubber from jaw end to jaw end.
    SceneObject& cushions = Child(piece, kCushions);
    for (int c = 0; c < kestrum::kCushionCount; ++c) {
        SceneObject& cushion = Child(cushions, "Cushion" + std::to_string(c));
        const kestrum::Cushion& face = geometry.cushions[c];
        const Vec2 a = outline.ToScene(face.a.x, face.a.y);
        const Vec2 b = outline.ToScene(face.b.x, face.b.y);
        const Vec2 n{static_cast<float>(face.normal.x), -static_cast<float>(face.normal.y)};
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        cushion.SetLocalPosition({0.5f * (a.x + b.x) + 0.5f * rubber * n.x,
                                  0.5f * (a.y + b.y) + 0.5f * rubber * n.y, 0.0f});
        // The drawn rubber lies along the face; vertical cushions are turned.
        if (std::abs(n.x) > 0.5f) {
            cushion.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        }
        Sprite(cushion, Sprites::kCushion, {length, rubber}, kCushionOrder);
        SceneObject& body = Child(cushions, "CushionCollider" + std::to_string(c));
        body.AddComponent<engine::PolygonCollider2D>().SetPoints(outline.CushionPolygon(c));
        body.AddComponent<BandController>();
    }

    // The frame's outer rectangle: the bounds of the aiming and the cue's retreat.
    SceneObject& bounds = Child(piece, kTableBounds);
    auto& boundsBox = bounds.AddComponent<engine::BoxCollider2D>();
    boundsBox.SetSize({2.0f * frame.x, 2.0f * frame.y});
    SceneObject& hitArea = Child(piece, kTableHitArea);
    BindByName(hitArea);
    AddBox(hitArea, {0.0f, 0.0f}, {2.0f * frame.x, 2.0f * frame.y});
    // Taps inside the cushion noses aim.
    SceneObject& aimArea = Child(piece, kAimArea);
    AddBox(aimArea, {0.0f, 0.0f}, {2.0f * l, 2.0f * w});

    // Ball in hand: anywhere a ball fits on the playing area, or behind the baulk marking.
    SceneObject& dragArea = AddDragArea(piece, kDragArea, {0.0f, 0.0f});
    AddBox(dragArea, {0.0f, 0.0f}, {2.0f * (l - r), 2.0f * (w - r)});
    const float baulkX = static_cast<float>(geometry.baulkLineX) * outline.Scale();
    SceneObject* dragBase = nullptr;
    if (snooker) {
        // The D: a half disc on the baulk side of the line, laid out from its centre (the
        // markings move the area to the centre they draw, and its pivot goes with it).
        const float radius = static_cast<float>(geometry.dRadius) * outline.Scale();
        dragBase = &AddDragArea(piece, kDragBaseArea, {-0.5f * radius, 0.0f});
        dragBase->SetLocalPosition({baulkX, 0.0f, 0.0f});
        std::vector<Vec2> d;
        for (int i = 0; i <= kArcSegments; ++i) {
            const double t = std::numbers::pi * (0.5 + static_cast<double>(i) / kArcSegments);
            d.push_back({radius * static_cast<float>(std::cos(t)),
                         radius * static_cast<float>(std::sin(t))});
        }
        dragBase->AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(d));
    } else {
        // Behind the head string.
        const float left = -l + r;
        dragBase = &AddDragArea(piece, kDragBaseArea, {0.5f * (left + baulkX), 0.0f});
        AddBox(*dragBase, {0.5f * (left + baulkX), 0.0f}, {baulkX - left, 2.0f * (w - r)});
    }

    SceneObject& container = Child(piece, kBallsContainer);
    BindByName(container);
    auto& spawner = container.AddComponent<BallsSpawner>();
    spawner.ballTemplate = templates.Find(TableContent::kBall);
    spawner.cueBallTemplate = templates.Find(TableContent::kCueBall);

    TablePieceParts parts{piece,
                          cloth,
                          frameObject,
                          container,
                          spawner,
                          aimArea,
                          boundsBox,
                          hitArea,
                          dragArea,
                          *dragBase,
                          {anchors[0], anchors[1], anchors[2], anchors[3], anchors[4], anchors[5]},
                          outline};
    return parts;
}

}  // namespace baize::table
