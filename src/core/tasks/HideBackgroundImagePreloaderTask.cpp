/*
 * Dispatches the hide signal and reports completion at once, without waiting for the signal's
 * handlers to finish any longer effect. The signal is required, so it is dispatched unchecked.
 */
#include "core/tasks/HideBackgroundImagePreloaderTask.h"

#include "core/signals/AppFlowSignals.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void HideBackgroundImagePreloaderTask::Inject(inject::Injector& injector) {
    AbstractPreloaderTask::Inject(injector);
    HidePreloaderImageSignal = injector.Get<core::HidePreloaderImageSignal>();
}

engine::Routine HideBackgroundImagePreloaderTask::TaskRoutine() {
    HidePreloaderImageSignal->Dispatch();
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
