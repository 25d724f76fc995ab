#pragma once

#include <cstdint>

namespace baize::shell {

// The platforms a build runs on.
enum class RuntimePlatform : std::int32_t {
    Android = 0,
    IPhone = 1,
    WebGL = 2,
    Linux = 3,
    Windows = 4,
    MacOS = 5,
};

// The platform this build runs on.
constexpr RuntimePlatform CurrentPlatform() {
    return RuntimePlatform::Linux;
}

}  // namespace baize::shell
