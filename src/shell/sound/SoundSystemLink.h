#pragma once

#include <memory>

#include "core/services/ISoundSystem.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {

// The core's handle on the sound system, which is bound by its scene object only once the
// global services exist: each call looks it up in the root injector.
class SoundSystemLink : public core::ISoundSystem {
public:
    explicit SoundSystemLink(std::weak_ptr<inject::Injector> injector)
        : injector_(std::move(injector)) {}

    void Init() override;

private:
    std::weak_ptr<inject::Injector> injector_;
};

}  // namespace baize::shell
