#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class CloseTopWindowSignal;
}

namespace baize::shell {

// The footer row of a dialog: holds the buttons in display order.
class AnswerPanelController
    : public engine::Cloneable<AnswerPanelController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;

    // Parents the buttons under its object, in this order, keeping their local placement.
    void CreateButtons(const std::vector<engine::SceneObject*>& buttons);
};

}  // namespace baize::shell
