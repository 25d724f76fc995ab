#pragma once

#include <functional>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "shell/dialogs/IDialogButtonController.h"

namespace baize::shell {

// On every dialog button: runs the caller's action on a click (first of the button's parts).
class ModalDialogWindowButtonController
    : public engine::Cloneable<ModalDialogWindowButtonController, common::InjectedBehaviour>,
      public IDialogButtonController {
public:
    // The click action; may be missing.
    std::function<void()> ButtonAction;

    int ForcedOrder() const override { return 0; }
    // Adds ButtonAction as a click listener of the button; removed again when destroyed.
    void Initialize() override;

    bool Interactable();
    void SetInteractable(bool value);

protected:
    void OnEnd() override;

private:
    engine::Button* GetButton();

    engine::NotCloned<engine::Ref<engine::Button>> button_;
    engine::NotCloned<engine::Connection> click_;
};

}  // namespace baize::shell
