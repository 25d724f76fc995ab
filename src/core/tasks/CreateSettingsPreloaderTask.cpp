#include "core/tasks/CreateSettingsPreloaderTask.h"

#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"

namespace baize::core {

engine::Routine CreateSettingsPreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    co_await engine::NextFrame{};
    Guarded([this] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        copy.SetLocalPosition({0.0f, 0.0f, 0.0f});
    });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core
