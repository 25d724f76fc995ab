/*
 * Declares a loader task that adds no injected members, since creating the canvas needs just the
 * inherited ones.
 */
#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the settings canvas.
class CreateSettingsPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/Settings/SettingsCanvas";

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
