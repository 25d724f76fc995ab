#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/loader/AbstractPreloaderTask.h"
#include "core/loader/TemplateRequest.h"

namespace baize::engine {
class Engine;
class ObjectTemplate;
}  // namespace baize::engine

namespace baize::core {

// Base of the tasks that load an object template. A template that is not there, or whose
// creation throws, is logged with its path and the task still completes, so that loading
// always reaches its end.
class AbstractTemplatePreloaderTask : public AbstractPreloaderTask {
public:
    void Inject(inject::Injector& injector) override;

    const engine::ObjectTemplate* Asset() const;
    float Progress() const override;

protected:
    // Starts the load of the template at path into resourceRequest; co_await the result.
    std::shared_ptr<TemplateRequest> LoadTemplate(std::string path);
    // With no asset loaded: logs the missing template and completes. True when it did so.
    bool CompleteIfMissing();
    // Runs one creation step; an exception is logged with the template's path. False then.
    bool Guarded(const std::function<void()>& step);
    // The common routine of the window tasks: load the template, wait a frame, run `create` on
    // it (guarded), report done, wait a frame. A missing template completes the task.
    engine::Routine CreateFromTemplate(std::string path,
                                       std::function<void(const engine::ObjectTemplate&)> create);

    std::shared_ptr<engine::Engine> Engine;
    std::shared_ptr<TemplateRequest> resourceRequest;
};

}  // namespace baize::core
