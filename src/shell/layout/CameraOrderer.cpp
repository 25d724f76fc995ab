/*
 * Finds its own camera at creation and recomputes the depth every frame, so a target whose depth
 * changes is followed: a target at 2 puts this camera at 3.
 */
#include "shell/layout/CameraOrderer.h"

#include "engine/template/ReferenceMap.h"

namespace baize::shell {

void CameraOrderer::OnCreate() {
    currentCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void CameraOrderer::Update() {
    engine::Camera* own = currentCamera.Get();
    engine::Camera* target = targetCamera.Get();
    if (own && target) {
        own->SetDepth(target->Depth() + 1.0f);
    }
}

void CameraOrderer::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(targetCamera);
}

}  // namespace baize::shell
