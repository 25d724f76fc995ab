/*
 * Declares a loader task that keeps the injector it gets in Inject, since TaskRoutine needs it
 * later to spawn the window's sub-templates.
 */
#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the friends rankings window, inactive.
class CreateFriendsRankingsPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/FriendsRankings/FriendsRanking";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<inject::Injector> Injector;

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core
