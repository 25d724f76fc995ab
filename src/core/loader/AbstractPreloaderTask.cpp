#include "core/loader/AbstractPreloaderTask.h"

#include <exception>

#include "common/time/IRoutineRunner.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::core {

namespace {

// The task outlives its loader when its routine runs on after completing (one frame, or work
// it does not wait for), so the running routine holds it.
engine::Routine KeepAlive(std::shared_ptr<AbstractPreloaderTask> task, engine::Routine routine) {
    co_await std::move(routine);
    task.reset();
}

}  // namespace

void AbstractPreloaderTask::Inject(inject::Injector& injector) {
    RoutineRunner = injector.Get<common::IRoutineRunner>();
}

engine::Routine AbstractPreloaderTask::TaskRoutine() {
    OnTaskDone();
    co_return;
}

void AbstractPreloaderTask::Start() {
    if (!RoutineRunner) {
        engine::Log::Error("Loader task started without a routine runner");
        return;
    }
    try {
        RoutineRunner->StartRoutine(KeepAlive(shared_from_this(), TaskRoutine()));
    } catch (const std::exception& e) {
        // Loading must still reach its end: a task that cannot run counts as done.
        engine::Log::Error("Loader task could not start: ", e.what());
        if (!internalIsDone) {
            OnTaskDone();
        }
    }
}

void AbstractPreloaderTask::OnTaskDone() {
    internalIsDone = true;
    OnComplete.Invoke(*this);
}

}  // namespace baize::core
