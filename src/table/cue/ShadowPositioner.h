#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::table {

// Keeps a shadow just below the object it follows.
class ShadowPositioner : public engine::Cloneable<ShadowPositioner> {
public:
    static constexpr float kOffsetY = -0.1f;

    engine::Ref<engine::SceneObject> alignTo;

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override;
};

}  // namespace baize::table
