/*
 * Turns the starting layout into table markings and a drag area. createLines scales each entry,
 * keeps the first three as the corners of the D, and places spots and a line for the next four;
 * placeHalfCircle then uses one set of vertices both for the drawn curve and for the collider of
 * the drag area. Drawn objects go through Place, which parents them to the markers container,
 * where OnReturnToPool finds and destroys them. Inject has to run before createLines.
 */
#include "table/lines/LineSpawnerSnooker.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/Collider2D.h"
#include "engine/world/LineRenderer.h"
#include "inject/Injector.h"
#include "table/lines/LayoutEntries.h"
#include "table/models/TableModel.h"

namespace baize::table {

void LineSpawnerSnooker::Inject(inject::Injector& injector) {
    DragBaseArea = engine::Ref<engine::SceneObject>(
        injector.TryGet<engine::SceneObject>("DragBaseArea").get());
    TableModel = injector.Get<table::TableModel>();
    BallsHolder = engine::Ref<engine::SceneObject>(
        injector.TryGet<engine::SceneObject>("BallsContainer").get());
}

void LineSpawnerSnooker::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(markersContainer);
}

void LineSpawnerSnooker::createLines() {
    engine::SceneObject* container = markersContainer.Get();
    const nlohmann::json* layout = TableModel ? TableModel->StartingBalls.get() : nullptr;
    if (!container || !layout || !layout->is_array()) {
        return;
    }
    const double s = BallsHolder ? BallsHolder->LocalScale().x : 1.0;
    const double z = container->Position().z;
    engine::Vector3 corners[3];
    size_t i = 0;
    // Position in the array decides the use: entries 0 to 2 are D corners, 3 gets a spot and the
    // line, 4 to 6 get a spot, and later ones are only counted.
    for (const nlohmann::json& entry : *layout) {
        const engine::Vector3 p{static_cast<float>(s * LayoutCoordinate(entry, "x")),
                                static_cast<float>(s * LayoutCoordinate(entry, "y")),
                                static_cast<float>(s * z)};
        if (i < 3) {
            corners[i] = p;
        } else if (i == 3) {
            placePointUnderBall(p);
            placeLineUnderBall(p);
        } else if (i <= 6) {
            placePointUnderBall(p);
        }
        ++i;
    }
    if (i < 3) {
        engine::Log::Warning("Snooker layout of ", i, " entries: no D, base area kept");
        return;
    }
    // The array order is middle, lower, upper, hence the swapped arguments.
    placeHalfCircle(corners[1], corners[0], corners[2]);
}

engine::SceneObject* LineSpawnerSnooker::Place(const engine::ObjectTemplate* from,
                                               engine::Vector3 p) {
    engine::SceneObject* container = markersContainer.Get();
    if (!from || !container) {
        return nullptr;
    }
    engine::SceneObject& object = GetScene().Instantiate(*from);
    object.SetParent(container, true);
    // The world position goes first, since setting it afterwards would overwrite the local depth.
    object.SetPosition(p);
    engine::Vector3 local = object.LocalPosition();
    local.z = kDepth;
    object.SetLocalPosition(local);
    return &object;
}

void LineSpawnerSnooker::placePointUnderBall(engine::Vector3 p) {
    Place(dotTemplate, p);
}

void LineSpawnerSnooker::placeLineUnderBall(engine::Vector3 p) {
    if (engine::SceneObject* line = Place(lineTemplate, p)) {
        line->SetLocalScale({1.0f, kLineStretch, 0.0f});
    }
}

std::vector<engine::Vector3> LineSpawnerSnooker::HalfCircle(engine::Vector3 lower,
                                                            engine::Vector3 middle,
                                                            engine::Vector3 upper) {
    // For lower (-3, -1), middle (-4, 0) and upper (-3, 1), c is (-3, 0) and both a and b are 1,
    // so the vertices run from (0, 1) to about (0, -1), relative to c.
    const engine::Vector3 c = lower + (upper - lower) * 0.5f;
    const float a = std::hypot(upper.x - c.x, upper.y - c.y);
    const float b = std::hypot(middle.x - c.x, middle.y - c.y);
    std::vector<engine::Vector3> vertices;
    vertices.reserve(kHalfCircleVertices);
    for (int i = 0; i < kHalfCircleVertices; ++i) {
        // Dividing by 49 rather than 50 makes the last t exactly 1, so the curve reaches its far
        // end at -a.
        const float t = static_cast<float>(i) / static_cast<float>(kHalfCircleVertices - 1);
        vertices.push_back({b * std::sin(-std::numbers::pi_v<float> * t),
                            a * std::cos(std::numbers::pi_v<float> * t), 0.0f});
    }
    return vertices;
}

void LineSpawnerSnooker::placeHalfCircle(engine::Vector3 lower, engine::Vector3 middle,
                                         engine::Vector3 upper) {
    const engine::Vector3 c = lower + (upper - lower) * 0.5f;
    const std::vector<engine::Vector3> vertices = HalfCircle(lower, middle, upper);
    if (engine::SceneObject* circle = Place(circleTemplate, c)) {
        if (auto* line = circle->GetComponentInChildren<engine::LineRenderer>(true)) {
            // The vertices are relative to c, where the object was just placed; in world space the
            // curve would land around the origin.
            line->SetUseWorldSpace(false);
            line->SetPositions(vertices);
        }
    }
    engine::SceneObject* area = DragBaseArea.Get();
    if (!area) {
        return;
    }
    // Moved to the same midpoint, because the outline below reuses the relative vertices.
    area->SetPosition(c);
    if (auto* polygon = area->GetComponent<engine::PolygonCollider2D>()) {
        std::vector<engine::Vec2> points;
        points.reserve(vertices.size());
        for (const engine::Vector3& v : vertices) {
            points.push_back({v.x, v.y});
        }
        polygon->SetPoints(std::move(points));
    }
}

void LineSpawnerSnooker::OnReturnToPool() {
    engine::SceneObject* container = markersContainer.Get();
    if (!container) {
        return;
    }
    // Backwards, so that a destroyed child does not shift those still to be visited.
    for (size_t i = container->ChildCount(); i-- > 0;) {
        GetScene().DestroyImmediate(container->Child(i));
    }
}

}  // namespace baize::table
