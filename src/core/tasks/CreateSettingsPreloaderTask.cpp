/*
 * Instantiates the settings template and puts the copy at the local origin, leaving its active
 * state as the template has it.
 */
#include "core/tasks/CreateSettingsPreloaderTask.h"

#include "engine/loop/Engine.h"

namespace baize::core {

engine::Routine CreateSettingsPreloaderTask::TaskRoutine() {
    return CreateFromTemplate(kTemplate, [this](const engine::ObjectTemplate& asset) {
        auto& copy = Engine->GetScene().Instantiate(asset);
        copy.SetLocalPosition({0.0f, 0.0f, 0.0f});
    });
}

}  // namespace baize::core
