#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/world/Camera.h"

namespace baize::engine {
class IDevice;
}

namespace baize::shell {

// Narrows its camera's viewport to the width of the device's safe area, centred, so both sides
// keep the same margin. Acts only when the safe area's width changes.
class CameraScalerToSafeArea
    : public engine::Cloneable<CameraScalerToSafeArea, common::InjectedBehaviour> {
public:
    engine::Ref<engine::Camera> CameraToScale;
    float LastSafeAreaWidth = 0.0f;
    std::shared_ptr<engine::IDevice> Device;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void Update() override;
};

}  // namespace baize::shell
