/*
 * Waits for the spawned table piece, then adds the pocket markers once. Each Update climbs to the
 * scene root and searches down for the pockets object; after a success the component disables
 * itself.
 */
#include "table/pocket/PocketMarkersPlacer.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "table/content/TablePiece.h"
#include "table/pocket/PocketContent.h"

namespace baize::table {

namespace {

// Depth-first search; a name match without a child "0" is not accepted, and the search goes on
// below it.
engine::SceneObject* FindPockets(engine::SceneObject& object) {
    if (object.Name() == TablePiece::kPockets && object.FindChild("0")) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* found = FindPockets(object.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void PocketMarkersPlacer::Update() {
    if (placed_) {
        return;
    }
    engine::SceneObject* root = &Object();
    while (root->Parent()) {
        root = root->Parent();
    }
    engine::SceneObject* pockets = FindPockets(*root);
    if (!pockets) {
        return;
    }
    placed_ = true;
    float diameter = 0.1f;
    if (auto* sprite = pockets->FindChild("0")->GetComponent<engine::SpriteRenderer>()) {
        // The sprite's width serves as the diameter, raised to 0.01 if smaller.
        diameter = std::max(sprite->Size().x, 0.01f);
    }
    PocketContent::AddPocketMarkers(*pockets, diameter);
    SetEnabled(false);
}

}  // namespace baize::table
