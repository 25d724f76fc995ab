/*
 * Builds the message list from a template and keeps its graphics clipped to a window. Start makes
 * one button per key, gives the button's graphics the clipping material and writes the first clip.
 * Update then writes the clip again each frame, because it is held in world coordinates and goes
 * stale when the window moves.
 */
#include "table/chat/SelectMessageButtonsSpawner.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/UiGeometry.h"
#include "table/chat/SelectMessageButton.h"

namespace baize::table {

void SelectMessageButtonsSpawner::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(shaderRectTransform);
}

void SelectMessageButtonsSpawner::Start() {
    if (spawned_) {
        return;
    }
    spawned_ = true;
    if (buttonTemplate) {
        for (const std::string& key : Messages) {
            auto& button = GetScene().Instantiate(*buttonTemplate, &Object());
            if (auto* message = button.GetComponent<SelectMessageButton>()) {
                // The button reads its key in OnStart, so the key has to be in place before that
                // runs.
                message->MessageToSend = key;
            }
            for (auto* graphic : button.GetComponentsInChildren<engine::Graphic>(true)) {
                graphic->SetMaterial(material);
            }
        }
    }
    UpdateClip();
}

void SelectMessageButtonsSpawner::Update() {
    UpdateClip();
}

void SelectMessageButtonsSpawner::UpdateClip() {
    auto* window = shaderRectTransform.Get();
    if (!window) {
        return;
    }
    // Corners 0 and 2 are diagonal opposites, so together they give both extremes of x and y.
    engine::Vector3 corners[4];
    engine::UiGeometry::GetWorldCorners(*window, corners);
    const engine::Vector4 leftTop{corners[0].x, corners[0].y, 0.0f, 0.0f};
    const engine::Vector4 rightBottom{corners[2].x, corners[2].y, 0.0f, 0.0f};
    for (auto* graphic : Object().GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->Material().SetVector(engine::SceneDrawer::kClipRectLeftTop, leftTop);
        graphic->Material().SetVector(engine::SceneDrawer::kClipRectRightBottom, rightBottom);
    }
}

}  // namespace baize::table
