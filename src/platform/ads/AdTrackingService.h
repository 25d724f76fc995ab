#pragma once

#include <memory>

namespace baize::platform {

// The device's advertising-id service: whether the user limits ad tracking. May throw when the
// device cannot answer.
class IAdvertisingIdClient {
public:
    virtual ~IAdvertisingIdClient() = default;
    virtual bool IsLimitAdTrackingEnabled() = 0;
};

// A desktop has no advertising id and no such setting: tracking is never limited.
class DesktopAdvertisingIdClient : public IAdvertisingIdClient {
public:
    bool IsLimitAdTrackingEnabled() override { return false; }
};

// Asks the device's advertising-id client; a failing query is logged as an error and answers
// false.
class GoogleAdTrackingService {
public:
    static bool IsLimitedAdTracking();
    // The client asked from now on; null goes back to the desktop one.
    static void SetClient(std::shared_ptr<IAdvertisingIdClient> client);
};

class AdTrackingService {
public:
    static bool IsLimitedAdTracking() { return GoogleAdTrackingService::IsLimitedAdTracking(); }
};

}  // namespace baize::platform
