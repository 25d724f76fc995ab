#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

class RootContext;

// Creates the modal dialog builder under the application's root object.
class CreateModalWindowPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/ModalWindowConstructor";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<RootContext> rootContext;

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
