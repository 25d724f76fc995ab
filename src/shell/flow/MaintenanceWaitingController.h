#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace baize::shell {

// The maintenance window's countdown, on real time: each frame the frame's time comes off
// first, then the clock shows what is left as hours:minutes:seconds and the bar the share of the
// wait still to come. When nothing is left the end actions run, once, and the component removes
// itself (the window stays until an end action closes it).
class MaintenanceWaitingController : public engine::Cloneable<MaintenanceWaitingController> {
public:
    engine::Ref<engine::Text> TimeLeft;
    engine::Ref<engine::Slider> Slider;
    float secLeft = 0.0f;
    float maxLeft = 0.0f;

    // Starts the countdown from seconds and adds onEnd to the end actions.
    void SetLeftTime(float seconds, std::function<void()> onEnd);

    // "01:02:04" for 3724 s; the hours may run past two digits.
    static std::string FormatClock(int seconds);

protected:
    void Update() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::NotCloned<std::vector<std::function<void()>>> OnEnd;
    bool ended_ = false;
};

}  // namespace baize::shell
