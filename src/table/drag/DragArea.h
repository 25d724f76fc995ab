#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "table/models/IDragArea.h"

namespace baize::table {

// A ball-in-hand area: its object's 2D collider is the area, offsetPivot a point inside it
// toward which positions outside are pulled back.
class DragArea : public engine::Cloneable<DragArea, common::InjectedBehaviour>, public IDragArea {
public:
    static constexpr float kNudge = 1e-4f;

    DragArea() = default;
    DragArea(const DragArea& other) : Cloneable(other), offsetPivot(other.offsetPivot) {}

    engine::Ref<engine::SceneObject> offsetPivot;

    void RemapReferences(const engine::ReferenceMap& map) override;

    bool IsWithinDropableArea(engine::Vector3 position) const override;
    engine::Vector3 GetMinimumValidPosition(engine::Vector3 currentPos,
                                            engine::Vector3 destination) const override;
};

}  // namespace baize::table
