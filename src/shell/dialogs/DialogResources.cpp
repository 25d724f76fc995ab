/*
 * Looks a template up by path in the current engine and copies it into that engine's scene; having
 * no current engine is reported like an unknown path.
 */
#include "shell/dialogs/DialogResources.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace baize::shell {

engine::SceneObject* DialogResources::Instantiate(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    const engine::ObjectTemplate* found = engine ? engine->Templates().Find(path) : nullptr;
    if (found == nullptr) {
        engine::Log::Error("template not found: ", path);
        return nullptr;
    }
    return &engine->GetScene().Instantiate(*found);
}

}  // namespace baize::shell
