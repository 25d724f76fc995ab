#pragma once

#include "platform/random/IRandomSource.h"

namespace baize::platform {

// The operating system's random source (getrandom); it blocks only until the system's pool is
// seeded at boot. Safe on any thread.
class OsRandomSource final : public IRandomSource {
public:
    // std::runtime_error when the system refuses (it does not on a working Linux).
    std::uint32_t NextUInt32() override;
};

}  // namespace baize::platform
