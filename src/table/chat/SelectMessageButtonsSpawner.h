#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

// Fills the panel's list with one button per canned message, each clipped to the list's
// window.
class SelectMessageButtonsSpawner
    : public engine::Cloneable<SelectMessageButtonsSpawner, engine::Component> {
public:
    std::vector<std::string> Messages;
    const engine::ObjectTemplate* buttonTemplate = nullptr;
    // The clipping material's name, given to every image and text of the buttons.
    std::string material;
    engine::Ref<engine::SceneObject> shaderRectTransform;

    void RemapReferences(const engine::ReferenceMap& map) override;
    // Writes the window's world rectangle into the clip of every graphic below.
    void UpdateClip();

protected:
    // The first time it runs (its fields are set by then).
    void Start() override;
    void Update() override;

private:
    bool spawned_ = false;
};

}  // namespace baize::table
