#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/world/Camera.h"

namespace baize::shell {

// Keeps its camera drawing just above the target camera: depth = the target's + 1, each frame.
class CameraOrderer : public engine::Cloneable<CameraOrderer, common::InjectedBehaviour> {
public:
    engine::Ref<engine::Camera> targetCamera;

protected:
    void OnCreate() override;
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Camera> currentCamera;
};

}  // namespace baize::shell
