#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class AppStateModel;
}

namespace baize::shell {

class ChangeSceneSignal;

// On a screen's root: announces the screen once it has its dependencies. A screen opened from
// the result screen is shown without sliding.
class ChangeContentController
    : public engine::Cloneable<ChangeContentController, common::InjectedBehaviour> {
public:
    ChangeContentController() = default;
    ChangeContentController(const ChangeContentController& other) : Cloneable(other) {}

    std::shared_ptr<ChangeSceneSignal> ChangeContentSignal;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    // Announces the screen, the first time only (a later injection announces nothing).
    void PostConstruct() override;

private:
    bool announced_ = false;
};

}  // namespace baize::shell
