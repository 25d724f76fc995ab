#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace baize::shell {

// The random draws of the reminder plan (text numbers, reminder times); tests bind a seeded one.
class INotificationRandom {
public:
    virtual ~INotificationRandom() = default;
    // A whole number from minInclusive to maxExclusive - 1, uniformly; minInclusive when the
    // range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

class NotificationRandom final : public INotificationRandom {
public:
    // Seeded from the system unless a seed is given.
    NotificationRandom() : NotificationRandom(std::nullopt) {}
    explicit NotificationRandom(std::optional<std::uint32_t> seed)
        : generator_(seed ? *seed : std::random_device{}()) {}

    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
    }

private:
    std::mt19937 generator_;
};

}  // namespace baize::shell
