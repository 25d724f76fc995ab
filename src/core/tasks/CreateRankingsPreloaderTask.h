/*
 * Declares a loader task with an injector member that Inject must fill before TaskRoutine runs,
 * because the window's sub-templates are spawned through it.
 */
#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the global rankings window, inactive.
class CreateRankingsPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/Rankings/GlobalRankings";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<inject::Injector> Injector;

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
