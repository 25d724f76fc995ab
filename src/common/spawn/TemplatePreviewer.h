#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::common {

// An editing aid that shows a spawner's template in place. At run time it never makes a
// preview: it removes a stored "Preview" child when created and any preview it holds.
class TemplatePreviewer : public engine::Cloneable<TemplatePreviewer> {
public:
    engine::Ref<engine::SceneObject> preview;
    engine::Ref<engine::SceneObject> currentTemplate;

    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(preview);
        map.Remap(currentTemplate);
    }

protected:
    void OnCreate() override;
    void OnDisable() override { RemovePreview(); }

private:
    void RemovePreview();
};

}  // namespace baize::common
