/*
 * On each update, sets its object to the target's position lowered by 0.1 in y; without a target
 * the object stays put.
 */
#include "table/cue/ShadowPositioner.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"

namespace baize::table {

void ShadowPositioner::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(alignTo);
}

void ShadowPositioner::Update() {
    if (engine::SceneObject* target = alignTo.Get()) {
        Object().SetPosition(target->Position() + engine::Vector3{0.0f, kOffsetY, 0.0f});
    }
}

}  // namespace baize::table
