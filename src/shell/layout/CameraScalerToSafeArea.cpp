/*
 * Polls the device each frame and rewrites the camera's viewport when the safe area's width
 * differs from the one last applied.
 */
#include "shell/layout/CameraScalerToSafeArea.h"

#include "engine/device/IDevice.h"
#include "inject/Injector.h"

namespace baize::shell {

void CameraScalerToSafeArea::Inject(inject::Injector& injector) {
    Device = injector.TryGet<engine::IDevice>();
}

void CameraScalerToSafeArea::OnStart() {
    CameraToScale = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void CameraScalerToSafeArea::Update() {
    engine::Camera* camera = CameraToScale.Get();
    if (!camera || !Device) {
        return;
    }
    const float width = Device->SafeArea().width;
    const int screenWidth = Device->Screen().width;
    // A screen without width would make the division below fail; LastSafeAreaWidth stays as it
    // was, so the next frame tries again.
    if (width == LastSafeAreaWidth || screenWidth <= 0) {
        return;
    }
    // A safe width of 1800 on a screen of 2000 gives a margin of 0.05 and a viewport width of 0.9.
    const float margin = (1.0f - width / static_cast<float>(screenWidth)) / 2.0f;
    camera->SetRect(engine::ViewportRect{margin, 0.0f, 1.0f - 2.0f * margin, 1.0f});
    LastSafeAreaWidth = width;
}

}  // namespace baize::shell
