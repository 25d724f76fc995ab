#pragma once

#include <array>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::shell {

// Shows the listed components' objects only while its rectangle is in view: visible while the
// visible area (world coordinates) holds the rectangle's bottom-left or bottom-right corner.
// Acts only on a change.
class AutoVisibility : public engine::Cloneable<AutoVisibility> {
public:
    engine::RectF VisibleArea;
    std::vector<engine::Ref<engine::Component>> ToDisable;
    // The visibility last applied (the component's own enabled switch is another matter).
    bool EnabledState = true;

protected:
    void Start() override;
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::SceneObject> myTransfrom;
    std::array<engine::Vector3, 4> corners{};
};

}  // namespace baize::shell
