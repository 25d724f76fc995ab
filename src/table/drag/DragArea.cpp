/*
 * Tests points against the object's own collider and finds replacements for points outside it.
 * Both queries sync the transforms first, so they see an area that has just moved, and skip hits
 * on other objects.
 */
#include "table/drag/DragArea.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/Collider2D.h"

namespace baize::table {

void DragArea::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(offsetPivot);
}

bool DragArea::IsWithinDropableArea(engine::Vector3 position) const {
    engine::Physics2D::SyncTransforms();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapPointAll({position.x, position.y})) {
        if (&collider->Object() == &Object()) {
            return true;
        }
    }
    return false;
}

engine::Vector3 DragArea::GetMinimumValidPosition(engine::Vector3 currentPos,
                                                  engine::Vector3 destination) const {
    const engine::SceneObject* pivotObject = offsetPivot.Get();
    auto world = engine::Physics2D::World();
    if (!pivotObject || !world) {
        return currentPos;
    }
    engine::Physics2D::SyncTransforms();
    const engine::Vector3 pivot = pivotObject->Position();
    // Cast from the destination towards the pivot, the line meets the area at its near edge. With
    // destination x = 5, pivot x = 0 and an edge at x = 3, the result is 3 - 5 * 0.0001 = 2.9995,
    // just inside. Without a hit, currentPos is returned.
    for (const engine::PhysicsHit& hit :
         world->LineCastAll({destination.x, destination.y}, {pivot.x, pivot.y})) {
        const engine::Collider2D* collider = engine::Physics2D::ColliderOf(hit.collider);
        if (collider && &collider->Object() == &Object()) {
            return {hit.point.x + (pivot.x - destination.x) * kNudge,
                    hit.point.y + (pivot.y - destination.y) * kNudge, currentPos.z};
        }
    }
    return currentPos;
}

}  // namespace baize::table
