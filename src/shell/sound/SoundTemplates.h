#pragma once

#include <array>

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The loader's template that carries the sounds: the asset holder that lists the packaged sounds
// (the sound system itself sits on the global services object, GlobalServicesTemplate).
class SoundTemplates {
public:
    // Every packaged sound: the twelve the sound system prepares players for, then the level-up.
    static const std::array<const char*, 13> kSoundNames;

    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace baize::shell
