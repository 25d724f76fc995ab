#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "shell/dialogs/IDialogButtonController.h"

namespace baize::core {
class CloseTopWindowSignal;
}

namespace baize::shell {

// Added to dialog buttons by the factory: a click closes the top window, after the action.
class CloseOnClick : public engine::Cloneable<CloseOnClick, common::InjectedBehaviour>,
                     public IDialogButtonController {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::CloseTopWindowSignal> CloseWindowSignal;

    int ForcedOrder() const override { return 1; }
    void Initialize() override;

protected:
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> click_;
};

}  // namespace baize::shell
