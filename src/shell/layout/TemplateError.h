#pragma once

#include <string_view>

namespace baize::engine {
class SceneObject;
}

namespace baize::shell {

// Logs a fault of how a template was put together, naming the object it was found on.
void LogTemplateError(std::string_view component, const engine::SceneObject& object,
                      std::string_view problem);

}  // namespace baize::shell
