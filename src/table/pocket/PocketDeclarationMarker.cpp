/*
 * Shows or hides the sprites of one pocket mark and starts or stops its pulse. Begin finds the
 * pocket id on a parent and hides the sprites. After that the active flag turns a repeated
 * activation into a pulse restart and a repeated deactivation into nothing.
 */
#include "table/pocket/PocketDeclarationMarker.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/SpriteRenderer.h"
#include "table/pocket/PocketID.h"
#include "table/pocket/Pulser.h"

namespace baize::table {

void PocketDeclarationMarker::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(marker);
}

void PocketDeclarationMarker::Start() {
    Begin();
}

void PocketDeclarationMarker::StartAfterPool() {
    begun_ = false;
    Begin();
}

void PocketDeclarationMarker::Begin() {
    if (begun_) {
        return;
    }
    begun_ = true;
    pocketID = engine::Ref<PocketID>(Object().GetComponentInParent<PocketID>(true));
    SetVisibilityOn(false);
}

int PocketDeclarationMarker::ID() const {
    const auto* id = pocketID.Get();
    // Without an id component the result is -1, the same value an unset PocketID holds.
    return id ? id->Id : -1;
}

void PocketDeclarationMarker::SetVisibilityOn(bool visible) {
    for (auto* sprite : Object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetEnabled(visible);
    }
}

void PocketDeclarationMarker::ActiveSelectMark() {
    // A model change may arrive before Start, so the setup runs here first; run later, it would
    // hide the mark just shown.
    Begin();
    if (auto* pulse = marker.Get()) {
        if (isActive) {
            pulse->Reset();
            return;
        }
        isActive = true;
        SetVisibilityOn(true);
        pulse->Play();
    }
}

void PocketDeclarationMarker::DeactivateMark() {
    if (!isActive) {
        return;
    }
    isActive = false;
    if (auto* pulse = marker.Get()) {
        pulse->Stop();
    }
    SetVisibilityOn(false);
}

void PocketDeclarationMarker::ActiveSelectedMark(int holeID) {
    if (ID() == holeID) {
        ActiveSelectMark();
    } else {
        DeactivateMark();
    }
}

}  // namespace baize::table
