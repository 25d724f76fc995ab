#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the player profile, hidden from the next frame on, bound by name in every context.
class CreatePlayerProfilePreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/PlayerProfile/PlayerProfile";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<inject::Injector> Injector;

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
