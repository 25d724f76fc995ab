#pragma once

#include <array>

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The loader's templates that carry the sounds: the global services object with the sound
// system, and the asset holder that lists the packaged sounds.
class SoundTemplates {
public:
    // Every packaged sound: the twelve the sound system prepares players for, then the level-up.
    static const std::array<const char*, 13> kSoundNames;

    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace baize::shell
