#pragma once

#include <cstdint>

namespace baize::core {

// Why the guest is offered to link the account.
enum class GuestConversionWindowContext : std::int32_t {
    AFTER_BUY = 0,
    AFTER_GAMES = 1,
};

}  // namespace baize::core
