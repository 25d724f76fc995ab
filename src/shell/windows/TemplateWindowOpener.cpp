/*
 * Turns a template name into an open window: find the template, build and inject its object, then
 * dispatch a new stack entry for it. The result is false only when the template was not found.
 */
#include "shell/windows/TemplateWindowOpener.h"

#include <memory>

#include "common/spawn/SceneObjectHelper.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {

bool OpenTemplateWindow(const engine::TemplateRegistry& templates, inject::Injector& injector,
                        core::ShowWindowSignal& showWindow, const char* templateName) {
    const engine::ObjectTemplate* window = templates.Find(templateName);
    if (!window) {
        engine::Log::Error("template not found: ", templateName);
        return false;
    }
    engine::SceneObject& object =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*window, injector);
    // The first flag makes the entry full-screen, the last one has it destroyed on close.
    showWindow.Dispatch(std::make_shared<WindowContentVO>(object, true, Window::OTHER, true));
    return true;
}

}  // namespace baize::shell
