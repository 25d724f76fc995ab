#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::core {
class PlayButtonClickSoundSignal;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class SoundSystem;

// Maps the sounds of the root context: every button click signal plays "click" for the rest of
// the run (while the sound system exists).
class MapRootSoundsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<shell::SoundSystem> SoundSystem;
    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;
};

}  // namespace baize::shell
