#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class CloseTopWindowSignal;
}

namespace baize::shell {

// A window's close button: a click on the button of its object closes the top window.
class CloseWindowController
    : public engine::Cloneable<CloseWindowController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::CloseTopWindowSignal> CloseWindowSignal;

    void OnClick();

protected:
    void OnStart() override;
};

}  // namespace baize::shell
