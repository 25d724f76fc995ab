#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::engine {
class IDevice;
}

namespace baize::shell {

// Insets its rectangle on both sides so that it spans the width of the device's safe area,
// centred. Acts only when the safe area's width changes.
class RectScalerToSafeArea
    : public engine::Cloneable<RectScalerToSafeArea, common::InjectedBehaviour> {
public:
    float LastSafeAreaWidth = 0.0f;
    std::shared_ptr<engine::IDevice> Device;

    void Inject(inject::Injector& injector) override;

protected:
    void OnCreate() override;
    void Update() override;
};

}  // namespace baize::shell
