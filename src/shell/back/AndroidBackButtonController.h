#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class AndroidBackButtonClickedSignal;
}

namespace baize::shell {

// Turns the device's back key (Escape on the desktop) into AndroidBackButtonClickedSignal, once
// in each frame in which the key was pressed. Lives on the global services object.
class AndroidBackButtonController
    : public engine::Cloneable<AndroidBackButtonController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AndroidBackButtonClickedSignal> AndroidBackButtonClickedSignal;

protected:
    void Update() override;
};

}  // namespace baize::shell
