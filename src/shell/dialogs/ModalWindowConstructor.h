#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "shell/windows/Window.h"

namespace baize::core {
class CloseTopWindowSignal;
class ShowWindowSignal;
}  // namespace baize::core

namespace baize::shell {

class DialogWindowElement;

// The dialog builder: stacks a header, a content and a footer in a self-sizing panel, puts the
// panel into a modal window's frame and opens it on the window stack, not full-screen and
// destroyed on close. Created by the loader under the root object and bound there.
class ModalWindowConstructor
    : public engine::Cloneable<ModalWindowConstructor, common::InjectedBehaviour>,
      public common::IBindable {
public:
    static constexpr const char* kModalWindow = "Prefabs/Windows/ModalWindow";
    static constexpr const char* kExpandPanel = "Prefabs/Windows/ExpandPanel";

    // Resource paths of the two templates it builds from.
    std::string ModalWindowTemplate = kModalWindow;
    std::string ExpandPanelTemplate = kExpandPanel;

    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<core::CloseTopWindowSignal> CloseWindowSignal;

    void Inject(inject::Injector& injector) override;

    // Builds and opens a dialog (windowType MODAL, or UPDATE_WINDOW); every element and the
    // additional content may be missing. A missing element leaves an empty object in its place;
    // a missing window or panel template opens nothing.
    void CreateModalWindow(Window windowType, const std::shared_ptr<DialogWindowElement>& header,
                           const std::shared_ptr<DialogWindowElement>& content,
                           const std::shared_ptr<DialogWindowElement>& footer,
                           engine::SceneObject* additionalContent = nullptr);
};

}  // namespace baize::shell
