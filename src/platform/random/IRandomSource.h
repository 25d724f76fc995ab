#pragma once

#include <cstdint>

namespace baize::platform {

// Unpredictable numbers for identities (the guest id): what an observer must not guess.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // 32 uniformly random bits.
    virtual std::uint32_t NextUInt32() = 0;

    // A whole number from minInclusive up to maxExclusive - 1, uniformly (no modulo bias);
    // minInclusive when the range is empty.
    std::int64_t Range(std::int64_t minInclusive, std::int64_t maxExclusive);
};

}  // namespace baize::platform
