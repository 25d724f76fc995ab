/*
 * Loads an object template and runs a creation step on it, reporting the task done whether or not
 * that works. CreateFromTemplate ties the helpers together: LoadTemplate stores the request that
 * Asset and Progress read, CompleteIfMissing ends the task early, and Guarded contains exceptions.
 * Inject must run before a load, since LoadTemplate dereferences Engine.
 */
#include "core/loader/AbstractTemplatePreloaderTask.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void AbstractTemplatePreloaderTask::Inject(inject::Injector& injector) {
    AbstractPreloaderTask::Inject(injector);
    Engine = injector.Get<engine::Engine>();
}

const engine::ObjectTemplate* AbstractTemplatePreloaderTask::Asset() const {
    return resourceRequest ? resourceRequest->Asset() : nullptr;
}

float AbstractTemplatePreloaderTask::Progress() const {
    return resourceRequest ? resourceRequest->Progress() : 0.0f;
}

std::shared_ptr<TemplateRequest> AbstractTemplatePreloaderTask::LoadTemplate(std::string path) {
    resourceRequest = std::make_shared<TemplateRequest>(Engine->Templates(), std::move(path));
    return resourceRequest;
}

bool AbstractTemplatePreloaderTask::CompleteIfMissing() {
    if (Asset()) {
        return false;
    }
    engine::Log::Error("Loader task: template not found: ",
                       resourceRequest ? resourceRequest->Path() : std::string("(none)"));
    OnTaskDone();
    return true;
}

bool AbstractTemplatePreloaderTask::Guarded(const std::function<void()>& step) {
    // Copied before the step runs, so the log names this template even if the step replaces
    // resourceRequest.
    const std::string path = resourceRequest ? resourceRequest->Path() : std::string("(none)");
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Loader task: creating template ", path, " failed: ", e.what());
    } catch (...) {
        engine::Log::Error("Loader task: creating template ", path, " failed");
    }
    return false;
}

engine::Routine AbstractTemplatePreloaderTask::CreateFromTemplate(
    std::string path, std::function<void(const engine::ObjectTemplate&)> create) {
    co_await LoadTemplate(std::move(path));
    // Return here, as CompleteIfMissing has already reported the task done and Asset() is null.
    if (CompleteIfMissing()) {
        co_return;
    }
    co_await engine::NextFrame{};
    // The result is ignored on purpose: OnTaskDone must follow a failed creation too, or the
    // loading sequence would never advance.
    Guarded([&] { create(*Asset()); });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
