/*
 * Polls the safe area's width each frame and rewrites the horizontal offsets of the layout that
 * OnCreate adds.
 */
#include "shell/layout/RectScalerToSafeArea.h"

#include "engine/device/IDevice.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::shell {

void RectScalerToSafeArea::Inject(inject::Injector& injector) {
    Device = injector.TryGet<engine::IDevice>();
}

void RectScalerToSafeArea::OnCreate() {
    Object().AddRectLayout();
}

void RectScalerToSafeArea::Update() {
    if (!Device) {
        return;
    }
    const float width = Device->SafeArea().width;
    if (width == LastSafeAreaWidth) {
        return;
    }
    // The margin is a length, not a fraction: a screen of 2000 with a safe width of 1800 gives
    // offsets of 100 and -100.
    const float margin = (static_cast<float>(Device->Screen().width) - width) / 2.0f;
    engine::RectLayout& rect = Object().Layout();
    // Only x is replaced, so the vertical offsets survive.
    rect.SetOffsetMin({margin, rect.OffsetMin().y});
    rect.SetOffsetMax({-margin, rect.OffsetMax().y});
    LastSafeAreaWidth = width;
}

}  // namespace baize::shell
