#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the top bar far outside the view.
class CreateTopBarPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/TopBar/TopBar";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<inject::Injector> Injector;

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
