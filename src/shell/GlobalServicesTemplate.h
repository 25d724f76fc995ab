#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// "Prefabs/GlobalServices", which the loader creates once for the whole run: the global pools,
// the sound system (bound across contexts from there), the scene-transition manager and the
// back-key controller.
class GlobalServicesTemplate {
public:
    // Each pool of the global pools is a copy of this: the pool and its inactive holder.
    static constexpr const char* kBasePool = "Prefabs/GlobalServices/BasePool";

    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace baize::shell
