#pragma once

#include <memory>

#include "core/loader/AbstractPreloaderTask.h"

namespace baize::core {

class HidePreloaderImageSignal;

// Starts fading out the loading screen's background image; loads nothing.
class HideBackgroundImagePreloaderTask : public AbstractPreloaderTask {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::HidePreloaderImageSignal> HidePreloaderImageSignal;

    float Progress() const override { return 0.0f; }
    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
