#pragma once

#include <chrono>

namespace baize::common {

// The device's wall clock, injectable so that tests fix "now".
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemClock final : public IClock {
public:
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace baize::common
