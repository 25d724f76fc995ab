#include "platform/random/IRandomSource.h"

namespace baize::platform {

std::int64_t IRandomSource::Range(std::int64_t minInclusive, std::int64_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
    // Two draws give 64 bits; values in the incomplete last block are drawn again.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    std::uint64_t value = 0;
    do {
        value = (static_cast<std::uint64_t>(NextUInt32()) << 32) | NextUInt32();
    } while (value > limit);
    return minInclusive + static_cast<std::int64_t>(value % span);
}

}  // namespace baize::platform
