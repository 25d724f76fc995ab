/*
 * Rescales the event system's drag threshold once, at start, by the screen density.
 */
#include "shell/text/EvnetSystemOptimizer.h"

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/world/Screen.h"

namespace baize::shell {

void EvnetSystemOptimizer::Start() {
    auto* events = GetComponent<engine::EventSystem>();
    const float dpi = engine::Screen::Dpi();
    // The negated comparison also turns away a NaN density.
    if (!events || !(dpi > 0.0f)) {
        return;
    }
    // A threshold of 10 at 320 dpi gives 10 * 320 / 90 = 35.6, cut to 35.
    events->SetPixelDragThreshold(static_cast<int>(
        std::trunc(static_cast<float>(events->PixelDragThreshold()) * dpi / kReferenceDpi)));
}

}  // namespace baize::shell
