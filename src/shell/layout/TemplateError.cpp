/*
 * Builds one error line and only logs it; nothing is thrown, so a caller that cannot go on has to
 * return itself.
 */
#include "shell/layout/TemplateError.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace baize::shell {

void LogTemplateError(std::string_view component, const engine::SceneObject& object,
                      std::string_view problem) {
    engine::Log::Error("Template error: ", component, " on ", object.Name(), ": ", problem);
}

}  // namespace baize::shell
