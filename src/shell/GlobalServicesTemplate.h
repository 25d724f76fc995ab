#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// "Prefabs/GlobalServices", which the loader creates once for the whole run: the global pools,
// the sound system (bound across contexts from there) and the scene-transition manager.
class GlobalServicesTemplate {
public:
    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace baize::shell
