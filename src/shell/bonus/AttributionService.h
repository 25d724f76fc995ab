#pragma once

#include <map>
#include <memory>
#include <string>

// The attribution network's developer key and the application's identifier are build settings;
// define these to give a build its own.
#ifndef BAIZE_ATTRIBUTION_DEV_KEY
#define BAIZE_ATTRIBUTION_DEV_KEY "DEVKEYPLACEHOLDER00000"
#endif
#ifndef BAIZE_APPLICATION_ID
#define BAIZE_APPLICATION_ID "example.baize.snooker"
#endif

namespace baize::engine {
class IDevice;
}
namespace baize::platform {
class IAttributionSdk;
}

namespace baize::shell {

// Attribution analytics over the attribution SDK: the SDK is started on the first event, with
// debugging off and the device's unique identifier as the customer id. Nothing in the client
// creates it yet.
class AttributionService {
public:
    AttributionService(std::shared_ptr<platform::IAttributionSdk> sdk,
                       std::shared_ptr<engine::IDevice> device);

    // Logs the event with its values, starts the SDK if it has not been, and sends the event.
    void TrackEvent(const std::string& eventName,
                    const std::map<std::string, std::string>& eventValue);

    bool Initialized() const { return initialized; }

    // A user id text kept for the whole application.
    static void SetUserId(std::string userId);
    static const std::string& UserId();

private:
    void Init();

    std::shared_ptr<platform::IAttributionSdk> sdk_;
    std::shared_ptr<engine::IDevice> device_;
    bool initialized = false;
};

}  // namespace baize::shell
