#pragma once

namespace baize::core {

// The application's sound system as the loader starts it, once the sounds are loaded.
class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;
    // Creates the players of the named sounds.
    virtual void Init() = 0;
};

}  // namespace baize::core
