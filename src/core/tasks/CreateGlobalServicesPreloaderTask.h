#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the global services object, kept active at the top level.
class CreateGlobalServicesPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/GlobalServices";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<inject::Injector> Injector;

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
