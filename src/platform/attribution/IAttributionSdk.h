#pragma once

#include <map>
#include <string>

namespace baize::platform {

// An attribution-analytics SDK: initialised with the developer key and the application's
// identifier, configured, started, then sent named events with text values.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void StartSdk() = 0;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& eventValues) = 0;
};

}  // namespace baize::platform
