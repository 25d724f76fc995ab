#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/Camera.h"
#include "shell/windows/WindowInterfaces.h"

namespace baize::shell {

// Base of every window's controller: activation shows and hides its own object, and its camera
// draws at depth order x 5 + 10, so the first window on the stack draws at 15, the second at 20.
class WindowController : public common::InjectedBehaviour, public IWindow {
public:
    bool canAnimateIn = false;
    engine::Ref<engine::Camera> camera;

    bool CanAnimate() const override { return canAnimateIn; }
    void Activate() override;
    void Deactivate() override;
    void SetWindowOrder(int order) override;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(camera); }
};

}  // namespace baize::shell
