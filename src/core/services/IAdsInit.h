#pragma once

#include <string>

namespace baize::core {

// The rewarded-video service as the root view starts it.
class IAdsInit {
public:
    virtual ~IAdsInit() = default;
    // An empty ad unit id means the service's own.
    virtual void Init(bool consent, const std::string& rewardedVideoAdUnitId) = 0;
};

}  // namespace baize::core
