/*
 * Assembles a dialog from up to three elements and asks for it to be shown by dispatching a
 * signal. CreateModalWindow checks both templates and the signal before it creates any object,
 * stacks the elements in a panel, and hands the panel to the controller of a new window. The
 * window then leaves in a WindowContentVO.
 */
#include "shell/dialogs/ModalWindowConstructor.h"

#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "shell/dialogs/DialogWindowElement.h"
#include "shell/dialogs/ModalWindowController.h"
#include "shell/windows/LateInjection.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {

void ModalWindowConstructor::Inject(inject::Injector& injector) {
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    CloseWindowSignal = injector.Get<core::CloseTopWindowSignal>();
}

void ModalWindowConstructor::CreateModalWindow(Window windowType,
                                               const std::shared_ptr<DialogWindowElement>& header,
                                               const std::shared_ptr<DialogWindowElement>& content,
                                               const std::shared_ptr<DialogWindowElement>& footer,
                                               engine::SceneObject* additionalContent) {
    engine::Engine& engine = GetEngine();
    const engine::ObjectTemplate* windowTemplate = engine.Templates().Find(ModalWindowTemplate);
    const engine::ObjectTemplate* panelTemplate = engine.Templates().Find(ExpandPanelTemplate);
    if (windowTemplate == nullptr || panelTemplate == nullptr) {
        engine::Log::Error("template not found: ",
                           windowTemplate == nullptr ? ModalWindowTemplate : ExpandPanelTemplate);
        return;
    }
    // Covers a call made before this component was injected; the check that follows handles the
    // signal still being absent.
    LateInjection::Ensure(*this, ShowWindowSignal != nullptr);
    if (!ShowWindowSignal) {
        engine::Log::Error("ModalWindowConstructor: no window stack to open the dialog on");
        return;
    }

    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& panel = scene.Instantiate(*panelTemplate);
    // The order here is the order on screen, as ExpandPanel goes through its children by index.
    const std::pair<const std::shared_ptr<DialogWindowElement>*, const char*> parts[] = {
        {&header, "Header"}, {&content, "Content"}, {&footer, "Footer"}};
    for (const auto& [element, name] : parts) {
        engine::SceneObject* object = *element ? (*element)->Create() : nullptr;
        if (object == nullptr) {
            // The placeholder gets no rectangle here, and ExpandPanel passes over children without
            // one.
            object = &scene.CreateObject(name);
        }
        object->SetParent(&panel, false);
    }

    engine::SceneObject& window = scene.Instantiate(*windowTemplate);
    auto* controller = window.GetComponentInChildren<ModalWindowController>(true);
    if (controller == nullptr) {
        engine::Log::Error("ModalWindowConstructor: ", ModalWindowTemplate,
                           " has no ModalWindowController");
        // Nothing has been handed over yet, so both objects are removed here; the elements are
        // already children of the panel and go with it.
        scene.Destroy(panel);
        scene.Destroy(window);
        return;
    }
    controller->SetDialogueWindowFrame(panel);
    if (additionalContent != nullptr) {
        additionalContent->SetParent(&window, true);
    }
    // Dispatched last, so that listeners receive a window that already holds its panel and
    // additional content. The two flags stand for not full-screen and destroyed on close.
    ShowWindowSignal->Dispatch(std::make_shared<WindowContentVO>(window, false, windowType, true));
}

}  // namespace baize::shell
